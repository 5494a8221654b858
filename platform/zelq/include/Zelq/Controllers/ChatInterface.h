#pragma once

#include <Zelq/Controllers/RoomApprovalState.h>
#include <Zelq/PluvoConversation.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QAbstractItemModel;

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace Models {
class ChatModel;
}
namespace Controllers {

// The chat of one conversation: its messages, sending, editing and typing.
class ChatInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Zelq::Models::ChatModel* chatModel READ getMessageModel CONSTANT)
    Q_PROPERTY(bool isTyping READ isTyping WRITE setIsTyping NOTIFY isTypingChanged)
    Q_PROPERTY(QString chatId READ getChatId CONSTANT)
    Q_PROPERTY(int ownAffiliation READ getOwnAffiliation NOTIFY ownAffiliationChanged)
    Q_PROPERTY(bool fileTransferSupportQueryInProgress READ isFileTransferSupportQueryInProgress NOTIFY
                   fileTransferSupportQueryInProgressChanged)
public:
    // conversation: the peer's or the room's JID; type: ChatType::Value.
    ChatInterface(const QString& conversation, int type, QObject* parent = nullptr);

    int getChatType() const { return m_Type; }
    Models::ChatModel* getMessageModel() const { return m_Model; }
    QString getChatId() const { return m_Conversation; }
    // The room's JID; empty for a one-to-one chat.
    QString getRoomJid() const;
    bool isMultiUserRoom() const;
    bool isChatActive() const { return m_Active; }
    bool isTyping() const { return m_Typing; }
    QStringList typers() const { return m_Typers; }

    // The owning conversation reports whether its chat is active, and its closing.
    void setChatActive(bool active) { m_Active = active; }
    void close();

public slots:
    // Appends the message as sent by the user; files are not transferred by the chat.
    void send(const QString& message, const QStringList& files, const QString& parentId);
    // A correction of one of the user's messages; the cloud service replaces its text.
    void edit(const QString& message, const QString& messageId);
    void setIsTyping(bool typing);
    // Cloud service only; elsewhere they do nothing.
    void toggleMessageFlag(const QString& messageId);
    void deleteMessage(const QString& messageId);

signals:
    void isTypingChanged();
    void typersChanged(const QStringList& typers);
    void closed();
    // A sent message could not be delivered; its row is marked (ChatModel::SendFailedRole).
    void messageSendingFailed();

private:
    void remoteTyping(const QString& conversation, const QString& who, bool typing);

    QString m_Conversation;
    int m_Type;
    Models::ChatModel* m_Model;
    QStringList m_Typers;
    bool m_Typing = false;
    bool m_Active = false;

    // Rooms: the personal room, its owner and its approval of joiners.
public:
    // The chat of a personal room (the user's own or another's).
    bool isMyRoomChat() const { return m_MyRoomChat; }
    // The user owns the room.
    bool isOwner() const { return m_Owner; }
    // A multi-user room.
    bool isGroupChat() const { return isMultiUserRoom(); }
    QString getSubject() const { return m_Subject; }
    // The room's configured name; empty when it has none.
    QString getRoomName() const { return m_RoomName; }
    // A group chat started on the fly: a room without a configured name.
    bool isAdHoc() const { return isMultiUserRoom() && m_RoomName.isEmpty(); }

    // Simulation: the control object sets these.
    void setMyRoomChat(bool myRoomChat) { m_MyRoomChat = myRoomChat; }
    // Emits roomOwnerChanged when the value changes.
    void setOwner(bool owner);
    void setRoomName(const QString& name) { m_RoomName = name; }
    // The owner renamed the room: a subject that showed the old name (or none) shows the new
    // one (subjectChanged).
    void renameRoom(const QString& name);
    // The kind of chat (ChatType::Value), as the room's configuration gives it.
    void setChatType(int type) { m_Type = type; }
    // Emits subjectChanged when the subject changes.
    void setSubject(const QString& subject);
    // The room's moderator decided on the user's admission.
    void reportRoomApprovalState(Controllers::RoomApprovalState::State state);
    // The peer's client answered that it takes files; ends the file-transfer query
    // (requestFileTransfer) with a yes.
    void confirmFileTransferSupport();

public slots:
    // Asks the room's moderator; recorded as "chat.changeRoomApprovalState".
    void changeRoomApprovalState(Zelq::Controllers::RoomApprovalState::State state, bool approved);
    // Opens the room's settings on the server; recorded as "chat.requestRoomConfiguration".
    void requestRoomConfiguration();

signals:
    void roomApprovalStateChange(const QString& roomJid, Zelq::Controllers::RoomApprovalState::State state);
    void subjectChanged();
    void roomOwnerChanged();
    void fileTransferSupportConfirmed();

private:
    bool m_MyRoomChat = false;
    bool m_Owner = false;
    QString m_Subject;
    QString m_RoomName;

    // Windowing: the kinds the communications window manager tells apart.
public:
    // A room whose messages go one way, to many.
    Q_INVOKABLE bool isBroadcast() const { return m_Broadcast; }
    // A room made for a project (the second room kind).
    bool isProjectRoom() const { return m_ProjectRoom; }
    bool isInactive() const { return m_Inactive; }
    // The program shows the chat (false) or lets it lie unseen (true).
    void setInactive(bool inactive) { m_Inactive = inactive; }
    // Simulation: the control object sets these.
    void setBroadcast(bool broadcast) { m_Broadcast = broadcast; }
    void setProjectRoom(bool projectRoom) { m_ProjectRoom = projectRoom; }

    // A one-to-one chat always has somewhere to go; a room chat only while the service has
    // the room (not before it is joined, nor after it is destroyed).
    bool roomExists() const { return !isMultiUserRoom() || m_RoomExists; }
    // The members of a broadcast room may answer in it.
    bool isBroadcastReplyAllowed() const { return m_BroadcastReplyAllowed; }
    // Simulation: each emits its signal when the value changes.
    void setRoomExists(bool exists);
    void setBroadcastReplyAllowed(bool allowed);

signals:
    void roomExistsChanged();
    void broadcastReplyAllowedChanged();

private:
    bool m_Broadcast = false;
    bool m_RoomExists = true;
    bool m_BroadcastReplyAllowed = false;
    bool m_ProjectRoom = false;
    bool m_Inactive = true;
    // Ordering chats against each other.
public:
    // The time of the chat's newest message; invalid while it has none.
    QDateTime getOrderDateTime() const;
    // Alerting: the text that opened the chat, shown by its toast.
public:
    QString getReasonText() const { return m_ReasonText; }
    // Simulation: the control object sets it before the chat is handed over.
    void setReasonText(const QString& text) { m_ReasonText = text; }

private:
    QString m_ReasonText;

    // Files and the end of the chat.
public:
    // The JIDs of the room's members; empty for a one-to-one chat.
    QStringList getMembers() const;
    // Simulation: the peer's client has no resource that takes files; ends the file-transfer
    // query with a no.
    void reportNoFileTransferResources();
    // Between requestFileTransfer and the peer's answer.
    bool isFileTransferSupportQueryInProgress() const { return m_FileTransferQuery; }

public slots:
    // Asks the peer's client whether it takes files (fileTransferSupportConfirmed follows);
    // recorded as "chat.requestFileTransfer".
    void requestFileTransfer(const QUrl& url = QUrl());
    // Leaves the chat for good; recorded as "chat.endChat", then closed().
    void endChat();

signals:
    void noResourcesSupportingFileTransferFound();
    void fileTransferSupportQueryInProgressChanged();

private:
    void setFileTransferSupportQuery(bool inProgress);
    bool m_FileTransferQuery = false;

    // Cloud mentions (cloud-service variant; elsewhere the text and names stay as they are).
public:
    // The text to send for the input's rich text: each mention picture ("textImage://" + the
    // participant's cloud id, or allGuid for everybody) becomes "@" and the mentioned name,
    // the rest plain text. The ids are kept for the next send(). The document is not read.
    Q_INVOKABLE QString processMentionsAndSaveInfo(const QString& allGuid, QAbstractItemModel* participants,
                                                   QObject* document, const QString& text, bool isRich);
    // The name a mention of the contact shows: the first name, or the display name when
    // another participant has the same first name or there is none.
    Q_INVOKABLE QString getNameForMention(QObject* contact, QAbstractItemModel* participants) const;
    // Cloud service: an incoming message (or attachment) the user has not read yet.
    Q_INVOKABLE bool isMessageUnread(const QString& messageId) const;

private:
    QStringList m_PendingMentions;

    // The user's own standing in the room (Data::CommsSessionParticipant::ChatAffiliation).
public:
    int getOwnAffiliation() const { return m_OwnAffiliation; }
    // Simulation: emits ownAffiliationChanged when the value changes.
    void setOwnAffiliation(int affiliation);

signals:
    void ownAffiliationChanged();

private:
    int m_OwnAffiliation = 3;

    // The cloud conversation the chat belongs to; null outside the cloud service.
    Q_PROPERTY(Zelq::PluvoConversation* pluvoConversation READ getPluvoConversation CONSTANT)
public:
    PluvoConversation* getPluvoConversation() const { return m_PluvoConversation; }
    // Simulation: the conversation sets it once, before the chat is handed over; the chat owns it.
    void setPluvoConversation(PluvoConversation* conversation);

private:
    PluvoConversation* m_PluvoConversation = nullptr;
};

} // namespace Controllers
} // namespace Zelq
