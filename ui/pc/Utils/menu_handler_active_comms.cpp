// The active-communications menu and what the call controls ask of the popup-menu handler.
#include "Utils/menu_handler.h"

#include "Providers/factory.h"
#include "Providers/toggle_audio_device_menu_helper.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_adapter.h"
#include "Utils/actions_helper.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/CommsSessionWatcherEnabler.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QAction>
#include <QMenu>

namespace Utils {

using Zelq::Configuration::configFlag;

namespace {
using CommsMenuActions = Actions::CommunicationsWindowMenuActions;

// Converting -1 to unsigned wraps to the type's largest value. It is handed to the MenuAdapter of
// the audio device submenu.
const unsigned kAudioMenuContext = unsigned(-1);

// A session without a call counts as not on hold. The session itself is dereferenced unchecked, so
// callers must pass a non-null one.
bool isCallOnHold(Zelq::Controllers::CommunicationSession* session)
{
    Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    return call && call->getCallState() == Zelq::MediaEngine::CallBasePtr::OnHold;
}
} // namespace

// Passing false keeps the mixed menu possible and adds the end, hold and mute entries, which the
// more button's menu leaves out.
void MenuHandler::showActiveCommsPopupMenu()
{
    showActiveCommsPopupMenu(false, QPoint());
}

// Builds the menu in layers: the provider's general actions first, then, if the source holds
// exactly one session, entries for that conversation around them. openMenu is emitted once
// everything is in place.
void MenuHandler::showActiveCommsPopupMenu(bool moreButtonClicked, QPoint pos)
{
    KWO_TRACE_SCOPE();
    // Decided before aboutToOpenMenu and before the provider's source changes, so nothing of this
    // menu has begun when the mixed one takes over.
    if (!moreButtonClicked && m_ActiveCommsSource && !m_ActiveCommsSource->getSources().isEmpty() && m_ContactsSource
        && !m_ContactsSource->getSources().isEmpty()) {
        showMixedPopupMenu();
        return;
    }
    emit aboutToOpenMenu();
    setAcceptedActions(true);
    if (m_ActionsProvider) {
        m_ActionsProvider->setActionSource(m_ActiveCommsSource.data());
        // The watcher holds back new conversations; this menu acts on the running ones.
        if (Zelq::Actions::CommsSessionWatcherEnabler* watcher =
                m_ProvidersFactory ? m_ProvidersFactory->getCommsSessionWatcherEnabler() : nullptr)
            m_ActionsProvider->unregisterActionEnabler(watcher);
    }

    // -1 stands for no position. createPopupMenu gets the address and can overwrite it; the range
    // check further down covers both cases.
    int insertPosition = -1;
    ActionsHelper helper(m_ContactsManager, m_CommsController, m_ProvidersFactory);
    QMenu* menu = helper.createPopupMenu(m_ActionsProvider, nullptr, ActionsHelper::KConversation, false,
                                         &insertPosition);
    const QList<QObject*> sources = m_ActiveCommsSource ? m_ActiveCommsSource->getSources() : QList<QObject*>();
    // With two conversations, or a source of another type, session stays null and the menu keeps
    // only the general actions.
    auto* session = sources.size() == 1 ? qobject_cast<Zelq::Controllers::CommunicationSession*>(sources.first())
                                        : nullptr;
    if (session) {
        const QList<QAction*> conversationActions = createCommsWindowActions(session, menu, moreButtonClicked);
        QMenu* audioMenu = nullptr;
        if (Providers::MediaAudioHelper* audio =
                m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr) {
            // Made before its QMenu, so it goes first when the menu is deleted.
            auto* audioDevices = new Providers::ToggleAudioDeviceMenuHelper(true, audio, menu);
            audioMenu = new QMenu(menu);
            new Menu::MenuAdapter(audioDevices->getCreateToggleAudioDeviceMenu(), audioMenu, kAudioMenuContext);
        }
        // The index becomes an action pointer because each insertion shifts the indexes, while the
        // pointer keeps marking the same place. With 5 actions, position 2 gives the third one; -1
        // or 5 gives null, and Qt then appends at the end.
        const QList<QAction*> existing = menu->actions();
        QAction* before =
            insertPosition >= 0 && insertPosition < existing.size() ? existing.at(insertPosition) : nullptr;
        // Everything goes before the same anchor and so ends up in call order: separator, audio
        // submenu, separator, conversation actions. Without an audio submenu the separators meet,
        // and removeConsecutiveSeparators thins them out later.
        menu->insertSeparator(before);
        if (audioMenu)
            menu->insertMenu(before, audioMenu);
        menu->insertSeparator(before);
        menu->insertActions(before, conversationActions);

        if (CommsMenuActions* actions = m_CommsWindowManager ? m_CommsWindowManager->getMenuActions(session) : nullptr) {
            // Its entries act on this conversation: the menu goes as soon as the conversation
            // ends, also where the window shows it as a QML menu.
            CHECKED_CONNECT(session, &Zelq::Controllers::CommunicationSession::aboutToBeDestroyed, menu,
                            &QObject::deleteLater);
            // The new separator goes on top and the call entries are then inserted before it: a
            // menu of A, B becomes End, Hold, Mute, separator, A, B.
            QAction* top = menu->actions().isEmpty() ? nullptr : menu->actions().first();
            QAction* separator = menu->insertSeparator(top);
            if (!moreButtonClicked) {
                QList<QAction*> callActions;
                const bool callActive = session->callActive();
                // No active call gives End alone, an active call gives End, Hold and Mute, and a
                // held one gives just Hold and Mute. The hold state is asked only when a call is
                // active.
                if (!callActive || !isCallOnHold(session))
                    callActions << actions->getAction(CommsMenuActions::ActionEndCommunications);
                if (callActive)
                    callActions << actions->getAction(CommsMenuActions::ActionHoldCall)
                                << actions->getAction(CommsMenuActions::ActionMuteMic);
                // A null from getAction goes into the list as it is and is dropped here.
                for (QAction* action : qAsConst(callActions))
                    if (action)
                        menu->insertAction(separator, action);
            }
            menu->addSeparator();
            if (QAction* webPop = actions->getAction(CommsMenuActions::ActionWebPop))
                menu->addAction(webPop);
            menu->addSeparator();
            // Missing UI data counts as not shown, so the entry is then the open one. One of the
            // two is added, not both.
            const CommunicationSessionUiData* uiData = actions->getCommsSessionUiData();
            const bool shown = uiData && uiData->getUiShowMode() != CommsUIDefs::NoUiShown;
            if (QAction* tab = actions->getAction(shown ? CommsMenuActions::ActionCloseTabOrWindow
                                                        : CommsMenuActions::ActionOpenTabOrWindow))
                menu->addAction(tab);
        }
        // Has to follow the last insertion: the separators above are added without checking that
        // there is an entry between them.
        removeConsecutiveSeparators(menu);
    } else if (m_ActiveCommsSource) {
        // There is no single session whose end could be awaited here, so the menu closes when the
        // composite reports a destroyed source.
        CHECKED_CONNECT(m_ActiveCommsSource.data(), &Zelq::Actions::SourceComposite::sourceDestroyed, menu,
                        &QMenu::close);
    }
    emit openMenu(menu, pos, true, nullptr);
}

// createCommsWindowActions reads the same three flags to leave add participants, transfer and park
// out of the more button's menu, so button and entry switch together. Transfer and add
// participants use the New ids here and the plain ids there. Any other id gives false.
bool MenuHandler::getButtonEnabled(int actionId) const
{
    switch (actionId) {
    case CommsMenuActions::ActionTransferCallNew:
        return configFlag(m_Config, Zelq::Configuration::KTransferButton);
    case CommsMenuActions::ActionAddParticipantsNew:
        return configFlag(m_Config, Zelq::Configuration::KConferenceButton);
    case CommsMenuActions::ActionCallPark:
        return configFlag(m_Config, Zelq::Configuration::KCallParkButton);
    default:
        return false;
    }
}

// Gives null if the conversation is null or not a CommunicationSession, or if there is no window
// manager or no menu actions for it. actionId is cast without a range check, so it must be a value
// of ActionType.
QAction* MenuHandler::getCommsWindowAction(QObject* conversation, int actionId) const
{
    auto* sess = qobject_cast<Zelq::Controllers::CommunicationSession*>(conversation);
    CommsMenuActions* actions = m_CommsWindowManager && sess ? m_CommsWindowManager->getMenuActions(sess) : nullptr;
    return actions ? actions->getAction(CommsMenuActions::ActionType(actionId)) : nullptr;
}

// Returns before aboutToOpenMenu when the conversation has no menu actions, so that signal is not
// sent without an openMenu to follow.
void MenuHandler::showExecutiveCallTransferMenu(QObject* conversation)
{
    auto* session = qobject_cast<Zelq::Controllers::CommunicationSession*>(conversation);
    CommsMenuActions* actions = m_CommsWindowManager && session ? m_CommsWindowManager->getMenuActions(session) : nullptr;
    if (!actions)
        return;
    emit aboutToOpenMenu();
    auto* menu = new QMenu();
    menu->addActions(actions->getCallSubMenus(menu, session, CommsMenuActions::ActionTransferCall, false));
    emit openMenu(menu, QPoint(), true, nullptr);
}

// Returns the entries in menu order: separator, call submenus, recording, park. The list is empty
// if the session has no menu actions. The separator is parented to the menu and so is deleted with
// it. Inserting the entries is left to the caller.
QList<QAction*> MenuHandler::createCommsWindowActions(Zelq::Controllers::CommunicationSession* session,
                                                      QMenu* parent, bool moreButtonClicked) const
{
    QList<QAction*> list;
    CommsMenuActions* actions = m_CommsWindowManager && session ? m_CommsWindowManager->getMenuActions(session) : nullptr;
    if (!actions)
        return list;
    auto* separator = new QAction(parent);
    separator->setSeparator(true);
    list << separator << actions->getCallSubMenus(parent, session, CommsMenuActions::ActionInvalid, true);
    // The call controls show these as buttons of their own.
    if (moreButtonClicked && configFlag(m_Config, Zelq::Configuration::KConferenceButton))
        list.removeAll(actions->getAction(CommsMenuActions::ActionAddParticipants));
    // removeAll compares pointers, so an entry goes only if getCallSubMenus listed the very action
    // that getAction returns.
    if (moreButtonClicked && configFlag(m_Config, Zelq::Configuration::KTransferButton))
        list.removeAll(actions->getAction(CommsMenuActions::ActionTransferCall));
    // A record submenu takes the place of the separate start and stop entries; without it,
    // whichever of the two exist are added.
    if (QAction* record = actions->getAction(CommsMenuActions::ActionCallRecordSubmenu)) {
        list << record;
    } else {
        for (CommsMenuActions::ActionType type : {CommsMenuActions::ActionCallRecordStart, CommsMenuActions::ActionCallRecordStop})
            if (QAction* action = actions->getAction(type))
                list << action;
    }
    // Park is left out only if the more button was clicked and the flag is set; with the flag set
    // but no more button it still appears.
    if (!moreButtonClicked || !configFlag(m_Config, Zelq::Configuration::KCallParkButton))
        if (QAction* park = actions->getAction(CommsMenuActions::ActionCallPark))
            list << park;
    return list;
}

// Keeps the first separator of each run: A, separator, separator, B becomes A, separator, B. Only
// direct neighbours count, so a hidden entry between two separators keeps both.
void MenuHandler::removeConsecutiveSeparators(QMenu* menu)
{
    bool afterSeparator = false;
    // actions() returns the list by value, so removing from the menu does not disturb the loop.
    // removeAction does not delete the separator; its parent still owns it.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() && afterSeparator)
            menu->removeAction(action);
        // Stays true after a removed separator too, so a run of three also shrinks to one.
        afterSeparator = action->isSeparator();
    }
}

} // namespace Utils
