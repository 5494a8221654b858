// The control object's operations on the calls part: media, transfer and conference failures
// and the server's requests about a call; each needs the open session's call objects.
#include <Zelq/Simulation/Service.h>

#include "Simulation/CallServer.h"
#include "Simulation/SessionServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

namespace {
// Checks that the open session has the objects an event needs, then passes the event on to the
// call server or, for the pickup code, to the session server. Nothing is emitted here: the lookups
// serve as guards, and the servers get ids and plain values instead of pointers. Each operation
// calls applied before its guard, so it is noted even when the guard stops it.
MediaEngine::CallControllerBase* openCalls(Client* client, const char* operation)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    MediaEngine::CallControllerBase* calls = session ? session->callController() : nullptr;
    if (!calls)
        KWO_LOG(3) << "Zelq: " << operation << ": no call controller";
    return calls;
}

// The conversation holding the call the server knows by callId; null (logged) without one.
Controllers::CommunicationSession* conversationOfCall(Client* client, const QString& callId, const char* operation)
{
    MediaEngine::CallControllerBase* calls = openCalls(client, operation);
    // Reached with a valid client and session whenever calls is set, because openCalls got it
    // through them.
    Controllers::CommsSessionController* comms = calls ? client->currentSession()->commsSessionController() : nullptr;
    // An empty list stands in for a missing session controller, so that case ends in the same log
    // line as an unknown call.
    for (MediaEngine::CallBasePtr* call : comms ? calls->getCalls() : QList<MediaEngine::CallBasePtr*>()) {
        if (call->serverId() != callId)
            continue;
        // The search goes on when a matching call has no conversation, as another call may carry
        // the same id.
        if (Controllers::CommunicationSession* conversation = comms->getSession(call))
            return conversation;
    }
    KWO_LOG(3) << "Zelq: " << operation << ": no conversation holds call " << callId;
    return nullptr;
}
} // namespace

void Service::failAudioDevice(int availableDevices)
{
    applied("failAudioDevice");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "failAudioDevice");
    // A count of zero or more needs only the call controller, while a negative one also needs the
    // audio handler. So 2 is passed on without a handler, but -1 is dropped.
    if (calls && (availableDevices >= 0 || calls->GetMediaHandlerAudio()))
        m_CallServer->failAudioDevice(availableDevices);
}

void Service::rejectOutputSampleRate()
{
    applied("rejectOutputSampleRate");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "rejectOutputSampleRate");
    // A missing audio handler stops the event silently; only a missing call controller is logged.
    if (calls && calls->GetMediaHandlerAudio())
        m_CallServer->rejectOutputSampleRate();
}

// The headset flag concerns the audio handler, so it is forwarded only when there is one. Both
// true and false are passed on.
void Service::setUsingHeadset(bool usingHeadset)
{
    applied("setUsingHeadset");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "setUsingHeadset");
    if (calls && calls->GetMediaHandlerAudio())
        m_CallServer->setUsingHeadset(usingHeadset);
}

void Service::mediaDebugMessage(const QString& text, bool fromVideo)
{
    applied("mediaDebugMessage");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "mediaDebugMessage");
    // The two getters return different pointer types, so each is turned into a bool to give the
    // conditional one type. Only the handler that fromVideo selects has to exist.
    if (calls && (fromVideo ? bool(calls->GetMediaHandlerVideo()) : bool(calls->GetMediaHandlerAudio())))
        m_CallServer->mediaDebugMessage(text, fromVideo);
}

void Service::failVideoStart()
{
    applied("failVideoStart");
    // The controller is only tested for presence; openCalls logs when there is none.
    if (openCalls(client(), "failVideoStart"))
        m_CallServer->failVideoStart();
}

void Service::failAddingToConference(int code, const QString& user)
{
    applied("failAddingToConference");
    if (openCalls(client(), "failAddingToConference"))
        m_CallServer->failAddingToConference(code, user);
}

void Service::setCallPickupCode(const QString& code)
{
    applied("setCallPickupCode");
    // The call controller is not required, so a code can be set on a session that has none.
    if (client() && client()->currentSession())
        m_SessionServer->setCallPickupCode(code);
}

void Service::failTransfer(const QString& callId, int code)
{
    applied("failTransfer");
    // The conversation found is not used further. The server gets the call id and has to find the
    // call itself.
    if (conversationOfCall(client(), callId, "failTransfer"))
        m_CallServer->failTransfer(callId, code);
}

void Service::requestVideo(const QString& callId)
{
    applied("requestVideo");
    if (conversationOfCall(client(), callId, "requestVideo"))
        m_CallServer->requestVideo(callId);
}

// Like the other call requests, this needs a call that already belongs to a conversation. An id
// that matches no such call is logged and goes no further.
void Service::transferCallIn(const QString& callId)
{
    applied("transferCallIn");
    if (conversationOfCall(client(), callId, "transferCallIn"))
        m_CallServer->transferCallIn(callId);
}

void Service::failRoomJoin(const QString& contact)
{
    applied("failRoomJoin");
    Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr;
    // The contacts are required although they are not used here, because the contact is passed on
    // as text and still has to be resolved.
    if (!session || !session->commsSessionController() || !session->contactsManager()) {
        KWO_LOG(3) << "Zelq: failRoomJoin: no session";
        return;
    }
    m_CallServer->failRoomJoin(contact);
}

void Service::refuseGroupCommunication(int max, bool existingSession)
{
    applied("refuseGroupCommunication");
    Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr;
    // Unlike failRoomJoin, this names no contact, so the contacts manager is not part of the
    // guard.
    if (!session || !session->commsSessionController()) {
        KWO_LOG(3) << "Zelq: refuseGroupCommunication: no session";
        return;
    }
    m_CallServer->refuseGroupCommunication(max, existingSession);
}

void Service::failQorxCall(int error)
{
    applied("failQorxCall");
    Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr;
    // Either a missing session or a missing controller leads to the log line in the else branch.
    if (session && session->qorxCallController())
        m_CallServer->failQorxCall(error);
    else
        KWO_LOG(3) << "Zelq: failQorxCall: no services interface";
}

} // namespace Simulation
} // namespace Zelq
