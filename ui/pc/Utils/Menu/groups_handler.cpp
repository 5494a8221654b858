/*
 * Maintains a section of sub-menus for contact groups, sorted by their Q value. The group list and
 * the menu rows after the anchor item run in parallel, and a position in one is converted to a row
 * in the other on demand. Additions and removals are found by comparing the contact list with the
 * groups shown, while changes of order start a timer that sorts both sides with the same moves.
 * Command lists are rebuilt when a group's place at either end may have changed, and this must
 * happen while list and menu agree.
 */
#include "Utils/Menu/groups_handler.h"

#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/actions_helper.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Utils/PropertyNotifier.h>
#include <Zelq/Utils/PropertySetter.h>

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace Utils {

using Zelq::Contacts::GroupPtr;
using Zelq::Contacts::IGroup;

GroupsHandler::GroupsHandler(Menu::MenuModel* menu, Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> cm,
                             Providers::Factory* factory, QObject* parent)
    : QObject(parent), m_Menu(menu), m_ContactsManager(cm), m_ActionsHelper(new ActionsHelper(cm, factory)),
      m_GroupQChangeTimer(new QTimer(this))
{
    KWO_LOG(2) << "GroupsHandler " << this;
    GUARD_RETURN(m_Menu);
    GUARD_RETURN(!cm.isNull());
    // Whatever is last in the menu now marks the border: all rows after it count as groups, as the
    // row check in onGroupQChangeTimerTimeout() shows.
    if (m_Menu->rowCount() > 0)
        m_Anchor = m_Menu->getItemAt(m_Menu->rowCount() - 1);
    using Contacts = Zelq::Contacts::Contacts;
    CHECKED_CONNECT(cm.Ptr(), &Contacts::groupAdded, this, &GroupsHandler::onGroupNameAdded);
    CHECKED_CONNECT(cm.Ptr(), &Contacts::groupRemoved, this, &GroupsHandler::onGroupNameRemoved);
    // Several order changes in one pass of the event loop re-sort once.
    m_GroupQChangeTimer->setSingleShot(true);
    m_GroupQChangeTimer->setInterval(0);
    CHECKED_CONNECT(m_GroupQChangeTimer, &QTimer::timeout, this, &GroupsHandler::onGroupQChangeTimerTimeout);
    if (!qobject_cast<QWidget*>(parent))
        LanguageChangeHelper::Subscribe(this);
    // The groups already there take the same path as later ones, which also sorts them in one by
    // one.
    for (const GroupPtr& group : cm->getGroups(true))
        onGroupAdded(group);
}

GroupsHandler::~GroupsHandler()
{
    KWO_LOG(2) << "~GroupsHandler " << this;
    // The helper is held by a raw pointer and was given no parent, so it has to be deleted here.
    delete m_ActionsHelper;
}

// The anchor is looked up on each call, so items put in above it do not upset the result. With the
// anchor at row 4, index 2 is row 4 + 1 + 2 = 7; without an anchor it is row 2.
int GroupsHandler::menuRow(int index) const
{
    return (m_Anchor && m_Menu ? m_Menu->indexOf(m_Anchor) + 1 : 0) + index;
}

void GroupsHandler::onGroupNameAdded()
{
    GUARD_RETURN(!m_ContactsManager.isNull());
    // The favorites and my-contacts groups are not kept in m_Groups, so they come through here on
    // each signal and are turned away in onGroupAdded().
    for (const GroupPtr& group : m_ContactsManager->getGroups(true))
        if (!m_Groups.contains(group))
            onGroupAdded(group);
}

void GroupsHandler::onGroupNameRemoved()
{
    GUARD_RETURN(!m_ContactsManager.isNull());
    const QList<GroupPtr> listed = m_ContactsManager->getGroups(true);
    // The loop runs over a copy because onGroupRemoved() takes groups out of m_Groups.
    const QList<GroupPtr> shown = m_Groups;
    for (const GroupPtr& group : shown)
        if (!listed.contains(group))
            onGroupRemoved(group);
}

// Inserts before the first group whose Q value is not smaller: with 10, 20 and 30 shown, a new 20
// gets index 1, ahead of the old 20. List and menu are both changed before any commands are built,
// since updateActions() finds the sub-menu through the group's index.
void GroupsHandler::onGroupAdded(GroupPtr gPtr)
{
    GUARD_RETURN(!gPtr.isNull());
    if (gPtr->getId() == IGroup::KFavoritesId || gPtr->getId() == IGroup::KMyContactsId)
        return;
    GUARD_RETURN(m_Menu);
    CHECKED_CONNECT(gPtr.Ptr(), &IGroup::qValueChanged, m_GroupQChangeTimer, qOverload<>(&QTimer::start));
    const int qValue = gPtr->getQValue();
    int index = 0;
    while (index < m_Groups.size() && (m_Groups.at(index).isNull() || m_Groups.at(index)->getQValue() < qValue))
        ++index;
    m_Groups.insert(index, gPtr);

    Menu::MenuItem* item = m_Menu->createMenuItem(QString());
    auto* name = new Zelq::Utils::PropertyNotifier(gPtr.Ptr(), "name", QMetaType::QString, item);
    new Zelq::Utils::PropertySetter(name, item, "text");
    m_Menu->addMenuItem(item, menuRow(index));

    updateThisAndNeighbourGroups({index}, false);
    // Only the ends rebuild their neighbours; a group placed between two others still needs
    // its own commands.
    if (index != 0 && index != m_Groups.size() - 1)
        updateActions(gPtr);
    KWO_LOG(1) << "added ( " << gPtr.Ptr() << " ) with name: " << gPtr->getName();
}

// The order matters: the neighbours are rebuilt and the menu row is removed while the group is
// still in m_Groups, as both need its index. A group that is not shown has index -1, which the
// update skips.
void GroupsHandler::onGroupRemoved(GroupPtr group)
{
    GUARD_RETURN(!group.isNull());
    KWO_LOG(1) << "removed ( " << group.Ptr() << " ) with name: " << group->getName();
    disconnect(group.Ptr(), &IGroup::qValueChanged, m_GroupQChangeTimer, nullptr);
    updateThisAndNeighbourGroups({m_Groups.indexOf(group)}, true);
    m_Groups.removeAll(group);
}

// A stable selection sort that applies each move to list and menu together. The largest goes to
// the end first, which saves moves when one group was sent last: 10, 40, 20, 30 is sorted by one
// move instead of two.
void GroupsHandler::onGroupQChangeTimerTimeout()
{
    GUARD_RETURN(m_Menu);
    const int shownRows = m_Menu->rowCount() - menuRow(0);
    if (m_Groups.count() != shownRows)
        KWO_LOG(4) << "m_Groups.count() == m_Menu->rowCount()" << " failed";
    KWO_LOG(1) << "groups: " << m_Groups.count() << " / " << shownRows;
    const auto qValueAt = [this](int index) {
        const GroupPtr& group = m_Groups.at(index);
        return group.isNull() ? 0 : group->getQValue();
    };
    if (m_Groups.isEmpty())
        return;
    // The last of equal largest values, so that groups of equal order keep their places.
    int largest = 0;
    for (int index = 1; index < m_Groups.size(); ++index)
        if (qValueAt(index) >= qValueAt(largest))
            largest = index;
    if (largest != m_Groups.size() - 1)
        moveGroup(largest, m_Groups.size() - 1);
    for (int position = 0; position < m_Groups.size(); ++position) {
        int smallest = position;
        // The strict comparison picks the first of equal values, which keeps equal groups in their
        // present order.
        for (int index = position + 1; index < m_Groups.size(); ++index)
            if (qValueAt(index) < qValueAt(smallest))
                smallest = index;
        if (smallest != position)
            moveGroup(smallest, position);
    }
}

void GroupsHandler::moveGroup(int from, int to)
{
    m_Groups.move(from, to);
    m_Menu->moveItem(menuRow(from), menuRow(to));
    // Runs after both moves, so the indices describe the new order. Moving 0 to 3 among four
    // groups rebuilds all four; moving 2 to 1 rebuilds none.
    updateThisAndNeighbourGroups({from, to}, false);
}

// The commands of a group depend on whether it is first or last (Move First and Move Up,
// Move Down and Move Last), so only changes at the two ends rebuild them.
void GroupsHandler::updateThisAndNeighbourGroups(const QList<int>& indices, bool removing)
{
    QList<GroupPtr> groups;
    // Drops positions outside the list and groups already collected, as the neighbours of two
    // indices may overlap. Removing the last of four collects just the group at 2.
    const auto collect = [&groups, this](int index) {
        if (index >= 0 && index < m_Groups.size() && !groups.contains(m_Groups.at(index)))
            groups << m_Groups.at(index);
    };
    for (int index : indices) {
        GUARD_CONTINUE(index != -1);
        if (index != 0 && index != m_Groups.size() - 1)
            continue;
        collect(index - 1);
        collect(index + 1);
        if (!removing)
            collect(index);
    }
    for (const GroupPtr& group : qAsConst(groups))
        updateActions(group);
    if (!removing || !m_Menu)
        return;
    for (int index : indices)
        if (index != -1)
            m_Menu->removeMenuItem(menuRow(index));
}

void GroupsHandler::updateActions(const GroupPtr& group)
{
    GUARD_RETURN(m_Menu);
    const int index = m_Groups.indexOf(group);
    Menu::MenuItem* menuItem = index < 0 ? nullptr : m_Menu->getItemAt(menuRow(index));
    GUARD_RETURN(menuItem);
    Menu::MenuModel* menuModel = menuItem->getCreateMenuModel(false);
    GUARD_RETURN(menuModel);
    // The sub-menu is emptied first, otherwise each rebuild would append a second set of commands.
    menuModel->clear();
    GUARD_RETURN(m_ActionsHelper);
    for (QAction* action : m_ActionsHelper->createGroupActions(group.Ptr(), nullptr, false)) {
        Menu::MenuItem* item = menuModel->createMenuItem(QString());
        // Makes the menu item the owner of the action, so the action is deleted along with it.
        action->setParent(item);
        new Menu::MenuItemAdapter(item, action);
        menuModel->addMenuItem(item);
    }
}

// Group names need nothing here: they are bound to the name property and are not translated.
bool GroupsHandler::event(QEvent* event)
{
    // The group commands take their texts when they are made.
    if (event->type() == QEvent::LanguageChange)
        for (const GroupPtr& group : qAsConst(m_Groups))
            updateActions(group);
    return QObject::event(event);
}

} // namespace Utils
