// Bringing conversations on screen: a window of their own or a tab of the main window.
#include "Utils/communications_window_manager.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/connect_check.h"
#include "Utils/creation_ui_data.h"
#include "Utils/window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "app_context.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Communications/ImSyncHandler.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <algorithm>

#include <QCursor>

namespace Utils {

namespace {
using Session = Zelq::Controllers::CommunicationSession;

// The name is read as Latin-1, so callers pass plain ASCII literals.
void reportScreen(const char* screen)
{
    Zelq::Utils::GoogleAnalyticsHelper::getInstance().screenviewHit(QString::fromLatin1(screen));
}
} // namespace

// Shows a conversation in its own window or as a tab of the main window. A conversation already
// shown in a window stays there, and one already in a tab stays a tab. Only one with no UI yet is
// placed by the window policy.
void CommunicationsWindowManager::showCommsUi(Session* session, bool forceShowWindow)
{
    CommunicationSessionUiData* uiData = getUiData(session);
    GUARD_RETURN(uiData);
    const Zelq::MediaEngine::CallBasePtr* call = session->getCall();
    // A session without a call counts as a chat. An executive call, a session in state None or one
    // with an empty jid is shown without being marked as an active chat.
    if (session->getState() != Session::None && (!call || !call->isExecutiveCall())
        && !session->jid().isEmpty())
        session->setChatActive(true);

    AppContext* app = AppContext::instance();
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    // The policy counts only while nothing is shown yet, otherwise a later call would pull an
    // existing tab out into a window. Without an application context or a configuration it is
    // false and the tab branch is taken.
    const bool windowPolicy = app && config
                              && app->isAllowedToShowCommunicationControls(
                                  config->value(Zelq::Configuration::KWindowPolicy).toString())
                              && uiData->getUiShowMode() == CommsUIDefs::NoUiShown;
    if (uiData->getUiShowMode() == CommsUIDefs::ShownInWindow || windowPolicy) {
        createAndShowCommsWindow(uiData, nullptr, forceShowWindow);
    } else if (QML::MainWindow* main = AppContext::currentMainWindow()) {
        // The first showing also fetches the history and records the tab mode. On later calls the
        // mode is already ShownInTab, so the tab is just selected and the main window raised.
        if (uiData->getUiShowMode() == CommsUIDefs::NoUiShown) {
            Zelq::Communications::ImSyncHandler* sync = m_Session ? m_Session->getImSyncHandler() : nullptr;
            if (sync && session->isHistoryFetchAllowed())
                sync->fetchChatHistory();
            uiData->setUiShowMode(CommsUIDefs::ShownInTab);
            uiData->setIsActiveTab(true);
        }
        m_TabbedCommsModel->setCurrentTab(uiData, false);
        main->showAndActivate();
        reportScreen("Tab Communication");
    } else {
        KWO_LOG(4) << "false failed. continue with failed assertion";
    }
    uiData->setUiVisible(true);
}

// Works only as a slot: sender() is null on a direct call, and the guard then logs and returns.
void CommunicationsWindowManager::showCommsUiForUiData(bool forceShowWindow)
{
    auto* uiData = qobject_cast<CommunicationSessionUiData*>(sender());
    GUARD_RETURN(uiData);
    showCommsUi(uiData->getSession(), forceShowWindow);
}

// Serves a conversation (uiData) or a creation view (creationUiData); the other pointer may be
// null. A conversation's existing window is reused, while a creation view has no session to look
// up and gets a new window each time.
QML::CommunicationsWindow* CommunicationsWindowManager::createAndShowCommsWindow(
    CommunicationSessionUiData* uiData, CreationUiData* creationUiData, bool forceShowWindow)
{
    Session* session = uiData ? uiData->getSession() : nullptr;
    QML::CommunicationsWindow* window = uiData ? getWindow(session) : nullptr;
    if (!window) {
        const bool alwaysOnTop = m_Factory && m_Factory->isWindowAlwaysOnTop();
        CommunicationSessionUiHelper* helper = m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr;
        window = new QML::CommunicationsWindow(m_Session, uiData, creationUiData, m_Factory, alwaysOnTop,
                                               helper, m_TabbedCommsModel, nullptr);
        // m_Windows holds plain pointers, so this connection is what takes a window out of the
        // list when it is destroyed.
        CHECKED_CONNECT(window, &QObject::destroyed, this, &CommunicationsWindowManager::comWindowDestroyed);
        m_Windows.append(window);
        window->Activate();
        // The mode is recorded on whichever object the window was made for. showCommsUi relies on
        // it: the next call finds ShownInWindow and comes back here whatever the policy says.
        if (uiData)
            uiData->setUiShowMode(CommsUIDefs::ShownInWindow);
        else if (creationUiData)
            creationUiData->setUiShowMode(CommsUIDefs::ShownInWindow);
        // The call is handed over only when a window is created; a reused window skips this.
        if (session && session->getCall())
            m_CallHelper->setCallInComWin(uiData);
    }
    // New and reused windows both pass here, so forceShowWindow applies to either.
    window->doShowAndActivate(forceShowWindow, false);
    reportScreen("Communication Window");
    return window;
}

// Closes the window of a conversation whose mode has fallen back to NoUiShown. Changes to the tab
// or window mode are ignored, so moving between the two closes nothing here.
void CommunicationsWindowManager::onUiShowModeChanged()
{
    auto* uiData = qobject_cast<CommunicationSessionUiData*>(sender());
    if (!uiData || uiData->getUiShowMode() != CommsUIDefs::NoUiShown)
        return;
    if (QML::CommunicationsWindow* window = getWindow(uiData->getSession()))
        window->close();
}

void CommunicationsWindowManager::onCommsTabAttached(CommunicationSessionUiData* uiData)
{
    QML::MainWindow* main = AppContext::currentMainWindow();
    if (!uiData || !main) {
        KWO_LOG(4) << "false failed. Returning from failed assertion";
        return;
    }
    uiData->connectWindowSpecificSignals(main, false);
}

// Moves a tab out into its own window. The sender is a conversation or a creation view, so at most
// one of the two casts succeeds; the steps common to both go through their base TabData.
void CommunicationsWindowManager::onDetachTab()
{
    auto* uiData = qobject_cast<CommunicationSessionUiData*>(sender());
    auto* creationUiData = qobject_cast<CreationUiData*>(sender());
    TabData* tab = uiData ? static_cast<TabData*>(uiData) : creationUiData;
    if (!tab) {
        KWO_LOG(4) << "false failed. Returning from failed assertion";
        return;
    }
    tab->setUiShowMode(CommsUIDefs::ShownInWindow);
    tab->setIsActiveTab(false);
    // The tab lets go of the main window's signals before its new window is built.
    tab->disconnectWindowSpecificSignals();
    QML::MainWindow* main = AppContext::currentMainWindow();
    if (!main) {
        KWO_LOG(4) << "false failed. Returning from failed assertion";
        return;
    }
    Zelq::Setting::Settings settings(1);
    // The saved size wins. Without one, the window takes the width of the main window's
    // communication area and the main window's full height, for example 700 by 900.
    const int width = settings.value(Zelq::Setting::CommsWindowWidth, main->getCommunicationAreaWidth()).toInt();
    const int height = settings.value(Zelq::Setting::CommsWindowHeight, main->height()).toInt();
    QML::CommunicationsWindow* window = createAndShowCommsWindow(uiData, creationUiData, false);
    if (!window) {
        KWO_LOG(4) << "false failed. Returning from failed assertion";
        return;
    }
    // The window opens at the mouse pointer. With an available area 1920 wide, a pointer at x 1700
    // and a width of 600, the frame would end near 2300, so the check below centres the window and
    // fits it to the screen.
    window->setPosition(QCursor::pos());
    window->resize(width, height);
    const QRect area = WindowManager::getAvailableGeometry();
    if (!area.contains(window->frameGeometry())) {
        WindowManager::centerWindow(window);
        WindowManager::fitToScreen(window);
    }
}

void CommunicationsWindowManager::comWindowDestroyed()
{
    // The window is past its own destructor here: compared as the QObject it still is, never
    // cast back to a window.
    const QObject* gone = sender();
    // The entry must go now, because showCommsWindowsWithPendingAlert calls methods on every
    // pointer in the list.
    m_Windows.erase(std::remove_if(m_Windows.begin(), m_Windows.end(),
                                   [gone](QML::CommunicationsWindow* window) { return window == gone; }),
                    m_Windows.end());
}

// Raises the windows whose alert is active and clears the alert, so a second call leaves them
// alone until a new alert is set.
void CommunicationsWindowManager::showCommsWindowsWithPendingAlert()
{
    for (QML::CommunicationsWindow* window : m_Windows) {
        if (!window->isAlertActive())
            continue;
        window->showAndActivate();
        window->setAlertActive(false);
    }
}

bool CommunicationsWindowManager::isCallUiVisible(int callId) const
{
    CommunicationSessionUiData* uiData = getUiDataForCall(callId);
    return uiData && uiData->isUiVisible();
}

// Returns false when the call has no visible UI to carry the dialpad; nothing is opened for it.
bool CommunicationsWindowManager::activateDialpad(int callId)
{
    CommunicationSessionUiData* uiData = getUiDataForCall(callId);
    if (!uiData || !uiData->isUiVisible() || uiData->getUiShowMode() == CommsUIDefs::NoUiShown)
        return false;
    uiData->setDialpadVisible(true);
    return true;
}

// A visible UI gives true, and with show set it is also asked to come to the front. A hidden one
// gives false unless show is set; then the configuration and the kind of session decide.
bool CommunicationsWindowManager::ensureCommunicationControlsAreVisible(int callId, bool show)
{
    CommunicationSessionUiData* uiData = getUiDataForCall(callId);
    if (!uiData)
        return false;
    if (uiData->isUiVisible()) {
        if (show)
            emit uiData->showAndActivateWindow(true);
        return true;
    }
    if (!show)
        return false;
    Session* session = uiData->getSession();
    GUARD_RETURN_VALUE(session, false);
    // With the flag off, a one-to-one audio call gives false and any other session true; with the
    // flag on the answer is true for both.
    return configFlag(m_Session, Zelq::Configuration::KOpenUiForAudioCall) || !session->isOnly1to1AudioCall();
}

} // namespace Utils
