// Toasts of incoming conversations and the ones held back while the desktop is hidden.
#include "Utils/communications_window_manager.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/window_manager_chat_helper.h"
#include "app_context.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ShareControllerBrix.h>

namespace Utils {

namespace {
using Session = Zelq::Controllers::CommunicationSession;

} // namespace

// Callers in the session code pass one medium per toast, so a call and a chat arriving together
// come through here twice. After the toast, the method picks the window to flash and leaves the
// timing to alertWindow.
void CommunicationsWindowManager::showNotification(CommunicationSessionUiData* uiData, uint mediaBits)
{
    GUARD_RETURN(uiData);
    KWO_TRACE_SCOPE();
    const bool call = mediaBits & Session::Call;
    const bool chat = mediaBits & Session::Chat;
    if (!(call || chat) || (call && chat))
        KWO_LOG(4) << "mediasToNotify && !(mediasToNotify.testFlag( Zelq::Controllers::CommunicationSession::Call ) "
                      "&& mediasToNotify.testFlag( Zelq::Controllers::CommunicationSession::Chat ) ) failed";
    // onMainScreen is true only for SharedScreenOverlaps. With any other value that is not
    // NoScreenShared, alertAfterShare stays false, so alertWindow neither flashes the window nor
    // keeps it for later.
    const int overlap = getSharedScreenOverlap();
    const bool onMainScreen = overlap == SharedScreenOverlaps;
    bool alertAfterShare = onMainScreen;
    if (call) {
        Kwo::Core::Logging::CTraceScope callScope("Call", __FILE__, __LINE__, "AppLogger");
        m_CallHelper->showCallNotification(uiData, onMainScreen);
    }
    if (chat) {
        Kwo::Core::Logging::CTraceScope chatScope("Chat", __FILE__, __LINE__, "AppLogger");
        // Only a one-to-one chat waits for the share's end; a room flashes nothing then.
        alertAfterShare = onMainScreen && WindowManagerChatHelper::isOneToOneChatNotification(uiData);
        m_ChatHelper->showChatNotification(uiData, onMainScreen, alertAfterShare);
    }
    QWindow* window = nullptr;
    const int showMode = uiData->getUiShowMode();
    // While a screen is shared, a call flashes the main window even if the conversation has a
    // window of its own; a chat still goes to its own window. Without a share, the main window
    // stands in only for conversations shown in a tab or not shown at all.
    if (showMode == CommsUIDefs::ShownInTab || showMode == CommsUIDefs::NoUiShown || (overlap != NoScreenShared && call))
        window = AppContext::currentMainWindow();
    else
        window = getWindow(uiData->getSession());
    alertWindow(window, alertAfterShare);
}

// Flashes at once when nothing is shared, and otherwise either drops the alert or parks the window
// until the share is over. A null window is accepted: the first path skips it, and the second
// connects no activation signal for it.
void CommunicationsWindowManager::alertWindow(QWindow* window, bool alertAfterShare)
{
    if (getSharedScreenOverlap() == NoScreenShared) {
        if (window) {
            // For Qt, a duration of 0 means the alert lasts until the window becomes active.
            window->alert(0);
            emit windowAlerted(window);
        }
        return;
    }
    // A flash now would show in the share; it waits for the share's end.
    if (!alertAfterShare)
        return;
    // There is a single slot, so a later alert replaces the window that was waiting before.
    m_WindowPendingActivation = window;
    activateWindowAfterShare();
}

// Arms the wait for the window already in m_WindowPendingActivation. Besides alertWindow, the
// session code calls it when a call is added during an overlapping share, so it can run several
// times in one share. Without an ongoing share it connects nothing.
void CommunicationsWindowManager::activateWindowAfterShare()
{
    if (!m_ShareController || !m_ShareController->isShareOngoing())
        return;
    UNIQUE_CONNECT(m_ShareController.data(), &Zelq::Share::ShareControllerBrix::shareOngoingChanged, this,
                   &CommunicationsWindowManager::onShareOngoingChanged);
    if (m_WindowPendingActivation)
        UNIQUE_CONNECT(m_WindowPendingActivation.data(), &QWindow::activeChanged, this,
                       &CommunicationsWindowManager::onWindowPendingActivationActivated);
}

// Works once per arming: it disconnects itself first, and activateWindowAfterShare has to run
// again before it hears of another change.
void CommunicationsWindowManager::onShareOngoingChanged()
{
    if (m_ShareController)
        disconnect(m_ShareController.data(), &Zelq::Share::ShareControllerBrix::shareOngoingChanged, this,
                   &CommunicationsWindowManager::onShareOngoingChanged);
    if ((!m_ShareController || !m_ShareController->isShareOngoing()) && m_WindowPendingActivation) {
        QWindow* window = m_WindowPendingActivation;
        // The slot is emptied before the signal goes out, so a handler of windowAlerted that parks
        // another window does not have it wiped afterwards.
        m_WindowPendingActivation = nullptr;
        // This window no longer waits. If the connection stayed, its next activation would run the
        // slot that cuts the share signal, and with it the wait of a window parked later.
        disconnect(window, &QWindow::activeChanged, this,
                   &CommunicationsWindowManager::onWindowPendingActivationActivated);
        window->alert(0);
        emit windowAlerted(window);
    }
}

// Cutting the share signal here keeps onShareOngoingChanged from flashing the window at the
// share's end.
void CommunicationsWindowManager::onWindowPendingActivationActivated()
{
    if (m_ShareController)
        disconnect(m_ShareController.data(), &Zelq::Share::ShareControllerBrix::shareOngoingChanged, this,
                   &CommunicationsWindowManager::onShareOngoingChanged);
    if (m_WindowPendingActivation && isActiveWindow(m_WindowPendingActivation))
        disconnect(m_WindowPendingActivation.data(), &QWindow::activeChanged, this,
                   &CommunicationsWindowManager::onWindowPendingActivationActivated);
}

// The probe replaces QWindow::isActive in isActiveWindow; an empty function brings the Qt answer
// back. It is never called with a null window.
void CommunicationsWindowManager::setActiveWindowProbe(std::function<bool(const QWindow*)> probe)
{
    m_IsActiveWindow = std::move(probe);
}

bool CommunicationsWindowManager::isActiveWindow(const QWindow* window) const
{
    if (!window)
        return false;
    return m_IsActiveWindow ? m_IsActiveWindow(window) : window->isActive();
}

// A conversation counts as full screen through its own window or through the main window. The
// first match in the order of m_UiDatas wins, and null means that none fills the screen.
CommunicationSessionUiData* CommunicationsWindowManager::getUiDataForFullScreenSession() const
{
    QML::MainWindow* main = AppContext::currentMainWindow();
    TabData* activeTab = m_TabbedCommsModel->getActiveTab();
    for (auto it = m_UiDatas.cbegin(); it != m_UiDatas.cend(); ++it) {
        CommunicationSessionUiData* uiData = it.value();
        if (!uiData) {
            KWO_LOG(3) << "CommsUi data null pointer";
            continue;
        }
        if (!it.key())
            continue;
        QML::CommunicationsWindow* window = getWindow(it.key());
        if (window && window->isFullscreen())
            return uiData;
        // The main window being full screen says nothing about the tabs behind the active one, so
        // the tab must also be the active one.
        if (uiData->getUiShowMode() == CommsUIDefs::ShownInTab && uiData == activeTab && main
            && main->isFullscreen())
            return uiData;
    }
    return nullptr;
}

// An incoming call gets its toast unless the conversation is both visible and active; a missing
// state object also counts as unseen.
bool CommunicationsWindowManager::shouldNotifyCall(CommunicationSessionUiData* uiData) const
{
    return !uiData || !uiData->isUiVisible() || !isUiDataActive(uiData);
}

bool CommunicationsWindowManager::isUiDataActive(CommunicationSessionUiData* uiData) const
{
    if (!uiData)
        return false;
    // A conversation with its own window is judged by that window alone; the show mode and the
    // active tab matter only when there is none.
    if (QML::CommunicationsWindow* window = getWindow(uiData->getSession()))
        return isActiveWindow(window);
    QML::MainWindow* main = AppContext::currentMainWindow();
    return uiData->getUiShowMode() == CommsUIDefs::ShownInTab && isActiveWindow(main)
           && m_TabbedCommsModel->getActiveTab() == uiData;
}

void CommunicationsWindowManager::onDesktopVisibleChanged(bool desktopVisible)
{
    m_DesktopVisible = desktopVisible;
    if (!desktopVisible)
        return;
    // The replay runs on a copy and the list is emptied first, so whatever is held during the loop
    // is kept for the next time. A call and a chat held for one conversation are two entries and
    // come back as two toasts, in the order they were held.
    const auto pending = m_PendingNotifications;
    m_PendingNotifications.clear();
    for (const auto& entry : pending) {
        // A conversation that ended while the desktop was hidden has no state object any more, and
        // its entry is dropped here.
        if (CommunicationSessionUiData* uiData = getUiData(entry.first))
            showNotification(uiData, entry.second);
    }
}

// Needs to be run by a signal, because the session comes from sender(). If the toast was already
// replayed, no entry matches and nothing changes.
void CommunicationsWindowManager::onCallOpenedOrClosed()
{
    auto* session = qobject_cast<Session*>(sender());
    for (int i = 0; session && i < m_PendingNotifications.size(); ++i) {
        // The session's chat toast, if any, still waits for the desktop.
        if (m_PendingNotifications.at(i).first != session || m_PendingNotifications.at(i).second != Session::Call)
            continue;
        // Removing shifts the later entries down by one, which does no harm because the method
        // returns before the index is used again.
        m_PendingNotifications.removeAt(i);
        disconnect(session, &Session::callOpened, this, &CommunicationsWindowManager::onCallOpenedOrClosed);
        disconnect(session, &Session::callClosed, this, &CommunicationsWindowManager::onCallOpenedOrClosed);
        return;
    }
}

void CommunicationsWindowManager::onPlayIncomingMessageSound(CommunicationSessionUiData* uiData)
{
    if (!isUiDataActive(uiData))
        m_ChatHelper->playIncomingMessageSound();
}

} // namespace Utils
