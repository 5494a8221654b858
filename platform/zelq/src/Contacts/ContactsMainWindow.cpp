/*
 * Creates contacts that are not yet in the list and maintains the executives model, whose rows
 * carry contact pointers under ContactRole. The model is first filled from the account's
 * "executives" section and later rearranged by setExecutives; both routes end in placeExecutives.
 * A handler on contactRemoved takes out the rows of contacts that leave the list, so no row keeps
 * a pointer to a deleted one.
 */
#include <Zelq/Contacts/Contacts.h>

#include "Simulation/Parts.h"
#include <Zelq/Contacts/ContactListModel.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Simulation/AccountModel.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QStandardItemModel>

namespace Zelq {
namespace Contacts {

// The contact is owned by the list but marked as outside it and is not entered in the tables here;
// add clears both marks.
Utils::SharedPointer<IContact> Contacts::createContact(int id)
{
    auto* contact = new IContact(this);
    contact->setId(id);
    contact->setNotStored(true);
    contact->setOutsideList(true);
    return contact;
}

// Builds a new model at each call and points m_ExecutivesModel at it. Go through
// getContactsModel(0x8000), which keeps the first one.
QAbstractItemModel* Contacts::executivesModel()
{
    m_ExecutivesModel = new QStandardItemModel(this);
    m_ExecutivesModel->setItemRoleNames(
        {{Qt::DisplayRole, "display"}, {ContactListModel::ContactRole, "contact"}});
    dropRowsOfRemoved(m_ExecutivesModel);
    const Simulation::AccountModel* account = Simulation::account();
    const QJsonArray executives =
        account ? account->section(QStringLiteral("executives")).toArray() : QJsonArray();
    QList<IContact*> contacts;
    for (const QJsonValue& value : executives) {
        const QJsonObject entry = value.toObject();
        IContact* contact = m_ByAccountId.value(entry.value(QStringLiteral("contact")).toString());
        if (contact && entry.value(QStringLiteral("role")).toString() == QLatin1String("executive"))
            contacts << contact;
    }
    placeExecutives(contacts);
    return m_ExecutivesModel;
}

// Reads each text as an account id first and as a JID second. Repeats are dropped, keeping the
// first place, because placeExecutives needs one row per contact; unknown entries are logged and
// skipped.
void Contacts::setExecutives(const QStringList& contacts)
{
    QList<IContact*> executives;
    for (const QString& idOrJid : contacts) {
        IContact* contact = m_ByAccountId.value(idOrJid);
        if (!contact)
            contact = getContactByJid(idOrJid).Ptr();
        if (!contact)
            KWO_LOG(3) << "Zelq: setExecutives: no contact " << idOrJid;
        else if (!executives.contains(contact))
            executives << contact;
    }
    // Called for its side effect: it builds the model if needed, and placeExecutives does nothing
    // without one.
    getContactsModel(0x8000);
    placeExecutives(executives);
}

void Contacts::dropRowsOfRemoved(QStandardItemModel* model)
{
    // The model is the context object, so the connection ends with it and the captured pointer
    // cannot outlive it.
    connect(this, &Contacts::contactRemoved, model, [model](IContact* removed) {
        // Goes backwards, so removing a row does not shift those still to be checked.
        for (int row = model->rowCount() - 1; row >= 0; --row)
            if (model->item(row)->data(ContactListModel::ContactRole).value<QObject*>() == removed)
                model->removeRow(row);
    });
}

// Row by row, so that views of the model keep the rows that stay.
void Contacts::placeExecutives(const QList<IContact*>& executives)
{
    QStandardItemModel* model = m_ExecutivesModel;
    if (!model)
        return;
    const auto contactAt = [model](int row) {
        return model->index(row, 0).data(ContactListModel::ContactRole).value<QObject*>();
    };
    for (int row = model->rowCount() - 1; row >= 0; --row)
        if (!executives.contains(qobject_cast<IContact*>(contactAt(row))))
            model->removeRow(row);
    // Rows before i already match the wanted order. With rows A, B, C and wanted C, A, the pass
    // above drops B; then C is taken from row 1 and put in at 0, and A is found in place at 1.
    for (int i = 0; i < executives.size(); ++i) {
        IContact* contact = executives.at(i);
        if (i < model->rowCount() && contactAt(i) == contact)
            continue;
        for (int row = i + 1; row < model->rowCount(); ++row)
            if (contactAt(row) == contact) {
                model->removeRow(row);
                break;
            }
        auto* item = new QStandardItem(contact->getDisplayName());
        item->setData(QVariant::fromValue<QObject*>(contact), ContactListModel::ContactRole);
        model->insertRow(i, item);
    }
}

} // namespace Contacts
} // namespace Zelq
