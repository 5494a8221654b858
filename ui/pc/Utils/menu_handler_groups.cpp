// Group membership entries of the contact menus.
#include "Utils/menu_handler.h"

#include "Providers/factory.h"
#include "Utils/connect_check.h"

#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Contacts/IGroup.h>

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QVariant>

namespace Utils {

namespace {
using GroupList = QList<Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup>>;

// Only contacts kept in the user's list can change groups.
bool isStoredContact(const Zelq::Contacts::IContact* contact)
{
    return contact && !contact->isNotStored() && !contact->isOutsideList();
}

// The groups every one of the contacts is in; empty for good once one shares none.
QSet<int> commonGroupsOf(const QList<Zelq::Contacts::IContact*>& contacts)
{
    // Intersects the id sets: groups 1, 2, 3 with 2, 3 and then with 3, 5 leave 3. The contacts
    // are dereferenced unchecked, so callers drop nulls first.
    QSet<int> common;
    // The set is empty both before the first contact and after an intersection without matches.
    // Without this flag the loop would stop at once and the result would stay empty.
    bool first = true;
    for (const Zelq::Contacts::IContact* contact : contacts) {
        if (!first && common.isEmpty())
            break;
        const QList<int> ids = contact->getGroupIds();
        const QSet<int> own(ids.cbegin(), ids.cend());
        common = first ? own : common.intersect(own);
        first = false;
    }
    return common;
}

// A missing contact manager counts as read-only, so a false result also tells the caller that the
// pointer can be used.
bool isReadOnlyList(const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts>& contactsManager)
{
    return !contactsManager || contactsManager->isReadOnly();
}
} // namespace

// Puts each group that is not built in under just one submenu: remove if all the contacts are in
// it, otherwise add. With A in groups 3 and 4 and B in 4, group 4 goes under remove and group 3
// under add, although A is in it already. Choices go to the factory's slots, not to this handler.
void MenuHandler::populateAddRemoveGroupMenus(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contactsManager,
                                              Providers::Factory* providersFactory,
                                              const QList<Zelq::Contacts::IContact*>& contacts, QMenu* add,
                                              QMenu* remove)
{
    GUARD_RETURN(add && remove);
    QList<int> contactIds;
    QList<Zelq::Contacts::IContact*> members;
    for (Zelq::Contacts::IContact* contact : contacts) {
        if (!contact)
            continue;
        contactIds << contact->getId();
        members << contact;
    }
    const QSet<int> common = commonGroupsOf(members);

    if (!isReadOnlyList(contactsManager) && !contactIds.isEmpty()) {
        // Each entry carries the group id as its data and the contact ids as a property, so both
        // can be read from the triggered action and no contact pointer is kept in it.
        const QVariant idsProperty = QVariant::fromValue(contactIds);
        for (const Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup>& group : contactsManager->getGroups(false)) {
            // Built-in groups are the list's own views, not memberships a user picks.
            if (!group || group->isBuiltIn())
                continue;
            const bool member = common.contains(group->getId());
            QAction* entry = (member ? remove : add)->addAction(group->getName());
            entry->setData(group->getId());
            entry->setProperty("CONTACT_ID", idsProperty);
            if (member)
                CHECKED_CONNECT(entry, &QAction::triggered, providersFactory,
                                &Providers::Factory::removeFromGroupTriggered);
            else
                CHECKED_CONNECT(entry, &QAction::triggered, providersFactory,
                                &Providers::Factory::addToGroupTriggered);
        }
    }
    // Also reached for a read-only list or without contacts; submenus that came in empty are then
    // disabled.
    add->setEnabled(!add->actions().isEmpty());
    remove->setEnabled(!remove->actions().isEmpty());
}

void MenuHandler::populateAddRemoveGroupMenus(const QList<Zelq::Contacts::IContact*>& contacts, QMenu* add,
                                              QMenu* remove)
{
    populateAddRemoveGroupMenus(m_ContactsManager, m_ProvidersFactory, contacts, add, remove);
}

// Works on the selection already set in the provider, so setActionSource must come first. A source
// that is not a ContactSourceComposite, or an empty one, adds nothing. One contact gets entries
// that carry its id; for several, the entries carry just the group id.
void MenuHandler::addCustomContactActionsToMenu(Zelq::Actions::Provider* provider, QMenu* menu, QAction* before,
                                                int menuType)
{
    auto* selection = qobject_cast<Zelq::Actions::ContactSourceComposite*>(
        provider ? provider->getActionSource() : nullptr);
    if (!selection || !menu)
        return;
    const QList<QObject*> sources = selection->getSources();
    if (sources.isEmpty())
        return;
    const GroupList groups = m_ContactsManager ? m_ContactsManager->getGroups(true) : GroupList();

    // No group is needed on this path: a single stored contact gets both submenus anyway, disabled
    // if they have no entries.
    if (sources.size() == 1) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(sources.first());
        if (isStoredContact(contact))
            addSingleContactCustomActionsToMenu(contact, menu, before);
        return;
    }
    if (groups.isEmpty())
        return;
    // One contact outside the stored list is enough to add nothing for the whole selection. A
    // source that is no contact does not block the menu and is dropped later.
    for (QObject* source : sources) {
        auto* contact = qobject_cast<Zelq::Contacts::IContact*>(source);
        if (contact && !isStoredContact(contact))
            return;
    }
    addMultipleContactCustomActionsToMenu(sources, groups, menu, before, menuType);
}

void MenuHandler::addSingleContactCustomActionsToMenu(Zelq::Contacts::IContact* contact, QMenu* menu,
                                                      QAction* before)
{
    // addMenu makes the submenu a child of the menu but appends it at the end. Inserting its
    // menuAction again moves it in front of the anchor, as Qt takes an action out before inserting
    // it anew. With a null anchor it stays at the end.
    QMenu* add = menu->addMenu(tr("Add to Group"));
    QMenu* remove = menu->addMenu(tr("Remove from Group"));
    menu->insertAction(before, add->menuAction());
    menu->insertAction(before, remove->menuAction());
    populateAddRemoveGroupMenus({contact}, add, remove);
}

// Collects everything in one list so that the order at the anchor is add, remove, separator,
// delete. The contacts serve only to work out the common groups; the slots pass on just a group
// id, so the receiver has to know the selection itself.
void MenuHandler::addMultipleContactCustomActionsToMenu(const QList<QObject*>& contacts, const GroupList& groups,
                                                        QMenu* menu, QAction* before, int menuType)
{
    QList<Zelq::Contacts::IContact*> members;
    for (QObject* source : contacts)
        if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(source))
            members << contact;
    const QSet<int> common = commonGroupsOf(members);
    const bool readOnly = isReadOnlyList(m_ContactsManager);

    QList<QAction*> collected;
    // A read-only list gets no group submenus, while Delete Contacts still appears, but disabled.
    if (!readOnly) {
        QMenu* add = menu->addMenu(tr("Add to Group"));
        QMenu* remove = menu->addMenu(tr("Remove from Group"));
        for (const Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup>& group : groups) {
            // Leaves out two groups by id, where populateAddRemoveGroupMenus asks isBuiltIn.
            if (!group || group->getId() == Zelq::Contacts::IGroup::KMyContactsId ||
                group->getId() == Zelq::Contacts::IGroup::KFavoritesId)
                continue;
            const bool member = common.contains(group->getId());
            QAction* entry = (member ? remove : add)->addAction(group->getName());
            entry->setData(group->getId());
            if (member)
                CHECKED_CONNECT(entry, &QAction::triggered, this, &MenuHandler::removeContactsFromGroupTriggered);
            else
                CHECKED_CONNECT(entry, &QAction::triggered, this, &MenuHandler::addContactsToGroupTriggered);
        }
        // A submenu without entries stays visible but cannot be opened.
        add->menuAction()->setEnabled(!add->actions().isEmpty());
        remove->menuAction()->setEnabled(!remove->actions().isEmpty());
        collected << add->menuAction() << remove->menuAction();
    }
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    collected << separator;
    // With menuType 4 the block ends at the separator and has no delete entry.
    if (menuType != 4) {
        auto* removeContacts = new QAction(tr("Delete Contacts"), menu);
        removeContacts->setEnabled(!readOnly);
        CHECKED_CONNECT(removeContacts, &QAction::triggered, this, &MenuHandler::removeContactsTriggered);
        collected << removeContacts;
    }
    // addMenu had already appended the two submenus, so this also moves them from the end of the
    // menu to the anchor.
    menu->insertActions(before, collected);
}

// Works only as a slot, since sender() is null in a direct call. The group id is the data set on
// the entry when the submenu was filled.
void MenuHandler::addContactsToGroupTriggered()
{
    const QVariant data = Providers::Factory::getSenderData(sender());
    // Tells a missing id from group 0: toInt would give 0 for an invalid QVariant as well.
    GUARD_RETURN(data.isValid());
    emit addContactsToGroup(data.toInt());
}

void MenuHandler::removeContactsFromGroupTriggered()
{
    const QVariant data = Providers::Factory::getSenderData(sender());
    GUARD_RETURN(data.isValid());
    emit removeContactsFromGroup(data.toInt());
}

} // namespace Utils
