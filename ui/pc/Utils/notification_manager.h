#pragma once

#include "libqml/components/communication_notification.h"

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

#include <functional>

class QQmlComponent;
class QScreen;

namespace Providers {
class Factory;
}
namespace Utils {
class CommunicationSessionUiData;
}
namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Models {
class NotificationsModel;
class SortedNotificationsModel;
} // namespace Models
} // namespace Zelq

// Makes the toasts, keeps one per conversation and kind (guests aside) in a sorted model,
// and stacks them up from the bottom right corner of the main window's screen.
class NotificationManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int notificationsCount READ getNotificationsCount NOTIFY notificationsCountChanged)

public:
    using NotificationType = QML::CommunicationNotification::NotificationType;
    using Predicate = std::function<bool(QML::CommunicationNotification*)>;

    NotificationManager();
    ~NotificationManager() override;

    void setProviderFactory(Providers::Factory* factory);
    Providers::Factory* getProviderFactory() const;
    bool isSingleClickMode() const { return m_SingleClickMode; }
    int getNotificationsCount() const;

    // Null when that conversation already has a toast of the type, or without a factory.
    QML::CommunicationNotification* showNotification(Utils::CommunicationSessionUiData* uiData,
                                                     NotificationType type);
    // Null when the contact already has a personal-room toast.
    QML::CommunicationNotification* showMyRoomNotification(
        const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact);
    bool canShowNotification(QObject* session, NotificationType type);
    // The first toast in sorted order the predicate accepts.
    QML::CommunicationNotification* getNotification(const Predicate& predicate);
    QML::CommunicationNotification* findNotification(QObject* session, NotificationType type);
    void closeNotification(QObject* session, NotificationType type);
    void closeGuestNotification(QObject* session,
                                const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact);
    bool hasMyRoomNotification(const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact);

    Zelq::Models::SortedNotificationsModel* getSortedModel() const { return m_SortedNotificationsModel; }

    // Compiles the call toast's document in the background, once, then makes a hidden toast
    // at idle: an incoming call then only fills in and shows its own.
    void prepareCallNotification();
    // The hidden toast made ahead; null before it is made.
    QML::CommunicationNotification* spareCallNotification() const { return m_SpareCallNotification; }

public slots:
    // Takes effect at the next placement pass.
    void setSingleClickMode(bool enabled);
    // Deletes every toast at once (sign-out, quit, the session's close).
    void removeNotifications();
    // A toast was destroyed: its row goes.
    void closed(QObject* notification);
    // Places and shows the toasts.
    void layoutChanged();

signals:
    void notificationsCountChanged();

private:
    void makeSpareCallNotification();
    void followScreen(QScreen* screen);
    void addNotification(QML::CommunicationNotification* notification);
    QML::CommunicationNotification* notificationAt(int row) const;
    void placeNotifications();

    QPointer<Providers::Factory> m_ProviderFactory;
    // Held so that the engine keeps the compiled document.
    QPointer<QQmlComponent> m_PreparedCallNotification;
    QPointer<QML::CommunicationNotification> m_SpareCallNotification;
    Zelq::Models::NotificationsModel* m_NotificationsModel = nullptr;
    Zelq::Models::SortedNotificationsModel* m_SortedNotificationsModel = nullptr;
    bool m_SingleClickMode = false;
    bool m_Placing = false;
    bool m_PlaceAgain = false;
};
