/*
 * Builds the rows of a contact card from configuration flags in the constructor and afterwards
 * adjusts them as the contact changes. contactDataChanged decides whether the display name and
 * cloud e-mail rows belong, and addField and removeField carry that out with the row signals a
 * view needs. Both look the type up with rowOf first, so a type is not added twice and removing an
 * absent one does nothing. A language change reaches event(), which renews the labels in place.
 */
#include "Models/contact_card_fields_model.h"

#include "Utils/language_change_helper.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/RunMode.h>
#include <Zelq/Setting/Settings.h>

#include <QEvent>

namespace Models {

using Zelq::Configuration::configFlag;
using CardFieldKey = Zelq::Configuration::Key;

ContactCardFieldsModel::ContactCardFieldsModel(const Zelq::Configuration::Config* config, QObject* parent)
    : QAbstractListModel(parent)
    , m_DisplayNameRule(configFlag(config, CardFieldKey::KCardDisplayNameRule))
{
    // Walks the enum by number, so the types from DisplayNameField to GroupIdField must stay
    // contiguous; a type placed outside that range gets no row from this loop.
    for (int type = FieldData::DisplayNameField; type <= FieldData::GroupIdField; ++type) {
        const auto fieldType = FieldData::FieldType(type);
        // Left to its own flag below, which puts it after the other configured fields and makes it
        // read-only.
        if (fieldType == FieldData::VhUserIdField)
            continue;
        // A field without a key of its own (-1) is not shown, and one without an edit key is read-only.
        const int show = FieldData::showKey(fieldType);
        const int edit = FieldData::editKey(fieldType);
        if (show >= 0 && configFlag(config, CardFieldKey(show)))
            m_Fields.append(FieldData(fieldType, edit >= 0 && configFlag(config, CardFieldKey(edit))));
    }
    if (configFlag(config, CardFieldKey::KCardShowVhUserId))
        m_Fields.append(FieldData(FieldData::VhUserIdField, false));
    if (Zelq::Setting::Settings::getRunMode() == Zelq::Setting::RunModeCloudCard)
        m_Fields.append(FieldData(FieldData::PluvoEmail, true));
    Utils::LanguageChangeHelper::Subscribe(this);
}

int ContactCardFieldsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Fields.size();
}

QVariant ContactCardFieldsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Fields.size())
        return QVariant();
    const FieldData& field = m_Fields.at(index.row());
    switch (role) {
    case ContactPropertyRole:
        return FieldData::propertyRole(field.getType());
    case FieldTypeRole:
        return int(field.getType());
    case FieldGroupRole:
        return int(field.getGroup());
    case FieldNameRole:
        return FieldData::label(field.getType());
    case FieldEditableRole:
        return field.isEditable();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ContactCardFieldsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(FieldEditableRole, "fieldEditable");
    names.insert(ContactPropertyRole, "contactProperty");
    names.insert(FieldTypeRole, "fieldType");
    names.insert(FieldGroupRole, "fieldGroup");
    names.insert(FieldNameRole, "fieldName");
    return names;
}

void ContactCardFieldsModel::contactDataChanged(bool hasNoDisplayName, bool isPluvoOnly)
{
    // The remembered state starts as false, so a first call with false changes nothing. A call
    // with true removes the row, and a later false puts it back at row 0. With the rule off the
    // row stays as configured.
    if (m_DisplayNameRule && hasNoDisplayName != m_LastDisplayNameState) {
        m_LastDisplayNameState = hasNoDisplayName;
        if (hasNoDisplayName)
            removeField(FieldData::DisplayNameField);
        else
            addField(FieldData::DisplayNameField, true);
    }
    // A cloud e-mail row that the constructor made keeps its editable state here, because addField
    // leaves a type that is already present alone.
    if (isPluvoOnly)
        addField(FieldData::PluvoEmail, false);
    else
        removeField(FieldData::PluvoEmail);
}

bool ContactCardFieldsModel::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        for (FieldData& field : m_Fields)
            field.retranslate();
        // An empty list has no last row to name: size() - 1 would be -1.
        if (!m_Fields.isEmpty())
            emit dataChanged(index(0), index(m_Fields.size() - 1), {FieldNameRole});
    }
    return QAbstractListModel::event(event);
}

void ContactCardFieldsModel::addField(FieldData::FieldType type, bool editable)
{
    if (rowOf(type) >= 0)
        return;
    beginInsertRows(QModelIndex(), 0, 0);
    m_Fields.prepend(FieldData(type, editable));
    endInsertRows();
}

void ContactCardFieldsModel::removeField(FieldData::FieldType type)
{
    const int row = rowOf(type);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_Fields.removeAt(row);
    endRemoveRows();
}

int ContactCardFieldsModel::rowOf(FieldData::FieldType type) const
{
    for (int row = 0; row < m_Fields.size(); ++row) {
        if (m_Fields.at(row).getType() == type)
            return row;
    }
    return -1;
}

} // namespace Models
