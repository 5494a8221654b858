/*
 * Sorts rows by where their field type stands in m_Order, a block of name fields followed by a
 * tail that both orders share. updateFieldOrder() builds that list and triggers the sort, and
 * lessThan() then reads it for every comparison. Until updateFieldOrder() has run the list is
 * empty, so no two rows can be ranked.
 */
#include "Utils/field_proxy_model.h"

#include "Models/contact_card_fields_model.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Models/Helper.h>

namespace Utils {

namespace {

using Field = Models::FieldData;

// Everything after the names, the same in both orders.
const QList<int> kFieldOrderTail = {
    Field::TitleField,           Field::DepartmentField,    Field::GroupIdField,      Field::LocationField,
    Field::WorkPhoneField,       Field::ExtensionField,     Field::MobilePhoneField,  Field::PersonalPhoneField,
    Field::PagerField,           Field::StreetField,        Field::CityField,         Field::RegionField,
    Field::PostalCodeField,      Field::CountryField,       Field::EmailField,        Field::JidField,
    Field::YahooIdField,         Field::ConferencePhoneField, Field::ConferenceIdField, Field::ConferencePinField,
    Field::WebUrlField,          Field::VhUserIdField,      Field::PluvoEmail,        Field::PluvoGuid,
};

const QList<int> kDefaultNameOrder = {Field::DisplayNameField, Field::FirstNameField, Field::HiraganaFirstNameField,
                                      Field::LastNameField, Field::HiraganaLastNameField};

const QList<int> kFuriganaNameOrder = {Field::DisplayNameField, Field::LastNameField, Field::HiraganaLastNameField,
                                       Field::FirstNameField, Field::HiraganaFirstNameField};

} // namespace

FieldProxyModel::FieldProxyModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void FieldProxyModel::updateFieldOrder()
{
    m_Order = (isFuriganaOrder() ? kFuriganaNameOrder : kDefaultNameOrder) + kFieldOrderTail;
    // A sort by the same column and order again would be skipped: invalidate first.
    invalidate();
    // Column 0 becomes the sort column here; a proxy that was never given one keeps the source
    // order.
    sort(0, Qt::AscendingOrder);
}

bool FieldProxyModel::isFuriganaOrder() const
{
    return Zelq::Models::Helper::furiganaSelected(QStringLiteral("en"));
}

bool FieldProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftType = left.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
    const int rightType = right.data(Models::ContactCardFieldsModel::FieldTypeRole).toInt();
    // Whichever type the list reaches first belongs in front. The right type is tested first so
    // that equal types give false, as a strict ordering requires. In the default order, last name
    // against first name meets the first name earlier and returns false. A listed type goes before
    // an unlisted one.
    for (int type : m_Order) {
        if (type == rightType)
            return false;
        if (type == leftType)
            return true;
    }
    KWO_LOG(4) << "Order not specified for field types! left: " << leftType << ", right: " << rightType;
    return false;
}

} // namespace Utils
