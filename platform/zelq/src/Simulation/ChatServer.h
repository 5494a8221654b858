#pragma once

#include "Simulation/Part.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

// The chat server: delivers remote messages into the account's chat store, relays typing,
// and answers the messages the user sends (a scripted failure, or the echo of a message
// sent to one of the user's own rooms), and makes the group chats the user starts.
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

    struct Data
    {
        QSet<QString> failNextSend;   // lower-case conversation ids
        QSet<QString> failedMessages; // message ids
        QSet<QString> echoes;         // message ids of echoes
        // One-off events per conversation id (lower case): noteEvent by operation.
        QVariantMap events;
        // Per conversation id (lower case): the UTC time up to which the user has read.
        QHash<QString, QDateTime> readMarkers;
        // Password-protected rooms (lower case) the user has entered with the right password.
        QSet<QString> enteredRooms;
        // Lower-case conversation id -> the group chat made there.
        QMap<QString, GroupChat> groupChats;
        int lastGroupChat = 0;
    };

    explicit ChatServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    QVariantMap snapshot() const override;

    void incomingChat(const QString& from, const QString& text);
    void incomingMessage(const QString& conversation, const QString& from, const QString& text,
                         const QVariantMap& opts);
    void typing(const QString& conversation, const QString& who, bool typing);
    void failNextSend(const QString& conversation);

    // A message the user appended to the conversation goes to the server; the answer
    // comes after the server round trip.
    void send(const QString& conversation, const QString& messageId);
    // Null while the user has read nothing of the conversation.
    QDateTime readMarker(const QString& conversation) const;
    // Moves the marker forward to time; an earlier or invalid time changes nothing.
    void markRead(const QString& conversation, const QDateTime& time);
    bool isFailed(const QString& messageId) const { return d.failedMessages.contains(messageId); }
    bool isEcho(const QString& messageId) const { return d.echoes.contains(messageId); }
    // A room the user owns: the personal or an ad-hoc room of the own JID, or an account
    // room with the user as owner.
    static bool isOwnRoom(const AccountModel& account, const QString& conversation);
    // A multi-user room: an account room or a conference JID.
    static bool isRoom(const AccountModel& account, const QString& conversation);
    // Joining the room: one with a password the user has not given yet refuses the join
    // after the round trip (joinRefused, 1: password required).
    void joinRoom(const QString& roomJid);
    // The password the user typed, checked now and answered after the round trip: the
    // right one enters the room (roomEntered), a wrong one is refused (2: incorrect).
    void enterRoom(const QString& roomJid, const QString& password);
    bool hasEntered(const QString& roomJid) const;
    // Makes a group chat of the members (addresses) and the user on the conference service of
    // the user's domain, announced after the round trip (groupChatCreated). Returns its
    // conversation id; empty, with one log line, while the account has no address.
    QString createGroupChat(const QStringList& members, const QString& subject);

public slots:
    // The peer of the conversation has no resource that takes files.
    void reportNoFileTransferResources(const QString& conversation);

signals:
    // A remote message arrived in the conversation; newChat when the peer started it.
    void messageArrived(const QString& conversation, bool newChat);
    void typingChanged(const QString& conversation, const QString& who, bool typing);
    void messageFailed(const QString& conversation, const QString& messageId);
    void noFileTransferResources(const QString& conversation);
    void readMarkerChanged(const QString& conversation);
    void joinRefused(const QString& roomJid, int error);
    void roomEntered(const QString& roomJid);
    void groupChatCreated(const QString& conversation, const QString& subject);

private:
    Data d;
};

} // namespace Simulation
} // namespace Zelq
