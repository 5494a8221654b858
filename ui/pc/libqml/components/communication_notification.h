#pragma once

#include "libqml/window/window.h"

#include <Zelq/PluvoConversation.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QPoint>
#include <QPointer>
#include <QSharedPointer>

namespace Zelq {
namespace Contacts {
class IContact;
}
} // namespace Zelq

namespace Utils {
class CommunicationSessionUiData;
class CommunicationSessionUiHelper;
} // namespace Utils

class NotificationManager;

namespace QML {

// A toast: a small frameless window, stacked by the notification manager, that announces an
// incoming call, chat, file, share, guest or personal-room event.
class CommunicationNotification : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject* session READ getSession CONSTANT)
    Q_PROPERTY(NotificationType type READ getType CONSTANT)
    Q_PROPERTY(QPoint mousePos READ getMousePos)
    Q_PROPERTY(QObject* contact READ getContact NOTIFY guestContactChanged)
    Q_PROPERTY(QObject* uCaaSMyRoomContact READ getMyRoomContact CONSTANT)
    Q_PROPERTY(QObject* commsSessionUiHelper READ getCommsSessionUiHelper CONSTANT)
    Q_PROPERTY(bool isGuest READ isGuest NOTIFY guestContactChanged)
    Q_PROPERTY(Zelq::PluvoConversation* pluvoConversation READ getPluvoConversation CONSTANT)
    Q_PROPERTY(QObject* notificationManager READ getNotificationManager CONSTANT)
    Q_PROPERTY(bool singleClickMode READ isSingleClickMode)

public:
    enum NotificationType {
        CallNotification = 0,
        ChatNotification = 1,
        FiletransferNotification = 2,
        GuestNotification = 3,
        MyRoomNotification = 4,
        ShareNotification = 5,
    };
    Q_ENUM(NotificationType)

    CommunicationNotification(Utils::CommunicationSessionUiData* uiData, NotificationType type,
                              Utils::CommunicationSessionUiHelper* helper, NotificationManager* manager,
                              const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& myRoomContact,
                              const QSharedPointer<Zelq::PluvoConversation>& pluvoConversation,
                              QWindow* parent = nullptr);
    ~CommunicationNotification() override;

    // The document of the type, the window sized to its root; false on a QML error.
    bool loadQml();
    static QString documentOf(NotificationType type);

    void setGuestContact(const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact, bool isGuest);

    // Null when there is no conversation state or it is gone.
    QObject* getSession() const;
    NotificationType getType() const { return m_Type; }
    QPoint getMousePos() const;
    QObject* getContact() const;
    Zelq::Contacts::IContact* getGuestContact() const { return m_GuestContact.Ptr(); }
    QObject* getMyRoomContact() const;
    Zelq::Contacts::IContact* myRoomContact() const { return m_MyRoomContact.Ptr(); }
    QObject* getCommsSessionUiHelper() const;
    bool isGuest() const { return m_IsGuest; }
    Zelq::PluvoConversation* getPluvoConversation() const { return m_PluvoConversation.data(); }
    QObject* getNotificationManager() const;
    bool isSingleClickMode() const;
    Utils::CommunicationSessionUiData* getUiData() const;
    // Closed and waiting to be deleted: no placement may show it again.
    bool isClosed() const { return m_Closed; }

    // For the documents: contacts show nothing to QML themselves.
    Q_INVOKABLE QString displayNameOf(QObject* contact) const;
    Q_INVOKABLE QString jidOf(QObject* contact) const;
    // A chat toast of a one-to-one conversation: the kind that ignores itself in single-click mode.
    Q_INVOKABLE bool isOneToOneChat() const;

signals:
    void guestContactChanged();
    void uCaaSMyRoomNotificationAccepted(QObject* contact);
    void chatNotificationAccepted();

protected:
    bool event(QEvent* event) override;

private:
    QPointer<Utils::CommunicationSessionUiData> m_UiData;
    NotificationType m_Type;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> m_GuestContact;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IContact> m_MyRoomContact;
    QPointer<Utils::CommunicationSessionUiHelper> m_Helper;
    bool m_IsGuest = true;
    QSharedPointer<Zelq::PluvoConversation> m_PluvoConversation;
    QPointer<NotificationManager> m_Manager;
    bool m_Closed = false;
};

} // namespace QML
