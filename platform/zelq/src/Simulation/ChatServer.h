#pragma once

#include "Simulation/Part.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The chat server: delivers remote messages into the account's chat store, relays typing,
// and answers the messages the user sends (a scripted failure, or a room's reflection of the
// message to its occupants), and makes the group chats the user starts.
// Conversations compare without letter case.
class ChatServer : public Part
{
    Q_OBJECT
public:
    // A group chat made at the user's request, with the messages the server took for it.
    struct GroupChat
    {
        QString id;
        QStringList members; // the user among them, sorted
        QString subject;
        QVariantList messages; // {id, from, text}
    };

    // A room's form as its owner last saved it.
    struct RoomConfiguration
    {
        QString name;
        bool membersOnly = true;
        int maxHistory = 0;
        bool passwordProtected = false;
    };

    struct Data
    {
        QSet<QString> failNextSend;   // lower-case conversation ids
        QSet<QString> failedMessages; // message ids
        // Lower-case room -> ids of the user's messages the room reflected to its occupants,
        // the user among them; the reflection carries the sent message's id.
        QMap<QString, QStringList> reflected;
        // One-off events per conversation id (lower case): noteEvent by operation.
        QVariantMap events;
        // Per conversation id (lower case): the UTC time up to which the user has read.
        QHash<QString, QDateTime> readMarkers;
        // Conversations (lower case) whose incoming messages the cloud service is working through.
        QSet<QString> processing;
        // Password-protected rooms (lower case) the user has entered with the right password.
        QSet<QString> enteredRooms;
        // Lower-case conversation id -> the group chat made there.
        QMap<QString, GroupChat> groupChats;
        int lastGroupChat = 0;
        // Lower-case room -> its saved form.
        QMap<QString, RoomConfiguration> roomConfigurations;
        // Rooms made by the user with no members, waiting for their first form (lower case).
        QSet<QString> roomsBeingCreated;
        // Forms sent, per lower-case room.
        QMap<QString, int> configurationsSent;
        QStringList destroyedRooms; // as asked
        bool failNextDestruction = false;
        // Lower-case room -> "waiting", "left", "admitted" or "declined": the user's
        // admission to a moderated room.
        QVariantMap admissions;
        // Meetings (lower-case addresses) whose chat has opened.
        QSet<QString> meetingChats;
        // The open session's room configuration requests are refused.
        bool roomConfigurationForbidden = false;
        // File transfers (by id) the server has a preview of: {"picture", "animation"}, and
        // how far each upload has come (percent).
        QVariantMap attachmentPreviews;
        QVariantMap attachmentUploads;
    };

    explicit ChatServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    QVariantMap snapshot() const override;

    bool isProcessing(const QString& conversation) const;

    // A message the user appended to the conversation goes to the server; the answer
    // comes after the server round trip.
    void send(const QString& conversation, const QString& messageId);
    // Null while the user has read nothing of the conversation.
    QDateTime readMarker(const QString& conversation) const;
    // Moves the marker forward to time; an earlier or invalid time changes nothing.
    void markRead(const QString& conversation, const QDateTime& time);
    bool isFailed(const QString& messageId) const { return d.failedMessages.contains(messageId); }
    // A room the user owns: the personal or an ad-hoc room of the own JID, or an account
    // room with the user as owner.
    static bool isOwnRoom(const AccountModel& account, const QString& conversation);
    // A multi-user room: an account room or a conference JID.
    static bool isRoom(const AccountModel& account, const QString& conversation);
    // Joining the room: one with a password the user has not given yet refuses the join
    // after the round trip (joinRefused, 1: password required); any other, and a group chat
    // the user made, lists its members after the round trip (roomOccupants).
    void joinRoom(const QString& roomJid);
    // The password the user typed, checked now and answered after the round trip: the
    // right one enters the room (roomEntered), a wrong one is refused (2: incorrect).
    void enterRoom(const QString& roomJid, const QString& password);
    bool hasEntered(const QString& roomJid) const;
    // Makes a group chat of the members (addresses) and the user on the conference service of
    // the user's domain, announced after the round trip (groupChatCreated). Returns its
    // conversation id; empty, with one log line, while the account has no address.
    QString createGroupChat(const QStringList& members, const QString& subject);

    // The owner asks for the room's form: sent after the round trip (roomConfigurationSent,
    // create mode for a room made with no members and not configured yet). Anyone but the
    // room's owner is refused (roomConfigurationRefused).
    void requestRoomConfiguration(const QString& roomJid);
    // The form the server holds for the room: saved values, else the account's room.
    RoomConfiguration roomConfiguration(const QString& roomJid) const;
    // The owner's submitted form ("muc#roomconfig_roomname", "muc#roomconfig_membersonly",
    // "muc#maxhistoryfetch", "muc#roomconfig_passwordprotectedroom"), kept and announced after
    // the round trip (roomConfigured).
    void configureRoom(const QString& roomJid, const QVariantMap& fields);
    // The owner destroys the room: it leaves the account and its conversation ends after the
    // round trip (roomDestroyed), unless failNextRoomDestruction was called (roomDestructionFailed).
    void destroyRoom(const QString& roomJid);
    // The user's answer to a moderated room's admission question: asking waits for the
    // moderator (decideAdmission); leaving withdraws the request.
    void answerAdmission(const QString& roomJid, bool ask);

public slots:
    // The control operations of chat (scripts: "chat.<op>"). Conversations are the peer's or
    // the room's JID.
    void incomingChat(const QString& from, const QString& text);
    // opts: "parentId" (text), "edited", "encrypted", "flagged", "sharedContent" (bools).
    void incomingMessage(const QString& conversation, const QString& from, const QString& text,
                         const QVariantMap& opts = {});
    void typing(const QString& conversation, const QString& who, bool typing);
    // The next message sent in the conversation fails.
    void failNextSend(const QString& conversation);
    // The cloud service starts or stops working through the conversation's incoming messages
    // (processingChanged on a change).
    void setProcessing(const QString& conversation, bool processing);
    // The peer of the conversation has no resource that takes files.
    void reportNoFileTransferResources(const QString& conversation);
    // The next room destruction fails.
    void failNextRoomDestruction();
    // The room's moderator admits (6) or declines (7) the user's request to join.
    void decideAdmission(const QString& roomJid, bool admit);
    // The meeting's chat opens: a group chat whose conversation is the meeting's address, so
    // that incomingMessage(meeting, …) lands in it (meetingChatOpened).
    void openMeetingChat(const QString& meeting);
    // A chat on the account of that type (Controllers::ChatType::Value) among the
    // participants, made when missing, with the texts appended as messages of its first
    // participant (the histories creation tabs preview); returns its id.
    QString addChatHistory(const QString& conversation, int type, const QStringList& participants,
                           const QStringList& texts);

signals:
    // A remote message arrived in the conversation; newChat when the peer started it.
    void messageArrived(const QString& conversation, bool newChat);
    void typingChanged(const QString& conversation, const QString& who, bool typing);
    void messageFailed(const QString& conversation, const QString& messageId);
    void noFileTransferResources(const QString& conversation);
    void readMarkerChanged(const QString& conversation);
    void processingChanged(const QString& conversation, bool processing);
    void joinRefused(const QString& roomJid, int error);
    void roomEntered(const QString& roomJid);
    void groupChatCreated(const QString& conversation, const QString& subject);
    void roomConfigurationSent(const QString& roomJid, bool createMode);
    void roomConfigurationRefused(const QString& roomJid);
    void roomConfigured(const QString& roomJid, const QString& name);
    void roomDestroyed(const QString& roomJid);
    void roomDestructionFailed(const QString& roomJid);
    // RoomApprovalState::State
    void roomAdmissionChanged(const QString& roomJid, int state);
    // Who is in the room the user has just entered (addresses, the user among them).
    void roomOccupants(const QString& roomJid, const QStringList& members);
    void meetingChatOpened(const QString& meeting);

    // What the server tells the open session about files, rooms and guests
    // (ChatServerAlerts.cpp); the session's objects follow the signals below.
public slots:
    // The service made a still picture and, for a moving one, an animation of the
    // transfer's file (URLs; empty for none).
    void setAttachmentPreview(const QString& id, const QString& picture, const QString& animation);
    // The user's file is uploaded to percent.
    void attachmentUpload(const QString& id, int percent);
    // The room's form arrives as the user asked for it; a new room's chat waits in create mode.
    void sendRoomConfiguration(const QString& roomJid, bool createMode);
    // Room configuration requests are refused from now on.
    void forbidRoomConfiguration();
    // A guest named name enters the conversation.
    void guestArrives(const QString& conversation, const QString& name, bool isGuest);
    // The contact (JID) invites the user to their personal room.
    void ucaasMyRoomInvitation(const QString& from);

signals:
    void attachmentPreviewChanged(const QString& id, const QUrl& picture, const QUrl& animation);
    void attachmentUploadProgressed(const QString& id, int percent);
    void roomConfigurationForbiddenChanged(bool forbidden);
    void guestArrived(const QString& conversation, const QString& name, bool isGuest);
    void myRoomInvitationArrived(const QString& from);

private:
    void announceOccupants(const QString& roomJid);
    void note(const QString& conversation, const QString& op, const QVariantList& args);

    Data d;
};

} // namespace Simulation
} // namespace Zelq
