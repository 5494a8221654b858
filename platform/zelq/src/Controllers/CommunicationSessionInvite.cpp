// Inviting further parties into a conversation.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"
#include "SessionAbove.h"

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

namespace {
// A contact made for one address is not in the list; the contacts object still holds it.
Contacts::IContact* contactWithId(const Contacts::Contacts* contacts, int id)
{
    if (!contacts)
        return nullptr;
    // The list comes first; the search among children is only for contacts it does not know.
    if (Contacts::IContact* listed = contacts->getContact(id).Ptr())
        return listed;
    // Looks at direct children only, so a contact nested deeper under the contacts object is not
    // found.
    for (Contacts::IContact* made : contacts->findChildren<Contacts::IContact*>(QString(), Qt::FindDirectChildrenOnly))
        if (made->getId() == id)
            return made;
    return nullptr;
}
} // namespace

// Invites the contacts given as comma-separated ids into the running call. text is an address that
// serves when a single id leads to none. Each id is resolved and skipped on its own, so one
// without an address does not hold up the rest.
void CommunicationSession::addParticipants(const QString& ids, const QString& text)
{
    Simulation::recordRequest(QStringLiteral("comms.addParticipants"),
                              {{QStringLiteral("jid"), jid()},
                               {QStringLiteral("ids"), ids},
                               {QStringLiteral("text"), text}});
    // Without a call there is nothing to invite into, and only the record remains.
    if (!d->m_Call)
        return;
    Sessions::SessionManagerBase* session = sessionAbove(this);
    const Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager() : nullptr;
    // Empty parts are dropped: "7,,9" gives two ids and an empty string gives none.
    const QStringList idList = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& id : idList) {
        const Contacts::IContact* contact = contactWithId(contacts.Ptr(), id.toInt());
        // A contact made for a typed address has none of its own; one made for a cloud e-mail
        // is reached at that address.
        const QString cloudEmail =
            contact ? contact->getProperty(Contacts::Properties::PluvoEmail).toString() : QString();
        // The contact's jid comes first, then its cloud e-mail, then the text. The text counts
        // only for a single id: with "7,9" it would be used for both contacts, so there one
        // without an address ends up empty and is skipped. An id without a contact takes the same
        // path.
        const QString address = contact && !contact->getJid().isEmpty() ? contact->getJid()
                                : !cloudEmail.isEmpty()                  ? cloudEmail
                                : idList.size() == 1                     ? text
                                                                         : QString();
        // The question after a drop names the call's own party too.
        if (address.isEmpty() || address.compare(d->m_Jid, Qt::CaseInsensitive) == 0)
            continue;
        inviteToCall(address);
    }
}

// Needs a call the server already knows by id; otherwise it does nothing.
// CommsSessionController::addParticipant comes here without looking at the call, so the check has
// to stay in this place.
void CommunicationSession::inviteToCall(const QString& address)
{
    Simulation::CallServer* server = Simulation::callServer();
    if (server && d->m_Call && !d->m_Call->serverId().isEmpty())
        server->invite(d->m_Call->serverId(), address);
}

void CommunicationSession::setCallTransferAssociatedSession(CommunicationSession* other, bool transferring)
{
    // Stores this side of the link only; the caller sets the other side on the partner. A null
    // other clears it.
    d->m_TransferPartner = other;
    Simulation::recordRequest(QStringLiteral("comms.setCallTransferAssociatedSession"),
                              {{QStringLiteral("jid"), jid()},
                               {QStringLiteral("other"), other ? other->jid() : QString()},
                               {QStringLiteral("transferring"), transferring}});
}

// Joins the session's call to that of the first other conversation marked as being added. With A
// marked first, addToConference(A) finds no partner and ends; once B is marked as well,
// addToConference(B) merges B's call into A's.
void CommunicationSession::addToConference(CommunicationSession* session)
{
    Simulation::recordRequest(QStringLiteral("comms.addToConference"),
                              {{QStringLiteral("jid"), jid()},
                               {QStringLiteral("session"), session ? session->jid() : QString()}});
    // The session's call joins the call of another conversation being added to the same
    // conference.
    auto* controller = qobject_cast<CommsSessionController*>(parent());
    Simulation::CallServer* server = Simulation::callServer();
    const MediaEngine::CallBasePtr* joining = session ? session->getCall() : nullptr;
    // The session must already be marked, so setBeingAddedToConference(true) has to come before
    // this call. A null session makes joining null, which ends the test before the session is
    // dereferenced.
    if (!controller || !server || !joining || joining->serverId().isEmpty() || !session->isBeingAddedToConference())
        return;
    for (CommunicationSession* other : controller->getSessions()) {
        const MediaEngine::CallBasePtr* call = other->getCall();
        if (other != session && other->isBeingAddedToConference() && call && !call->serverId().isEmpty()) {
            // One merge is enough to bring the call in, so the search stops at the first match.
            server->merge(call->serverId(), joining->serverId());
            return;
        }
    }
}

bool CommunicationSession::isAllowedToInvite() const { return d->m_AllowedToInvite; }

void CommunicationSession::setAllowedToInvite(bool allowed)
{
    if (d->m_AllowedToInvite == allowed)
        return;
    d->m_AllowedToInvite = allowed;
    emit allowedToInviteChanged();
}

bool CommunicationSession::canTransferBySelf() const
{
    const MediaEngine::CallBasePtr* call = getCall();
    return call && !isGroup() && call->getType() != MediaEngine::CallBasePtr::Qorx
           && call->getType() != MediaEngine::CallBasePtr::QorxConference;
}

bool CommunicationSession::isBeingAddedToConference() const { return d->m_BeingAddedToConference; }
bool CommunicationSession::isGroupChatEnabled() const { return d->m_GroupChatEnabled; }
void CommunicationSession::setGroupChatEnabled(bool enabled) { d->m_GroupChatEnabled = enabled; }
int CommunicationSession::getCallRecordMode() const { return d->m_CallRecordMode; }

void CommunicationSession::setBeingAddedToConference(bool adding)
{
    if (d->m_BeingAddedToConference == adding)
        return;
    // Stored before the signal, so that a receiver which updates the controller's combined flag or
    // calls addToConference sees the new value.
    d->m_BeingAddedToConference = adding;
    emit beingAddedToConferenceChanged();
}

namespace {
// The recording modes whose recording runs from the call's start and can only be paused.
constexpr int kRecordModeFromStart = 3;
// Values of the call's getRecordingState() that callRecordClicked tells apart; any other value
// takes its default branch.
constexpr int kRecordingRunning = 1;
constexpr int kRecordingPausedState = 2;

// The call's server and id, or null after one log line.
Simulation::CallServer* recordingServer(MediaEngine::CallBasePtr* call, const char* op)
{
    // A non-null result also means that the call exists and has a server id, so callers may use
    // d->m_Call without testing it again.
    Simulation::CallServer* server = Simulation::callServer();
    if (!call || !server || call->serverId().isEmpty()) {
        KWO_LOG(4) << "Zelq: " << op << ": no call to record";
        return nullptr;
    }
    return server;
}
} // namespace

// One button for starting, pausing and resuming: the call's current state decides which request
// goes to the server. The state is not changed here.
void CommunicationSession::callRecordClicked()
{
    Simulation::recordRequest(QStringLiteral("comms.callRecord"), {{QStringLiteral("jid"), jid()}});
    Simulation::CallServer* server = recordingServer(d->m_Call, "comms.callRecord");
    if (!server)
        return;
    const QString id = d->m_Call->serverId();
    switch (d->m_Call->getRecordingState()) {
    case kRecordingRunning:
        server->pauseRecording(id, true);
        break;
    case kRecordingPausedState:
        server->pauseRecording(id, false);
        break;
    default:
        // In this mode the recording is already running although the state is neither running nor
        // paused, so the first click must pause it. With state 0, mode 3 sends a pause and mode 0
        // sends a start.
        if (d->m_CallRecordMode == kRecordModeFromStart)
            server->pauseRecording(id, true);
        else
            server->startRecording(id);
        break;
    }
}

// Asks for the stop whatever the recording state is; only a missing call, id or server prevents
// it.
void CommunicationSession::callRecordStopClicked()
{
    Simulation::recordRequest(QStringLiteral("comms.callRecordStop"), {{QStringLiteral("jid"), jid()}});
    if (Simulation::CallServer* server = recordingServer(d->m_Call, "comms.callRecordStop"))
        server->stopRecording(d->m_Call->serverId());
}

void CommunicationSession::setCallRecordMode(int mode)
{
    if (d->m_CallRecordMode == mode)
        return;
    d->m_CallRecordMode = mode;
    // Shares the signal that setCall forwards from the call's recording state, since mode and
    // state together decide what the next click does.
    emit callRecordingStateChanged();
}

} // namespace Controllers
} // namespace Zelq
