/*
 * Keeps the list of current calls and turns their separate state changes into signals for the
 * whole controller. Outgoing calls enter through startCall and incoming ones through the server's
 * signal to onIncoming; both are registered by track(), and onCallStateChanged takes them out
 * again once they disconnect. Queries go through getCalls(), which copies the list without the
 * ended calls. Answering while another call is running goes through a confirmation, after which
 * the call itself asks this controller to hold the others.
 */
#include <Zelq/MediaEngine/CallControllerBase.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace MediaEngine {

namespace {
// Active means answered, held calls and pending hold requests included. Calls that are dialling,
// ringing or still in Answering do not count.
bool isActiveState(int state)
{
    switch (state) {
    case CallBasePtr::Connected:
    case CallBasePtr::Accepted:
    case CallBasePtr::OnHold:
    case CallBasePtr::RemoteHold:
    case CallBasePtr::BothHold:
    case CallBasePtr::HoldRequested:
        return true;
    default:
        return false;
    }
}
} // namespace

CallControllerBase::CallControllerBase(bool withMedia, QObject* parent) : QObject(parent)
{
    if (withMedia) {
        m_Audio = new IMediaHandlerAudio(this);
        m_Video = new IMediaHandlerVideo(this);
        m_MediaHandler = new MediaHandlerBase(m_Audio, m_Video, this);
    }
    // Only a controller whose parent is a session listens to the server. With another parent it
    // can still start calls but gets no incoming ones.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent);
    if (!session)
        return;
    if (Simulation::CallServer* server = Simulation::callServer()) {
        using Server = Simulation::CallServer;
        connect(server, &Server::incomingCallArrived, this, &CallControllerBase::onIncoming);
        // Failures the media engine reports, on this controller and on its handlers.
        connect(server, &Server::audioDeviceFailed, this, &CallControllerBase::audioDeviceError);
        connect(server, &Server::videoStartFailed, this, &CallControllerBase::failedToStartVideo);
        connect(server, &Server::addingToConferenceFailed, this,
                &CallControllerBase::addingParticipantCallToConferenceFailed);
        // The handlers exist only if media was asked for, so without it these connections are left
        // out.
        if (m_Audio) {
            connect(server, &Server::audioHandlerDeviceFailed, m_Audio, &IMediaHandlerAudio::audioDeviceError);
            connect(server, &Server::outputSampleRateRejected, m_Audio,
                    &IMediaHandlerAudio::audioOutputSampleRateNotSupported);
            connect(server, &Server::audioDebugMessage, m_Audio, &IMediaHandlerAudio::debugMessage);
            connect(server, &Server::usingHeadsetSet, m_Audio, &IMediaHandlerAudio::setUsingHeadset);
            connect(server, &Server::audioDevicesChanged, m_Audio, &IMediaHandlerAudio::audioDeviceAvailabilityChanged);
        }
        if (m_Video) {
            connect(server, &Server::videoDebugMessage, m_Video, &IMediaHandlerVideo::debugMessage);
            // Cameras already present raise no plug signal, so they are announced from the
            // server's list once; later changes arrive through the connection below.
            for (const QString& camera : server->data().cameras)
                m_Video->cameraPlugged(camera, true);
            connect(server, &Server::cameraPlugChanged, m_Video, &IMediaHandlerVideo::cameraPlugged);
        }
    }
    if (Controllers::CommsSessionController* comms = session->commsSessionController())
        comms->setCallController(this);
}

QList<CallBasePtr*> CallControllerBase::getCalls() const
{
    QList<CallBasePtr*> calls;
    // Skips calls that were deleted, whose pointers have become null, and ended ones. The result
    // is a copy, so callers can end calls in a loop while m_Calls shrinks.
    for (const QPointer<CallBasePtr>& call : m_Calls) {
        if (call && call->getCallState() != CallBasePtr::Disconnected)
            calls.append(call);
    }
    return calls;
}

int CallControllerBase::callCount() const { return getCalls().size(); }

int CallControllerBase::countCallsInState(int state) const
{
    int count = 0;
    for (CallBasePtr* call : getCalls())
        count += call->getCallState() == state ? 1 : 0;
    return count;
}

CallBasePtr* CallControllerBase::getActiveCall() const
{
    CallBasePtr* held = nullptr;
    for (CallBasePtr* call : getCalls()) {
        // A connected call wins wherever it stands in the list. With OnHold first and Connected
        // second the second is returned; with OnHold and Accepted it is the first, as the earlier
        // one is kept.
        if (call->getCallState() == CallBasePtr::Connected)
            return call;
        if (!held && isActiveState(call->getCallState()))
            held = call;
    }
    return held;
}

CallBasePtr* CallControllerBase::getUnansweredIncomingCall() const
{
    for (CallBasePtr* call : getCalls()) {
        if (call->getCallState() == CallBasePtr::WaitingForUs)
            return call;
    }
    return nullptr;
}

void CallControllerBase::track(CallBasePtr* call)
{
    m_Calls.append(call);
    call->setController(this);
    connect(call, &CallBasePtr::callStateChanged, this, &CallControllerBase::onCallStateChanged);
    // Queued, so the update runs from the event loop when the destruction is over and the list's
    // pointer is already null.
    connect(call, &QObject::destroyed, this, &CallControllerBase::updateInCallCallObject, Qt::QueuedConnection);
}

CallBasePtr* CallControllerBase::startCall(const QString& address, bool video)
{
    // An assistant who chose an executive calls on that executive's behalf.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    Controllers::ExecutiveHandler* executives = session ? session->getExecutiveHandler() : nullptr;
    const Contacts::IContact* executive = executives ? executives->getExecutiveCallContact() : nullptr;
    const QString forExecutive = executive ? executive->getJid() : QString();
    Simulation::CallServer* server = Simulation::callServer();
    // Without a server the id is empty, yet the call is still created, tracked and announced.
    const QString id = server ? server->placeCall(address, false, forExecutive) : QString();
    auto* call = new CallBasePtr(id, false, address, video ? CallBasePtr::Video : CallBasePtr::Audio,
                                 this);
    // Applied before tracking and announcing, so slots of outgoingCall already find the executive
    // and diversion details.
    if (server)
        call->applyPlacedOptions(server->placedOptions(id));
    track(call);
    emit outgoingCall(call);
    synchronizeContact(call);
    return call;
}

void CallControllerBase::onIncoming(const QString& id, const QString& from, const QVariantMap& opts)
{
    const bool video = opts.value(QStringLiteral("video")).toBool();
    // An explicit type wins; the video flag only supplies the default.
    const int type = opts.value(QStringLiteral("type"), video ? CallBasePtr::Video : CallBasePtr::Audio)
                         .toInt();
    auto* call = new CallBasePtr(id, true, from, type, this);
    // Has to come before the test for Idle below, because this is the step that puts a services
    // call into that state.
    call->applyIncomingOptions(opts);
    // A call the services interface announces is that controller's to report.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    Controllers::QorxCallController* qorx = session ? session->qorxCallController() : nullptr;
    if (call->getCallState() == CallBasePtr::Idle) {
        if (qorx) {
            qorx->takeIncomingCall(call);
            return;
        }
        KWO_LOG(3) << "Zelq: incomingCall: no services interface for call " << id;
        // The call was neither tracked nor announced, so nothing else would drop it.
        call->deleteLater();
        return;
    }
    track(call);
    emit incomingCall(Call(call));
    // Arriving is the call's first change of state: watchers of the states see it ring.
    onCallStateChanged(call);
    synchronizeContact(call);
}

void CallControllerBase::answerCall(CallBasePtr* call, bool audioOnly)
{
    if (!call)
        return;
    // Only a running call is put on hold by answering; one already held needs no question.
    CallBasePtr* active = getActiveCall();
    // With a call on hold and a second one ringing, active is the held call and this is false, so
    // the ringing call is answered at once.
    const bool holdsRunningCall = active && active != call && active->getCallState() == CallBasePtr::Connected;
    // A call that is not waiting goes this way too; its own accept then logs and refuses it, and
    // no pointless question is asked.
    if (!holdsRunningCall || !call->isUnansweredInvitation()) {
        if (audioOnly)
            call->acceptAudioOnly();
        else
            call->accept();
        return;
    }
    // Must precede the signal: a slot may confirm at once, and cbCallConfirmed() reads the choice
    // stored here.
    call->setAwaitingConfirmation(audioOnly);
    // Calls of the user's other devices are the services interface's to confirm.
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    Controllers::QorxCallController* qorx = session ? session->qorxCallController() : nullptr;
    const int type = call->getType();
    if (qorx && (type == CallBasePtr::Qorx || type == CallBasePtr::QorxConference))
        emit qorx->confirmIncomingCall(call, active);
    else
        emit confirmIncomingCall(call, active);
}

void CallControllerBase::holdCallsOtherThan(CallBasePtr* call)
{
    for (CallBasePtr* each : getCalls()) {
        // toggleHold() reverses the hold, so calls that are already held must be left out or they
        // would be resumed.
        if (each != call && each->getCallState() == CallBasePtr::Connected)
            each->toggleHold();
    }
}

void CallControllerBase::endAllCalls()
{
    Simulation::recordRequest(QStringLiteral("calls.endAll"), {{QStringLiteral("calls"), callCount()}});
    // Each end() leads back into onCallStateChanged, which removes the call from m_Calls. The loop
    // runs over the copy and is not disturbed.
    for (CallBasePtr* call : getCalls())
        call->end();
}

void CallControllerBase::onCallStateChanged(CallBasePtr* call)
{
    emit callStateChanged(call, call->getCallState());
    if (call->getCallState() == CallBasePtr::Disconnected) {
        // Removed before the activity is worked out below. deleteLater() waits for the event loop,
        // so the call's finish(), which is still running further up the stack, can complete on a
        // live object.
        m_Calls.removeAll(call);
        // A call no conversation took is the controller's to drop.
        if (call->parent() == this)
            call->deleteLater();
    }
    bool active = false;
    for (CallBasePtr* each : getCalls())
        active = active || isActiveState(each->getCallState());
    // Signals only when the answer changes: a second call connecting, or one of two active calls
    // ending, sends nothing.
    if (active != m_Active) {
        m_Active = active;
        emit activeCalls(active);
    }
    updateInCallCallObject();
}

void CallControllerBase::endIncomingOrActiveCall()
{
    // A ringing call goes first, so with one call running and another ringing this rejects the new
    // one and leaves the running one alone.
    if (CallBasePtr* waiting = getUnansweredIncomingCall())
        waiting->close();
    else if (CallBasePtr* active = getActiveCall())
        active->close();
}

} // namespace MediaEngine
} // namespace Zelq

namespace Zelq {
namespace MediaEngine {

void CallControllerBase::toggleMicrophoneMuteInOpenCall()
{
    // The connected call is preferred, but if there is none a held call has its microphone
    // switched.
    CallBasePtr* call = getActiveCall();
    if (!call)
        return;
    if (call->isMicrophoneMuted())
        call->unmute();
    else
        call->mute();
}

} // namespace MediaEngine
} // namespace Zelq
