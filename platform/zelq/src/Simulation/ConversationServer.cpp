/*
 * Plays the server side of conversations: it opens personal-room conferences, passes events to
 * open conversations and keeps the moderated-room, bridge and contact state that snapshot()
 * reports. Requests that need an answer, such as starting a room or reading settings, finish in a
 * later() step; the control operations act at once. Events go out through conversationEvent, whose
 * last argument a receiver sets to true when the conversation is its own. That answer is read
 * right after the emit, so receivers must be connected directly.
 */
#include "Simulation/ConversationServer.h"

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QJsonArray>
#include <QMetaEnum>
#include <QJsonObject>

namespace Zelq {
namespace Simulation {

ConversationServer::ConversationServer(QObject* parent) : Part(parent) {}

void ConversationServer::reset(const AccountModel& account)
{
    // Drops all state first, then takes the bridges from the account. Missing JSON sections read
    // as empty objects and arrays, which leaves the lists empty.
    d = Data();
    const QJsonObject bridges =
        account.section(QStringLiteral("myRoom")).toObject().value(QStringLiteral("bridges")).toObject();
    for (const QJsonValue& number : bridges.value(QStringLiteral("directDial")).toArray())
        d.directDialBridges.append(number.toString());
    for (const QJsonValue& number : bridges.value(QStringLiteral("yrv")).toArray())
        d.yrvBridges.append(number.toString());
}

// Asks the receivers of conversationRequested to make the conversation and returns its jid, or an
// empty string when none sets made. An empty jid is not even offered to them.
QString ConversationServer::createConversation(const QString& jid, const QVariantMap& opts)
{
    bool made = false;
    if (!jid.isEmpty())
        emit conversationRequested(jid, opts, made);
    if (!made)
        KWO_LOG(4) << "Zelq: createConversation: not made " << jid;
    return made ? jid : QString();
}

void ConversationServer::startMyRoom(const QString& room, const QString& name, const QString& owner,
                                     const QStringList& invited)
{
    // Nothing is counted or stored until the round trip is over; the arguments are captured by
    // value because the caller's may be gone by then.
    later(timing().serverRoundTrip, this, [this, room, name, owner, invited] {
        ++d.myRoomStarts;
        d.myRoom = room;
        // Invited ids add up over several starts without duplicates: a, b and then b, c leaves a,
        // b, c. The room, by contrast, is just the latest one.
        for (const QString& id : invited)
            if (!d.myRoomInvited.contains(id))
                d.myRoomInvited << id;
        emit myRoomStarted(room);
        openRoomConference(room, name, owner, true);
    });
}

void ConversationServer::joinRoom(const QString& room, const QString& owner)
{
    const AccountModel* model = account();
    const ContactRecord* known = model ? model->contact(owner) : nullptr;
    // The title is fixed before the round trip, so a contact renamed meanwhile keeps the old one.
    // An unknown owner, or one without a display name, appears by id.
    const QString name = QStringLiteral("%1's room").arg(known && !known->displayName.isEmpty() ? known->displayName : owner);
    later(timing().serverRoundTrip, this, [this, room, name, owner] { openRoomConference(room, name, owner, false); });
}

// Shared end of startMyRoom() and joinRoom(): gets the room's call, records the conference, then
// shows the conversation or creates it. The order matters, as a new conversation is given the call
// id in its options.
void ConversationServer::openRoomConference(const QString& room, const QString& name, const QString& owner,
                                            bool owned)
{
    CallServer* calls = callServer();
    QString call = calls ? calls->conferenceCallOf(room) : QString();
    // An empty id means the room has no call yet, so one is joined; a running call is reused.
    // Without a call server nothing is joined and the id stays empty.
    const bool joined = calls && call.isEmpty();
    if (joined)
        call = calls->joinConference(room, name);
    QVariantMap conference = d.roomConferences.value(room.toLower()).toMap();
    conference.insert(QStringLiteral("owner"), owner);
    conference.insert(QStringLiteral("name"), name);
    // Counts real joins only: opening the room twice during one call leaves 1, and opening it
    // again after that call has ended gives 2.
    conference.insert(QStringLiteral("joins"), conference.value(QStringLiteral("joins")).toInt() + (joined ? 1 : 0));
    conference.insert(QStringLiteral("call"), call);
    d.roomConferences.insert(room.toLower(), conference);

    bool shown = false;
    QVariantMap events = d.events.value(room.toLower()).toMap();
    noteEvent(events, QStringLiteral("ShowUi"), {true});
    d.events.insert(room.toLower(), events);
    // Emitted directly instead of through send(), which would log an unknown conversation. Here an
    // event nobody takes is a normal case and leads to creating the conversation.
    emit conversationEvent(room, ShowUi, {true}, shown);
    if (!shown)
        createConversation(room, {{QStringLiteral("kind"), QStringLiteral("myRoom")},
                                  {QStringLiteral("chat"), true},
                                  {QStringLiteral("owner"), owned},
                                  {QStringLiteral("contact"), owner},
                                  {QStringLiteral("roomName"), name},
                                  {QStringLiteral("subject"), name},
                                  {QStringLiteral("roomCall"), call}});
    else if (joined)
        send(room, RoomCall, {call}, "joinRoom");
    // Sent last, so that a conversation created just above receives it as well.
    send(room, MeetMeConference, {true, false}, "joinRoom");
}

// Notes the event under the lower-case jid before delivering it, so snapshot() also lists events
// no conversation took. The signal carries the jid as given. Returns whether a receiver took the
// event; op only names the caller in the log.
bool ConversationServer::send(const QString& jid, Event event, const QVariantList& args, const char* op)
{
    QVariantMap events = d.events.value(jid.toLower()).toMap();
    // Stored under the enumerator's name, so renaming an Event value changes the keys in the
    // snapshot.
    noteEvent(events, QString::fromLatin1(QMetaEnum::fromType<Event>().valueToKey(event)), args);
    d.events.insert(jid.toLower(), events);
    bool handled = false;
    emit conversationEvent(jid, event, args, handled);
    if (!handled)
        KWO_LOG(4) << "Zelq: " << op << ": unknown conversation " << jid;
    return handled;
}

void ConversationServer::queryFileTransferSupport(const QString& conversation)
{
    later(timing().fileTransferQueryAnswer, this, [this, conversation] {
        send(conversation, FileTransferSupport, {}, "queryFileTransferSupport");
    });
}

void ConversationServer::setSessionOwner(const QString& conversation, bool owner)
{
    send(conversation, SessionOwner, {owner}, "setSessionOwner");
}

void ConversationServer::reportConferenceError(const QString& conversation, int type)
{
    send(conversation, ConferenceError, {type}, "reportConferenceError");
}

void ConversationServer::setMeetingSession(const QString& conversation, bool meeting)
{
    send(conversation, MeetingSession, {meeting}, "setMeetingSession");
}

void ConversationServer::setTransferAllowed(const QString& conversation, const QString& other, bool allowed)
{
    // Receivers get the arguments as a plain list and must read them by position: the other party
    // first, then the value.
    send(conversation, TransferAllowed, {other, allowed}, "setTransferAllowed");
}

void ConversationServer::setConferencingOptions(const QString& conversation, const QString& other, int options)
{
    send(conversation, ConferencingOptions, {other, options}, "setConferencingOptions");
}

void ConversationServer::setApiDisabledControlPanel(const QString& conversation, bool disabled)
{
    send(conversation, ApiDisabledControlPanel, {disabled}, "setApiDisabledControlPanel");
}

bool ConversationServer::isSessionSignal(const QString& name)
{
    // Built once, on the first call; names must match exactly, including case.
    static const QStringList names = {
        QStringLiteral("participantUpdated"),     QStringLiteral("openShareSelector"),
        QStringLiteral("activated"),              QStringLiteral("showContactUrl"),
        QStringLiteral("videoCallDowngraded"),    QStringLiteral("contactCardModeChanged"),
        QStringLiteral("showChatInRightPane"),    QStringLiteral("showParticipantContactCard")};
    return names.contains(name);
}

void ConversationServer::setModeratedRoomFeatureEnabled(bool enabled)
{
    d.moderatedRoomEnabled = enabled;
    emit moderatedRoomEnabledChanged(enabled);
}

void ConversationServer::setModeratedRoomLock(bool allLocked, bool guestLocked)
{
    d.moderatedRoomAllLocked = allLocked;
    // Locking everyone takes precedence over locking guests, so both flags are never set together:
    // (true, true) is kept as (true, false), and (false, true) stays as it is. No signal is sent;
    // the values go out with the next answer to readModeratedRoomSettings().
    d.moderatedRoomGuestLocked = guestLocked && !allLocked;
}

void ConversationServer::readModeratedRoomSettings()
{
    // The read is counted when asked, but the locks are read when the answer is sent, so a
    // setModeratedRoomLock() during the round trip shows in it.
    ++d.moderatedRoomSettingsReads;
    later(timing().serverRoundTrip, this, [this] {
        emit moderatedRoomSettingsSent(d.moderatedRoomAllLocked, d.moderatedRoomGuestLocked);
    });
}

void ConversationServer::setKnownBridges(const QStringList& directDial, const QStringList& yrv)
{
    // Replaces both lists, including what reset() took from the account; passing an empty list
    // clears that kind of bridge.
    d.directDialBridges = directDial;
    d.yrvBridges = yrv;
    emit knownBridgesChanged();
}

void ConversationServer::failAddingContacts(const QStringList& names)
{
    // Holds the names of the latest failure only, not a running list.
    d.contactsNotAdded = names;
    emit addingContactsFailed(names);
}

QVariantMap ConversationServer::snapshot() const
{
    // The keys of events and roomConferences are lower-case jids, while myRoom.room keeps the
    // spelling it was started with.
    return {{QStringLiteral("moderatedRoomEnabled"), d.moderatedRoomEnabled},
            {QStringLiteral("moderatedRoom"), QVariantMap{{QStringLiteral("allLocked"), d.moderatedRoomAllLocked},
                                                          {QStringLiteral("guestLocked"), d.moderatedRoomGuestLocked},
                                                          {QStringLiteral("settingsReads"),
                                                           d.moderatedRoomSettingsReads}}},
            {QStringLiteral("directDialBridges"), d.directDialBridges},
            {QStringLiteral("yrvBridges"), d.yrvBridges},
            {QStringLiteral("events"), d.events},
            {QStringLiteral("contactsNotAdded"), d.contactsNotAdded},
            {QStringLiteral("myRoom"), QVariantMap{{QStringLiteral("room"), d.myRoom},
                                                   {QStringLiteral("starts"), d.myRoomStarts},
                                                   {QStringLiteral("invited"), d.myRoomInvited}}},
            {QStringLiteral("roomConferences"), d.roomConferences}};
}

} // namespace Simulation
} // namespace Zelq
