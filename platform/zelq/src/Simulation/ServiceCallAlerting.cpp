// The control object's call-alerting operations: device, media and conference failures.
#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

namespace {
MediaEngine::CallControllerBase* openCalls(Client* client, const char* operation)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    MediaEngine::CallControllerBase* calls = session ? session->callController() : nullptr;
    if (!calls)
        KWO_LOG(3) << "Zelq: " << operation << ": no call controller";
    return calls;
}
} // namespace

void Service::failAudioDevice(int availableDevices)
{
    applied("failAudioDevice");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "failAudioDevice");
    if (!calls)
        return;
    if (availableDevices >= 0)
        emit calls->audioDeviceError(availableDevices);
    else if (MediaEngine::IMediaHandlerAudio* audio = calls->GetMediaHandlerAudio())
        emit audio->audioDeviceError();
}

void Service::rejectOutputSampleRate()
{
    applied("rejectOutputSampleRate");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "rejectOutputSampleRate");
    if (MediaEngine::IMediaHandlerAudio* audio = calls ? calls->GetMediaHandlerAudio() : nullptr)
        emit audio->audioOutputSampleRateNotSupported();
}

void Service::mediaDebugMessage(const QString& text, bool fromVideo)
{
    applied("mediaDebugMessage");
    MediaEngine::CallControllerBase* calls = openCalls(client(), "mediaDebugMessage");
    if (!calls)
        return;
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
    if (MediaEngine::CallControllerBase* calls = openCalls(client(), "failVideoStart"))
        emit calls->failedToStartVideo();
}

void Service::failAddingToConference(int code, const QString& user)
{
    applied("failAddingToConference");
    if (MediaEngine::CallControllerBase* calls = openCalls(client(), "failAddingToConference"))
        emit calls->addingParticipantCallToConferenceFailed(code, user);
}

void Service::setCallPickupCode(const QString& code)
{
    applied("setCallPickupCode");
    if (Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr)
        session->setCallPickupCode(code);
}

void Service::failTransfer(const QString& callId, int code)
{
    applied("failTransfer");
    Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr;
    MediaEngine::CallControllerBase* calls = openCalls(client(), "failTransfer");
    if (!calls || !session->commsSessionController())
        return;
    for (MediaEngine::CallBasePtr* call : calls->getCalls()) {
        if (call->serverId() != callId)
            continue;
        if (Controllers::CommunicationSession* conversation = session->commsSessionController()->getSession(call))
            emit conversation->transferFailed(call, code);
    }
}

} // namespace Simulation
} // namespace Zelq
