/*
 * Connects menu items to what they trigger and to the signals that enable, show or check them.
 * Items enter through connectMenuItem, which sorts them by layout type; the methods for text
 * fields, windows, volume and calls each serve one group of entries. The usual pattern is to
 * record the present state as a vote in the item's aggregator, then connect the signal that
 * reports later changes, since a new connection does not replay earlier signals. The store's
 * current window and text field handler decide much of the wiring, so entries tied to them have to
 * be wired again when these change. The flag for an unanswered call is shared with the code that
 * picks the entry's text.
 */
#include "Utils/Menu/menu_action_store.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_action_table.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/functor.h"
#include "Utils/presence_helper.h"
#include "Utils/presence_state_watcher_enabler.h"
#include "Utils/text_field_actions_handler.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAction>
#include <QWidget>
#include <QWindow>

#include <type_traits>

namespace Utils {

namespace {

void logInvalidWiringId(const QString& idText)
{
    KWO_LOG(4) << "invalid id: " << idText;
    KWO_LOG(4) << "false" << " failed";
}

// Walks from the factory to the window manager to the tabs model and gives null as soon as a link
// is missing, so callers have one pointer to test.
Models::TabbedCommunicationsModel* tabsModelOf(Providers::Factory* factory)
{
    CommunicationsWindowManager* manager = factory ? factory->getCommsWindowManager() : nullptr;
    return manager ? manager->getTabbedCommunicationsModel() : nullptr;
}

} // namespace

void MenuActionStore::connectMenuItem(Menu::MenuItem* menuItem)
{
    GUARD_RETURN(menuItem);
    // The same number means different entries in different layout types, so the id is usable only
    // together with the type tested below. The cast in each case also selects the overload of
    // connectMenuItem.
    const int id = int(menuItem->getItemId());
    switch (menuItem->getLayoutItemType()) {
    case MenuBar::ItemType::EZelqAction:
        // Their section handler wires core actions.
        break;
    case MenuBar::ItemType::EProviderAction:
        connectMenuItem(menuItem, Providers::MenuActionId::Value(id));
        break;
    case MenuBar::ItemType::EMenuBarAction:
        connectMenuItem(MenuBar::ActionId::Value(id), menuItem);
        break;
    case MenuBar::ItemType::ECommsWindowAction:
        connectMenuItem(menuItem, Actions::CommunicationsWindowMenuActions::ActionType(id));
        break;
    default:
        KWO_LOG(4) << "invalid type: "
                   << MenuBar::toString(MenuBar::ItemType::Value(menuItem->getLayoutItemType()));
        KWO_LOG(4) << "false" << " failed";
        break;
    }
}

// A provider without an action for this id is accepted quietly, and the item then gets neither
// adapter nor session watcher.
void MenuActionStore::connectMenuItem(Menu::MenuItem* menuItem, Providers::MenuActionId::Value id)
{
    GUARD_RETURN(m_MenuActionProvider);
    QAction* action = m_MenuActionProvider->getAction(id);
    if (!action)
        return;
    new Menu::MenuItemAdapter(menuItem, action);
    // These four invitation entries also depend on the state of a session, so they get a watcher
    // on top of what the adapter does. The other provider actions rely on the adapter alone.
    switch (id) {
    case Providers::MenuActionId::ActionNewMyRoomInvitation:
    case Providers::MenuActionId::ActionCopyGuestInvitation:
    case Providers::MenuActionId::ActionEmailGuestInvitation:
    case Providers::MenuActionId::ActionResetGuestLink:
        connectSessionStateWatcher(SessionStateWatcherEnabler::Type(1), menuItem);
        break;
    default:
        break;
    }
}

// Chains signal to signal with a connection type chosen by the caller, for example a queued one
// when the action must not run inside the menu's own event. The action's triggered signal is
// emitted directly, without QAction::trigger, so a checkable action does not change its checked
// state. No adapter or session watcher is set up on this path.
void MenuActionStore::connectMenuItem(Menu::MenuItem* menuItem, Providers::MenuActionId::Value id,
                                      Qt::ConnectionType connType)
{
    GUARD_RETURN(m_MenuActionProvider);
    QAction* pa = m_MenuActionProvider->getAction(id);
    CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, pa, &QAction::triggered, connType);
}

void MenuActionStore::connectMenuItem(Menu::MenuItem* menuItem,
                                      Actions::CommunicationsWindowMenuActions::ActionType type)
{
    GUARD_RETURN(m_CommsWindowMenuActions);
    GUARD_RETURN(menuItem);
    QAction* action = m_CommsWindowMenuActions->getAction(type);
    // Unlike a missing provider action, a missing window action hides the item. The vote is filed
    // under the store, as there is no action that could carry it.
    if (!action) {
        menuItem->getAggregator()->setVisibleBySender(false, this);
        return;
    }
    new Menu::MenuItemAdapter(menuItem, action);
}

// Items that depend on the same type of session share one watcher, which is created for the first
// of them and reused afterwards.
void MenuActionStore::connectSessionStateWatcher(SessionStateWatcherEnabler::Type type,
                                                 Menu::MenuItem* menuItem)
{
    GUARD_RETURN(m_SessionMgr);
    GUARD_RETURN(menuItem);
    // A reference to the stored pointer and not a copy, so the assignment below also fills the
    // slot. With a plain pointer, each call would create another watcher.
    SessionStateWatcherEnabler*& watcher = m_SessionStateWatchers[int(type)];
    if (!watcher)
        watcher = new SessionStateWatcherEnabler(m_SessionMgr, type, this);
    AggregationEnabler* aggregator = menuItem->getAggregator();
    // The vote is filed under the watcher, which is also the object that emits sessionEnabled, so
    // the first state and the later ones come from one sender.
    aggregator->setEnabledBySender(watcher->isSessionEnabled(), watcher);
    CHECKED_CONNECT(watcher, &SessionStateWatcherEnabler::sessionEnabled, aggregator,
                    &AggregationEnabler::setEnabled);
}

void MenuActionStore::connectSuperPresenceStateWatcher(Menu::MenuItem* menuItem)
{
    Kwo::Core::Logging::CTraceScope trace(
        "Utils::MenuActionStore::connectSuperPresenceStateWatcher", __FILE__, __LINE__,
        "AppLogger");
    GUARD_RETURN(m_SessionMgr);
    GUARD_RETURN(menuItem);
    // One watcher serves the whole store, created when the first item asks for it.
    if (!m_PresenceStateWatcherEnabler)
        m_PresenceStateWatcherEnabler = new SuperPresenceStateWatcherEnabler(m_SessionMgr, this);
    AggregationEnabler* aggregator = menuItem->getAggregator();
    aggregator->setEnabledBySender(m_PresenceStateWatcherEnabler->isSuperPresenceSetEnabled(),
                                   m_PresenceStateWatcherEnabler);
    CHECKED_CONNECT(m_PresenceStateWatcherEnabler,
                    &SuperPresenceStateWatcherEnabler::superPresenceSetEnabled, aggregator,
                    &AggregationEnabler::setEnabled);
    // QObject::sender() is set only while a slot of this store runs because of a signal. Called
    // directly, this method gets null here and skips the forwarding. When a presence helper's
    // signal led here, the helper is told of later changes too; the connection is a unique one
    // because several items may be wired on behalf of the same helper, which would otherwise hear
    // each change several times.
    if (auto* helper = qobject_cast<PresenceHelper*>(sender()))
        UNIQUE_CONNECT(m_PresenceStateWatcherEnabler,
                       &SuperPresenceStateWatcherEnabler::superPresenceSetEnabled, helper,
                       &PresenceHelper::superPresenceEnabledChanged);
}

// Wires one edit entry to the text field handler. Two votes are involved: the store's, which says
// whether there is a handler at all, and the handler's, which says whether this edit is possible
// right now. The connections are unique ones, so wiring the same item to the same handler again
// does not make one click cut or paste twice.
void MenuActionStore::connectTextFieldAction(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    GUARD_RETURN(menuItem);
    AggregationEnabler* aggregator = menuItem->getAggregator();
    // Recorded before the early return, so that without a handler the item ends up disabled by the
    // store's vote.
    aggregator->setEnabledBySender(m_TextFieldActionsHandler != nullptr, this);
    auto* handler = qobject_cast<TextFieldActionsHandler*>(m_TextFieldActionsHandler);
    if (!handler)
        return;
    const Menu::ActionRow* row = Menu::actionRow(id);
    // An id with no row, or with a row for some other wiring, is turned into Op::None and lands in
    // the default branch, where it is logged. ECut, for example, has the wiring TextField and the
    // operation Cut and reaches the first case.
    switch (row && row->wiring == Menu::Wiring::TextField ? row->op : Menu::Op::None) {
    case Menu::Op::Cut:
        aggregator->setEnabledBySender(handler->isCutEnabled(), handler);
        UNIQUE_CONNECT(handler, &TextFieldActionsHandler::cutEnabled, aggregator,
                       &AggregationEnabler::setEnabled);
        UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, handler, &TextFieldActionsHandler::cut);
        break;
    case Menu::Op::Copy:
        aggregator->setEnabledBySender(handler->isCopyEnabled(), handler);
        UNIQUE_CONNECT(handler, &TextFieldActionsHandler::copyEnabled, aggregator,
                       &AggregationEnabler::setEnabled);
        UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                       &TextFieldActionsHandler::copy);
        break;
    case Menu::Op::Paste:
        aggregator->setEnabledBySender(handler->isPasteEnabled(), handler);
        UNIQUE_CONNECT(handler, &TextFieldActionsHandler::pasteEnabled, aggregator,
                       &AggregationEnabler::setEnabled);
        UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                       &TextFieldActionsHandler::paste);
        break;
    case Menu::Op::SelectAll:
        aggregator->setEnabledBySender(handler->isSelectAllEnabled(), handler);
        UNIQUE_CONNECT(handler, &TextFieldActionsHandler::selectAllEnabled, aggregator,
                       &AggregationEnabler::setEnabled);
        UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                       &TextFieldActionsHandler::selectAll);
        break;
    default:
        logInvalidWiringId(MenuBar::toString(id));
        break;
    }
}

// Reads m_Window when the item is clicked and not when it is wired, so the same connection keeps
// working after the store has been given another window. QWidget and QWindow have no common window
// interface, hence the two branches. A maximized window goes back to normal and one in any other
// state is maximized.
void MenuActionStore::toggleZoom()
{
    GUARD_RETURN(m_Window);
    if (auto* widget = qobject_cast<QWidget*>(m_Window)) {
        if (widget->isMaximized())
            widget->showNormal();
        else
            widget->showMaximized();
    } else if (auto* window = qobject_cast<QWindow*>(m_Window)) {
        if (window->windowState() == Qt::WindowMaximized)
            window->showNormal();
        else
            window->showMaximized();
    }
}

// Wires an entry that acts on the store's current window. The store's vote is set to whether there
// is a window, and individual cases then refine it. Connections made here to the window itself are
// undone by disconnectWindowMenuItem, which works on m_Window and so has to run while that still
// points to the old window.
void MenuActionStore::connectWindowMenuItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    GUARD_RETURN(menuItem);
    AggregationEnabler* aggregator = menuItem->getAggregator();
    aggregator->setEnabledBySender(m_Window != nullptr, this);
    // Without a window the entries stay disabled and unconnected. EAlwaysOnTop goes on, because it
    // also has to record that it is hidden: the casts of a null window give null, so shown becomes
    // false below.
    if (!m_Window && id != MenuBar::ActionId::EAlwaysOnTop)
        return;

    const bool inMainWindow = qobject_cast<QML::MainWindow*>(m_Window) != nullptr;
    switch (id) {
    case MenuBar::ActionId::EMinimize:
        if (auto* widget = qobject_cast<QWidget*>(m_Window)) {
            // Replaces the store's earlier vote: a widget window that was created without a
            // minimize button keeps the entry disabled.
            aggregator->setEnabledBySender(
                widget->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), this);
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, widget, &QWidget::showMinimized);
        } else if (auto* window = qobject_cast<QWindow*>(m_Window)) {
            aggregator->setEnabledBySender(true, this);
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, window, &QWindow::showMinimized);
        }
        break;
    case MenuBar::ActionId::EZoom:
        // This connection leads to a functor and not to the window, so disconnectWindowMenuItem
        // leaves it in place. The property on the item remembers it; without that mark each new
        // window would add another functor, and two of them would maximize and restore on a single
        // click.
        if (menuItem->property("functorSet").toBool())
            break;
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered,
                        new Functor([this]() { toggleZoom(); }, menuItem), &Functor::exec);
        menuItem->setProperty("functorSet", true);
        break;
    case MenuBar::ActionId::EShowOndCommsWindow: {
        // showAndActivate belongs to QML::Window, so another kind of window cannot serve this
        // entry and is logged.
        auto* window = qobject_cast<QML::Window*>(m_Window);
        if (!window) {
            KWO_LOG(4) << "condition: ( qobject_cast< QML::Window * >( m_Window ) ) failed";
            break;
        }
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, window,
                        &QML::Window::showAndActivate);
        break;
    }
    case MenuBar::ActionId::EClose:
        // Close is hidden in the main window, where the tab entries below are shown instead; in
        // other windows it is the reverse.
        aggregator->setVisibleBySender(!inMainWindow, this);
        // With conversation data, closing goes through that object and not straight to the window.
        // The data object can stay the same when the entry is wired again, so this connection is a
        // unique one.
        if (CommunicationSessionUiData* uiData = getCommsUiData()) {
            UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, uiData,
                           &CommunicationSessionUiData::closeWindow);
        } else {
            CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered,
                            (qobject_cast<QWindow*>(m_Window)), &QWindow::close);
        }
        break;
    case MenuBar::ActionId::ECloseTab:
    case MenuBar::ActionId::ESelectNextTab:
    case MenuBar::ActionId::ESelectPreviousTab: {
        aggregator->setVisibleBySender(inMainWindow, this);
        Models::TabbedCommunicationsModel* tabs = tabsModelOf(getProvidersFactory());
        if (!tabs)
            break;
        // Closing needs one tab and moving between tabs needs two. With a single tab open, Close
        // Tab is enabled while Select Next Tab and Select Previous Tab are disabled. The matching
        // signals of the model, hasSessionsChanged and hasTwoOrMoreTabs, carry the later changes.
        if (id == MenuBar::ActionId::ECloseTab) {
            aggregator->setEnabledBySender(tabs->rowCount() >= 1, tabs);
            UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, tabs,
                           &Models::TabbedCommunicationsModel::closeActiveTab);
            UNIQUE_CONNECT(tabs, &Models::TabbedCommunicationsModel::hasSessionsChanged,
                           aggregator, &AggregationEnabler::setEnabled);
        } else {
            aggregator->setEnabledBySender(tabs->rowCount() >= 2, tabs);
            if (id == MenuBar::ActionId::ESelectNextTab)
                UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, tabs,
                               &Models::TabbedCommunicationsModel::selectNextTab);
            else
                UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, tabs,
                               &Models::TabbedCommunicationsModel::selectPreviousTab);
            UNIQUE_CONNECT(tabs, &Models::TabbedCommunicationsModel::hasTwoOrMoreTabs,
                           aggregator, &AggregationEnabler::setEnabled);
        }
        break;
    }
    case MenuBar::ActionId::EAlwaysOnTop: {
        menuItem->setIsCheckable(true);
        // The entry is offered for the main window and for conversation windows, and hidden for
        // the rest.
        const bool shown = inMainWindow || qobject_cast<QML::CommunicationsWindow*>(m_Window);
        aggregator->setVisibleBySender(shown, this);
        auto* window = qobject_cast<QML::Window*>(m_Window);
        if (!shown || !window)
            break;
        // The check mark is taken from the window first and then kept in step both ways: a click
        // sets the window's state, and a change made elsewhere comes back to the item.
        menuItem->setIsChecked(window->isAlwaysOnTop());
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, window, &QML::Window::setAlwaysOnTop);
        CHECKED_CONNECT(window, &QML::Window::alwaysOnTopChanged, menuItem,
                        &Menu::MenuItem::setIsChecked);
        break;
    }
    default:
        logInvalidWiringId(MenuBar::toString(id));
        break;
    }
}

// Removes what connects the item and the current window, whichever signals and slots were used.
// Connections to other objects, such as the zoom functor or the tabs model, remain.
void MenuActionStore::disconnectWindowMenuItem(Menu::MenuItem* menuItem, MenuBar::ActionId::Value id)
{
    GUARD_RETURN(menuItem);
    if (!m_Window)
        return;
    disconnect(menuItem, nullptr, m_Window, nullptr);
    // This entry also has a connection in the other direction, from the window to the check mark.
    // Left in place, the old window would go on changing the mark after the store has moved to
    // another one.
    if (id == MenuBar::ActionId::EAlwaysOnTop)
        disconnect(m_Window, nullptr, menuItem, nullptr);
}

// Returns true only once the item is connected; a missing session manager, call controller, audio
// handler or item gives false before anything is changed.
bool MenuActionStore::handleVolumeLevelMenuItem(Menu::MenuItem* menuItem, bool up)
{
    GUARD_RETURN_VALUE(m_SessionMgr && m_SessionMgr->callController(), false);
    Zelq::MediaEngine::IMediaHandlerAudio* audioHandler =
        m_SessionMgr->callController()->GetMediaHandlerAudio();
    GUARD_RETURN_VALUE(audioHandler, false);
    GUARD_RETURN_VALUE(menuItem, false);
    using Audio = Zelq::MediaEngine::IMediaHandlerAudio;
    AggregationEnabler* enabler = menuItem->getAggregator();
    // Each entry looks only at the end of the range it moves towards. At s_MaxVolume, Volume Up
    // starts disabled while Volume Down stays enabled, provided the two limits differ.
    const int limit = up ? Audio::s_MaxVolume : Audio::s_MinVolume;
    enabler->setEnabledBySender(audioHandler->getOutputVolume() != limit, audioHandler);
    if (up) {
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, audioHandler, &Audio::volumeUp);
        CHECKED_CONNECT(audioHandler, &Audio::volumeAtMaximum, enabler, &AggregationEnabler::setDisabled);
    } else {
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, audioHandler, &Audio::volumeDown);
        CHECKED_CONNECT(audioHandler, &Audio::volumeAtMinimum, enabler, &AggregationEnabler::setDisabled);
    }
    return true;
}

// Meant to run once per item: Qt cannot recognise equal lambdas, so a second call would add a
// second set of connections and each click would end calls twice.
void MenuActionStore::connectDeclineAndEndCallMenuItems(Menu::MenuItem* menuItem,
                                                        MenuBar::ActionId::Value id)
{
    GUARD_RETURN(m_SessionMgr);
    GUARD_RETURN(menuItem);
    // Hidden until a call rings or runs, as a recorded vote of the store.
    setMenuItem(menuItem, id, false);

    // The call controller and the services interface's, which announces calls of the user's
    // other devices, each end their calls and report them alike.
    const auto follow = [this, menuItem, id](auto* controller) {
        using Controller = std::remove_pointer_t<decltype(controller)>;
        CHECKED_CONNECT(menuItem, &Menu::MenuItem::triggered, controller, &Controller::endIncomingOrActiveCall);
        CHECKED_CONNECT(controller, &Controller::callStateChanged, menuItem,
                        [this, menuItem, id]() { setDeclineAndEndCallMenuItem(menuItem, id); });
        // An incoming call is by definition unanswered, so the flag is set without asking the
        // controllers. It is set before setMenuItem, so that a text read from then on is already
        // Decline.
        CHECKED_CONNECT(controller, &Controller::incomingCall, menuItem, [this, menuItem, id]() {
            m_UnansweredIncomingCall = true;
            setMenuItem(menuItem, id, true);
        });
    };
    // Either controller may be absent. When both are there, one click reaches both, and each deals
    // with its own calls.
    if (Zelq::MediaEngine::CallControllerBase* calls = m_SessionMgr->callController())
        follow(calls);
    if (Zelq::Controllers::QorxCallController* qorx = m_SessionMgr->qorxCallController())
        follow(qorx);
}

// Works the state out afresh from both controllers, because a change reported by one says nothing
// about calls of the other. A call that ends on one side must not hide the entry while the other
// side still has one.
void MenuActionStore::setDeclineAndEndCallMenuItem(Menu::MenuItem* menuItem,
                                                   MenuBar::ActionId::Value id)
{
    Zelq::MediaEngine::CallControllerBase* calls =
        m_SessionMgr ? m_SessionMgr->callController() : nullptr;
    Zelq::Controllers::QorxCallController* qorx = m_SessionMgr ? m_SessionMgr->qorxCallController() : nullptr;
    // A ringing call takes precedence in the text: with one call active and another ringing, the
    // flag is true and the entry reads Decline. Once that call is answered the flag is false, the
    // active call keeps the entry visible and it reads End Call. With no call on either side it is
    // hidden.
    m_UnansweredIncomingCall = (calls && calls->getUnansweredIncomingCall())
                               || (qorx && qorx->getUnansweredIncomingCall());
    const bool active = (calls && calls->getActiveCall()) || (qorx && qorx->getActiveCall());
    setMenuItem(menuItem, id, active || m_UnansweredIncomingCall);
}

} // namespace Utils
