/*
 * Assembles the two application menus out of the actions the base class holds. Each builder runs
 * the same sequence: call pull and park, sorting, settings commands, then the shared tail. A menu
 * only refers to the actions and does not own them, so deleting one menu leaves the commands
 * intact for the others.
 */
#include "Providers/menu_action_provider_win.h"

#include "Utils/connect_check.h"

#include <QAction>
#include <QMenu>

namespace Providers {

namespace {
// getAction() gives null for an id without an action, so such commands are skipped here and the
// rest keep their order.
void addIfPresent(QMenu* menu, QAction* action)
{
    if (action)
        menu->addAction(action);
}
} // namespace

// Both menus end alike: always on top, About and Help, then Sign Out and Quit.
void MenuActionProviderWin::addWindowAndSessionActions(QMenu* menu)
{
    using A = MenuActionId;
    if (QAction* onTop = getAction(A::ActionAlwaysOnTop)) {
        menu->addSeparator();
        menu->addAction(onTop);
    }
    menu->addSeparator();
    addIfPresent(menu, getAction(A::ActionAbout));
    addIfPresent(menu, getAction(A::ActionHelp));
    menu->addSeparator();
    addIfPresent(menu, getAction(A::ActionSignOut));
    addIfPresent(menu, getAction(A::ActionQuit));
}

MenuActionProviderWin::MenuActionProviderWin(QObject* parent)
    : MenuActionProvider(parent)
{
}

QMenu* MenuActionProviderWin::getActionsMenu()
{
    auto* menu = new QMenu;
    // Both sub-menus are children of menu, so they are freed with it even when they are never
    // added to it.
    auto* retrieveMenu = new QMenu(tr("Retrieve Parked Call"), menu);
    auto* sortMenu = new QMenu(tr("Sort Contacts"), menu);

    addCallPullAndParkActions(menu, retrieveMenu);
    getSortContactsMenuItems(sortMenu, menu);
    if (!sortMenu->actions().isEmpty())
        menu->addMenu(sortMenu);

    using A = MenuActionId;
    for (int id : {A::ActionSettingsIncomingCalls, A::ActionSettingsOutgoingCalls,
                   A::ActionPreferences, A::ActionCallCenterQueues,
                   A::ActionUpdateEmergencyAddress})
        addIfPresent(menu, getAction(id));
    addWindowAndSessionActions(menu);

    // aboutToHide is emitted while the menu is still in use; deleteLater() postpones the deletion
    // until control is back in the event loop.
    CHECKED_CONNECT(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}

QMenu* MenuActionProviderWin::getPersistentActionsMenu()
{
    auto* menu = new QMenu;
    // Without a park menu, the base class creates the sub-menu itself when it needs one.
    addCallPullAndParkActions(menu, nullptr);
    QMenu* sortMenu = getSortContactsMenuItems(nullptr, menu);
    if (sortMenu && !sortMenu->actions().isEmpty()) {
        menu->addMenu(sortMenu);
        menu->addSeparator();
    }

    using A = MenuActionId;
    for (int id : {A::ActionTestCall, A::ActionSettingsIncomingCalls,
                   A::ActionSettingsOutgoingCalls, A::ActionPreferences,
                   A::ActionCallCenterQueues, A::ActionUpdateEmergencyAddress})
        addIfPresent(menu, getAction(id));
    addWindowAndSessionActions(menu);
    return menu;
}

} // namespace Providers
