/*
 * Carries out the communication part of a triggered action on the session's conversation and call
 * controllers. runCommunicationEffect resolves the source to a conversation and contacts, packs
 * them into a Context, and run() picks the handler by action id. Handlers return true when they
 * passed the work on, and false with a log line when a precondition fails. needsConsent is the
 * question asked beforehand: it resolves the conversation the same way and tells whether the
 * action would disturb a connected call or a share elsewhere. Both entry points demand both
 * controllers, which is why most handlers use them unchecked.
 */
#include "Actions/ActionEffects.h"

#include "Simulation/Parts.h"

#include <Zelq/Actions/SourceComposite.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QPointer>
#include <QUrl>

namespace Zelq {
namespace Actions {

namespace {
using Controllers::CommsSessionController;
using Controllers::CommunicationSession;
using MediaEngine::CallBasePtr;
using MediaEngine::CallControllerBase;

// The service's feature codes: dialled before a parked call's orbit, and to pull a call
// from another device of the user.
const char kRetrieveParkCode[] = "*88";
const char kPullCode[] = "*11";

// The conversation an action is for: the source itself, or the one conversation selected
// among the active communications.
CommunicationSession* conversationOf(Source& source)
{
    if (auto* conversation = qobject_cast<CommunicationSession*>(&source))
        return conversation;
    if (auto* composite = qobject_cast<SourceComposite*>(&source)) {
        // None or several selected members give null, and the action then works on the contacts
        // instead. A single member that is no conversation gives null too.
        const QList<QObject*> members = composite->getSources();
        if (members.size() == 1)
            return qobject_cast<CommunicationSession*>(members.first());
    }
    return nullptr;
}

QList<Contacts::ContactPtr> contactsOf(Source& source)
{
    // Members without a contact are skipped, so the list can be shorter than the selection, or
    // empty. Duplicates stay.
    QList<Contacts::ContactPtr> contacts;
    if (auto* composite = qobject_cast<SourceComposite*>(&source)) {
        for (QObject* member : composite->getSources())
            if (Contacts::IContact* contact = contactOf(member))
                contacts.append(Contacts::ContactPtr(contact));
    } else if (Contacts::IContact* contact = contactOf(&source)) {
        contacts.append(Contacts::ContactPtr(contact));
    }
    return contacts;
}

// Everything one effect may need: the session's controllers, the source's conversation and
// contacts, and the action's data.
struct Context
{
    Action::Id id;
    // A reference to the caller's data, so a Context must not outlive the effect it was built for;
    // deferred work has to copy what it needs.
    const ActionData& data;
    Sessions::SessionManagerBase* session;
    CommsSessionController* comms;
    CallControllerBase* calls;
    // Null when the source is not exactly one conversation; handlers then fall back on contacts or
    // refuse.
    CommunicationSession* conversation;
    QList<Contacts::ContactPtr> contacts;

    CallBasePtr* call() const { return conversation ? conversation->getCall() : nullptr; }
    // The conversation's call, or else the call waiting for the user.
    CallBasePtr* waitingCall() const
    {
        // A conversation with a call of its own never falls through to the general waiting call.
        // If its call is already answered the result is null, so answering here can't pick up a
        // different party's call.
        CallBasePtr* own = call();
        if (own)
            return own->isUnansweredInvitation() ? own : nullptr;
        return calls ? calls->getUnansweredIncomingCall() : nullptr;
    }
    // What the data names: a number, an address or a conversation.
    QString target() const { return data.getPropertyValue().toString(); }
    Contacts::IContact* partner() const
    {
        // The conversation decides even when it has no contact. Without one, the first of several
        // selected contacts is taken, so joining a room with three selected joins the first one's.
        if (conversation)
            return conversation->getContact();
        return contacts.isEmpty() ? nullptr : contacts.first().Ptr();
    }
};

bool refuse(const Context& c, const char* why)
{
    // The constant false lets handlers log and leave in one return statement.
    KWO_LOG(4) << "Zelq: action " << int(c.id) << " refused: " << why;
    return false;
}

void dial(const Context& c, const QString& address, bool video)
{
    if (c.comms && c.calls)
        c.comms->addCallSession(c.calls->startCall(address, video), false);
}

// Declared ahead because callAction joins personal rooms through it.
bool joinRoom(const Context& c);

bool answer(const Context& c, bool audioOnly)
{
    CallBasePtr* call = c.waitingCall();
    if (!call)
        return refuse(c, "no call waits for an answer");
    // The call controller is not checked here, as runCommunicationEffect starts no handler without
    // it.
    c.calls->answerCall(call, audioOnly);
    return true;
}

bool answerElsewhere(const Context& c)
{
    CallBasePtr* call = c.waitingCall();
    if (!call)
        return refuse(c, "no call waits for an answer");
    call->answerOnOtherDevice();
    return true;
}

// A call action on a conversation answers its waiting call, ends (audio) or switches the
// video of (video) its call in progress, and calls its party when it has no call.
// A new call puts the connected one on hold first.
void holdRunningCalls(const Context& c) { c.calls->holdCallsOtherThan(nullptr); }

// The order of the cases matters: contacts without a conversation come first, then a call that
// exists, then a personal room, and only last a new call. A room whose conference already has a
// call is thus switched or ended rather than joined again.
bool callAction(const Context& c, bool video)
{
    if (!c.conversation) {
        if (c.contacts.isEmpty())
            return refuse(c, "no party to call");
        // Held before the new call exists: the null argument spares no call, so holding afterwards
        // could catch the new one as well.
        holdRunningCalls(c);
        // A sub-action names the number to dial; otherwise the chat address is called.
        const int key = c.data.getContactPropertyType();
        // Property type 0 counts as "none named" and selects the chat address; any other value is
        // used as the contact property to call.
        c.comms->createCall(c.contacts, key ? Contacts::Properties::Key(key) : Contacts::Properties::Jid, c.id,
                            video, false);
        return true;
    }
    if (CallBasePtr* call = c.call()) {
        // An audio action on a call that offers video answers with audio only. A video action, or
        // a call without video on offer, passes false.
        if (call->isUnansweredInvitation())
            return answer(c, !video && call->offersVideo());
        if (video)
            call->toggleVideo();
        else
            call->end();
        return true;
    }
    // A personal room is called by joining its conference, not by calling its owner.
    if (c.conversation->isMyRoomSession())
        return joinRoom(c);
    Contacts::IContact* party = c.partner();
    if (!party)
        return refuse(c, "the conversation has no party to call");
    // Comes after the party check, so a refused action leaves the running calls as they were.
    holdRunningCalls(c);
    c.comms->createCall({Contacts::ContactPtr(party)}, Contacts::Properties::Jid, c.id, video, false);
    return true;
}

bool chatAction(const Context& c)
{
    if (c.conversation) {
        // An existing chat is accepted rather than created a second time.
        if (c.conversation->getChat()) {
            c.conversation->acceptChat();
            return true;
        }
        Contacts::IContact* party = c.partner();
        if (!party)
            return refuse(c, "the conversation has no party to chat with");
        c.comms->createChat({Contacts::ContactPtr(party)}, false, QString(), QString(), QString(), true, false);
        return true;
    }
    if (c.contacts.isEmpty())
        return refuse(c, "no party to chat with");
    // The second argument is true from two contacts up; with a single contact the request equals
    // the one made for a conversation's party.
    c.comms->createChat(c.contacts, c.contacts.size() > 1, QString(), QString(), QString(), true, false);
    return true;
}

bool sendFile(const Context& c)
{
    // A conversation must already have a chat interface, since none is opened for it here; a lone
    // contact gets a chat created first.
    if (c.conversation) {
        Controllers::ChatInterface* chat = c.conversation->getChatInterface();
        if (!chat)
            return refuse(c, "the conversation has no chat");
        // The target text is read as a URL and passed on without a check, so an empty target
        // arrives as an empty URL.
        chat->requestFileTransfer(QUrl(c.target()));
        return true;
    }
    if (c.contacts.size() != 1)
        return refuse(c, "a file goes to one party");
    c.comms->createChat(c.contacts, false, QString(), QString(), QString(), true, false);
    // The new chat is looked up again by the contact's address. The lookup can come back empty, so
    // both the session and its chat interface are tested before use.
    CommunicationSession* chatSession = c.comms->getChatSession(c.contacts.first()->getJid());
    Controllers::ChatInterface* chat = chatSession ? chatSession->getChatInterface() : nullptr;
    if (!chat)
        return refuse(c, "no chat with the party");
    chat->requestFileTransfer(QUrl(c.target()));
    return true;
}

bool startSharing(const Context& c)
{
    if (c.conversation) {
        Controllers::ShareHandler* handler = c.conversation->getShareHandler();
        if (!handler)
            return refuse(c, "the conversation cannot share");
        handler->startShare();
        return true;
    }
    if (c.contacts.isEmpty())
        return refuse(c, "no party to share with");
    // The share session takes addresses, not contact objects, so each contact is reduced to its
    // Jid.
    QStringList participants;
    for (const Contacts::ContactPtr& contact : c.contacts)
        participants << contact->getJid();
    c.comms->createShareSession(participants);
    return true;
}

bool joinRoom(const Context& c)
{
    Contacts::IContact* owner = c.partner();
    if (!owner)
        return refuse(c, "no room owner");
    c.comms->createMyRoomSession(Contacts::ContactPtr(owner), QString());
    return true;
}

// The contact's card: in the information pane of its conversation, else a conversation of
// its own.
bool viewProfile(const Context& c)
{
    Contacts::IContact* contact = c.partner();
    if (!contact)
        return refuse(c, "no contact to show");
    c.comms->showContactCard(contact, false);
    return true;
}

bool inviteToMyRoom(const Context& c)
{
    QList<Contacts::ContactPtr> invited = c.contacts;
    // When the conversation has a contact, only that one is invited; otherwise the source's
    // contacts stand.
    if (c.conversation && c.conversation->getContact())
        invited = {Contacts::ContactPtr(c.conversation->getContact())};
    if (invited.isEmpty())
        return refuse(c, "nobody to invite");
    c.comms->inviteToMyRoom(invited);
    return true;
}

bool park(const Context& c)
{
    CallBasePtr* call = c.call();
    if (!call)
        return refuse(c, "the conversation has no call to park");
    // An empty target is not refused here; park() receives it as it is.
    call->park(c.target());
    return true;
}

bool retrieveParked(const Context& c, bool withPhone)
{
    Simulation::recordRequest(QStringLiteral("call.retrievePark"),
                              {{QStringLiteral("orbit"), c.target()}, {QStringLiteral("withPhone"), withPhone}});
    // Code and orbit are joined into one number: orbit "701" is dialled as "*88701". withPhone
    // changes the recorded request, not the number.
    dial(c, QString::fromLatin1(kRetrieveParkCode) + c.target(), false);
    return true;
}

bool testCall(const Context& c)
{
    const Configuration::Config* config = c.session->config();
    // The setting is a list of pairs, and the second entry of the first pair is the number: [["A",
    // "100"], ["B", "200"]] gives "100". value() returns an empty default past the end, so a
    // missing configuration, an empty list or a short pair all end in the refusal below.
    const QVariantList pairs = config ? config->value(Configuration::KTestCallNumbers).toList() : QVariantList();
    const QVariantList first = pairs.value(0).toList();
    const QString number = first.value(1).toString();
    if (number.isEmpty())
        return refuse(c, "no test-call number is configured");
    Simulation::recordRequest(QStringLiteral("call.test"), {{QStringLiteral("number"), number}});
    // The program may place the test call itself from the same command (with video when it
    // can): the core's call follows only when none to the number is under way by then.
    QPointer<CommsSessionController> comms = c.comms;
    // Guarded copies, because the lambda runs after this function has returned: the Context is
    // gone by then, and either controller may be too.
    QPointer<CallControllerBase> calls = c.calls;
    Simulation::later(0, c.comms, [comms, calls, number] {
        // A session for the number counts only when it has a call; one without a call doesn't hold
        // back the test call.
        CommunicationSession* existing = comms ? comms->getSession(number) : nullptr;
        if (comms && calls && !(existing && existing->getCall()))
            comms->addCallSession(calls->startCall(number, false), false);
    });
    return true;
}

bool endAllChats(const Context& c)
{
    Simulation::recordRequest(QStringLiteral("chats.endAll"));
    // Both lists are merged without repeats into a local one, so each conversation is closed once
    // and closing doesn't alter the list being walked.
    QList<CommunicationSession*> sessions = c.comms->getSessions();
    for (CommunicationSession* each : c.comms->getChatSessions())
        if (!sessions.contains(each))
            sessions.append(each);
    for (CommunicationSession* each : sessions)
        each->closeChat();
    return true;
}

bool addParticipants(const Context& c)
{
    if (!c.conversation)
        return refuse(c, "no conversation to add to");
    if (c.target().isEmpty())
        return refuse(c, "no participant named");
    c.conversation->addParticipants(c.target(), QString());
    return true;
}

bool transfer(const Context& c)
{
    if (!c.call())
        return refuse(c, "the conversation has no call to transfer");
    if (c.target().isEmpty())
        return refuse(c, "no transfer target named");
    // A non-null call() implies a conversation, so no separate check is needed before using it.
    c.conversation->transferCall(c.target());
    return true;
}

bool addToConference(const Context& c)
{
    CallBasePtr* call = c.call();
    if (!call)
        return refuse(c, "the conversation has no call");
    // The target names the other conversation. An empty one skips the lookup, and naming this same
    // conversation is refused, as its call would be merged with itself.
    CommunicationSession* other = c.target().isEmpty() ? nullptr : c.comms->getSession(c.target());
    if (!other || other == c.conversation || !other->getCall())
        return refuse(c, "no other call named to join");
    call->mergeWith(other->getCall());
    return true;
}

bool run(const Context& c)
{
    switch (c.id) {
    case Action::AnswerCall:
        return answer(c, false);
    case Action::AnswerCallFromOtherDevice:
        return answerElsewhere(c);
    case Action::Chat:
    case Action::ChatPluvo:
    case Action::ChatXmpp:
        return chatAction(c);
    case Action::AudioCall:
        return callAction(c, false);
    case Action::VideoCall:
        return callAction(c, true);
    case Action::QorxCall:
        // waitingCall() also finds a call from somebody else when the source is no conversation.
        // With contacts selected that call is left ringing and the contacts are called instead.
        if (c.waitingCall() && (c.conversation || c.contacts.isEmpty()))
            return answerElsewhere(c);
        return callAction(c, false);
    case Action::StartSharing:
        return startSharing(c);
    case Action::JoinRoom:
        return joinRoom(c);
    case Action::InviteToMyRoom:
        return inviteToMyRoom(c);
    case Action::SendFile:
        return sendFile(c);
    case Action::ViewProfile:
        return viewProfile(c);
    case Action::CallPark:
        return park(c);
    case Action::RetrieveParkedCall:
        return retrieveParked(c, false);
    case Action::RetrieveParkedCallWithPhone:
        return retrieveParked(c, true);
    case Action::PullCall:
        Simulation::recordRequest(QStringLiteral("call.pull"));
        // The code is dialled alone; the action's target plays no part.
        dial(c, QString::fromLatin1(kPullCode), false);
        return true;
    case Action::TestCall:
        return testCall(c);
    case Action::EndAllCalls:
        c.calls->endAllCalls();
        return true;
    case Action::EndAllChats:
        return endAllChats(c);
    case Action::AddParticipantsTo:
        return addParticipants(c);
    case Action::CallTransferTo:
        return transfer(c);
    case Action::AddToConference:
        return addToConference(c);
    default:
        // Contact, presence and web actions are the program's to carry out.
        return false;
    }
}
} // namespace

bool runCommunicationEffect(Action::Id id, const ActionData& data, Source& source,
                            Sessions::SessionManagerBase* session)
{
    CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    CallControllerBase* calls = session ? session->callController() : nullptr;
    if (!comms || !calls)
        return false;
    // Filled by position, so the values must keep the order of Context's fields.
    const Context context{id, data, session, comms, calls, conversationOf(source), contactsOf(source)};
    return run(context);
}

bool needsConsent(Action::Id id, Source& source, Sessions::SessionManagerBase* session)
{
    CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    CallControllerBase* calls = session ? session->callController() : nullptr;
    if (!comms || !calls)
        return false;
    CommunicationSession* conversation = conversationOf(source);
    switch (id) {
    case Action::AudioCall:
    case Action::VideoCall: {
        // A conversation's own call is answered, ended or switched, not held.
        if (conversation && conversation->getCall())
            return false;
        // Only a connected active call needs consent; one still being set up, or no active call,
        // lets the new call go ahead without asking.
        CallBasePtr* active = calls->getActiveCall();
        return active && active->getCallState() == CallBasePtr::Connected;
    }
    case Action::StartSharing:
        // A share in the action's own conversation doesn't count. When the source is no single
        // conversation, conversation is null and a share in any session asks.
        for (CommunicationSession* each : comms->getSessions())
            if (each != conversation && each->shareActive())
                return true;
        return false;
    default:
        return false;
    }
}

Contacts::IContact* contactOf(QObject* object)
{
    // The first matching type decides, even if its contact turns out null. qobject_cast accepts
    // null, so a null object simply falls through to the null at the end.
    if (auto* contact = qobject_cast<Contacts::IContact*>(object))
        return contact;
    // A conversation's participant acts as its contact.
    if (auto* participant = qobject_cast<Data::CommsSessionParticipant*>(object))
        return participant->getContact();
    if (auto* entry = qobject_cast<Models::TimelineEntry*>(object))
        return entry->getContact();
    // A selected conversation stands for its party.
    if (auto* conversation = qobject_cast<CommunicationSession*>(object))
        return conversation->getContact();
    return nullptr;
}

} // namespace Actions
} // namespace Zelq
