#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Controllers/ChatError.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QXmppDataForm.h>

class NotificationManager;

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
class XmppChat;
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Dialogs {
class ConfigureRoom;
}

namespace Utils {

class CommunicationSessionUiData;
namespace Sounds {
class IncomingMessagePlayer;
}

// The chat side of the communications window manager: message models, chat toasts and the
// message tone, guest and personal-room toasts, room configuration, passwords and errors.
class WindowManagerChatHelper : public QObject
{
    Q_OBJECT
public:
    WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent);

    bool Initialize(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                    Zelq::Sessions::SessionManagerBase* session, Providers::Factory* factory);

    // The conversation got its chat: its message model.
    bool setChatInComWin(CommunicationSessionUiData* uiData);
    // An incoming chat of a conversation whose view is not shown: toast, tone or nothing.
    void showChatNotification(CommunicationSessionUiData* uiData, bool onMainScreen, bool oneToOneTone);
    // A plain chat toast of a one-to-one chat (not a room).
    static bool isOneToOneChatNotification(CommunicationSessionUiData* uiData);
    // The toast kind (CommunicationNotification::NotificationType) the conversation's chat calls for.
    static int getNotificationType(CommunicationSessionUiData* uiData);
    void playIncomingMessageSound();
    void showGuestNotification(CommunicationSessionUiData* uiData, const Zelq::Contacts::ContactPtr& contact,
                               bool isGuest, bool active);
    // The open configuration dialog of the room, or null.
    Dialogs::ConfigureRoom* getConfigureRoomDialog(const QString& roomJid) const;
    Sounds::IncomingMessagePlayer* getIncomingMessagePlayer() const { return m_IncomingMessageSound; }

signals:
    void passwordEntered(const QString& roomJid, const QString& password);
    void passwordEnterCanceled(const QString& roomJid);
    void roomConfigured(const QString& roomJid, const QXmppDataForm& configuration);
    void projectRoomCreated();
    void chatAccepted(Zelq::Controllers::CommunicationSession* session, bool forceShowWindow = false);

public slots:
    void roomConfigAccepted(const QString& jid, const QXmppDataForm& configuration, bool createMode);
    void roomConfigDestroyed(QObject* dialog);
    void handleAuthFailError(const QString& roomJid, Zelq::Controllers::ChatError::ChatRoomJoinError error);
    void xmppRoomConfigReceived(const QString& roomJid, const QXmppDataForm& configuration,
                                Zelq::Controllers::XmppChat* chat);
    void roomDestructionFailed();
    void roomConfigurationForbidden();
    // Asks first unless the user switched the question off (user setting 33).
    void deleteRoom(const QString& roomJid, const QString& roomName);
    void failedToAddContacts(const QStringList& contactNames);
    void onMemberListReceived(const QString& roomJid, const QStringList& members);
    void onMessageSendingFailed();
    void showUCaaSMyRoomNotification(Zelq::Contacts::ContactPtr contact);
    void chatNotificationAccepted();

private:
    // Configuration 6 hides chat toasts ("all" or "message").
    bool isChatNotificationHidden() const;
    QString configText(int key) const;
    bool alwaysOnTop() const;
    // A critical box that goes when this helper goes.
    void showOwnedCritical(const QString& title, const QString& text);

    QPointer<NotificationManager> m_NotificationManager;
    QHash<QString, Dialogs::ConfigureRoom*> m_ConfigureRoomDialogs;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    Sounds::IncomingMessagePlayer* m_IncomingMessageSound = nullptr;
    QPointer<Providers::Factory> m_Factory;
};

} // namespace Utils
