// The contact list's own operations: ids, adding, removing, favourites and groups.
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Contacts {


// Takes a contact into the list unless one with the same identity is already there. The store,
// notify and sync flags go into the recorded request and have no other effect in this method.
void Contacts::add(IContact* contact, bool store, bool notify, bool sync)
{
    if (!contact)
        return;
    // Recorded before the duplicate check, so an add that is then turned down still leaves a
    // request.
    Simulation::recordRequest(QStringLiteral("contacts.add"),
                              {{QStringLiteral("jid"), contact->getJid()},
                               {QStringLiteral("store"), store},
                               {QStringLiteral("notify"), notify},
                               {QStringLiteral("sync"), sync}});
    // Phone numbers are left out of the comparison: two people may share an office number, and the
    // second must still be addable.
    if (findStoredContact(contact, false))
        return;
    // createContact sets both flags. They are cleared before the one-argument add runs, so the
    // contact already counts as listed by then.
    contact->setOutsideList(false);
    contact->setNotStored(false);
    add(contact);
}

// Tries the surest match first: the object itself, then its JID, then, if byNumbers is set, a
// shared phone number. The result may be a different object from the one passed in, and is null if
// nothing matches.
Utils::SharedPointer<IContact> Contacts::findStoredContact(IContact* contact, bool byNumbers) const
{
    if (!contact)
        return {};
    // The parent alone proves nothing, because createContact also makes unlisted contacts children
    // of this list. The id must lead back to this very object.
    if (contact->parent() == this && m_ById.value(contact->getId()) == contact)
        return contact;
    if (Utils::SharedPointer<IContact> byJid = getContactByJid(contact->getJid()))
        return byJid;
    if (!byNumbers)
        return {};
    const auto numbers = contact->getPhoneEntries();
    for (const QPointer<IContact>& stored : m_ById) {
        // Entries whose contact has been deleted read as null. The user's own contact is passed
        // over, so a number shared with the user does not yield the user.
        if (!stored || stored == m_OwnContact)
            continue;
        for (const auto& entry : stored->getPhoneEntries())
            for (const auto& wanted : numbers)
                if (entry.second == wanted.second)
                    return stored.data();
    }
    return {};
}

// Removes a contact by one of two routes: through the account if it has an account id, otherwise
// directly here. Null and the user's own contact are ignored.
void Contacts::remove(Utils::SharedPointer<IContact> contact)
{
    if (!contact || contact.Ptr() == m_OwnContact)
        return;
    Simulation::recordRequest(QStringLiteral("contacts.remove"),
                              {{QStringLiteral("id"), contact->getId()},
                               {QStringLiteral("jid"), contact->getJid()}});
    // A reverse look-up by value; it gives an empty string for a contact that has no account id.
    const QString accountId = m_ByAccountId.key(contact.Ptr());
    Simulation::AccountModel* account = Simulation::account();
    // An account contact goes through the account, whose removal reaches removeRecord.
    if (!accountId.isEmpty() && account && account->removeContact(accountId))
        return;
    // Reached without an account id, without an account, or when the account's removeContact
    // returns false.
    IContact* gone = contact.Ptr();
    m_ByAccountId.remove(accountId);
    unindex(gone);
    // Receivers compare this pointer with the ones in their rows, so the object has to outlive the
    // signal; deleteLater puts the deletion off until control is back in the event loop.
    emit contactRemoved(gone);
    gone->deleteLater();
}

// The request is recorded even for an unknown id, which then changes nothing.
void Contacts::addFavorite(int contactId)
{
    Simulation::recordRequest(QStringLiteral("contacts.addFavorite"), {{QStringLiteral("id"), contactId}});
    if (IContact* contact = m_ById.value(contactId))
        contact->setFavorite(true);
}

void Contacts::removeFavorite(int contactId)
{
    Simulation::recordRequest(QStringLiteral("contacts.removeFavorite"), {{QStringLiteral("id"), contactId}});
    if (IContact* contact = m_ById.value(contactId))
        contact->setFavorite(false);
}

// Makes the group as a child of the list and enters it by id. Built-in groups stay out of
// m_GroupOrder, so they have no position and cannot be moved.
IGroup* Contacts::makeGroup(int id, const QString& name)
{
    auto* group = new IGroup(id, name, this);
    m_GroupsById.insert(id, group);
    // Menus that list the groups follow a rename.
    connect(group, &IGroup::nameChanged, this, &Contacts::groupModified);
    if (!group->isBuiltIn())
        m_GroupOrder.append(id);
    return group;
}

Utils::SharedPointer<IGroup> Contacts::getGroup(int id) const { return m_GroupsById.value(id).data(); }

// The user's groups come in their chosen order between the two built-in ones: with an order of 5,
// 7 the result is favourites, 5, 7, my contacts.
QList<Utils::SharedPointer<IGroup>> Contacts::getGroups(bool skipBuiltIn) const
{
    QList<Utils::SharedPointer<IGroup>> groups;
    if (!skipBuiltIn)
        groups << getGroup(IGroup::KFavoritesId);
    for (int id : m_GroupOrder)
        groups << getGroup(id);
    if (!skipBuiltIn)
        groups << getGroup(IGroup::KMyContactsId);
    return groups;
}

void Contacts::removeGroup(int id)
{
    Simulation::recordRequest(QStringLiteral("contacts.removeGroup"), {{QStringLiteral("id"), id}});
    IGroup* group = m_GroupsById.value(id);
    if (!group || group->isBuiltIn())
        return;
    m_GroupsById.remove(id);
    // The place must be read before the id is taken out, as it marks where the following groups
    // start to shift. With order 5, 7, 9, removing 7 gives from = 1 and announces position 1, now
    // held by 9; removing 9 gives the range 2 to 1, which announces nothing.
    const int from = m_GroupOrder.indexOf(id);
    m_GroupOrder.removeAll(id);
    const QString name = group->getName();
    m_Groups.removeAll(name);
    emit groupRemoved(name);
    group->deleteLater();
    announceGroupPositions(from, m_GroupOrder.size() - 1);
}

// Emits qValueChanged on the groups at positions first to last, inclusive. The range is cut to the
// order's bounds, and a group that a receiver removes meanwhile is skipped because its id is
// looked up afresh.
void Contacts::announceGroupPositions(int first, int last)
{
    // Copied: a receiver may change the order.
    const QList<int> order = m_GroupOrder;
    for (int position = qMax(0, first); position <= last && position < order.size(); ++position)
        if (IGroup* group = m_GroupsById.value(order.at(position)))
            emit group->qValueChanged();
}

// Gives -1 for a built-in or unknown group.
int Contacts::groupPosition(int groupId) const { return m_GroupOrder.indexOf(groupId); }

bool Contacts::isFirstInGroup(int position) const { return position == 0; }

bool Contacts::isLastInGroup(int position) const { return position == m_GroupOrder.size() - 1; }

void Contacts::moveGroup(int groupId, int position)
{
    const int from = m_GroupOrder.indexOf(groupId);
    if (from < 0)
        return;
    // With three groups, position 10 becomes 2 and -4 becomes 0. The order cannot be empty here,
    // since groupId was found in it, so the upper bound is at least 0.
    const int to = qBound(0, position, m_GroupOrder.size() - 1);
    Simulation::recordRequest(QStringLiteral("contacts.moveGroup"),
                              {{QStringLiteral("id"), groupId}, {QStringLiteral("position"), to}});
    if (from == to)
        return;
    // Moving from 0 to 2 turns 5, 7, 9 into 7, 9, 5, so positions 0 to 2 are announced.
    m_GroupOrder.move(from, to);
    // Every group between the two places moved by one.
    announceGroupPositions(qMin(from, to), qMax(from, to));
    emit groupModified();
}

void Contacts::setReadOnly(bool readOnly)
{
    if (readOnly == m_ReadOnly)
        return;
    m_ReadOnly = readOnly;
    emit readOnlyChanged(readOnly);
}

} // namespace Contacts
} // namespace Zelq
