// A conversation follows the conversation server's events for its JID and changes itself:
// its parts, its state bits, its participants and shares, and the events its view follows.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Controllers/BrixHandler.h>

#include <BrixClient/BrixClient.h>
#include <Zelq/Communications/CallActionsHandler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/XmppChat.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Controllers/UCaaSMyRoomCommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/PluvoConversation.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareExternal.h>

#include <Kwo/Core/Logging/Logger.h>

#include "ParticipantLookup.h"
#include "Simulation/CallServer.h"
#include "Simulation/ChatServer.h"
#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"
#include "Simulation/ShareServer.h"
#include "Simulation/SessionBuilder.h"

#include <Zelq/Simulation/AccountModel.h>

#include <QJsonObject>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

using Server = Simulation::ConversationServer;

// A participant with a contact is matched by that contact's JID alone, ignoring case, and its name
// is not tried. One without a contact is matched by its exact name: "Guest 1" is found, "guest 1"
// is not. The first match in list order is returned, or null.
Data::CommsSessionParticipant* findParticipant(Models::CommsSessionParticipants* participants, const QString& who)
{
    for (Data::CommsSessionParticipant* participant : participants->getParticipants()) {
        Contacts::IContact* contact = participant->getContact();
        if ((contact && contact->getJid().compare(who, Qt::CaseInsensitive) == 0)
            || (!contact && participant->getName() == who))
            return participant;
    }
    return nullptr;
}

namespace {

// Climbs from the parent, not from the object itself, to the nearest session manager. The result
// is null when the object is not placed under one, so callers test it before use.
Utils::SharedPointer<Contacts::Contacts> contactsOf(const QObject* object)
{
    for (QObject* up = object->parent(); up; up = up->parent()) {
        if (auto* session = qobject_cast<Sessions::SessionManagerBase*>(up))
            return session->contactsManager();
    }
    return nullptr;
}

Contacts::IContact* contactOf(const QObject* object, const QString& jid)
{
    Utils::SharedPointer<Contacts::Contacts> contacts = contactsOf(object);
    return contacts ? contacts->getContactByJid(jid).Ptr() : nullptr;
}

// A party outside the contact list gets an ad-hoc contact of the manager, as the server
// names it by its address only.
Contacts::IContact* partyOf(const QObject* object, const QString& jid)
{
    // The order matters: a listed contact is preferred, then the user's own, and only an address
    // matching neither gets an ad-hoc contact. An empty address that no contact answers to yields
    // null.
    if (Contacts::IContact* known = contactOf(object, jid))
        return known;
    Utils::SharedPointer<Contacts::Contacts> contacts = contactsOf(object);
    if (!contacts || jid.isEmpty())
        return nullptr;
    // The user's own address names the own contact (the owner of the user's personal room).
    Contacts::IContact* own = contacts->ownContact().Ptr();
    if (own && own->getJid().compare(jid, Qt::CaseInsensitive) == 0)
        return own;
    Contacts::IContact* adHoc = contacts->createContact(-1).Ptr();
    adHoc->setAdHoc(true);
    adHoc->setProperty(Contacts::Properties::Jid, jid);
    return adHoc;
}

// The participant's standing as the server reports it; only the options given change.
void applyParticipantOptions(Data::CommsSessionParticipant* participant, const QVariantMap& opts)
{
    // Each key is tested for presence because a missing one would convert to 0, false or an empty
    // string and wipe what is known. For example {"inCall": true} puts the participant in the call
    // and leaves its mute flag and affiliation as they were.
    if (opts.contains(QStringLiteral("affiliation")))
        participant->setChatAffiliation(opts.value(QStringLiteral("affiliation")).toInt());
    if (opts.contains(QStringLiteral("state")))
        participant->setState(opts.value(QStringLiteral("state")).toInt());
    if (opts.contains(QStringLiteral("inCall")))
        participant->setInCall(opts.value(QStringLiteral("inCall")).toBool());
    if (opts.contains(QStringLiteral("muted")))
        participant->setCallMuted(opts.value(QStringLiteral("muted")).toBool());
    if (opts.contains(QStringLiteral("callHalfId")))
        participant->setCallHalfId(opts.value(QStringLiteral("callHalfId")).toString());
    if (opts.contains(QStringLiteral("meetingId")))
        participant->setOndParticipantId(opts.value(QStringLiteral("meetingId")).toString());
}

} // namespace

// Call it once per conversation: each call adds another set of connections, and every event would
// then be applied twice. Without a conversation server it returns early, and the chat, share and
// call servers are not followed either.
void CommunicationSession::followConversationServer()
{
    // The account's call-recording service gives every conversation its mode.
    if (const Simulation::AccountModel* account = Simulation::account())
        d->m_CallRecordMode = account->section(QStringLiteral("callRecording"))
                               .toObject()
                               .value(QStringLiteral("mode"))
                               .toInt();
    Server* server = Simulation::conversationServer();
    if (!server)
        return;
    connect(server, &Server::conversationEvent, this,
            [this](const QString& jid, Server::Event event, const QVariantList& args, bool& handled) {
                // Events for other JIDs, and End for this one, are left with handled untouched, so
                // the sender can tell that this conversation did not take them.
                if (d->m_Jid.isEmpty() || jid.compare(d->m_Jid, Qt::CaseInsensitive) != 0 || event == Server::End)
                    return;
                // Set before applying, because an event that ends the call may also end this
                // conversation. Nothing after applyServerEvent may touch the object.
                handled = true;
                applyServerEvent(event, args);
            });
    // The chat server's word about this conversation's chat.
    if (Simulation::ChatServer* chats = Simulation::chatServer()) {
        connect(chats, &Simulation::ChatServer::noFileTransferResources, this, [this](const QString& jid) {
            if (d->m_Chat && !d->m_Jid.isEmpty() && jid.compare(d->m_Jid, Qt::CaseInsensitive) == 0)
                d->m_Chat->reportNoFileTransferResources();
        });
        // A guest enters: the server names it only, so it gets an ad-hoc contact.
        connect(chats, &Simulation::ChatServer::guestArrived, this,
                [this](const QString& jid, const QString& name, bool isGuest) {
                    Utils::SharedPointer<Contacts::Contacts> contacts = contactsOf(this);
                    if (d->m_Jid.isEmpty() || jid.compare(d->m_Jid, Qt::CaseInsensitive) != 0 || !contacts)
                        return;
                    Contacts::ContactPtr guest = contacts->createContact(-1);
                    guest->setAdHoc(true);
                    guest->setProperty(Contacts::Properties::DisplayName, name);
                    reportGuest(guest, isGuest);
                });
        // The room's members, listed as the user enters it.
        connect(chats, &Simulation::ChatServer::roomOccupants, this,
                [this](const QString& jid, const QStringList& members) {
                    if (d->m_Jid.isEmpty() || jid.compare(d->m_Jid, Qt::CaseInsensitive) != 0)
                        return;
                    // Empty options leave a member who is already listed unchanged, so entering
                    // the room again neither duplicates nor resets anyone; new members get the
                    // defaults of listParticipant.
                    for (const QString& member : members)
                        listParticipant(member, {});
                });
    }
    // The share server's word about the share this conversation shows and the user's part
    // in it.
    if (Simulation::ShareServer* shares = Simulation::shareServer()) {
        connect(shares, &Simulation::ShareServer::ownSharePaused, this, [this](const QString& jid) {
            if (auto* share = jid == d->m_Jid ? qobject_cast<Share::ShareBrix*>(getShare()) : nullptr)
                share->setState(Share::ShareBase::SharePaused);
        });
        connect(shares, &Simulation::ShareServer::shareRolesChanged, this,
                [this](const QString& jid, const QVariantMap& roles) {
                    if (jid != d->m_Jid)
                        return;
                    // A key missing from the map reads as false. Unlike the participant options,
                    // each role is overwritten every time, so the server has to send the complete
                    // set with each change.
                    const auto flag = [&roles](const char* key) { return roles.value(QLatin1String(key)).toBool(); };
                    if (Share::ShareBase* share = getShare()) {
                        share->setCapabilities(flag("canStart"), flag("otherShareOngoing"), flag("useMss"),
                                               flag("canShareMss"));
                        share->setFloorHolderJid(roles.value(QStringLiteral("floorHolderJid")).toString());
                    }
                    if (ShareHandler* handler = getShareHandler())
                        handler->setRoles(flag("sessionOwner"), flag("roomOwner"), flag("participantShareEnabled"),
                                          flag("participantShareAvailable"));
                });
        connect(shares, &Simulation::ShareServer::shareConnectionStateChanged, this,
                [this](const QString& jid, int state) {
                    if (auto* share = jid == d->m_Jid ? qobject_cast<Share::ShareBrix*>(getShare()) : nullptr)
                        share->setBrixSessionState(state);
                });
    }
    // The server's answers about this conversation's call.
    if (Simulation::CallServer* calls = Simulation::callServer()) {
        // Call answers carry the server's call id and not a JID, so they are matched against the
        // call held now. An answer about a call this conversation no longer holds is dropped.
        connect(calls, &Simulation::CallServer::transferFailed, this, [this](const QString& id, int code) {
            if (d->m_Call && d->m_Call->serverId() == id)
                emit transferFailed(d->m_Call, code);
        });
        connect(calls, &Simulation::CallServer::videoRequested, this, [this](const QString& id) {
            if (d->m_Call && d->m_Call->serverId() == id)
                emit addVideoRequest(d->m_Call);
        });
        connect(calls, &Simulation::CallServer::partiesChanged, this,
                [this](const QString& id, const QStringList& parties) {
                    if (d->m_Call && d->m_Call->serverId() == id)
                        followCallParties(parties);
                });
    }
}

// Updates the participant if it is listed and adds it otherwise, so callers can repeat a JID
// freely. An update of a listed participant returns before reportJoined and participantUpdated,
// which are for newcomers only.
void CommunicationSession::listParticipant(const QString& jid, const QVariantMap& opts)
{
    if (Data::CommsSessionParticipant* listed = findParticipant(&d->m_Participants, jid)) {
        applyParticipantOptions(listed, opts);
        return;
    }
    auto* participant = new Data::CommsSessionParticipant;
    Contacts::IContact* contact = contactOf(this, jid);
    Utils::SharedPointer<Contacts::Contacts> contacts = contactsOf(this);
    // The user joins as their own contact, which the contact list does not hold.
    if (!contact && contacts && contacts->ownContact()
        && contacts->ownContact()->getJid().compare(jid, Qt::CaseInsensitive) == 0)
        contact = contacts->ownContact().Ptr();
    participant->setContact(contact);
    // The name is the JID, so a participant for whom no contact was found can still be found by
    // findParticipant, which compares names in that case.
    participant->setName(jid);
    participant->setOwnParticipant(contact && contacts && contact == contacts->ownContact().Ptr());
    // The default state goes in before the options so that a "state" option can override it. The
    // options are applied before the participant is added, so listeners first see it complete.
    participant->setState(1);
    applyParticipantOptions(participant, opts);
    d->m_Participants.addParticipant(participant);
    d->m_Participants.reportJoined(participant);
    emit participantUpdated();
}

// Marks the user and the given parties as in the call, adding those not yet listed. It only adds
// and updates: a party absent from the new list keeps its entry and its inCall flag.
void CommunicationSession::followCallParties(const QStringList& parties)
{
    const QVariantMap inCall{{QStringLiteral("inCall"), true}};
    if (Utils::SharedPointer<Contacts::Contacts> contacts = contactsOf(this); contacts && contacts->ownContact())
        listParticipant(contacts->ownContact()->getJid(), inCall);
    for (const QString& party : parties)
        listParticipant(party, inCall);
    // The parties do not include the user. One party makes a call between two people and leaves
    // the state alone; two parties make three people, so the Group bit is set. A later, shorter
    // list does not clear it here.
    if (parties.size() >= 2)
        setState(d->m_State | Group);
}

void CommunicationSession::setContactByJid(const QString& jid) { setContact(partyOf(this, jid)); }

ChatInterface* CommunicationSession::makeChat() const
{
    // A cloud conversation's room is a cloud chat; its one-to-one chats are plain chats.
    const int type = !isGroup() ? ChatType::E1To1 : d->m_Pluvo ? ChatType::EPluvoChat : ChatType::EGroupChat;
    auto* chat = new XmppChat(d->m_Jid, type);
    chat->setMyRoomChat(d->m_MyRoom);
    return chat;
}

// Places the call with the call server to obtain the id by which later answers are matched.
// Without a server the id is empty. The new object is handed to the caller, who passes it to
// setCall or replaceCall.
MediaEngine::CallBasePtr* CommunicationSession::makeCall(bool incoming, int type) const
{
    Simulation::CallServer* server = Simulation::callServer();
    const QString id = server ? server->placeCall(d->m_Jid, true) : QString();
    return new MediaEngine::CallBasePtr(id, incoming, d->m_Jid, type);
}

// For a call the server has already placed: it takes the given id and, unlike makeCall, does not
// place another one. It is always an outgoing audio call.
MediaEngine::CallBasePtr* CommunicationSession::makePlacedCall(const QString& serverId) const
{
    return new MediaEngine::CallBasePtr(serverId, false, d->m_Jid, MediaEngine::CallBasePtr::Audio);
}

void CommunicationSession::takePlacedCall(const QString& serverId)
{
    // A call already held is kept, so a second notice about a room's call changes nothing. An
    // empty id names no call and is ignored.
    if (d->m_Call || serverId.isEmpty())
        return;
    setCall(makePlacedCall(serverId));
    setState(d->m_State | Call);
}

// The meaning of the arguments depends on the event and they are read by position. A missing one
// gives an invalid QVariant, which converts to 0, false or an empty string, so a short list does
// not crash but acts as if those values had been sent.
void CommunicationSession::applyServerEvent(int event, const QVariantList& args)
{
    const QVariant first = args.value(0);
    switch (event) {
    case Server::State: {
        const uint wanted = first.toUInt();
        // Group first, so a chat made now is a room's.
        setState((d->m_State & ~uint(Group)) | (wanted & Group));
        // The wanted bits are compared with the objects held, not with the old state. Repeating
        // the same State event therefore makes no second chat or call.
        if ((wanted & Chat) && !d->m_Chat)
            setChat(makeChat(), false);
        else if (!(wanted & Chat) && d->m_Chat)
            closeChat();
        if ((wanted & Call) && !d->m_Call)
            setCall(makeCall(false, MediaEngine::CallBasePtr::Audio));
        // Ending the call may end a conversation that has nothing else.
        QPointer<CommunicationSession> guard = this;
        // The guard is taken before closing, and the state is set only if it still holds. Without
        // it, a conversation deleted by the end of its call would be written to.
        if (!(wanted & Call) && d->m_Call)
            d->m_Call->close();
        // The full mask is applied last, when the chat and call already match it. Going from an
        // empty state to Group and Chat, for instance, sets Group, makes the room's chat, then
        // sets both bits.
        if (guard)
            setState(wanted);
        break;
    }
    case Server::RoomCall:
        takePlacedCall(first.toString());
        break;
    case Server::CallType:
        if (d->m_Call)
            d->m_Call->setType(first.toInt());
        break;
    case Server::CallReplaced:
        // The replacement keeps the type of the present call but is placed anew, so it gets its
        // own server id.
        if (d->m_Call)
            replaceCall(makeCall(false, d->m_Call->getType()));
        break;
    case Server::OutgoingVideoBlocked:
        if (d->m_Call)
            d->m_Call->setOutgoingVideoBlocked(first.toBool());
        break;
    case Server::AssociatedFirstCall:
        setHasAssociatedFirstCall(first.toBool());
        break;
    case Server::Contact:
        setContactByJid(first.toString());
        break;
    case Server::ApiDisabledActions: {
        QList<int> ids;
        for (const QVariant& id : first.toList())
            ids.append(id.toInt());
        setApiDisabledActions(ids);
        break;
    }
    case Server::ShareRestricted:
        setShareRestricted(first.toBool());
        break;
    case Server::SessionSignal: {
        const QString name = first.toString();
        // What the second argument holds depends on the signal: a mode, a flag or a JID. A name
        // not listed below is ignored without a log entry.
        const QVariant arg = args.value(1);
        if (name == QLatin1String("participantUpdated"))
            emit participantUpdated();
        else if (name == QLatin1String("openShareSelector"))
            emit openShareSelector();
        else if (name == QLatin1String("activated"))
            emit activated();
        else if (name == QLatin1String("showContactUrl"))
            emit showContactUrl();
        else if (name == QLatin1String("videoCallDowngraded"))
            emit videoCallDowngraded();
        else if (name == QLatin1String("contactCardModeChanged"))
            emit contactCardModeChanged(arg.toInt());
        else if (name == QLatin1String("showChatInRightPane"))
            emit showChatInRightPane(arg.toBool());
        else if (name == QLatin1String("showParticipantContactCard"))
            emit showParticipantContactCard(contactOf(this, arg.toString()), args.value(2).toInt());
        break;
    }
    case Server::BackgroundActivation:
        emit backgroundActiveChanged();
        break;
    case Server::ShareActivation:
        emit handleShareActivation();
        break;
    case Server::Dismissed:
        // Only announces the dismissal, with the state bits held at that moment; the state itself
        // is not changed here.
        emit dismissed(d->m_State, first.toString());
        break;
    case Server::RoomApproval:
        if (d->m_Chat)
            d->m_Chat->reportRoomApprovalState(RoomApprovalState::State(first.toInt()));
        break;
    case Server::RoomSubject:
        if (d->m_Chat)
            d->m_Chat->setSubject(first.toString());
        break;
    case Server::FileTransferSupport:
        if (d->m_Chat)
            d->m_Chat->confirmFileTransferSupport();
        break;
    case Server::RoomExists:
        if (d->m_Chat)
            d->m_Chat->setRoomExists(first.toBool());
        break;
    case Server::BroadcastReplies:
        if (d->m_Chat)
            d->m_Chat->setBroadcastReplyAllowed(first.toBool());
        break;
    case Server::PluvoConversation:
        // The cloud data hangs on the chat, so a conversation without a chat ends up in the log
        // branch too, not just one of another kind.
        if (Zelq::PluvoConversation* cloud = d->m_Chat ? d->m_Chat->getPluvoConversation() : nullptr)
            cloud->apply(first.toMap());
        else
            KWO_LOG(4) << "Zelq: changePluvoConversation: not a cloud conversation " << d->m_Jid;
        break;
    case Server::MeetingSip:
        if (auto* meeting = qobject_cast<UCaaSMyRoomCommunicationSession*>(this)) {
            Sessions::SubSession* sip = meeting->getOndSipSession();
            // A negative number removes the sub-session; zero or more is the state to put it in.
            // So -1 drops it, while 0 creates it if needed and then sets state 0.
            if (first.toInt() < 0) {
                // Detached before it is deleted, so the meeting never holds a pointer to a deleted
                // object. If there was none, deleting null does nothing.
                meeting->setOndSipSession(nullptr);
                delete sip;
            } else {
                if (!sip) {
                    sip = new Sessions::SubSession(Sessions::SubSession::OndSip, meeting);
                    meeting->setOndSipSession(sip);
                }
                Simulation::SessionBuilder::setSubSessionState(sip, first.toInt());
            }
        }
        break;
    case Server::ParticipantJoins:
        listParticipant(first.toString(), args.value(1).toMap());
        break;
    case Server::OwnAffiliation:
        if (d->m_Chat)
            d->m_Chat->setOwnAffiliation(first.toInt());
        else
            KWO_LOG(4) << "Zelq: setOwnAffiliation: no chat in " << d->m_Jid;
        break;
    case Server::ParticipantLeaves:
        if (Data::CommsSessionParticipant* participant = findParticipant(&d->m_Participants, first.toString())) {
            // The arguments arrive as who, reason, affiliation, while reportLeft takes the
            // affiliation before the reason. Someone who is not listed leaves no record and causes
            // no signal.
            Simulation::recordRequest(QStringLiteral("participant.left"),
                                      {{QStringLiteral("contact"), first}, {QStringLiteral("reason"), args.value(1)}});
            d->m_Participants.reportLeft(participant, args.value(2).toInt(), args.value(1).toInt());
            emit participantUpdated();
        }
        break;
    case Server::GuestRequest: {
        auto* guest = new Data::CommsSessionParticipant;
        // The guest has no contact yet, so later events reach it only by this exact name.
        guest->setName(first.toString());
        guest->setGuestPending(true);
        guest->setChatAffiliation(Data::CommsSessionParticipant::Pending);
        d->m_Participants.addParticipant(guest);
        d->m_Participants.reportGuestPending(guest);
        emit participantUpdated();
        break;
    }
    case Server::ParticipantReader:
        if (Data::CommsSessionParticipant* participant = findParticipant(&d->m_Participants, first.toString()))
            participant->setReader(args.value(1).toBool());
        break;
    case Server::SessionOwner:
        setSessionOwner(first.toBool());
        break;
    case Server::ConferenceError:
        d->m_Participants.reportError(MyRoom::MeetMeErrorType(first.toInt()));
        break;
    case Server::MeetingSession:
        setOndrelSession(first.toBool());
        break;
    case Server::RecordingMode:
        setCallRecordMode(first.toInt());
        break;
    case Server::AddingToConference:
        setBeingAddedToConference(first.toBool());
        break;
    case Server::ActionState:
        setActionState(first.toInt(), args.value(1).toBool(), args.value(2).toBool());
        break;
    case Server::AllowedToInvite:
        setAllowedToInvite(first.toBool());
        break;
    case Server::ParticipantMuted:
        if (Data::CommsSessionParticipant* participant = findParticipant(&d->m_Participants, first.toString()))
            participant->setCallMuted(args.value(1).toBool());
        break;
    case Server::ConferenceControl: {
        Communications::CallActionsHandler* current = d->m_Participants.getCallActionsHandler();
        // Acts only when the wanted presence differs from the present one. Past this test, an
        // existing handler is to be removed and a missing one is to be made, which is why the next
        // line looks at current alone.
        if (args.value(0).toBool() == (current != nullptr))
            break;
        // The participants let go of the old handler before it is deleted. When a handler is being
        // added, current is null and the delete has no effect.
        d->m_Participants.setCallActionsHandler(current ? nullptr : new Communications::CallActionsHandler(this, this));
        delete current;
        break;
    }
    case Server::MeetMeConference:
        setMeetMeConference(first.toBool(), args.value(1).toBool());
        break;
    case Server::OndrelConference:
        setOndrelConferenceStarted(first.toBool());
        break;
    case Server::HistoryFetchAllowed:
        setHistoryFetchAllowed(first.toBool());
        break;
    case Server::RoomMeeting: {
        auto* room = qobject_cast<UCaaSMyRoomCommunicationSession*>(this);
        if (!room) {
            KWO_LOG(4) << "Zelq: setRoomMeeting: " << d->m_Jid << " is no UCaaS personal room";
            break;
        }
        Sessions::OndrelSession* current = room->getOndSession();
        // As with conference control, a repeated event stops here, so a running meeting is not
        // replaced by a fresh one.
        if (first.toBool() == (current != nullptr))
            break;
        Sessions::OndrelSession* meeting = nullptr;
        if (!current) {
            meeting = new Sessions::OndrelSession(this);
            meeting->setOwnParticipant(new Sessions::OndrelParticipant(1, true));
        }
        // The new session already has its own participant when the room receives it. On removal,
        // meeting is still null here, so the room drops its pointer before the old session is
        // deleted.
        room->setOndSession(meeting);
        delete current;
        break;
    }
    default:
        // Everything not handled above goes on to the share events, where an event unknown there
        // as well is ignored.
        applyShareEvent(event, args);
        break;
    }
}

void CommunicationSession::applyShareEvent(int event, const QVariantList& args)
{
    const QVariant first = args.value(0);
    // Null both when there is no share and when the share is of another kind; the stop, state,
    // floor and failure events then do nothing.
    auto* brix = qobject_cast<Share::ShareBrix*>(d->m_Share.data());
    switch (event) {
    case Server::BrixShareStart: {
        const bool own = first.toBool();
        // A conversation made with an idle Brix share keeps it; a share still running gives
        // way to the new one.
        const int was = brix ? brix->getState() : Share::ShareBase::None;
        // None, Stopped and Error count as idle, and such a share is reused. In any other state
        // only the local pointer is cleared, which sends the code below down the path that makes a
        // new share.
        if (was != Share::ShareBase::None && was != Share::ShareBase::Stopped && was != Share::ShareBase::Error)
            brix = nullptr;
        auto* share = brix ? brix : new Share::ShareBrix;
        share->rearm();
        // The user's own share starts as Sharing, with the user as floor holder and owner; someone
        // else's starts as ViewingShare, with neither. This is settled before the share is
        // announced through setState or setShare.
        share->setState(own ? Share::ShareBase::Sharing : Share::ShareBase::ViewingShare);
        share->setFloorHolder(own);
        share->setOwner(own);
        // Only the user's own share needs a handler made here, and one already present is kept.
        if (own && !d->m_ShareHandler)
            setShareHandler(new BrixHandler);
        // A reused share is already attached, so only the Share bit has to be raised; a new one is
        // attached through setShare.
        if (brix)
            setState(d->m_State | Share, !own);
        else
            setShare(share, !own);
        break;
    }
    case Server::BrixShareStop:
        if (brix) {
            // The share is stopped and its bit cleared, but this code does not detach it, so the
            // next start can look at its state and reuse it.
            brix->stop();
            setState(d->m_State & ~uint(Share));
        }
        break;
    case Server::ShareState:
        if (brix)
            brix->setState(first.toInt());
        break;
    case Server::FloorHolder:
        if (brix)
            brix->setFloorHolder(first.toBool());
        break;
    case Server::ShareFailed:
        if (brix)
            brix->fail(BrixClient::BrixLIBERROR(first.toInt()), BrixClient::ErrorType(args.value(1).toInt()));
        break;
    case Server::ShareHandlerError:
        if (d->m_ShareHandler)
            d->m_ShareHandler->stopOnError(ShareHandler::Error(first.toInt()));
        break;
    case Server::ExternalShareInvite:
        // The external share is held apart from m_Share and made with the first invitation; later
        // ones go to the same object. The call below relies on setExternalShare having stored it.
        if (!d->m_ExternalShare)
            setExternalShare(new Share::ShareExternal);
        d->m_ExternalShare->receiveInvitation(first.toString(), args.value(1).toString());
        break;
    default:
        break;
    }
}

} // namespace Controllers
} // namespace Zelq
