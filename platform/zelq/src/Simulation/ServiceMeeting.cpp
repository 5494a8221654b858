// The meeting-only operations of the control object.
#include <Zelq/Simulation/Service.h>

#include "Simulation/MeetingServer.h"
#include "Simulation/Parts.h"
#include "Simulation/SessionBuilder.h"
#include "Simulation/SessionServer.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/OndrelSessionManager.h>

#include "Simulation/CallServer.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

namespace {

// Drives a meeting through its OndrelSessionManager, which is the client's current session when
// that session is of this type. meetingJoin signs in if needed, registers the join with the
// meeting server, opens the session and may start the call. Operations on the meeting itself
// address the meeting server by URL, while those on the call take the call's server id from
// currentMeetingCall and go to the call server. When the manager or the call is missing, an
// operation logs and does nothing.
Sessions::OndrelSessionManager* meetingManager(Client* client)
{
    return client ? qobject_cast<Sessions::OndrelSessionManager*>(client->currentSession())
                  : nullptr;
}

// The call-server id of the current communication session's call; empty after logging.
QString currentMeetingCall(Client* client, const char* op)
{
    Sessions::OndrelSessionManager* manager = meetingManager(client);
    Controllers::CommunicationSession* session = manager ? manager->communication() : nullptr;
    MediaEngine::CallBasePtr* call = session ? session->getCall() : nullptr;
    // A call without a server id counts as no call, since the call server is addressed by that id
    // alone.
    if (!call || call->serverId().isEmpty()) {
        KWO_LOG(4) << "Zelq: " << op << ": no meeting call";
        return QString();
    }
    return call->serverId();
}

} // namespace

void Service::meetingJoin(const QString& url, const QVariantMap& opts)
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: meetingJoin: no client";
        return;
    }
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    // A manager already present for the same URL is reused, so a meeting that was signed in but
    // not yet joined goes straight on to the join.
    if (!manager || manager->getMeetingUrl() != QUrl(url)) {
        // Any other open session blocks the join, be it a meeting with a different URL or a
        // session of another kind.
        if (m_Client->currentSession()) {
            KWO_LOG(4) << "Zelq: meetingJoin: another session is open";
            return;
        }
        m_Client->signin(QUrl(url));
        // Fetched again because signin is what creates the session; the earlier pointer was null
        // here. If there is still no manager, the join ends without a log entry of its own.
        manager = meetingManager(m_Client);
        if (!manager)
            return;
    }
    // An Operating session has finished joining, and a second join would open it and start its
    // call again.
    if (manager->getState() == Sessions::SessionManagerBase::Operating) {
        KWO_LOG(4) << "Zelq: meetingJoin: the meeting is joined already";
        return;
    }
    // The join and its options are registered before the session is opened below.
    meetingServer()->join(url, opts);

    // Opening the meeting can end with the manager destroyed. The QPointer then turns null and the
    // call is not started, where the raw pointer would dangle.
    QPointer<Sessions::OndrelSessionManager> guard(manager);
    SessionBuilder::openMeeting(m_Client, manager);
    // The call starts unless the options set "communication" to false, as a missing key counts as
    // true. A missing "callProgress" counts as false, so empty options start a call without
    // progress.
    if (guard && opts.value(QStringLiteral("communication"), true).toBool())
        m_CallServer->startMeetingCall(guard->getMeetingUrl().toString(),
                                       opts.value(QStringLiteral("callProgress")).toBool());
}

void Service::requireGuestName()
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: requireGuestName: no meeting";
        return;
    }
    meetingServer()->requireGuestName(manager->getMeetingUrl().toString());
}

void Service::meetingClose(int closeCode)
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: meetingClose: no meeting";
        return;
    }
    // The URL is read from the manager before the session is closed on the next line, and the
    // close code is delivered while the meeting is still open.
    meetingServer()->close(manager->getMeetingUrl().toString(), closeCode);
    m_SessionServer->closeSession();
}

void Service::meetingError(int errorCode)
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: meetingError: no meeting";
        return;
    }
    meetingServer()->reportError(manager->getMeetingUrl().toString(), errorCode);
}

void Service::meetingCommandError(const QString& command, int code)
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: meetingCommandError: no meeting";
        return;
    }
    meetingServer()->refuseCommand(manager->getMeetingUrl().toString(), command, code);
}

void Service::meetingCommunication()
{
    Sessions::OndrelSessionManager* manager = meetingManager(m_Client);
    if (!manager) {
        KWO_LOG(4) << "Zelq: meetingCommunication: no meeting";
        return;
    }
    // Starts the call as meetingJoin does, with call progress off. It serves a meeting joined with
    // "communication" set to false.
    m_CallServer->startMeetingCall(manager->getMeetingUrl().toString(), false);
}

// The meeting operations below drive the current communication session's call on the
// call server, as the call operations do for other calls.
void Service::meetingRing()
{
    // The id is fetched anew on each operation, so it follows the current call; an empty id has
    // been logged already and ends the operation.
    const QString id = currentMeetingCall(m_Client, "meetingRing");
    if (!id.isEmpty())
        m_CallServer->ring(id);
}

void Service::meetingConnect()
{
    const QString id = currentMeetingCall(m_Client, "meetingConnect");
    if (!id.isEmpty())
        m_CallServer->remoteAnswer(id);
}

void Service::meetingEarlyMedia()
{
    const QString id = currentMeetingCall(m_Client, "meetingEarlyMedia");
    if (!id.isEmpty())
        m_CallServer->earlyMedia(id);
}

void Service::meetingCallState(int state)
{
    const QString id = currentMeetingCall(m_Client, "meetingCallState");
    if (!id.isEmpty())
        m_CallServer->setCallState(id, state);
}

void Service::meetingVideoState(int state)
{
    const QString id = currentMeetingCall(m_Client, "meetingVideoState");
    if (!id.isEmpty())
        m_CallServer->setVideoState(id, state);
}

void Service::meetingEndCall()
{
    const QString id = currentMeetingCall(m_Client, "meetingEndCall");
    // Ends the call as a hang-up from the remote side, with the operation's name passed along.
    if (!id.isEmpty())
        m_CallServer->remoteEnd(id, MediaEngine::CallBasePtr::EndRemoteHangUp, "meetingEndCall");
}

void Service::meetingEndCommunication()
{
    const QString id = currentMeetingCall(m_Client, "meetingEndCommunication");
    // Takes only the id, with no end reason, unlike meetingEndCall.
    if (!id.isEmpty())
        m_CallServer->endCommunication(id);
}

} // namespace Simulation
} // namespace Zelq
