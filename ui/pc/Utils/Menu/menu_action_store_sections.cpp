/*
 * Builds the parts of a menu that come from reusable sections, native Qt menus and the presence
 * helper. Action groups enter through one switch, which handles a few itself and passes the rest
 * on to populateHandlerGroup. Sections are filtered by configuration, their items added to the
 * menu, and a handler is created the first time the store meets their context. Native menus and
 * actions are bridged by adapters, so a QMenu created here has to live as long as the menu model
 * it serves.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/connect_check.h"
#include "Utils/presence_helper.h"
#include "app_context.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QMenu>

namespace Utils {

namespace {

void logInvalidSectionId(const QString& idText)
{
    KWO_LOG(4) << "invalid id: " << idText;
    KWO_LOG(4) << "false" << " failed";
}

// The layout of a reusable section, with what the service's configuration refuses taken out.
MenuBarLayout filteredSectionLayout(unsigned windowContext, int context,
                                    const Zelq::Configuration::Config* config)
{
    // The filter is a temporary that edits this local layout in place, so callers only see what is
    // left.
    MenuBarLayout layout(windowContext, context);
    MenuBarLayoutFilter(config, &layout, false).filter();
    return layout;
}

// A parentless QMenu lives until the model it serves goes. It goes at once: a deferred
// delete posted while the application quits would never run.
QMenu* menuFollowing(Menu::MenuModel* menu)
{
    auto* qMenu = new QMenu();
    // The QMenu is also the connection's context: if it is deleted by other means first, Qt drops
    // the connection and the lambda cannot delete it twice.
    CHECKED_CONNECT(menu, &QObject::destroyed, qMenu, [qMenu]() { delete qMenu; });
    return qMenu;
}

} // namespace

// The application's configuration takes precedence over the session's. The result is null when
// there is neither an application object nor a session manager.
const Zelq::Configuration::Config* MenuActionStore::getApplicationConfig() const
{
    if (AppContext* app = AppContext::instance())
        return app->getConfig();
    // Without an application object the session's configuration is the client's own.
    return m_SessionMgr ? m_SessionMgr->config() : nullptr;
}

// Adds one item that mirrors the provider's menu. Nothing is added when the provider has no menu
// or no item can be created.
void MenuActionStore::populateDefaultCallTypeMenu(Menu::MenuModel* menu,
                                                  const MenuBarLayoutItem& item)
{
    do {
        AppContext* app = AppContext::instance();
        Providers::DefaultCallActionProvider* provider =
            app ? app->getDefaultCallActionProvider() : nullptr;
        GUARD_BREAK(provider);
        // This menu comes from the provider, so unlike those made with menuFollowing it is not
        // tied to the model's lifetime here.
        QMenu* qMenu = provider->getMenu();
        if (!qMenu)
            break;
        Menu::MenuItem* menuItem = createMenuItem(item, menu);
        if (!menuItem)
            break;
        new Menu::MenuItemAdapter(menuItem, qMenu);
        menu->addMenuItem(menuItem);
    } while (false);
}

// The helper supplies the root item, and the store supplies the state watchers on the helper's
// request.
void MenuActionStore::populateAvailabilityMenu(Menu::MenuModel* menu)
{
    do {
        GUARD_BREAK(m_ProvidersFactory);
        PresenceHelper* helper = m_ProvidersFactory->getPresenceHelper();
        GUARD_BREAK(helper);
        // Both requests are connected before connectEnablersForAvailabilityMenu() runs, so any
        // that it emits reach the store.
        CHECKED_CONNECT(helper, &PresenceHelper::connectSessionStateWatcher, this,
                        &MenuActionStore::connectSessionStateWatcher);
        CHECKED_CONNECT(helper, &PresenceHelper::connectPresenceStateWatcher, this,
                        &MenuActionStore::connectSuperPresenceStateWatcher);
        if (helper->getMenuRootItem())
            menu->addMenuItem(helper->getMenuRootItem());
        helper->connectEnablersForAvailabilityMenu();
    } while (false);
}

// Lets the provider fill a hidden QMenu, then spreads its actions over the model: call pull beside
// the retrieve item, the park submenu under that item, and the rest appended. m_MenuActionProvider
// must be set; populateActionGroup checks it.
void MenuActionStore::populateCallPullAndPark(Menu::MenuModel* menu)
{
    QMenu* qMenu = menuFollowing(menu);
    QMenu* subQMenu = new QMenu(qMenu);
    m_MenuActionProvider->addCallPullAndParkActions(qMenu, subQMenu);
    // A copy of the list, so taking entries out does not touch the QMenu. If it holds pull, the
    // park submenu, one more action and a separator, only that one action is left for the loop at
    // the end.
    QList<QAction*> qActions = qMenu->actions();

    Menu::MenuItem* retrieveParked = getMenuItem(MenuBar::MenuId::ERetrieveParkedCall);
    if (QAction* act = m_MenuActionProvider->getAction(Providers::MenuActionId::ActionCallPull)) {
        if (!(qActions.removeAll(act) > 0))
            KWO_LOG(4) << "qActions.removeAll( act ) > 0" << " failed";
        auto* pullItem = new Menu::MenuItem(menu, menu->getWindowContext());
        new Menu::MenuItemAdapter(pullItem, act);
        // Pull takes the position the retrieve item has at this moment; -1 is passed when there is
        // no such item.
        menu->addMenuItem(pullItem, retrieveParked ? menu->indexOf(retrieveParked) : -1);
    }
    // With nothing parked to list, the retrieve item is hidden instead of opening an empty
    // submenu.
    if (subQMenu->isEmpty()) {
        if (retrieveParked)
            retrieveParked->getAggregator()->setVisibleBySender(false, this);
    } else {
        if (!(qActions.removeAll(subQMenu->menuAction()) > 0))
            KWO_LOG(4) << "qActions.removeAll( subQMenu->menuAction() ) > 0" << " failed";
        if (retrieveParked)
            new Menu::MenuItemAdapter(retrieveParked, subQMenu);
    }
    // Taking entries out can leave a separator at the end with nothing after it. The emptiness
    // test has to come first, as last() needs an element.
    if (!qActions.isEmpty() && qActions.last()->isSeparator())
        qActions.removeLast();
    for (QAction* action : qAsConst(qActions)) {
        auto* actionItem = new Menu::MenuItem(menu, menu->getWindowContext());
        new Menu::MenuItemAdapter(actionItem, action);
        menu->addMenuItem(actionItem);
    }
}

void MenuActionStore::populateActionGroup(Menu::MenuModel* menu, const MenuBarLayoutItem& item)
{
    using Group = MenuBar::ActionGroupId;
    const auto id = Group::Value(item.getId());
    switch (id) {
    case Group::ECallPullAndPark:
        GUARD_BREAK(m_MenuActionProvider);
        populateCallPullAndPark(menu);
        break;
    case Group::EVoiceMailCommsActions:
        populateVoiceMailCommsActions(menu, item);
        break;
    case Group::EContactListStyle: {
        GUARD_BREAK(m_MenuActionProvider);
        QMenu* qMenu = menuFollowing(menu);
        m_MenuActionProvider->getSortContactsMenuItems(qMenu, nullptr);
        // The adapter is attached to the menu itself, not to an item, so the sort entries appear
        // directly in this menu.
        new Menu::MenuItemAdapter(menu, qMenu);
        break;
    }
    default:
        populateHandlerGroup(menu, item);
        break;
    }
}

// The item's id serves twice: it selects the layout to load and, as a context, the handler to
// create. Items go in before the handler, because handler creation may look them up.
void MenuActionStore::populateLayoutSection(Menu::MenuModel* menu, const MenuBarLayoutItem& item)
{
    const MenuBarLayout layout = filteredSectionLayout(item.getWindowContext(), item.getId(), getApplicationConfig());
    if (layout.countItems(item.getType(), item.getId()) != 0)
        KWO_LOG(4) << "layout.countItems( item.getType(), item.getId() ) == 0" << " failed";
    for (const MenuBarLayoutItem& subItem : layout.getSubItems())
        populateMenu(menu, subItem);

    const auto context = MenuBar::Context::Value(item.getId());
    // One handler per context is enough for the store. If a section turns up a second time, its
    // items are added again but no second handler is created, which would act on each trigger as
    // well.
    if (m_LayoutHandlerContexts.contains(context))
        return;
    m_LayoutHandlerContexts.append(context);
    createLayoutHandler(menu, context, layout);
}

// Uses a separate MenuBarHandler, parented to the menu, instead of the store's own items. The
// context is named outright because the item's id is an action group here, not a context.
void MenuActionStore::populateVoiceMailCommsActions(Menu::MenuModel* menu,
                                                    const MenuBarLayoutItem& item)
{
    do {
        Providers::Factory* factory = getProvidersFactory();
        GUARD_BREAK(factory);
        CommunicationsWindowManager* commsWinMgr = factory->getCommsWindowManager();
        GUARD_BREAK(commsWinMgr);
        const MenuBarLayout layout = filteredSectionLayout(
            item.getWindowContext(), MenuBar::Context::EVoiceMailCommsActions, getApplicationConfig());
        auto* handler = new MenuBarHandler(layout, nullptr, nullptr, menu);
        handler->createActions(menu);
        createVoiceMailContactActions(handler, layout, factory, commsWinMgr);
    } while (false);
}

} // namespace Utils
