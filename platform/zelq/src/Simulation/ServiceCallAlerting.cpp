// The control object's call-alerting operations: device, media and conference failures.
#include <Zelq/Simulation/Service.h>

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
// Raises call, media and conference events by emitting the signals of the open session's own
// objects, so whatever is connected to them reacts as to a real event. Each operation calls
// applied first, which means it is noted even when no session or call exists and nothing is
// emitted. After that it walks from the client to the object that owns the signal, directly or by
// looking up a call by its server id. The pickup code is the exception: it is set on the session,
// not signalled.
MediaEngine::CallControllerBase* openCalls(Client* client, const char* operation)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    MediaEngine::CallControllerBase* calls = session ? session->callController() : nullptr;
    if (!calls)
        KWO_LOG(3) << "Zelq: " << operation << ": no call controller";
    return calls;
}

// The conversation holding the call the server knows by callId; null (logged) without one.
Controllers::CommunicationSession* conversationOfCall(Client* client, const QString& callId, const char* operation,
                                                      MediaEngine::CallBasePtr** found = nullptr)
{
    MediaEngine::CallControllerBase* calls = openCalls(client, operation);
    // A non-null call controller proves that client and session exist, so neither is tested again.
    Controllers::CommsSessionController* comms = calls ? client->currentSession()->commsSessionController() : nullptr;
    // Without a session controller the loop runs over an empty list and falls through to the log
    // line below. When the call controller is missing, openCalls has already logged too, so two
    // lines appear.
    for (MediaEngine::CallBasePtr* call : comms ? calls->getCalls() : QList<MediaEngine::CallBasePtr*>()) {
        if (call->serverId() != callId)
            continue;
        // A matching call without a conversation does not end the search; a later call with the
        // same id may still have one.
        if (Controllers::CommunicationSession* conversation = comms->getSession(call)) {
            // Written only on success. Callers that pass a pointer start it at null and read it
            // only when a conversation came back.
            if (found)
                *found = call;
            return conversation;
        }
    }
    KWO_LOG(3) << "Zelq: " << operation << ": no conversation holds call " << callId;
    return nullptr;
}
} // namespace

// The sign of the count picks the sender: 0 or 2 emits the call controller's signal with that
// number, while -1 emits the audio handler's signal, which carries no count.
void Service::failAudioDevice(int availableDevices)
{
    applied("failAudioDevice");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "failAudioDevice");
    if (!calls)
        return;
    // Zero belongs to this branch, so "no devices left" can be reported with a count. A negative
    // value is never passed on.
    if (availableDevices >= 0)
        emit calls->audioDeviceError(availableDevices);
    else if (MediaEngine::IMediaHandlerAudio* audio = calls->GetMediaHandlerAudio())
        emit audio->audioDeviceError();
}

void Service::rejectOutputSampleRate()
{
    applied("rejectOutputSampleRate");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "rejectOutputSampleRate");
    // One null test covers both a missing call controller and a missing audio handler. Only the
    // first of these is logged, by openCalls.
    if (MediaEngine::IMediaHandlerAudio* audio = calls ? calls->GetMediaHandlerAudio() : nullptr)
        emit audio->audioOutputSampleRateNotSupported();
}

void Service::mediaDebugMessage(const QString& text, bool fromVideo)
{
    applied("mediaDebugMessage");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "mediaDebugMessage");
    if (!calls)
        return;
    // The flag alone picks the handler. If the video handler is missing, the text is dropped and
    // does not go to the audio handler instead.
    if (fromVideo) {
        if (MediaEngine::IMediaHandlerVideo* video = calls->GetMediaHandlerVideo())
            emit video->debugMessage(text);
    } else if (MediaEngine::IMediaHandlerAudio* audio = calls->GetMediaHandlerAudio()) {
        emit audio->debugMessage(text);
    }
}

void Service::failVideoStart()
{
    applied("failVideoStart");
    // The failure belongs to the call controller, so no video handler is required.
    if (MediaEngine::CallControllerBase* calls = openCalls(client(), "failVideoStart"))
        emit calls->failedToStartVideo();
}

void Service::failAddingToConference(int code, const QString& user)
{
    applied("failAddingToConference");
    if (MediaEngine::CallControllerBase* calls = openCalls(client(), "failAddingToConference"))
        emit calls->addingParticipantCallToConferenceFailed(code, user);
}

// Needs only the session, not its call controller, and does nothing when no session is open.
void Service::setCallPickupCode(const QString& code)
{
    applied("setCallPickupCode");
    if (Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr)
        session->setCallPickupCode(code);
}

void Service::failTransfer(const QString& callId, int code)
{
    applied("failTransfer");
    // Filled in by conversationOfCall along with its result, as the signal has to name the call as
    // well as the conversation.
    MediaEngine::CallBasePtr* call = nullptr;
    if (Controllers::CommunicationSession* conversation = conversationOfCall(client(), callId, "failTransfer", &call))
        emit conversation->transferFailed(call, code);
}

void Service::requestVideo(const QString& callId)
{
    applied("requestVideo");
    MediaEngine::CallBasePtr* call = nullptr;
    // The call is passed along so that the receiver knows which call of the conversation the
    // request is about.
    if (Controllers::CommunicationSession* conversation = conversationOfCall(client(), callId, "requestVideo", &call))
        emit conversation->addVideoRequest(call);
}

void Service::transferCallIn(const QString& callId)
{
    applied("transferCallIn");
    // This signal comes from the session controller and carries the conversation, so the call
    // itself is not asked for. The chain of pointers is valid because a conversation was found
    // through it.
    if (Controllers::CommunicationSession* conversation = conversationOfCall(client(), callId, "transferCallIn"))
        emit client()->currentSession()->commsSessionController()->callTransferred(conversation);
}

void Service::failRoomJoin(const QString& contact)
{
    applied("failRoomJoin");
    Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr;
    Controllers::CommsSessionController* comms = session ? session->commsSessionController() : nullptr;
    Contacts::Contacts* contacts = session ? session->contactsManager().Ptr() : nullptr;
    // Both are needed: the contacts turn the JID into the contact that the signal carries, and the
    // session controller emits it.
    if (!comms || !contacts) {
        KWO_LOG(3) << "Zelq: failRoomJoin: no session";
        return;
    }
    emit comms->errorJoiningRoom(contacts->getContactByJid(contact).Ptr());
}

void Service::failQorxCall(int error)
{
    applied("failQorxCall");
    Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr;
    // The number is cast to the enum without a range check, so the caller has to pass a value that
    // the enum defines.
    if (Controllers::QorxCallController* qorx = session ? session->qorxCallController() : nullptr)
        emit qorx->requestQorxCallErrorDialog(static_cast<Qorx::QorxCallback::Error>(error));
    else
        KWO_LOG(3) << "Zelq: failQorxCall: no services interface";
}

} // namespace Simulation
} // namespace Zelq
