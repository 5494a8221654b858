#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

class NotificationManager;

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace Utils {

class CommunicationSessionUiData;

// The chat side of the communications window manager.
class WindowManagerChatHelper : public QObject
{
    Q_OBJECT
public:
    WindowManagerChatHelper(NotificationManager* notificationManager, QObject* parent);

    void Initialize(Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                    Zelq::Sessions::SessionManagerBase* session, Providers::Factory* factory);

    // The conversation got its chat.
    bool setChatInComWin(CommunicationSessionUiData* uiData);
    // An incoming chat of a conversation whose view is not shown.
    void showChatNotification(CommunicationSessionUiData* uiData, bool onMainScreen, bool oneToOneTone);
    // A plain one-to-one chat (not a room).
    static bool isOneToOneChatNotification(CommunicationSessionUiData* uiData);
    void playIncomingMessageSound();

signals:
    void projectRoomCreated();
    void chatAccepted(Zelq::Controllers::CommunicationSession* session, bool forceShowWindow = false);
    // Until the toast manager takes chat toasts, the request is announced here.
    void chatNotificationRequested(Utils::CommunicationSessionUiData* uiData, bool onMainScreen);
    void incomingMessageSoundRequested();

private:
    QPointer<NotificationManager> m_NotificationManager;
    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Providers::Factory> m_Factory;
};

} // namespace Utils
