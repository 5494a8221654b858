// Chat, guest and personal-room toasts, and the message tone.
#include "Utils/window_manager_chat_helper.h"

#include "Providers/factory.h"
#include "Utils/Sounds/incoming_message_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "Utils/shared_screen_overlap.h"
#include "libqml/components/communication_notification.h"
#include "Utils/notification_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareControllerBrix.h>

namespace Utils {

namespace {
using Notification = QML::CommunicationNotification;
using Session = Zelq::Controllers::CommunicationSession;
} // namespace

// Sorts an incoming chat in steps: dropped without a sound, tone only, ignored because the main
// screen is in view, or announced by toast and tone. The order matters, since the hidden setting
// wins over the main screen and the tone is asked for at most once on each path.
void WindowManagerChatHelper::showChatNotification(CommunicationSessionUiData* uiData, bool onMainScreen,
                                                   bool oneToOneTone)
{
    Session* session = uiData ? uiData->getSession() : nullptr;
    GUARD_RETURN(session && session->getChat());
    Zelq::Controllers::ChatInterface* chat = session->getChat();
    // A reason text that carries share tags is not a message to announce, so it brings neither
    // toast nor tone.
    if (Zelq::Share::ShareControllerBrix::containsShareTags(chat->getReasonText()))
        return;
    const int kind = getNotificationType(uiData);
    const bool shared = session->getShare() || session->getExternalShare();
    // A one-to-one chat with no text, file or share has nothing to show yet. Rooms always pass,
    // even with an empty reason.
    if (!chat->isMultiUserRoom() && chat->getReasonText().isEmpty() && kind != Notification::FiletransferNotification
        && !shared)
        return;
    // Only the toast is left out: the tone is still asked for, and the chat is neither accepted
    // nor ignored here.
    if (isChatNotificationHidden()) {
        playIncomingMessageSound();
        return;
    }
    if (onMainScreen) {
        if (oneToOneTone)
            playIncomingMessageSound();
        // No toast will offer a choice, so the chat is ignored at once, by the same call that a
        // toast's ignore signal leads to.
        session->ignoreChat();
        return;
    }
    Notification* toast = m_NotificationManager
                              ? m_NotificationManager->showNotification(uiData, Notification::NotificationType(kind))
                              : nullptr;
    // Tested before the tone, so a toast that was not made stays silent as well.
    if (!toast)
        return;
    playIncomingMessageSound();
    // Unique: a later toast of the same conversation must not accept its chat twice.
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::chatNotificationAccepted, this,
                   &WindowManagerChatHelper::chatNotificationAccepted);
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::chatNotificationIgnored, session, &Session::ignoreChat);
    // The toast is the receiver, so this connection ends with it and a plain connect does not pile
    // up. The helper and the session can outlive many toasts, which is why their connections are
    // unique.
    CHECKED_CONNECT(uiData, &CommunicationSessionUiData::uiVisibleChanged, toast, &QWindow::close);
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::chatNotificationAccepted, session, &Session::acceptChat);
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::chatNotificationAccepted, session,
                   &Session::acceptExternalShareInvitation);
    CHECKED_CONNECT(chat, &Zelq::Controllers::ChatInterface::closed, toast, &QWindow::close);
    // Usually made with the message model already: one password prompt per failure.
    if (auto* xmppChat = qobject_cast<Zelq::Controllers::XmppChat*>(chat))
        connect(xmppChat, &Zelq::Controllers::XmppChat::authorizationFailed, this,
                &WindowManagerChatHelper::handleAuthFailError, Qt::UniqueConnection);
}

// Three things silence the tone: an active call, the mute setting, and a tone still playing.
// Without a session the first two cannot apply.
void WindowManagerChatHelper::playIncomingMessageSound()
{
    Zelq::MediaEngine::CallControllerBase* calls = m_Session ? m_Session->callController() : nullptr;
    if (calls && calls->getActiveCall()) {
        KWO_LOG(2) << "Not playing incoming message sound when there exists an open call";
        return;
    }
    const QString mute = configText(Zelq::Configuration::KMuteAlert)
;
    if (mute == QLatin1String("all") || mute == QLatin1String("message")) {
        KWO_LOG(1) << "muteAlert is " << mute << " -> not playing sound";
        return;
    }
    // A burst of messages does not restart the tone: three that arrive while it plays are heard as
    // one. The pointer is null until Initialize has run.
    if (m_IncomingMessageSound && m_IncomingMessageSound->isStopped())
        m_IncomingMessageSound->play();
}

// The conversation is known only from sender(), so a direct call does nothing. The session is read
// at the moment of acceptance, and chatAccepted is emitted without forcing the window to show.
void WindowManagerChatHelper::chatNotificationAccepted()
{
    auto* uiData = qobject_cast<CommunicationSessionUiData*>(sender());
    Session* session = uiData ? uiData->getSession() : nullptr;
    if (session)
        emit chatAccepted(session, false);
}

// Permission is asked before the tone, so a refused toast is silent too. From there the tone comes
// first, unlike in showChatNotification: it is requested even if no toast can be made, and for an
// active conversation it is the whole announcement.
void WindowManagerChatHelper::showGuestNotification(CommunicationSessionUiData* uiData,
                                                    const Zelq::Contacts::ContactPtr& contact, bool isGuest,
                                                    bool active)
{
    if (!m_NotificationManager || !uiData
        || !m_NotificationManager->canShowNotification(uiData->getSessionObject(), Notification::GuestNotification))
        return;
    playIncomingMessageSound();
    if (active)
        return;
    Notification* toast = m_NotificationManager->showNotification(uiData, Notification::GuestNotification);
    if (!toast)
        return;
    toast->setGuestContact(contact, isGuest);
    Session* session = uiData->getSession();
    // A guest conversation may have no chat yet; the toast then closes only on the visibility
    // change connected below.
    if (Zelq::Controllers::ChatInterface* chat = session ? session->getChat() : nullptr)
        CHECKED_CONNECT(chat, &Zelq::Controllers::ChatInterface::closed, toast, &QWindow::close);
    CHECKED_CONNECT(uiData, &CommunicationSessionUiData::uiVisibleChanged, toast, &QWindow::close);
}

// The invitation comes from the room controller by way of Initialize and has no conversation,
// hence the contact as argument. With toasts hidden, or a screen overlap of 2, it is announced by
// the tone alone.
void WindowManagerChatHelper::showUCaaSMyRoomNotification(Zelq::Contacts::ContactPtr contact)
{
    if (isChatNotificationHidden() || getSharedScreenOverlap() == 2) {
        playIncomingMessageSound();
        return;
    }
    Notification* toast = m_NotificationManager ? m_NotificationManager->showMyRoomNotification(contact) : nullptr;
    if (!toast)
        return;
    playIncomingMessageSound();
    Zelq::Controllers::CommsSessionController* comms = m_Session ? m_Session->commsSessionController() : nullptr;
    CHECKED_CONNECT(toast, &Notification::uCaaSMyRoomNotificationAccepted, comms,
                    &Zelq::Controllers::CommsSessionController::handleUCaaSMyRoomNotification);
}

} // namespace Utils
