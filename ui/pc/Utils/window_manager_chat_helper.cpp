// Binding to the session and the message model of each conversation's chat.
#include "Utils/window_manager_chat_helper.h"

#include "Models/Chat/message_model.h"
#include "Providers/factory.h"
#include "Utils/Sounds/incoming_message_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/connect_check.h"
#include "libqml/components/communication_notification.h"
#include "Utils/notification_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/Models/FTModel.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QPointer>
#include <QTimer>

namespace Utils {

namespace {
using Notification = QML::CommunicationNotification;
using Zelq::Controllers::XmppChat;
using Zelq::Controllers::XmppChatController;
} // namespace

// Only keeps the notification manager, through a QPointer that turns null if the manager is
// deleted first. The session, contacts, factory and message tone come with Initialize; until then
// the tone is silent and configText returns empty strings.
WindowManagerChatHelper::WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent)
    : QObject(parent), m_NotificationManager(notificationManager)
{
}

// Stores what the other methods draw on and wires the helper to the room controller in both
// directions: requests and failures come in, passwords and room configurations go out. A missing
// session or controller is no failure; the rooms are then left unconnected and the result is still
// true.
bool WindowManagerChatHelper::Initialize(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                         Zelq::Sessions::SessionManagerBase* session,
                                         Providers::Factory* factory)
{
    // Deleting null is harmless on the first call; on a later one this keeps a player bound to the
    // former session from living on beside the new one.
    delete m_IncomingMessageSound;
    m_IncomingMessageSound = new Sounds::IncomingMessagePlayer(session, this);
    m_Contacts = contacts;
    m_Session = session;
    m_Factory = factory;
    XmppChatController* rooms = session ? session->xmppChatController() : nullptr;
    if (!rooms)
        return true;
    // The password prompts emit the helper's own signals, and these connections carry the answers
    // on, so a prompt needs no knowledge of the controller.
    CHECKED_CONNECT(this, &WindowManagerChatHelper::passwordEnterCanceled, rooms,
                    &XmppChatController::passwordEnterCanceled);
    CHECKED_CONNECT(this, &WindowManagerChatHelper::passwordEntered, rooms, &XmppChatController::passwordEntered);
    CHECKED_CONNECT(rooms, &XmppChatController::xmppRoomConfigReceived, this,
                    &WindowManagerChatHelper::xmppRoomConfigReceived);
    CHECKED_CONNECT(this, &WindowManagerChatHelper::roomConfigured, rooms, &XmppChatController::roomConfigured);
    CHECKED_CONNECT(rooms, &XmppChatController::roomDestructionFailed, this,
                    &WindowManagerChatHelper::roomDestructionFailed);
    CHECKED_CONNECT(rooms, &XmppChatController::roomConfigurationForbidden, this,
                    &WindowManagerChatHelper::roomConfigurationForbidden);
    CHECKED_CONNECT(rooms, &XmppChatController::memberListReceived, this,
                    &WindowManagerChatHelper::onMemberListReceived);
    CHECKED_CONNECT(rooms, &XmppChatController::incomingUCaaSMyRoomInvitation, this,
                    &WindowManagerChatHelper::showUCaaSMyRoomNotification);
    return true;
}

// Builds the message model, gives it participants and recent messages, and only then hands it to
// the conversation. Returns false, with nothing built, if the conversation has no session or the
// session has no chat.
bool WindowManagerChatHelper::setChatInComWin(CommunicationSessionUiData* uiData)
{
    Zelq::Controllers::CommunicationSession* session = uiData ? uiData->getSession() : nullptr;
    GUARD_RETURN_VALUE(session, false);
    Zelq::Controllers::ChatInterface* chat = session->getChat();
    GUARD_RETURN_VALUE(chat, false);
    auto* xmppChat = qobject_cast<XmppChat*>(chat);
    // Stays empty for a chat that is not XMPP; the jid is used only where xmppChat has been
    // tested.
    const QString jid = xmppChat ? xmppChat->getJid() : QString();

    Zelq::Models::FTModel* transfers = nullptr;
    Zelq::Controllers::FtController* ft = m_Session ? m_Session->ftController() : nullptr;
    // Only one-to-one XMPP chats have a transfer model here; for a room the message model gets
    // null. Each hold needs the matching release set up below.
    if (ft && xmppChat && !xmppChat->isMultiUserRoom())
        transfers = ft->holdFTModel(jid);

    auto* messages = new Models::Chat::MessageModel(
        chat->getMessageModel(), transfers, Zelq::Setting::Settings::isUCaaSVariant() ? session : nullptr,
        m_Contacts, uiData);
    if (transfers) {
        // Handed back once the view's model is gone (its connections to the transfers with it).
        QPointer<Zelq::Controllers::FtController> controller(ft);
        // The destroyed signal is emitted while the model is still being torn down, so the zero
        // timer puts the release off to a later turn of the event loop. With ft as the context the
        // lambda is dropped if the controller dies first, and the jid is captured by value because
        // this call has long returned by then.
        CHECKED_CONNECT(messages, &QObject::destroyed, ft, [controller, jid] {
            QTimer::singleShot(0, controller.data(), [controller, jid] {
                if (controller)
                    controller->releaseFTModel(jid);
            });
        });
    }
    messages->setParticipants(session->getParticipants());
    messages->loadRecentMessages();
    uiData->setMessageModel(messages);

    if (xmppChat) {
        CHECKED_CONNECT(xmppChat, &Zelq::Controllers::ChatInterface::typersChanged, messages,
                        &Models::Chat::MessageModel::typersChanged);
        CHECKED_CONNECT(xmppChat, &XmppChat::ftRejectedByExtension, messages,
                        &Models::Chat::MessageModel::onFtRejectedByExtension);
        // Unique: the chat may come back to this conversation; one box per failure.
        connect(xmppChat, &XmppChat::authorizationFailed, this, &WindowManagerChatHelper::handleAuthFailError,
                Qt::UniqueConnection);
        // Qt::UniqueConnection recognises pointers to member functions but not lambdas, so the
        // receivers of these two connections have to stay member slots.
        connect(xmppChat, &XmppChat::messageSendingFailed, this, &WindowManagerChatHelper::onMessageSendingFailed,
                Qt::UniqueConnection);
    }
    return true;
}

// The first match decides: incoming file, share, personal room, then plain chat, which is also the
// answer when the conversation or its session is null. The file test needs only the message model
// and so comes before the session is looked at.
int WindowManagerChatHelper::getNotificationType(CommunicationSessionUiData* uiData)
{
    if (!uiData)
        return Notification::ChatNotification;
    Models::Chat::MessageModel* messages = uiData->getMessageModel();
    if (messages && messages->isLastItemIncomingFileTransfer())
        return Notification::FiletransferNotification;
    Zelq::Controllers::CommunicationSession* session = uiData->getSession();
    if (!session)
        return Notification::ChatNotification;
    Zelq::Controllers::ChatInterface* chat = session->getChatInterface();
    const bool shared = session->getShare() || session->getExternalShare();
    // A share in a one-to-one chat counts only while the chat has no text of its own: with an
    // empty reason the result is ShareNotification, with "Hello" it falls through to the plain
    // chat kind.
    if (shared && chat && !chat->isMultiUserRoom() && chat->getReasonText().isEmpty())
        return Notification::ShareNotification;
    if (chat && chat->isMyRoomChat())
        return Notification::MyRoomNotification;
    return Notification::ChatNotification;
}

// The chat has to be tested as well, because getNotificationType answers ChatNotification for a
// null conversation too. A one-to-one chat whose last item is an incoming file gives false.
bool WindowManagerChatHelper::isOneToOneChatNotification(CommunicationSessionUiData* uiData)
{
    Zelq::Controllers::CommunicationSession* session = uiData ? uiData->getSession() : nullptr;
    Zelq::Controllers::ChatInterface* chat = session ? session->getChatInterface() : nullptr;
    return getNotificationType(uiData) == Notification::ChatNotification && chat && !chat->isMultiUserRoom();
}

// An empty string stands for a missing session or configuration. It matches neither "all" nor
// "message", so without configuration toasts are not hidden and the tone is not muted.
QString WindowManagerChatHelper::configText(int key) const
{
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    return config ? config->value(key).toString() : QString();
}

bool WindowManagerChatHelper::isChatNotificationHidden() const
{
    const QString hide = configText(Zelq::Configuration::KHideNotification)
;
    // The comparison is exact and case-sensitive, and any other value shows the toasts. The tone
    // has its own key, so a hidden toast can still be heard.
    return hide == QLatin1String("all") || hide == QLatin1String("message");
}

} // namespace Utils
