// The conversation server's operations on one conversation: each notes the event and sends it
// to the conversation with that JID, which follows it.
#include "Simulation/ConversationServer.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

// Like the other void operations here, this drops the result of send, so a caller learns of an
// unknown JID only from the log line. The last argument is the operation name that line shows, so
// keep it equal to the method's name.
void ConversationServer::endConversation(const QString& conversation)
{
    send(conversation, End, {}, "endConversation");
}
void ConversationServer::setSessionState(const QString& conversation, int state)
{
    // The state is the whole set of bits, not a change to it. A bit left out counts as lost, so a
    // caller that wants to add one bit must pass the present bits along with it, or the
    // conversation's chat or call ends.
    send(conversation, State, {state}, "setSessionState");
}
void ConversationServer::setCallType(const QString& conversation, int type)
{
    send(conversation, CallType, {type}, "setCallType");
}
void ConversationServer::setOutgoingVideoBlocked(const QString& conversation, bool blocked)
{
    send(conversation, OutgoingVideoBlocked, {blocked}, "setOutgoingVideoBlocked");
}
void ConversationServer::setHasAssociatedFirstCall(const QString& conversation, bool associated)
{
    send(conversation, AssociatedFirstCall, {associated}, "setHasAssociatedFirstCall");
}
void ConversationServer::replaceCall(const QString& conversation)
{
    send(conversation, CallReplaced, {}, "replaceCall");
}
void ConversationServer::setConversationContact(const QString& conversation, const QString& contact)
{
    // Only the party changes. The conversation still answers to the JID it was made with, so later
    // operations must go on using that one and not the new contact's.
    send(conversation, Contact, {contact}, "setConversationContact");
}
void ConversationServer::setApiDisabledActions(const QString& conversation, const QVariantList& actionIds)
{
    // The explicit QVariant keeps the ids together as a single argument. For the ids 3 and 7 the
    // event carries one element that is a list of two, not two elements, and the receiver reads
    // the list from position 0.
    send(conversation, ApiDisabledActions, {QVariant(actionIds)}, "setApiDisabledActions");
}
void ConversationServer::setShareRestricted(const QString& conversation, bool restricted)
{
    send(conversation, ShareRestricted, {restricted}, "setShareRestricted");
}
// False has two causes, a name that is not a session signal or a JID no conversation took; each
// logs its own line.
bool ConversationServer::emitSessionSignal(const QString& conversation, const QString& name, const QVariantList& args)
{
    // The check comes before send, so an unknown name never reaches a conversation.
    if (!isSessionSignal(name)) {
        KWO_LOG(4) << "Zelq: emitSessionSignal: unknown signal " << name;
        return false;
    }
    // The signal name goes first and its arguments move up by one. "showParticipantContactCard"
    // with a JID and a mode arrives as three elements: the name at 0, the JID at 1 and the mode at
    // 2.
    return send(conversation, SessionSignal, QVariantList{name} + args, "emitSessionSignal");
}
void ConversationServer::dismissOwnParticipant(const QString& conversation, const QString& by)
{
    send(conversation, Dismissed, {by}, "dismissOwnParticipant");
}
void ConversationServer::setRoomApproval(const QString& conversation, int state)
{
    send(conversation, RoomApproval, {state}, "setRoomApproval");
}
void ConversationServer::setRoomSubject(const QString& conversation, const QString& subject)
{
    send(conversation, RoomSubject, {subject}, "setRoomSubject");
}
void ConversationServer::setRoomExists(const QString& conversation, bool exists)
{
    send(conversation, RoomExists, {exists}, "setRoomExists");
}
void ConversationServer::setBroadcastReplyAllowed(const QString& conversation, bool allowed)
{
    send(conversation, BroadcastReplies, {allowed}, "setBroadcastReplyAllowed");
}
void ConversationServer::changePluvoConversation(const QString& conversation, const QVariantMap& changes)
{
    // The map travels whole as the one argument. Its keys are not checked here, so a misspelt key
    // passes without a message from this method.
    send(conversation, PluvoConversation, {changes}, "changePluvoConversation");
}
void ConversationServer::confirmFileTransferSupport(const QString& conversation)
{
    // The event has no argument, so it can only report support, not withdraw it.
    send(conversation, FileTransferSupport, {}, "confirmFileTransferSupport");
}
void ConversationServer::setMeetingSipState(const QString& conversation, int state)
{
    // The sign is not looked at here. A value such as -1 is sent like any state, and the receiver
    // takes it as the order to drop the connection.
    send(conversation, MeetingSip, {state}, "setMeetingSipState");
}
void ConversationServer::setHistoryFetchAllowed(const QString& conversation, bool allowed)
{
    send(conversation, HistoryFetchAllowed, {allowed}, "setHistoryFetchAllowed");
}

void ConversationServer::participantJoins(const QString& conversation, const QString& contact, const QVariantMap& opts)
{
    // Both arguments are sent even when no options are given. The receiver then finds an empty map
    // at position 1, which leaves the defaults in force for a newcomer.
    send(conversation, ParticipantJoins, {contact, opts}, "participantJoins");
}
void ConversationServer::setOwnAffiliation(const QString& conversation, int affiliation)
{
    send(conversation, OwnAffiliation, {affiliation}, "setOwnAffiliation");
}
void ConversationServer::participantLeaves(const QString& conversation, const QString& contact, int reason,
                                           int affiliation)
{
    // Reason and affiliation are both plain ints, told apart only by position. Swapping them would
    // still compile: a dismissal of an ordinary participant is contact, 1, 3, while contact, 3, 1
    // means something else.
    send(conversation, ParticipantLeaves, {contact, reason, affiliation}, "participantLeaves");
}
void ConversationServer::guestRequest(const QString& conversation, const QString& name)
{
    // A guest is known by name alone, so unlike the other participant operations this one carries
    // no contact JID.
    send(conversation, GuestRequest, {name}, "guestRequest");
}
void ConversationServer::setParticipantReader(const QString& conversation, const QString& contact, bool reader)
{
    send(conversation, ParticipantReader, {contact, reader}, "setParticipantReader");
}
void ConversationServer::setRecordingMode(const QString& conversation, int mode)
{
    send(conversation, RecordingMode, {mode}, "setRecordingMode");
}
void ConversationServer::setAddingToConference(const QString& conversation, bool adding)
{
    send(conversation, AddingToConference, {adding}, "setAddingToConference");
}
void ConversationServer::setConversationAction(const QString& conversation, int actionId, bool offered, bool enabled)
{
    // The order is action id, offered, enabled, as the event's arguments are listed in the header.
    // The two flags are independent: true, false describes an action that is offered but disabled.
    send(conversation, ActionState, {actionId, offered, enabled}, "setConversationAction");
}
void ConversationServer::setAllowedToInvite(const QString& conversation, bool allowed)
{
    send(conversation, AllowedToInvite, {allowed}, "setAllowedToInvite");
}

void ConversationServer::setMeetMeConference(const QString& conversation, bool started, bool locked)
{
    // Started comes before locked. Both are sent each time, so a caller that changes only the lock
    // must repeat whether the conference runs.
    send(conversation, MeetMeConference, {started, locked}, "setMeetMeConference");
}
void ConversationServer::setOndrelConferenceStarted(const QString& conversation, bool started)
{
    send(conversation, OndrelConference, {started}, "setOndrelConferenceStarted");
}
void ConversationServer::setParticipantMuted(const QString& conversation, const QString& contact, bool muted)
{
    send(conversation, ParticipantMuted, {contact, muted}, "setParticipantMuted");
}
void ConversationServer::setConferenceControl(const QString& conversation, bool present)
{
    send(conversation, ConferenceControl, {present}, "setConferenceControl");
}
void ConversationServer::setRoomMeeting(const QString& conversation, bool running)
{
    send(conversation, RoomMeeting, {running}, "setRoomMeeting");
}

void ConversationServer::startBrixShare(const QString& conversation, bool own)
{
    send(conversation, BrixShareStart, {own}, "startBrixShare");
}
void ConversationServer::stopBrixShare(const QString& conversation)
{
    send(conversation, BrixShareStop, {}, "stopBrixShare");
}
void ConversationServer::setShareState(const QString& conversation, int state)
{
    send(conversation, ShareState, {state}, "setShareState");
}
void ConversationServer::setFloorHolder(const QString& conversation, bool floorHolder)
{
    send(conversation, FloorHolder, {floorHolder}, "setFloorHolder");
}
void ConversationServer::failShare(const QString& conversation, int libError, int errorType)
{
    // The library error goes first and the error type second. Both are ints, so the compiler does
    // not notice a swap.
    send(conversation, ShareFailed, {libError, errorType}, "failShare");
}
void ConversationServer::stopShareOnError(const QString& conversation, int error)
{
    send(conversation, ShareHandlerError, {error}, "stopShareOnError");
}
void ConversationServer::externalShareInvite(const QString& conversation, const QString& inviter, const QString& url)
{
    // The join URL is passed on as text, neither parsed nor checked here.
    send(conversation, ExternalShareInvite, {inviter, url}, "externalShareInvite");
}

} // namespace Simulation
} // namespace Zelq
