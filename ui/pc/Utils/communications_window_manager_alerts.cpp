// Toasts of incoming conversations and the ones held back while the desktop is hidden.
#include "Utils/communications_window_manager.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/window_manager_chat_helper.h"
#include "application.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/CommunicationSession.h>

namespace Utils {

namespace {
using Session = Zelq::Controllers::CommunicationSession;

QML::MainWindow* mainWindow()
{
    Application* app = Application::instance();
    return app ? app->getMainWindow() : nullptr;
}
} // namespace

void CommunicationsWindowManager::showNotification(CommunicationSessionUiData* uiData, uint mediaBits)
{
    GUARD_RETURN(uiData);
    const bool call = mediaBits & Session::Call;
    const bool chat = mediaBits & Session::Chat;
    if (!(call || chat) || (call && chat))
        KWO_LOG(4) << "mediasToNotify && !(mediasToNotify.testFlag( Zelq::Controllers::CommunicationSession::Call ) "
                      "&& mediasToNotify.testFlag( Zelq::Controllers::CommunicationSession::Chat ) ) failed";
    const int overlap = getSharedScreenOverlap();
    const bool onMainScreen = overlap == 2;
    if (call)
        m_CallHelper->showCallNotification(uiData, onMainScreen);
    if (chat)
        m_ChatHelper->showChatNotification(
            uiData, onMainScreen, onMainScreen && WindowManagerChatHelper::isOneToOneChatNotification(uiData));
    // While a screen is shared the flash would show in the share; it is left out.
    if (overlap != 0)
        return;
    QWindow* window = nullptr;
    if (uiData->getUiShowMode() != CommsUIDefs::ShownInWindow)
        window = mainWindow();
    else
        window = getWindow(uiData->getSession());
    if (window)
        window->alert(0);
}

bool CommunicationsWindowManager::shouldNotifyCall(CommunicationSessionUiData* uiData) const
{
    return !uiData || !uiData->isUiVisible() || !isUiDataActive(uiData);
}

bool CommunicationsWindowManager::isUiDataActive(CommunicationSessionUiData* uiData) const
{
    if (!uiData)
        return false;
    if (uiData->getUiShowMode() != CommsUIDefs::ShownInTab) {
        QML::CommunicationsWindow* window = getWindow(uiData->getSession());
        return window && window->isActive();
    }
    QML::MainWindow* main = mainWindow();
    return main && main->isActive() && m_TabbedCommsModel->getActiveTab() == uiData;
}

void CommunicationsWindowManager::onDesktopVisibleChanged(bool desktopVisible)
{
    m_DesktopVisible = desktopVisible;
    if (!desktopVisible)
        return;
    const auto pending = m_PendingNotifications;
    m_PendingNotifications.clear();
    for (const auto& entry : pending) {
        if (CommunicationSessionUiData* uiData = getUiData(entry.first))
            showNotification(uiData, entry.second);
    }
}

void CommunicationsWindowManager::onCallOpenedOrClosed()
{
    auto* session = qobject_cast<Session*>(sender());
    for (int i = 0; session && i < m_PendingNotifications.size(); ++i) {
        if (m_PendingNotifications.at(i).first != session)
            continue;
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
