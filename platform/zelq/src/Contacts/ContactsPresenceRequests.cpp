/*
 * Keeps the model of pending presence requests, with the JID as the row's text and a contact under
 * ContactRole. The model is built once, through getContactsModel, and rows are found by JID
 * without regard to case. If a contact leaves the list while its request is pending, the row stays
 * and is given another contact for the same JID.
 */
#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>

#include <QStandardItemModel>

namespace Zelq {
namespace Contacts {

namespace {
// Has to equal the number that getContactsModel tests for this model; with another value the rows
// would land in a different one.
const int kPresenceRequestKind = 132;

QVariant contactValue(const Utils::SharedPointer<IContact>& contact)
{
    // Wrapped as QObject*, the type that readers of ContactRole ask for.
    return QVariant::fromValue<QObject*>(contact.Ptr());
}
} // namespace

QAbstractItemModel* Contacts::presenceRequestsModel()
{
    auto* model = new QStandardItemModel(this);
    model->setItemRoleNames({{Qt::DisplayRole, "display"}, {ContactListModel::ContactRole, "contact"}});
    // A request outlives a stored contact that leaves the list: its row then names the
    // contact kept for the JID, before the removed one is deleted.
    connect(this, &Contacts::contactRemoved, model, [this, model](IContact* removed) {
        for (int row = 0; row < model->rowCount(); ++row) {
            QStandardItem* item = model->item(row);
            // The removed contact must be out of the JID look-up by now, or getCreateContact would
            // hand it back and the row would point to an object about to be deleted.
            if (item->data(ContactListModel::ContactRole).value<QObject*>() == removed)
                item->setData(contactValue(getCreateContact(item->text(), true, false)),
                              ContactListModel::ContactRole);
        }
    });
    return model;
}

void Contacts::addPresenceRequest(const QString& jid)
{
    auto* model = qobject_cast<QStandardItemModel*>(getContactsModel(kPresenceRequestKind));
    // MatchFixedString ignores case, so a JID that differs only in capitals does not get a second
    // row.
    if (!model || !model->findItems(jid, Qt::MatchFixedString).isEmpty())
        return;
    auto* item = new QStandardItem(jid);
    item->setData(contactValue(getCreateContact(jid, true, false)), ContactListModel::ContactRole);
    model->appendRow(item);
}

void Contacts::removePresenceRequest(const QString& jid)
{
    auto* model = qobject_cast<QStandardItemModel*>(getContactsModel(kPresenceRequestKind));
    if (!model)
        return;
    const QList<QStandardItem*> found = model->findItems(jid, Qt::MatchFixedString);
    // The row is asked for anew at each step, since an earlier removal may have shifted it.
    for (QStandardItem* item : found)
        model->removeRow(item->row());
}

} // namespace Contacts
} // namespace Zelq
