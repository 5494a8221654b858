// The life of a conversation: its state object from creation to destruction.
#include "Utils/communications_window_manager.h"

#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/connect_check.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/window_manager_chat_helper.h"
#include "app_context.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QQmlEngine>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// jemalloc's control entry, where the program's allocator is linked in (allocator.cpp).
extern "C" int mallctl(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen)
    __attribute__((weak));

namespace Utils {

namespace {
using Session = Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

constexpr int kBroadcastChatType = 5;

QObject* myRoomInvitationMenuModel()
{
    QML::MainWindow* main = AppContext::currentMainWindow();
    Utils::MenuBarHandler* handler = main ? main->getMenuBarHandler() : nullptr;
    Menu::MenuItem* item = handler ? handler->getMenuItem(MenuBar::MenuId::EMyRoomInvitations) : nullptr;
    return item ? item->getMenuModel() : nullptr;
}

bool added(uint oldState, uint newState, uint bit) { return (newState & bit) && !(oldState & bit); }
bool removed(uint oldState, uint newState, uint bit) { return (oldState & bit) && !(newState & bit); }
} // namespace

void CommunicationsWindowManager::sessionCreated(Session* session, bool incoming,
                                                 Zelq::Utils::ContactCardModes::Mode mode)
{
    GUARD_RETURN(session);
    if (m_UiDatas.contains(session)) {
        KWO_LOG(3) << "Conversation " << session->jid() << " already has its state object";
        return;
    }
    CHECKED_CONNECT(session, &Session::sessionStateChanged, this,
                    &CommunicationsWindowManager::sessionStateChanged);
    CHECKED_CONNECT(session, &Session::showGuestNotification, this,
                    &CommunicationsWindowManager::displayGuestNotification);
    CHECKED_CONNECT(session, &Session::hideGuestNotification, this,
                    &CommunicationsWindowManager::destroyGuestNotification);
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    GUARD_RETURN(config);
    CommunicationSessionUiData* uiData = createCommsUiData(session, mode);

    if (incoming) {
        // One toast per medium: a call and a chat arriving together are two toasts; a
        // conversation with neither (a share, a file) has nothing to toast.
        const uint state = session->getState();
        for (const uint medium : {uint(Session::Call), uint(Session::Chat)}) {
            if (!(state & medium))
                continue;
            if (m_DesktopVisible)
                showNotification(uiData, medium);
            else
                holdNotification(session, medium);
        }
        if (!m_DesktopVisible && state == Session::Call && session->getCall())
            m_CallHelper->startIncomingRinger(session->getCall());
        return;
    }

    const bool show = configFlag(m_Session, Zelq::Configuration::KOpenUiForAudioCall)
                      || mode != Zelq::Utils::ContactCardModes::None || !session->isOnly1to1AudioCall();
    if (!show)
        return;
    Zelq::Controllers::ChatInterface* chat = session->getChatInterface();
    // Rooms come forward only when they are the user's own kind of room, or one she opened.
    if (chat && chat->isMultiUserRoom() && !chat->isProjectRoom() && !session->chatActive()
        && !(chat->isMyRoomChat() || chat->isBroadcast() || chat->getChatType() == kBroadcastChatType))
        return;
    showCommsUi(session, true);
}

CommunicationSessionUiData* CommunicationsWindowManager::createCommsUiData(
    Session* session, Zelq::Utils::ContactCardModes::Mode mode)
{
    auto* uiData = new CommunicationSessionUiData(session, m_Factory, m_Session,
                                                  myRoomInvitationMenuModel(), this);
    m_UiDatas.insert(session, uiData);
    m_CommunicationsModel->addCommunication(uiData);
    if (mode != Zelq::Utils::ContactCardModes::None)
        uiData->setContactCardMode(mode);
    connectUiData(uiData, session);
    connectUiDataSorting(uiData);
    if (session->getCall())
        uiData->activateCall();
    // Connected for every conversation: a call may join a chat later.
    m_CallHelper->connectSignals(session);
    if (Zelq::Controllers::ChatInterface* chat = session->getChatInterface()) {
        chat->setInactive(false);
        m_ChatHelper->setChatInComWin(uiData);
        uiData->activateChat();
    }
    return uiData;
}

void CommunicationsWindowManager::connectUiData(CommunicationSessionUiData* uiData, Session* session)
{
    CHECKED_CONNECT(session, &Session::aboutToBeDestroyed, this,
                    &CommunicationsWindowManager::sessionDestroyed);
    CHECKED_CONNECT(uiData, &CommunicationSessionUiData::playIncomingMessageSound, this,
                    &CommunicationsWindowManager::onPlayIncomingMessageSound);
    CHECKED_CONNECT(uiData, &CommunicationSessionUiData::showAndActivateWindow, this,
                    &CommunicationsWindowManager::showCommsUiForUiData);
    CHECKED_CONNECT(uiData, &TabData::detachTab, this, &CommunicationsWindowManager::onDetachTab);
    CHECKED_CONNECT(uiData, &CommunicationSessionUiData::openPreferences, this,
                    [this](Settings::SettingsPageType::Value page, Settings::SettingsSectionType::Value section,
                           Settings::SettingsItemTextId::Value item) {
                        emit openPreferences(int(page), int(section), int(item));
                    });
    CHECKED_CONNECT(uiData, &TabData::uiShowModeChanged, m_TabbedCommsModel,
                    &Models::TabbedCommunicationsModel::onUiShowModeChanged);
    CHECKED_CONNECT(uiData, &TabData::uiShowModeChanged, this,
                    &CommunicationsWindowManager::onUiShowModeChanged);
    if (m_Session && session->isOwnMyRoomSession()) {
        using Manager = Zelq::Sessions::SessionManagerBase;
        CHECKED_CONNECT(m_Session, &Manager::guestLinkWasCopied, uiData, &CommunicationSessionUiData::guestLinkCopied);
        CHECKED_CONNECT(m_Session, &Manager::guestLinkReset, uiData, &CommunicationSessionUiData::guestLinkReset);
    }
    if (QML::MainWindow* main = AppContext::currentMainWindow()) {
        CHECKED_CONNECT(uiData, &TabData::detachTab, main, &QML::MainWindow::disableAutoMinimize);
        UNIQUE_CONNECT(this, &CommunicationsWindowManager::handleCallAddedToDisableMinimize, main,
                       &QML::MainWindow::onHandleCallAddedToDisableMinimize);
    }
    if (Zelq::MyRoom::Controller* myRoom = m_Session ? m_Session->myroomController() : nullptr)
        CHECKED_CONNECT(uiData, &CommunicationSessionUiData::startAndInviteToMyRoom, myRoom,
                        &Zelq::MyRoom::Controller::startMyRoom);
}

void CommunicationsWindowManager::holdNotification(Session* session, uint medium)
{
    m_PendingNotifications.append({session, medium});
    // Only a call's toast goes stale once the call is answered or ended.
    if (medium != Session::Call)
        return;
    UNIQUE_CONNECT(session, &Session::callOpened, this, &CommunicationsWindowManager::onCallOpenedOrClosed);
    UNIQUE_CONNECT(session, &Session::callClosed, this, &CommunicationsWindowManager::onCallOpenedOrClosed);
}

bool CommunicationsWindowManager::isCallAudioOnly(Session* session) const
{
    const CallBasePtr* call = session->getCall();
    // Types 1 and 4 are the video calls; every other type carries audio only.
    return call && call->getType() != CallBasePtr::Video && call->getType() != CallBasePtr::VideoConference;
}

void CommunicationsWindowManager::sessionStateChanged(Session* session, uint oldState, uint newState,
                                                      bool incoming, bool transferred)
{
    CommunicationSessionUiData* uiData = getUiData(session);
    if (!uiData)
        return;
    if (added(oldState, newState, Session::Chat)) {
        m_ChatHelper->setChatInComWin(uiData);
        Zelq::Controllers::ChatInterface* chat = session->getChatInterface();
        if (uiData->getUiShowMode() == CommsUIDefs::NoUiShown && incoming) {
            showNotification(uiData, Session::Chat);
        } else if (chat && chat->getChatType() != 1) {
            session->acceptChat();
            showCommsUi(session, false);
        }
    }
    dropFileTransfersOnGroup(uiData, oldState, newState);

    CallBasePtr* call = session->getCall();
    const bool callAdded = added(oldState, newState, Session::Call);
    const bool audioCall = isCallAudioOnly(session);
    if (call) {
        const bool becameGroup = (oldState & Session::Call) && (newState & Session::Call)
                                 && added(oldState, newState, Session::Group);
        // Without participant management a call that becomes a group call opens the room information.
        if (becameGroup
            && (Zelq::Setting::Settings::isUCaaSVariant()
                || !configFlag(m_Session, Zelq::Configuration::KTessaroParticipantManagement))) {
            // The one-to-one subject does not name the conference.
            session->setConferenceSubject(QString());
            CommunicationSessionUiHelper* helper = m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr;
            const bool roomInfo = !helper || helper->isRoomInfoPaneSettingOn();
            uiData->setInfoPaneView(roomInfo ? CommsUIDefs::RoomInfo : CommsUIDefs::None, true);
        }
        if (callAdded || becameGroup) {
            m_CallHelper->setCallInComWin(uiData);
            if (incoming) {
                if (shouldNotifyCall(uiData)) {
                    if (m_DesktopVisible)
                        showNotification(uiData, Session::Call);
                    else
                        holdNotification(session, Session::Call);
                }
                m_CallHelper->startIncomingRinger(call);
            }
            uiData->activateCall();
            if (QML::CommunicationsWindow* window = getWindow(session)) {
                if (window->windowState() != Qt::WindowMinimized)
                    emit handleCallAddedToDisableMinimize(session->jid());
                // During a share of the main window's screen the window would show in the share:
                // only the window already waiting for the share's end is alerted then.
                if (Utils::getSharedScreenOverlap() == SharedScreenOverlaps)
                    activateWindowAfterShare();
                else
                    window->doShowAndActivate(true, false);
            }
        } else if (call->isReplacingCall()) {
            m_CallHelper->setCallInComWin(uiData);
        }
    }

    if (Zelq::Controllers::CommsSessionController* comms = m_Session ? m_Session->commsSessionController() : nullptr)
        comms->updateSession(session);

    const bool bringForward = !incoming && !removed(oldState, newState, Session::Call)
                              && !(audioCall && callAdded)
                              && (!transferred || configFlag(m_Session, Zelq::Configuration::KOpenUiForAudioCall))
                              && newState != Session::None && newState != Session::Group
                              && (oldState ^ newState) != Session::Share
                              && !removed(oldState, newState, Session::Chat);
    if (bringForward)
        emit uiData->showAndActivateWindow(false);

    if (removed(oldState, newState, Session::Call)) {
        QML::MainWindow* main = AppContext::currentMainWindow();
        QML::CommunicationsWindow* window = getWindow(session);
        if (main && main->needsToMinimize() && window)
            window->showMinimized();
    }
}

void CommunicationsWindowManager::sessionDestroyed()
{
    auto* session = qobject_cast<Session*>(sender());
    GUARD_RETURN(session);
    // What ended the conversation may be a button of its window or a slot of its state object,
    // whose code is still running: both leave the lists and lose their connections now and are
    // deleted on a later pass. The window stores its geometry first, while its state object
    // still exists.
    if (QML::CommunicationsWindow* window = getWindow(session)) {
        window->storeGeometry();
        m_Windows.removeAll(window);
        disconnect(window, nullptr, this, nullptr);
        // A press or key already on its way must not act on the ended conversation.
        window->contentItem()->setEnabled(false);
        window->hide();
        m_RetiredWindows.removeAll(QPointer<QML::CommunicationsWindow>());
        m_RetiredWindows.append(window);
        window->deleteLater();
    }
    CommunicationSessionUiData* uiData = m_UiDatas.take(session);
    if (!uiData)
        return;
    m_CommunicationsModel->removeCommunication(uiData);
    m_TabbedCommsModel->removeTab(uiData);
    disconnect(session, nullptr, uiData, nullptr);
    // A toast's answer on its way reaches none of them: the conversation is over.
    for (QObject* follower : {static_cast<QObject*>(this), static_cast<QObject*>(m_TabbedCommsModel),
                              static_cast<QObject*>(m_ChatHelper), static_cast<QObject*>(m_CallHelper),
                              static_cast<QObject*>(session)})
        disconnect(uiData, nullptr, follower, nullptr);
    // The views go before their state object; what they leave is handed back after both.
    CHECKED_CONNECT(uiData, &QObject::destroyed, &m_ReclaimTimer, QOverload<>::of(&QTimer::start));
    uiData->deleteLater();
}

void CommunicationsWindowManager::reclaimMemory()
{
    // A closed view's QML objects and contexts wait for the engine's next collection, which
    // only a later allocation would trigger. Then the compiled types no open view uses any more
    // go, with their property tables and generated code, and the objects that held them.
    if (QQmlEngine* engine = SharedQmlEngineHelper::getSharedQmlEngine()) {
        engine->collectGarbage();
        engine->trimComponentCache();
        engine->collectGarbage();
    }
    // The thread cache of the program's allocator keeps freed blocks for reuse, and with them
    // their pages: flushed, the pages the closed views emptied go back to the system.
    if (mallctl)
        mallctl("thread.tcache.flush", nullptr, nullptr, nullptr, 0);
#ifdef __GLIBC__
    // Where the C library's allocator serves (tests, sanitizer builds; the program links its
    // own), freed pages inside the heap stay with the process until trimmed.
    malloc_trim(0);
#endif
}

void CommunicationsWindowManager::onChangeVestoVisibility(Session* session, bool visible)
{
    CommunicationSessionUiData* uiData = getUiData(session);
    if (!uiData)
        return;
    uiData->setVestoVisibleProperty(visible);
    emit uiData->showAndActivateWindow(false);
}

} // namespace Utils
