// Busy-lamp field parts of the contact list and its contacts.
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"
#include <Zelq/Contacts/ContactListModel.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStandardItemModel>

namespace Zelq {
namespace Contacts {

namespace {
constexpr int kItemTypeRole = 323;
} // namespace

void IContact::setBlfState(int state)
{
    if (m_BlfState == state)
        return;
    m_BlfState = state;
    emit blfStateChanged();
}

// The first phone entry serves as the default; without entries the result is empty.
QString IContact::getDefaultNumber() const
{
    const auto numbers = getPhoneEntries();
    return numbers.isEmpty() ? QString() : numbers.first().second;
}

void IContact::setFirstName(const QString& name)
{
    setProperty(Properties::FirstName, name);
    composeDisplayName();
}

void IContact::setLastName(const QString& name)
{
    setProperty(Properties::LastName, name);
    composeDisplayName();
}

// Trimming removes the space that an empty part leaves behind: "" and "Lee" give "Lee". If both
// parts are empty, the display name keeps its last value.
void IContact::composeDisplayName()
{
    const QString name = QStringList{getProperty(Properties::FirstName).toString(),
                                     getProperty(Properties::LastName).toString()}
                             .join(QLatin1Char(' '))
                             .trimmed();
    if (!name.isEmpty())
        setProperty(Properties::DisplayName, name);
}

// Returns the same contact for the same dial string as long as that contact lives. Strings are
// compared as written, so "5550102" and "555-0102" lead to two contacts.
Utils::SharedPointer<IContact> Contacts::getContactForDialString(const QString& dialString)
{
    if (dialString.isEmpty())
        return nullptr;
    // The lookup creates a null entry for a new string, and a contact deleted since reads as null
    // too. The reference lets the new contact fill that entry in place.
    QPointer<IContact>& contact = m_DialStringContacts[dialString];
    if (!contact) {
        contact = createContact(-1).Ptr();
        contact->setAdHoc(true);
        contact->setCallOnly(true);
    }
    return Utils::SharedPointer<IContact>(contact.data());
}

// Each call builds another model, owned by the contact list, from the lines the account holds at
// that moment. Without an account it has no rows.
QAbstractItemModel* Contacts::blfModel()
{
    auto* model = new QStandardItemModel(this);
    model->setItemRoleNames({{Qt::DisplayRole, "display"}, {ContactListModel::ContactRole, "contact"}, {kItemTypeRole, "itemType"}});
    dropRowsOfRemoved(model);
    const Simulation::AccountModel* account = Simulation::account();
    const QJsonArray lines =
        account ? account->section(QStringLiteral("blf")).toObject().value(QStringLiteral("lines")).toArray()
                : QJsonArray();
    for (const QJsonValue& value : lines) {
        const QJsonObject line = value.toObject();
        IContact* contact = m_ByAccountId.value(line.value(QStringLiteral("contact")).toString());
        // A line whose account id matches no stored contact gets no row.
        if (!contact)
            continue;
        contact->setBlfState(line.value(QStringLiteral("state")).toInt());
        // The line is the contact's extension unless the seed names its number.
        QString number = line.value(QStringLiteral("number")).toString();
        if (number.isEmpty())
            number = contact->getProperty(Properties::Extension).toString();
        // Only a missing number is filled in: with extension 204 and no number in the line, an
        // empty BlfNumber becomes 204, while an existing 310 stays.
        if (contact->getProperty(Properties::BlfNumber).toString().isEmpty() && !number.isEmpty())
            contact->setProperty(Properties::BlfNumber, number);
        auto* item = new QStandardItem(contact->getDisplayName());
        item->setData(QVariant::fromValue<QObject*>(contact), ContactListModel::ContactRole);
        item->setData(1, kItemTypeRole);
        item->setEditable(false);
        model->appendRow(item);
        // The row's text follows a directory rename.
        connect(contact, &IContact::nameChanged, model, [model, contact] {
            // The row is searched for on every rename, since a number remembered from the append
            // would be wrong once earlier rows are removed. The model is the context of the
            // connection, which therefore ends with it.
            for (int row = 0; row < model->rowCount(); ++row)
                if (model->item(row)->data(ContactListModel::ContactRole).value<QObject*>() == contact)
                    model->item(row)->setText(contact->getDisplayName());
        });
    }
    return model;
}

} // namespace Contacts
} // namespace Zelq
