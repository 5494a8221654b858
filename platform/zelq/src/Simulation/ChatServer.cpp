/*
 * Simulates the chat service on top of the account model: it seeds histories, lets the user into
 * rooms, creates group chats, and delivers incoming and outgoing messages. Chats and messages are
 * kept in the account model, while d holds what the server itself knows, such as read markers,
 * entered rooms and reflected messages. Conversation keys in d are lower case, so lookups have to
 * lower the address first. Answers to joining, entering, creating and sending come through later()
 * after a server round trip, and those steps look at the state again where it may have changed
 * meanwhile. Incoming messages and typing are signalled at once.
 */
#include "Simulation/ChatServer.h"

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/Utils.h>

namespace Zelq {
namespace Simulation {

using Services::Xmpp::XmppJidValidator;

ChatServer::ChatServer(QObject* parent) : Part(parent) {}

// Puts earlier messages straight into the model, without a messageArrived signal and without
// moving the read marker. Returns the conversation, or an empty string when there is no account or
// no conversation.
QString ChatServer::addChatHistory(const QString& conversation, int type, const QStringList& participants,
                                   const QStringList& texts)
{
    AccountModel* model = account();
    if (!model || conversation.isEmpty())
        return QString();
    model->ensureChat(conversation, type, participants);
    for (const QString& text : texts) {
        ChatMessageRecord message;
        // Every seeded text comes from the first participant; with no participants the sender is
        // empty.
        message.from = participants.value(0);
        message.text = text;
        message.time = Utils::now();
        model->appendMessage(conversation, message);
    }
    return conversation;
}

void ChatServer::reset(const AccountModel& account)
{
    d = Data();
    // The seeded history counts as read.
    for (const ChatRecord& chat : account.chats())
        if (!chat.messages.isEmpty())
            d.readMarkers.insert(chat.id.toLower(), chat.messages.last().time.toUTC());
}

// An invalid time means that nothing in the conversation has been marked read.
QDateTime ChatServer::readMarker(const QString& conversation) const
{
    return d.readMarkers.value(conversation.toLower());
}

void ChatServer::markRead(const QString& conversation, const QDateTime& time)
{
    const QString key = conversation.toLower();
    const QDateTime current = d.readMarkers.value(key);
    // The marker only moves forward. With a marker at 10:05, a request for 10:03 or for 10:05
    // again is neither recorded nor signalled.
    if (key.isEmpty() || !time.isValid() || (current.isValid() && time <= current))
        return;
    d.readMarkers.insert(key, time.toUTC());
    recordRequest(QStringLiteral("chat.markRead"), {{QStringLiteral("conversation"), conversation}});
    // The model and the marker are both updated before the signal, so a receiver that reads either
    // one sees the new state.
    if (AccountModel* model = account())
        model->markChatRead(conversation, time);
    emit readMarkerChanged(conversation);
}

// Collects the server's state as plain variant values. Read markers, conversations being
// processed, and planned or past send failures are not part of it.
QVariantMap ChatServer::snapshot() const
{
    QStringList entered = d.enteredRooms.values();
    // A set has no fixed order, so the names taken from sets are sorted to give the same list for
    // the same state.
    entered.sort();
    QVariantList groupChats;
    for (const GroupChat& chat : d.groupChats)
        groupChats << QVariantMap{{QStringLiteral("id"), chat.id},
                                  {QStringLiteral("members"), chat.members},
                                  {QStringLiteral("subject"), chat.subject},
                                  {QStringLiteral("messages"), chat.messages}};
    QVariantMap configurations;
    for (auto it = d.roomConfigurations.constBegin(); it != d.roomConfigurations.constEnd(); ++it)
        configurations.insert(it.key(), QVariantMap{{QStringLiteral("name"), it->name},
                                                    {QStringLiteral("membersOnly"), it->membersOnly},
                                                    {QStringLiteral("maxHistory"), it->maxHistory},
                                                    {QStringLiteral("passwordProtected"), it->passwordProtected}});
    QVariantMap sent;
    for (auto it = d.configurationsSent.constBegin(); it != d.configurationsSent.constEnd(); ++it)
        sent.insert(it.key(), it.value());
    QStringList creating = d.roomsBeingCreated.values();
    creating.sort();
    QStringList meetingChats = d.meetingChats.values();
    meetingChats.sort();
    QVariantMap reflected;
    for (auto it = d.reflected.constBegin(); it != d.reflected.constEnd(); ++it)
        reflected.insert(it.key(), it.value());
    return {{QStringLiteral("events"), d.events},
            {QStringLiteral("enteredRooms"), entered},
            {QStringLiteral("groupChats"), groupChats},
            {QStringLiteral("roomConfigurations"), configurations},
            {QStringLiteral("configurationsSent"), sent},
            {QStringLiteral("roomsBeingCreated"), creating},
            {QStringLiteral("destroyedRooms"), d.destroyedRooms},
            {QStringLiteral("admissions"), d.admissions},
            {QStringLiteral("meetingChats"), meetingChats},
            {QStringLiteral("reflected"), reflected},
            {QStringLiteral("roomConfigurationForbidden"), d.roomConfigurationForbidden},
            {QStringLiteral("attachmentPreviews"), d.attachmentPreviews},
            {QStringLiteral("attachmentUploads"), d.attachmentUploads}};
}

void ChatServer::reportNoFileTransferResources(const QString& conversation)
{
    // This is a copy of the conversation's events, so it has to be inserted again after the new
    // one is noted.
    QVariantMap events = d.events.value(conversation.toLower()).toMap();
    noteEvent(events, QStringLiteral("noFileTransferResources"), {});
    d.events.insert(conversation.toLower(), events);
    emit noFileTransferResources(conversation);
}

// A room is the user's own when its address carries the user's jid, in the form of a personal or
// an ad hoc room, or when the account lists the user as its owner.
bool ChatServer::isOwnRoom(const AccountModel& account, const QString& conversation)
{
    const QString own = account.account().jid;
    // An empty jid would equal the empty part that an address of another form yields, and every
    // such conversation would count as the user's own.
    if (own.isEmpty())
        return false;
    for (int type : {int(XmppJidValidator::MyRoom), int(XmppJidValidator::AdHocRoom)})
        if (XmppJidValidator::getRoomJidPart(conversation, type).compare(own, Qt::CaseInsensitive) == 0)
            return true;
    const RoomRecord* room = account.room(conversation);
    return room && room->owner.compare(own, Qt::CaseInsensitive) == 0;
}

// Answers a join with the occupants or with a refusal. Group chats made here are checked first
// because they need no room record in the account. An address that is neither such a group chat
// nor a room of the account gets no answer.
void ChatServer::joinRoom(const QString& roomJid)
{
    // A group chat the user made has her and its members in it from the start.
    if (d.groupChats.contains(roomJid.toLower())) {
        later(timing().serverRoundTrip, this, [this, roomJid] { announceOccupants(roomJid); });
        return;
    }
    const AccountModel* model = account();
    const RoomRecord* room = model ? model->room(roomJid) : nullptr;
    if (!room)
        return;
    // No password is needed for an open room, nor for one the user has already entered with the
    // right password.
    if (room->password.isEmpty() || hasEntered(roomJid)) {
        later(timing().serverRoundTrip, this, [this, roomJid] { announceOccupants(roomJid); });
        return;
    }
    later(timing().serverRoundTrip, this, [this, roomJid] {
        // Looked at again after the wait: if enterRoom accepted a password in the meantime, a
        // refusal would contradict it.
        if (!hasEntered(roomJid))
            emit joinRefused(roomJid, 1);
    });
}

// Checks the password at once and answers after the round trip. Refusal 2 also covers an unknown
// room and a missing account, while joinRoom refuses with 1 when no password has been given yet.
void ChatServer::enterRoom(const QString& roomJid, const QString& password)
{
    const AccountModel* model = account();
    const bool right = model && model->room(roomJid) && model->checkRoomPassword(roomJid, password);
    // Entered from this moment, not from the signal on, so a refusal that joinRoom has pending is
    // held back.
    if (right)
        d.enteredRooms.insert(roomJid.toLower());
    later(timing().serverRoundTrip, this, [this, roomJid, right] {
        if (right) {
            emit roomEntered(roomJid);
            announceOccupants(roomJid);
        } else
            emit joinRefused(roomJid, 2);
    });
}

bool ChatServer::hasEntered(const QString& roomJid) const { return d.enteredRooms.contains(roomJid.toLower()); }

// Creates a group chat of the given members and the user and returns its id at once;
// groupChatCreated follows after the round trip. An empty id means that the user's address has no
// usable domain.
QString ChatServer::createGroupChat(const QStringList& members, const QString& subject)
{
    AccountModel* model = account();
    const QString own = model ? model->account().jid : QString();
    const int at = own.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == own.size() - 1) {
        KWO_LOG(4) << "Zelq: createGroupChat: the account has no address";
        return QString();
    }
    const QString service = QStringLiteral("@conference.") + own.mid(at + 1);
    QString id;
    // The counter rises until the id is free in both the model and d. If the account already has a
    // chat group-1 on this service, the next one is group-2.
    do
        id = QStringLiteral("group-%1").arg(++d.lastGroupChat) + service;
    while (model->chat(id) || d.groupChats.contains(id.toLower()));

    GroupChat chat;
    chat.id = id;
    chat.subject = subject;
    // The user is added last and, like any other member, only once, even if she is among the given
    // members in another case.
    for (const QString& member : members + QStringList{own})
        if (!chat.members.contains(member, Qt::CaseInsensitive))
            chat.members << member;
    chat.members.sort(Qt::CaseInsensitive);
    d.groupChats.insert(id.toLower(), chat);
    model->ensureChat(id, Controllers::ChatType::EGroupChat, chat.members);
    // A room made with nobody in it is a new room: its owner gets its form to fill in.
    const bool newRoom = members.isEmpty();
    if (newRoom)
        d.roomsBeingCreated.insert(id.toLower());
    later(timing().serverRoundTrip, this, [this, id, subject, newRoom] {
        emit groupChatCreated(id, subject);
        // The form is sent only if the room is still being created after the wait; each sending is
        // counted.
        if (newRoom && d.roomsBeingCreated.contains(id.toLower())) {
            ++d.configurationsSent[id.toLower()];
            emit roomConfigurationSent(id, true);
        }
    });
    return id;
}

// Signals who is in the room. A group chat made here takes precedence over a room record, and a
// room with no listed members stays silent.
void ChatServer::announceOccupants(const QString& roomJid)
{
    const auto made = d.groupChats.constFind(roomJid.toLower());
    if (made != d.groupChats.constEnd()) {
        emit roomOccupants(roomJid, made->members);
        return;
    }
    const AccountModel* model = account();
    const RoomRecord* room = model ? model->room(roomJid) : nullptr;
    if (room && !room->members.isEmpty())
        emit roomOccupants(roomJid, room->members);
}

// A conversation is a room when the account lists it or when its address has the form of a
// personal or ad hoc room, so an unlisted room is recognised too.
bool ChatServer::isRoom(const AccountModel& account, const QString& conversation)
{
    if (account.room(conversation))
        return true;
    for (int type : {int(XmppJidValidator::MyRoom), int(XmppJidValidator::AdHocRoom)})
        if (!XmppJidValidator::getRoomJidPart(conversation, type).isEmpty())
            return true;
    return false;
}

// In a chat between two, the sender's address is also the conversation.
void ChatServer::incomingChat(const QString& from, const QString& text)
{
    incomingMessage(from, from, text, {});
}

// Stores a message from someone else and signals it. The chat is created if needed, and options
// that are absent read as false or empty.
void ChatServer::incomingMessage(const QString& conversation, const QString& from,
                                 const QString& text, const QVariantMap& opts)
{
    AccountModel* model = account();
    if (!model || conversation.isEmpty() || from.isEmpty()) {
        KWO_LOG(4) << "Zelq: incomingMessage: no conversation or sender";
        return;
    }
    // Asked before ensureChat creates the chat; afterwards the answer would be no for every
    // message.
    const bool newChat = !model->chat(conversation);
    // A listed room brings its members. A room known only by the form of its address starts with
    // the sender alone, and anything else is a chat between two with the conversation as the other
    // party.
    if (const RoomRecord* room = model->room(conversation))
        model->ensureChat(conversation, Controllers::ChatType::EGroupChat, room->members);
    else if (isRoom(*model, conversation))
        model->ensureChat(conversation, Controllers::ChatType::EGroupChat, {from});
    else
        model->ensureChat(conversation, Controllers::ChatType::E1To1, {conversation});
    ChatMessageRecord message;
    message.from = from;
    message.text = text;
    message.parentId = opts.value(QStringLiteral("parentId")).toString();
    message.edited = opts.value(QStringLiteral("edited")).toBool();
    message.encrypted = opts.value(QStringLiteral("encrypted")).toBool();
    message.flagged = opts.value(QStringLiteral("flagged")).toBool();
    message.sharedContent = opts.value(QStringLiteral("sharedContent")).toBool();
    message.time = Utils::now();
    // An empty result means the message was not added, so neither the history nor the user hears
    // of it.
    if (model->appendMessage(conversation, message).isEmpty())
        return;
    // The conversation's history entry follows, unread until the user reads it.
    model->noteChatMessage(conversation, message, true);
    emit messageArrived(conversation, newChat);
}

void ChatServer::openMeetingChat(const QString& meeting)
{
    AccountModel* model = account();
    if (!model || meeting.isEmpty()) {
        KWO_LOG(4) << "Zelq: openMeetingChat: no account or meeting";
        return;
    }
    // The meeting's chat starts with no participants.
    model->ensureChat(meeting, Controllers::ChatType::EGroupChat, {});
    d.meetingChats.insert(meeting.toLower());
    emit meetingChatOpened(meeting);
}

void ChatServer::typing(const QString& conversation, const QString& who, bool typing)
{
    emit typingChanged(conversation, who, typing);
}

void ChatServer::setProcessing(const QString& conversation, bool processing)
{
    const QString key = conversation.toLower();
    // Asking for the state the conversation already has does nothing, so the signal marks real
    // changes only.
    if (key.isEmpty() || d.processing.contains(key) == processing)
        return;
    if (processing)
        d.processing.insert(key);
    else
        d.processing.remove(key);
    emit processingChanged(conversation, processing);
}

bool ChatServer::isProcessing(const QString& conversation) const
{
    return d.processing.contains(conversation.toLower());
}

// Makes the next message sent to the conversation fail. This is a set, so asking twice before that
// message still fails only one.
void ChatServer::failNextSend(const QString& conversation)
{
    d.failNextSend.insert(conversation.toLower());
}

// Plays the server's part for a message the model already holds, which is looked up by its id
// after the round trip.
void ChatServer::send(const QString& conversation, const QString& messageId)
{
    later(timing().serverRoundTrip, this, [this, conversation, messageId] {
        AccountModel* model = account();
        if (!model)
            return;
        // Removing the entry both tests for the failure and uses it up. A failed message is
        // neither kept by the group chat nor reflected.
        if (d.failNextSend.remove(conversation.toLower())) {
            d.failedMessages.insert(messageId);
            emit messageFailed(conversation, messageId);
            return;
        }
        const ChatRecord* chat = model->chat(conversation);
        const ChatMessageRecord* sent = nullptr;
        // Stops at the first message with the id; a missing chat skips the loop and leaves nothing
        // to deliver.
        for (int i = 0; chat && !sent && i < chat->messages.size(); ++i)
            if (chat->messages.at(i).id == messageId)
                sent = &chat->messages.at(i);
        if (!sent)
            return;
        // A group chat keeps what its members were sent.
        auto group = d.groupChats.find(conversation.toLower());
        if (group != d.groupChats.end())
            group->messages << QVariantMap{{QStringLiteral("id"), sent->id},
                                           {QStringLiteral("from"), sent->from},
                                           {QStringLiteral("text"), sent->text}};
        // A room reflects the message to everyone in it, the sender too. The reflection carries
        // the message's own id, so the sender's copy is the message already kept, not a second.
        if (isRoom(*model, conversation))
            d.reflected[conversation.toLower()] << sent->id;
    });
}

} // namespace Simulation
} // namespace Zelq
