#pragma once

#include "libqml/window/window.h"

#include <QDateTime>
#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QVariant>

class QTimer;

namespace Zelq {
namespace Actions {
class Provider;
}
namespace Contacts {
class IContact;
}
} // namespace Zelq

namespace Providers {
class Factory;
}

namespace QML {

// The hover card of a contact or conversation: a frameless tool-tip window that never takes
// the focus and hides itself once the pointer is gone. Its owner deletes it.
class ContactMouseOver : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* actionsProvider READ getActionsProvider CONSTANT)
    Q_PROPERTY(QObject* contact READ getContact WRITE setContact NOTIFY contactChanged)
    Q_PROPERTY(QObject* conversation READ getConversation WRITE setConversation NOTIFY conversationChanged)
    Q_PROPERTY(bool isExtended READ isExtended NOTIFY extendedChanged)
    Q_PROPERTY(bool isArchivedConversation READ isArchivedConversation NOTIFY isArchivedConversationChanged)
    Q_PROPERTY(bool isMyRoom READ isMyRoom NOTIFY contactChanged)
    Q_PROPERTY(bool isPluvoSpace READ isPluvoSpace NOTIFY conversationChanged)
    Q_PROPERTY(QString chatMessage READ getChatMessage NOTIFY chatMessageChanged)
    Q_PROPERTY(QString chatMessageTimestamp READ getChatMessageTimestamp NOTIFY chatMessageChanged)
    Q_PROPERTY(int defaultCallActionId READ getDefaultCallActionId NOTIFY defaultCallActionIdChanged)
    // The shown contact's (or conversation's contact's) name and presence state.
    Q_PROPERTY(QString displayName READ getDisplayName NOTIFY shownContactChanged)
    Q_PROPERTY(int presenceState READ getPresenceState NOTIFY shownContactChanged)
    // The core action of the default call type for the shown contact, or null.
    Q_PROPERTY(QObject* defaultCallAction READ getDefaultCallAction NOTIFY shownContactChanged)
    // The shown contact's picture from the session's avatar provider; empty without either.
    Q_PROPERTY(QString avatarSource READ getAvatarSource NOTIFY shownContactChanged)

public:
    explicit ContactMouseOver(Providers::Factory* factory, QWindow* parent = nullptr);
    ~ContactMouseOver() override;

    // Loads the view; false without a factory.
    bool activate();

    // With isParticipant, object is a conversation participant and the card shows its contact.
    // The time is a date (shown in the short locale format) or a text the view already made.
    void showForContact(QObject* object, bool isParticipant, const QString& message,
                        const QVariant& timestamp, bool isArchivedConversation, bool isMyRoom);
    void showForConversation(QObject* object, const QString& message, const QVariant& timestamp,
                             bool isArchivedConversation, bool isPluvoSpace);
    void setDefaultCallActionId(int id);
    // Shows the object as a plain contact, or the conversation as a space, with no message.
    void setContact(QObject* contact);
    void setConversation(QObject* conversation);

    // Where the card goes relative to the pointer, for a card of that size on the available
    // area of the pointer's screen: right of it and centred on it where there is room.
    // The card's document, for compiling it ahead.
    static QString document();
    static QPoint placementOffset(const QPoint& pointer, const QRect& area, const QSize& size);

    QAbstractItemModel* getActionsProvider() const;
    QObject* getContact() const;
    QObject* getConversation() const;
    bool isExtended() const { return m_IsExtended; }
    bool isArchivedConversation() const;
    bool isMyRoom() const;
    bool isPluvoSpace() const;
    QString getChatMessage() const;
    QString getChatMessageTimestamp() const;
    int getDefaultCallActionId() const;
    QString getDisplayName() const;
    int getPresenceState() const;
    QObject* getDefaultCallAction() const;
    QString getAvatarSource() const;

    // Brings the actions' data (numbers, enabling) up to date with the shown source.
    Q_INVOKABLE void syncActions();

    // A close request only hides the card.
    bool handleClose() override;

public slots:
    // Hides the card unless the pointer is over it; true when it stays.
    bool hideMouseOver();

signals:
    void defaultCallActionIdChanged();
    void chatMessageChanged();
    void isArchivedConversationChanged();
    void contactChanged();
    void conversationChanged();
    void shownContactChanged();
    void extendedChanged();

private:
    void showCommon(const QString& message, const QVariant& timestamp, bool isArchivedConversation);
    void placeAtCursor();
    Zelq::Contacts::IContact* shownContact() const;
    void watchShownContact();
    void shownContactDestroyed();

    QPointer<QObject> m_Contact;
    QPointer<QObject> m_Conversation;
    QPointer<Providers::Factory> m_Factory;
    bool m_IsExtended = false;
    bool m_IsArchivedConversation = false;
    bool m_IsMyRoom = false;
    bool m_IsPluvoSpace = false;
    int m_DefaultCallActionId = 0;
    QString m_ChatMessage;
    QString m_ChatMessageTimestamp;
    QTimer* m_HideTimer = nullptr;
    Zelq::Actions::Provider* m_ActionsProvider = nullptr;
    QMetaObject::Connection m_PresenceConnection;
    QMetaObject::Connection m_GoneConnection;
};

} // namespace QML
