/*
 * Builds a window's menu model from its layout and keeps the window-bound entries wired to the
 * current window. The constructors collect the providers for the three kinds of bar, and
 * createActions() then walks the layout, making the entries through the inherited store. Later,
 * setWindow() moves the window entries from one window to another, looking them up by id among the
 * items already made. The model pointer stays null until createActions() runs without an argument.
 */
#include "Utils/Menu/menu_bar_handler.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/menu_handler.h"
#include "Utils/text_field_actions_handler.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Utils {

namespace {

// The id of a top-level entry as its family names it, for the build log.
QString topLevelIdText(int id)
{
    // The order of these tests does not matter, because the families do not overlap: 70 is only a
    // MenuId and 203 only an ActionGroupId. An id that none of them knows is taken for a Zelq
    // action.
    if (MenuBar::isValid(MenuBar::MenuId::Value(id)))
        return MenuBar::toString(MenuBar::MenuId::Value(id));
    if (MenuBar::isValid(MenuBar::ActionId::Value(id)))
        return MenuBar::toString(MenuBar::ActionId::Value(id));
    if (MenuBar::isValid(MenuBar::ActionGroupId::Value(id)))
        return MenuBar::toString(MenuBar::ActionGroupId::Value(id));
    if (MenuBar::isValid(MenuBar::TextId::Value(id)))
        return MenuBar::toString(MenuBar::TextId::Value(id));
    if (MenuBar::isValid(MenuBar::Context::Value(id)))
        return MenuBar::toString(MenuBar::Context::Value(id));
    return Zelq::Actions::Action::enumToString(Zelq::Actions::Action::Id(id));
}

// The window items that follow the conversation from window to tab.
const MenuBar::ActionId::Value kWindowItemIds[] = {
    MenuBar::ActionId::EMinimize,       MenuBar::ActionId::EZoom,
    MenuBar::ActionId::EClose,          MenuBar::ActionId::ECloseTab,
    MenuBar::ActionId::ESelectNextTab,  MenuBar::ActionId::ESelectPreviousTab,
    MenuBar::ActionId::EAlwaysOnTop,
};

} // namespace

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout, MenuHandler* menuHandler,
                               QObject* parent)
    : MenuActionStore(nullptr, nullptr, nullptr, MenuActionStore::getWindow(parent), parent)
    , m_TraceScope("MenuBarHandler", sizeof(MenuBarHandler), __FILE__, __LINE__, "AppLogger", 1)
    , m_Layout(layout)
{
    // Records that a window was present, which m_Window can no longer tell once that window is
    // destroyed; setWindow() compares the two.
    m_HasWindow = m_Window != nullptr;
    m_MenuHandler = menuHandler;
    if (menuHandler) {
        m_MenuActionProvider = menuHandler->getMenuActionProvider();
        m_SessionMgr = menuHandler->getSessionManager();
        m_ProvidersFactory = menuHandler->getProvidersFactory();
    }
    setTextFieldActionsHandler(menuHandler ? menuHandler->getTextFieldActionsHandler() : nullptr,
                               true);
    // Of the three constructors, only this one makes this connection.
    if (m_MenuActionProvider)
        CHECKED_CONNECT(m_MenuActionProvider,
                        &Providers::MenuActionProvider::crosslaunchActivationChanged, this,
                        &MenuActionStore::crossLaunchActivationChanged);
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout,
                               Zelq::Sessions::SessionManagerBase* sessionManager,
                               Providers::MenuActionProvider* menuActionProvider,
                               Providers::Factory* factory,
                               Actions::CommunicationsWindowMenuActions* commsWindowMenuActions,
                               Actions::ParticipantMenuActions* participantMenuActions,
                               QObject* textFieldActionsHandler, QObject* window, QObject* parent)
    : MenuActionStore(nullptr, participantMenuActions, nullptr, window, parent)
    , m_TraceScope("MenuBarHandler", sizeof(MenuBarHandler), __FILE__, __LINE__, "AppLogger", 1)
    , m_Layout(layout)
{
    m_HasWindow = m_Window != nullptr;
    m_SessionMgr = sessionManager;
    m_MenuActionProvider = menuActionProvider;
    m_ProvidersFactory = factory;
    m_CommsWindowMenuActions = commsWindowMenuActions;
    setTextFieldActionsHandler(textFieldActionsHandler, true);

    // The session and its actions provider come from the parent, so it must be a
    // CommunicationSessionUiData. With another parent both stay unset, while the members assigned
    // above keep their values.
    auto* commsUiData = qobject_cast<CommunicationSessionUiData*>(parent);
    GUARD_RETURN(commsUiData);
    m_Session = commsUiData->getSession();
    m_ActionsProvider = commsUiData->getActionsProvider();
    GUARD_RETURN(m_ActionsProvider);
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout& layout,
                               Providers::MenuActionProvider* menuActionProvider,
                               QObject* textFieldActionsHandler, QObject* parent)
    : MenuActionStore(nullptr, nullptr, nullptr, MenuActionStore::getWindow(parent), parent)
    , m_TraceScope("MenuBarHandler", sizeof(MenuBarHandler), __FILE__, __LINE__, "AppLogger", 1)
    , m_Layout(layout)
{
    m_HasWindow = m_Window != nullptr;
    m_MenuActionProvider = menuActionProvider;
    setTextFieldActionsHandler(textFieldActionsHandler, true);
}

MenuBarHandler::~MenuBarHandler() = default;

Menu::MenuModel* MenuBarHandler::getMenuModel() const { return m_MenuModel; }

// The property is declared CONSTANT, which holds because m_Layout is not replaced after
// construction.
unsigned MenuBarHandler::getWindowContext() const { return m_Layout.getWindowContext(); }

// The reserve shortens the limit, but not below half of it: with maxLength 30, a reserve of 10
// gives 20, and a reserve of 25 gives 15 instead of 5. A zero or negative reserve leaves maxLength
// as it is.
QString MenuBarHandler::elideText(const QString& text, int maxLength, int reserve)
{
    int length = maxLength;
    if (reserve > 0)
        length = qMax(maxLength - reserve, maxLength / 2);
    if (text.length() <= length)
        return text;
    // left() of a negative count would keep the whole text.
    return text.left(qMax(0, length - 1)) + tr("...");
}

void MenuBarHandler::createActions(Menu::MenuModel* model)
{
    // An empty layout is only logged; the build goes on, and without a given model it still
    // creates an empty one.
    if (m_Layout.getSubItems().isEmpty())
        KWO_LOG(4) << "!m_Layout.getSubItems().isEmpty()" << " failed";
    GUARD_RETURN(m_MenuItems.isEmpty());

    const bool ownModel = !model;
    if (ownModel) {
        // A build that made no items leaves m_MenuItems empty and so passes the guard above; this
        // one keeps a second call from replacing the model.
        GUARD_RETURN(!m_MenuModel);
        m_MenuModel = new Menu::MenuModel(this, m_Layout.getWindowContext());
        model = m_MenuModel;
    }

    for (const MenuBarLayoutItem& item : m_Layout.getSubItems()) {
        KWO_LOG(1) << " Item id: " << topLevelIdText(item.getId())
                   << " count: " << item.getSubItems().size();
        // A model from outside gets the entries directly, with no top-level menu around them.
        if (!ownModel) {
            populateMenu(model, item);
            continue;
        }
        GUARD_CONTINUE(item.getType() == MenuBar::ItemType::EMenu);
        Menu::MenuItem* menuItem = createMenuItem(item, model);
        if (!menuItem)
            continue;
        // The sub-menu must be filled before the emptiness test below, which would otherwise hide
        // every menu.
        populateMenu(menuItem, item);
        // Labels and separators alone make no menu; the conversations list keeps its label.
        const bool textCounts = item.getId() == MenuBar::MenuId::EConversations;
        Menu::MenuModel* subModel = menuItem->getMenuModel();
        if (!subModel || subModel->isEmpty(textCounts))
            menuItem->getAggregator()->setVisibleBySender(false, this);
        // A menu found empty is added too, only hidden, so it keeps its place in the layout's
        // order.
        model->addMenuItem(menuItem);
    }
    // A model passed in leaves m_MenuModel unchanged, so there is nothing to announce.
    if (ownModel)
        emit menuModelChanged();
}

void MenuBarHandler::setWindow(QObject* window)
{
    // When the window dies, m_Window is already null and equals the nullptr passed in, but
    // m_HasWindow is still true, so the cleanup runs. A second setWindow(nullptr) finds both
    // unchanged and returns.
    if (window == m_Window && (window != nullptr) == m_HasWindow)
        return;
    // The old wiring is undone before m_Window changes, so that the store still sees the old
    // window if it is alive. Ids for which no item was made are skipped.
    for (MenuBar::ActionId::Value id : kWindowItemIds) {
        if (Menu::MenuItem* item = getMenuItem(id))
            disconnectWindowMenuItem(item, id);
    }
    // Also drops the destroyed() connection made below; otherwise the old window's later end would
    // clear the new window.
    if (m_Window)
        disconnect(m_Window, nullptr, this, nullptr);
    m_Window = window;
    m_HasWindow = window != nullptr;
    if (m_Window)
        CHECKED_CONNECT(m_Window, &QObject::destroyed, this, [=]() { setWindow(nullptr); });
    for (MenuBar::ActionId::Value id : kWindowItemIds) {
        if (Menu::MenuItem* item = getMenuItem(id))
            connectWindowMenuItem(item, id);
    }
    // Sent last, so that receivers find the items already wired to the new window.
    emit windowChanged(m_Window);
}

} // namespace Utils
