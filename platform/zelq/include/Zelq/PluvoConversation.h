#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace Zelq {
namespace Contacts {
class IContact;
}

// A conversation of the cloud messaging service: a one-to-one conversation or a space, with
// the user's own settings of it (favourite, muted, notifications) and the space's name and
// picture. The user's changes are sent to the service (recorded as "pluvo.<member>") and take
// effect at once; the service's own changes arrive through apply().
class PluvoConversation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ getTitle WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool favorite READ isFavorite WRITE setFavorite NOTIFY favoriteChanged)
    Q_PROPERTY(bool muted READ isMuted WRITE setMuted NOTIFY mutedChanged)
    Q_PROPERTY(int type READ getType CONSTANT)
    Q_PROPERTY(QObject* contact READ getContactObject CONSTANT)
    Q_PROPERTY(QString conversationId READ getConversationId CONSTANT)
    Q_PROPERTY(bool isDefaultAvatar READ isDefaultAvatar NOTIFY avatarChanged)
    // The space's own picture (a file URL); empty while it shows the default one.
    Q_PROPERTY(QUrl avatar READ getAvatar NOTIFY avatarChanged)
    Q_PROPERTY(bool isGlobalNotifications READ isGlobalNotifications NOTIFY isGlobalNotificationsChanged)
    Q_PROPERTY(bool isMessageNotifications READ isMessageNotifications NOTIFY isMessageNotificationsChanged)
    Q_PROPERTY(bool isMentionsNotifications READ isMentionsNotifications NOTIFY isMentionsNotificationsChanged)
public:
    enum Type { One2One = 0, Space = 1 };
    Q_ENUM(Type)
    // What notifies the user of the conversation: the global setting, every message, only
    // mentions of the user, nothing.
    enum Notifications { GlobalNotifications = 0, MessageNotifications, MentionsNotifications, NotificationsOff };
    Q_ENUM(Notifications)

    explicit PluvoConversation(QObject* parent = nullptr);
    PluvoConversation(const QString& conversationId, Type type, Contacts::IContact* contact,
                      const QString& title, QObject* parent = nullptr);

    QString getConversationId() const { return m_Id; }
    QString getTitle() const { return m_Title; }
    bool isFavorite() const { return m_Favorite; }
    bool isMuted() const { return m_Muted; }
    int getType() const { return m_Type; }
    Contacts::IContact* getContact() const;
    QObject* getContactObject() const;
    bool isDefaultAvatar() const { return m_Avatar.isEmpty(); }
    QUrl getAvatar() const { return m_Avatar; }
    Notifications getNotifications() const { return m_Notifications; }
    bool isGlobalNotifications() const { return m_Notifications == GlobalNotifications; }
    bool isMessageNotifications() const { return m_Notifications == MessageNotifications; }
    bool isMentionsNotifications() const { return m_Notifications == MentionsNotifications; }

    // The user's changes.
    void setTitle(const QString& title);
    void setFavorite(bool favorite);
    void setMuted(bool muted);
    // Only a local file is taken as the space's picture.
    Q_INVOKABLE void setAvatar(const QUrl& file);
    Q_INVOKABLE void clearAvatar();
    Q_INVOKABLE void setGlobalNotifications();
    Q_INVOKABLE void setMessageNotifications();
    Q_INVOKABLE void setMentionsNotifications();
    Q_INVOKABLE void setNotificationsOff();

    // The service changed the conversation (Service::changePluvoConversation): keys "title",
    // "favorite", "muted", "avatar" (a file URL, empty for the default picture) and
    // "notifications" ("global", "messages", "mentions", "off"). Nothing is sent back.
    void apply(const QVariantMap& changes);

signals:
    void titleChanged();
    void favoriteChanged();
    void mutedChanged();
    void avatarChanged();
    void isGlobalNotificationsChanged();
    void isMessageNotificationsChanged();
    void isMentionsNotificationsChanged();

private:
    void request(const char* member, const QVariant& value);
    bool changeTitle(const QString& title);
    bool changeFavorite(bool favorite);
    bool changeMuted(bool muted);
    bool changeAvatar(const QUrl& file);
    bool changeNotifications(Notifications notifications);
    void requestNotifications(Notifications notifications);

    QString m_Id;
    int m_Type = One2One;
    QPointer<QObject> m_Contact;
    QString m_Title;
    bool m_Favorite = false;
    bool m_Muted = false;
    QUrl m_Avatar;
    Notifications m_Notifications = GlobalNotifications;
};

} // namespace Zelq
