/*
 * Hands out the list's item models by kind, building each on first request and keeping it in
 * m_Models, so that later callers share it. It also gives a snapshot of the contacts and handles
 * groups by name. The name methods keep the list m_Groups and leave the group objects to makeGroup
 * and the removeGroup that takes an id.
 */
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/ContactListModel.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>

#include <algorithm>

#include <QStandardItemModel>

namespace Zelq {
namespace Contacts {

namespace {
constexpr int kContactList = 1;
// Every contact of the list, offline ones too: what a search of the user's contacts filters.
constexpr int kContainerList = 3;
}

QAbstractItemModel* Contacts::getContactsModel(int kindMask)
{
    // A reference into the table: the assignments below store the model for the next call.
    QAbstractItemModel*& model = m_Models[kindMask];
    if (!model && kindMask == kContactList)
        model = new ContactListFilter(new ContactListModel(this), this);
    if (!model && kindMask == kContainerList)
        model = new ContactListModel(this);
    if (!model && kindMask == 0x8000)
        model = executivesModel();
    if (!model && kindMask == 0x4000)
        model = blfModel();
    if (!model && kindMask == 132)
        model = presenceRequestsModel();
    // A kind not handled above gets an empty model rather than null, and that one is kept as well.
    if (!model) {
        auto* items = new QStandardItemModel(this);
        items->setItemRoleNames({{Qt::DisplayRole, "display"}});
        model = items;
    }
    return model;
}

// Sorted by id, so the order does not depend on how the table stores its entries; contacts already
// deleted are left out.
QList<Utils::SharedPointer<IContact>> Contacts::getContacts() const
{
    QList<int> ids = m_ById.keys();
    std::sort(ids.begin(), ids.end());
    QList<Utils::SharedPointer<IContact>> contacts;
    contacts.reserve(ids.size());
    for (int id : ids)
        if (IContact* contact = m_ById.value(id).data())
            contacts.append(Utils::SharedPointer<IContact>(contact));
    return contacts;
}

void Contacts::setFilter(int filter)
{
    if (auto* list = qobject_cast<ContactListFilter*>(getContactsModel(kContactList)))
        list->setFilter(filter);
}

// An empty or already listed name is ignored. The group exists before groupAdded goes out, so
// receivers can look it up.
void Contacts::addGroup(const QString& name)
{
    if (name.isEmpty() || m_Groups.contains(name))
        return;
    m_Groups.append(name);
    makeGroup(m_NextGroupId++, name);
    emit groupAdded(name);
}

void Contacts::removeGroup(const QString& name)
{
    for (int id : m_GroupOrder) {
        IGroup* group = m_GroupsById.value(id);
        if (group && group->getName() == name) {
            // This call changes m_GroupOrder, which the loop is walking, so the method must return
            // straight after it. The call also drops the name and emits groupRemoved.
            removeGroup(id);
            return;
        }
    }
    // Reached when no group in the order bears the name; a name that is still listed is then
    // dropped and announced here.
    if (m_Groups.removeAll(name) > 0)
        emit groupRemoved(name);
}

} // namespace Contacts
} // namespace Zelq
