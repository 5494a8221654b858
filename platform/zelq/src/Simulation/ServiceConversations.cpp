// The control object's conversation operations: each a delegation to the conversation
// server, whose events the conversations of the open session follow.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ConversationServer.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

using C = ConversationServer;

// Translates operations on a conversation into events: each one names the conversation, an event
// kind, a QVariantList payload and the operation's own name, and passes them to one send call. The
// position of a value in the payload is its only label, so both ends have to agree on the order.
// Creation hands back the given JID when the server accepts it and a null QString otherwise.
// Results of send are dropped except in emitSessionSignal. The moderated-room switch and the known
// bridges carry no conversation, so they go through setters instead of send.
QString Service::createConversation(const QString& jid, const QVariantMap& opts)
{
    return m_ConversationServer->create(jid, opts) ? jid : QString();
}
void Service::endConversation(const QString& conversation)
{
    // The empty payload means the event kind alone carries the request.
    m_ConversationServer->send(conversation, C::End, {}, "endConversation");
}
void Service::setSessionState(const QString& conversation, int state)
{
    m_ConversationServer->send(conversation, C::State, {state}, "setSessionState");
}
void Service::setCallType(const QString& conversation, int type)
{
    m_ConversationServer->send(conversation, C::CallType, {type}, "setCallType");
}
void Service::setOutgoingVideoBlocked(const QString& conversation, bool blocked)
{
    m_ConversationServer->send(conversation, C::OutgoingVideoBlocked, {blocked}, "setOutgoingVideoBlocked");
}
void Service::setHasAssociatedFirstCall(const QString& conversation, bool associated)
{
    m_ConversationServer->send(conversation, C::AssociatedFirstCall, {associated}, "setHasAssociatedFirstCall");
}
void Service::replaceCall(const QString& conversation)
{
    m_ConversationServer->send(conversation, C::CallReplaced, {}, "replaceCall");
}
void Service::setConversationContact(const QString& conversation, const QString& contact)
{
    m_ConversationServer->send(conversation, C::Contact, {contact}, "setConversationContact");
}
void Service::setApiDisabledActions(const QString& conversation, const QVariantList& actionIds)
{
    // The explicit QVariant keeps the id list as one payload element: ids 3 and 5 travel as [[3,
    // 5]], so the receiver reads the whole list at index 0. Without the wrap the braces could
    // yield the flat list [3, 5].
    m_ConversationServer->send(conversation, C::ApiDisabledActions, {QVariant(actionIds)}, "setApiDisabledActions");
}
void Service::setShareRestricted(const QString& conversation, bool restricted)
{
    m_ConversationServer->send(conversation, C::ShareRestricted, {restricted}, "setShareRestricted");
}
bool Service::emitSessionSignal(const QString& conversation, const QString& name, const QVariantList& args)
{
    // The name is checked before anything is sent, so an unknown signal leaves the conversation
    // untouched and the caller gets false after the log entry.
    if (!C::isSessionSignal(name)) {
        KWO_LOG(4) << "Zelq: emitSessionSignal: unknown signal " << name;
        return false;
    }
    // The signal name is put in front and the arguments are joined on flat, so name "n" with
    // arguments 1 and 2 becomes ["n", 1, 2]. Index 0 is the name and the signal's own arguments
    // start at index 1. The result of send becomes the return value.
    return m_ConversationServer->send(conversation, C::SessionSignal, QVariantList{name} + args, "emitSessionSignal");
}
void Service::dismissOwnParticipant(const QString& conversation, const QString& by)
{
    m_ConversationServer->send(conversation, C::Dismissed, {by}, "dismissOwnParticipant");
}
void Service::setRoomApproval(const QString& conversation, int state)
{
    m_ConversationServer->send(conversation, C::RoomApproval, {state}, "setRoomApproval");
}
void Service::setRoomSubject(const QString& conversation, const QString& subject)
{
    m_ConversationServer->send(conversation, C::RoomSubject, {subject}, "setRoomSubject");
}
void Service::setRoomExists(const QString& conversation, bool exists)
{
    m_ConversationServer->send(conversation, C::RoomExists, {exists}, "setRoomExists");
}
void Service::setBroadcastReplyAllowed(const QString& conversation, bool allowed)
{
    m_ConversationServer->send(conversation, C::BroadcastReplies, {allowed}, "setBroadcastReplyAllowed");
}
void Service::confirmFileTransferSupport(const QString& conversation)
{
    m_ConversationServer->send(conversation, C::FileTransferSupport, {}, "confirmFileTransferSupport");
}
void Service::setModeratedRoomFeatureEnabled(bool enabled) { m_ConversationServer->setModeratedRoomEnabled(enabled); }
void Service::setKnownBridges(const QStringList& directDial, const QStringList& yrv)
{
    // Both lists are passed in one call, so changing one of them means giving the other again.
    m_ConversationServer->setKnownBridges(directDial, yrv);
}
void Service::setMeetingSipState(const QString& conversation, int state)
{
    m_ConversationServer->send(conversation, C::MeetingSip, {state}, "setMeetingSipState");
}

void Service::participantJoins(const QString& conversation, const QString& contact, const QVariantMap& opts)
{
    // The options stay a nested map at index 1, after the contact at index 0; they are not spread
    // into the payload.
    m_ConversationServer->send(conversation, C::ParticipantJoins, {contact, opts}, "participantJoins");
}
void Service::setOwnAffiliation(const QString& conversation, int affiliation)
{
    m_ConversationServer->send(conversation, C::OwnAffiliation, {affiliation}, "setOwnAffiliation");
}
void Service::participantLeaves(const QString& conversation, const QString& contact, int reason, int affiliation)
{
    // Reason and affiliation are both plain integers, so swapping them would still compile; the
    // order is contact, reason, affiliation.
    m_ConversationServer->send(conversation, C::ParticipantLeaves, {contact, reason, affiliation},
                               "participantLeaves");
}
void Service::guestRequest(const QString& conversation, const QString& name)
{
    m_ConversationServer->send(conversation, C::GuestRequest, {name}, "guestRequest");
}
void Service::setParticipantReader(const QString& conversation, const QString& contact, bool reader)
{
    // Contact first, flag second, the same layout the muting event uses.
    m_ConversationServer->send(conversation, C::ParticipantReader, {contact, reader}, "setParticipantReader");
}

void Service::startBrixShare(const QString& conversation, bool own)
{
    // The flag tells whether the share is the user's own. Stopping sends no such flag, so a stop
    // does not distinguish the two cases.
    m_ConversationServer->send(conversation, C::BrixShareStart, {own}, "startBrixShare");
}
void Service::stopBrixShare(const QString& conversation)
{
    m_ConversationServer->send(conversation, C::BrixShareStop, {}, "stopBrixShare");
}
void Service::setShareState(const QString& conversation, int state)
{
    m_ConversationServer->send(conversation, C::ShareState, {state}, "setShareState");
}
void Service::setFloorHolder(const QString& conversation, bool floorHolder)
{
    m_ConversationServer->send(conversation, C::FloorHolder, {floorHolder}, "setFloorHolder");
}
void Service::failShare(const QString& conversation, int libError, int errorType)
{
    // Two integers again: the library error is at index 0 and the error type at index 1.
    m_ConversationServer->send(conversation, C::ShareFailed, {libError, errorType}, "failShare");
}
void Service::stopShareOnError(const QString& conversation, int error)
{
    m_ConversationServer->send(conversation, C::ShareHandlerError, {error}, "stopShareOnError");
}
void Service::externalShareInvite(const QString& conversation, const QString& inviter, const QString& url)
{
    // Inviter and URL are both strings, told apart only by their order in the payload.
    m_ConversationServer->send(conversation, C::ExternalShareInvite, {inviter, url}, "externalShareInvite");
}

} // namespace Simulation
} // namespace Zelq
