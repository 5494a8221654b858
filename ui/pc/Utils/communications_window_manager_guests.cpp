// Guest toasts of conversations whose chat is active.
#include "Utils/communications_window_manager.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/window_manager_chat_helper.h"
#include "app_context.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "Utils/notification_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/CommunicationSession.h>

namespace Utils {

// Without an active chat or a state object the guest is not announced at all. Otherwise the helper
// is called in both cases below, and only the active flag differs.
void CommunicationsWindowManager::displayGuestNotification(Session* session, Zelq::Contacts::ContactPtr contact,
                                                           bool isGuest)
{
    CommunicationSessionUiData* uiData = getUiData(session);
    if (!session || !session->chatActive() || !uiData)
        return;
    // A conversation filling the screen shows the guest itself; the toast would hide behind it.
    CommunicationSessionUiData* fullScreen = nullptr;
    AppContext* app = AppContext::instance();
    QML::MainWindow* main = app ? app->getMainWindow() : nullptr;
    // The search stops at the first conversation that fills the screen, which may be a different
    // one from the guest's.
    for (auto it = m_UiDatas.cbegin(); it != m_UiDatas.cend() && !fullScreen; ++it) {
        CommunicationSessionUiData* candidate = it.value();
        if (!candidate) {
            KWO_LOG(3) << "CommsUi data null pointer";
            continue;
        }
        if (!candidate->getSession())
            continue;
        QML::CommunicationsWindow* window = getWindow(candidate->getSession());
        const bool inTab = candidate->getUiShowMode() == CommsUIDefs::ShownInTab;
        // For a conversation in a tab only the main window counts, and only while that tab is the
        // active one; a window of its own counts only outside the tabs.
        if ((!inTab && window && window->isFullscreen())
            || (inTab && main && main->isFullscreen() && m_TabbedCommsModel->getActiveTab() == candidate))
            fullScreen = candidate;
    }
    // Stays true when a full-screen conversation shows the guest. Otherwise the guest's own
    // conversation must be active and have its information pane open.
    bool active = true;
    if (fullScreen)
        emit fullScreen->showGuestNotificationInFullScreen();
    else
        active = isUiDataActive(uiData) && uiData->isInfoPaneVisible();
    m_ChatHelper->showGuestNotification(uiData, contact, isGuest, active);
}

// Without a notification manager there is no toast to close, so the request is ignored.
void CommunicationsWindowManager::destroyGuestNotification(Session* session, Zelq::Contacts::ContactPtr contact)
{
    if (m_NotificationManager)
        m_NotificationManager->closeGuestNotification(session, contact);
}

} // namespace Utils
