/*
 * Models one call as a state machine driven from two sides. User requests are recorded, checked
 * against the current state and passed to the simulated call server, whose events come back
 * through onServerEvent and move the state on. open() starts the connected phase and finish() ends
 * the call, whether the user, the server or a merge caused it. The hold state is derived from two
 * flags, one per side, and the video state decides which renderers show a test pattern. The call
 * controller follows callStateChanged to keep its list of calls.
 */
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IVideoRenderer.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Clock.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace MediaEngine {

using Simulation::CallServer;

namespace {
// An account contact's name for its id or address; the party's text itself otherwise.
QString nameOf(const QString& party)
{
    const Simulation::AccountModel* model = Simulation::account();
    const Simulation::ContactRecord* contact = model ? model->contact(party) : nullptr;
    // A contact without a display name counts as no match, so the caller gets the party's text
    // rather than an empty name.
    return contact && !contact->displayName.isEmpty() ? contact->displayName : party;
}

// HoldRequested is left out on purpose of the check: while a hold request is pending, another
// hold, a park, a transfer, a merge or a video change is refused.
bool isHoldable(int state)
{
    return state == CallBasePtr::Connected || state == CallBasePtr::OnHold
        || state == CallBasePtr::RemoteHold || state == CallBasePtr::BothHold;
}
} // namespace

CallBasePtr::CallBasePtr(QObject* parent) : QObject(parent) {}

CallBasePtr::CallBasePtr(const QString& serverId, bool incoming, const QString& remote, int type,
                         QObject* parent)
    : QObject(parent), m_ServerId(serverId), m_Remote(remote), m_Incoming(incoming), m_Type(type)
{
    m_RemoteName = nameOf(remote);
    // A room's conference goes by the room's name.
    if (CallServer* server = Simulation::callServer()) {
        const auto placed = server->data().calls.constFind(serverId);
        if (placed != server->data().calls.constEnd() && !placed->name.isEmpty())
            m_RemoteName = placed->name;
    }
    // Assigned directly instead of through setCallState, as nothing can be connected to the signal
    // of an object still under construction.
    m_CallState = incoming ? WaitingForUs : Calling;
    if (CallServer* server = Simulation::callServer()) {
        connect(server, &CallServer::callEvent, this,
                [this](const QString& id, CallServer::Event event, int value) {
                    // The server signals for all its calls to every call object, so each one picks
                    // out its own id. An empty id matches nothing, or calls without an id would
                    // take each other's events.
                    if (id == m_ServerId && !m_ServerId.isEmpty())
                        onServerEvent(event, value);
                });
        connect(server, &CallServer::callPickedUp, this, [this](const QString& id, const QString& caller) {
            if (id == m_ServerId && !m_ServerId.isEmpty())
                takeOverCaller(caller);
        });
    }
}

// The dialled pick-up stays the call's address; the name is the caller's from now on.
void CallBasePtr::takeOverCaller(const QString& caller)
{
    // Stored before the signal, so that a slot of pickedUp already reads the new name.
    m_RemoteName = nameOf(caller);
    emit pickedUp();
}

int CallBasePtr::getCallState() const { return m_CallState; }
int CallBasePtr::getVideoState() const { return m_VideoState; }
int CallBasePtr::getType() const { return m_Type; }
bool CallBasePtr::isIncoming() const { return m_Incoming; }
QString CallBasePtr::getPhoneNumber() const { return m_Remote; }
QString CallBasePtr::getRemoteDisplayName() const { return m_RemoteName; }
// toInt gives 0 for an id that is not a decimal number, so serverId() is the one to use for
// telling calls apart.
int CallBasePtr::getId() const { return m_ServerId.toInt(); }
QString CallBasePtr::serverId() const { return m_ServerId; }
int CallBasePtr::getEndReason() const { return m_EndReason; }
bool CallBasePtr::isMicrophoneMuted() const { return m_Muted; }

void CallBasePtr::setCallState(int state)
{
    if (m_CallState == state)
        return;
    // Stored before the signal because slots, the controller's among them, read the state back
    // from the call. Setting the same state again is silent.
    m_CallState = state;
    emit callStateChanged(this);
}

void CallBasePtr::setVideoState(int state)
{
    m_VideoState = state;
    // Unlike setCallState this has no check for an equal value: the renderers are refreshed and
    // the signal goes out on every call.
    updateRenderers();
    emit videoStateChanged(state);
}

namespace {
IVideoRenderer* rendererOf(const QVariant& value)
{
    // A variant that holds no object, or an object of another class, gives null, which clears the
    // renderer.
    return qobject_cast<IVideoRenderer*>(value.value<QObject*>());
}

void showPattern(IVideoRenderer* renderer, bool on)
{
    if (!renderer)
        return;
    if (on)
        renderer->startTestPattern();
    else
        renderer->stopTestPattern();
}
} // namespace

void CallBasePtr::setLocalVideoRenderer(const QVariant& renderer)
{
    // The old renderer has to be stopped here, since updateRenderers only reaches the current one
    // and the old one would keep its pattern. Setting the same renderer again does not interrupt
    // it.
    if (m_LocalRenderer && m_LocalRenderer != rendererOf(renderer))
        m_LocalRenderer->stopTestPattern();
    m_LocalRenderer = rendererOf(renderer);
    updateRenderers();
}

void CallBasePtr::setRemoteVideoRenderer(const QVariant& renderer)
{
    if (m_RemoteRenderer && m_RemoteRenderer != rendererOf(renderer))
        m_RemoteRenderer->stopTestPattern();
    m_RemoteRenderer = rendererOf(renderer);
    updateRenderers();
}

// Video states: 2 sending, 3 sending and receiving; an ended call shows nothing.
void CallBasePtr::updateRenderers()
{
    // Both renderers are set each time, on or off. Going from 3 to 2 stops only the remote
    // pattern, going from 3 to 1 stops both.
    showPattern(m_LocalRenderer, !m_Closed && m_VideoState >= 2);
    showPattern(m_RemoteRenderer, !m_Closed && m_VideoState == 3);
}

void CallBasePtr::open()
{
    setCallState(Connected);
    // Tested after the state change, because a slot of callStateChanged may have ended the call in
    // the meantime. A repeated open() also stops here, so the start time is taken once.
    if (m_Opened || m_Closed)
        return;
    m_Opened = true;
    if (Simulation::Clock* clock = Simulation::clock()) {
        // Without a clock the time stays invalid, and getConnectedDuration then reports 0.
        m_ConnectedTime = clock->now();
        emit connectedTimeChanged();
    }
    // An incoming video invitation answered with video sends and receives at once.
    if (m_Incoming && offersVideo() && !m_AudioOnlyAnswer)
        setVideoState(3);
    emit opened();
}

void CallBasePtr::finish(int reason)
{
    if (m_Closed)
        return;
    // Reason and end time are stored before the state changes, so slots that react to Disconnected
    // read the final reason and duration.
    m_EndReason = reason;
    if (Simulation::Clock* clock = Simulation::clock())
        m_EndedTime = clock->now();
    setCallState(Disconnected);
    // updateRenderers tests this flag, so it must be set first or the patterns of an ended call
    // would go on. From here on server events are ignored too.
    m_Closed = true;
    updateRenderers();
    emit closed();
}

// The hold state follows both sides once no own request is pending.
void CallBasePtr::applyHold()
{
    // While an own request is pending, the flags are updated but the state waits for the
    // acknowledgement. If the remote side holds during HoldRequested, only m_RemoteHeld is set; an
    // acknowledgement with value 1 then leads to BothHold.
    if (m_CallState == HoldRequested || !isHoldable(m_CallState))
        return;
    setCallState(holdState());
}

int CallBasePtr::holdState() const
{
    // Own side held and remote not gives OnHold, remote side only gives RemoteHold, both give
    // BothHold, and neither gives Connected.
    return m_OwnHeld ? (m_RemoteHeld ? BothHold : OnHold) : (m_RemoteHeld ? RemoteHold : Connected);
}

// Translates server events into state changes. Labels with the CallServer prefix are events, while
// the same names without it, such as RemoteRinging and RemoteHold, are call states. The meaning of
// value depends on the event.
void CallBasePtr::onServerEvent(int event, int value)
{
    if (m_Closed)
        return;
    // The states of an outgoing call that nobody has answered yet.
    const bool progressing =
        m_CallState == Calling || m_CallState == Proceeding || m_CallState == RemoteRinging;
    switch (event) {
    case CallServer::RemoteRinging:
        // Ringing reported after the answer must not move the state back.
        if (m_CallState == Calling || m_CallState == Proceeding)
            setCallState(RemoteRinging);
        break;
    case CallServer::RemoteAnswered:
        if (progressing) {
            // Watchers see two changes here, Accepted and then the Connected that open() sets.
            setCallState(Accepted);
            open();
        }
        break;
    case CallServer::AnswerAcknowledged:
        // Only answer() leads to Answering, apart from a StateSet event, so an acknowledgement
        // nobody waits for is dropped.
        if (m_CallState == Answering)
            open();
        break;
    case CallServer::Ended:
        // For this event the value is the end reason.
        finish(value);
        break;
    case CallServer::EarlyMedia:
        if (progressing)
            emit earlymediaReceived();
        break;
    case CallServer::RemoteHold:
        m_RemoteHeld = value != 0;
        applyHold();
        break;
    case CallServer::HeldForOther:
        // The own side is held or released without a request from this object, so no HoldRequested
        // state comes before it.
        m_OwnHeld = value != 0;
        applyHold();
        break;
    case CallServer::HoldAcknowledged:
        // An acknowledgement counts only while a request is pending.
        if (m_CallState != HoldRequested)
            break;
        m_OwnHeld = value != 0;
        // applyHold() cannot be used here: it returns early in HoldRequested, and the call would
        // never leave that state.
        setCallState(holdState());
        break;
    case CallServer::StateSet:
        // Disconnected has to go through finish(), otherwise the end time, the closed flag and the
        // closed signal would be left out.
        if (value == Disconnected)
            finish(EndNormal);
        else
            setCallState(value);
        break;
    case CallServer::VideoStateSet:
        setVideoState(value);
        break;
    case CallServer::RecordingStateSet:
        if (m_RecordingState != value) {
            m_RecordingState = value;
            emit recordingStateChanged();
        }
        break;
    case CallServer::SessionLostSet:
        if (m_SessionLost != (value != 0)) {
            m_SessionLost = value != 0;
            emit sessionLostChanged();
        }
        break;
    }
}

void CallBasePtr::accept()
{
    // Recorded before any check, as in the other requests, so the record also holds requests that
    // are then refused.
    Simulation::recordRequest(QStringLiteral("call.accept"), {{QStringLiteral("id"), m_ServerId}});
    answer("call.accept", false);
}

void CallBasePtr::acceptAudioOnly()
{
    Simulation::recordRequest(QStringLiteral("call.acceptAudioOnly"),
                              {{QStringLiteral("id"), m_ServerId}});
    answer("call.acceptAudioOnly", true);
}

// Common part of both ways to accept. It only takes the call to Answering; Connected follows when
// the server's AnswerAcknowledged event reaches open().
void CallBasePtr::answer(const char* op, bool audioOnly)
{
    // A call of another device announced by the services interface waits in Idle.
    const bool servicesWaiting = m_Incoming && m_CallState == Idle && (m_Type == Qorx || m_Type == QorxConference);
    if (m_CallState != WaitingForUs && !servicesWaiting) {
        KWO_LOG(4) << "Zelq: " << op << ": call " << m_ServerId << " is not waiting for us";
        return;
    }
    m_AwaitingConfirmation = false;
    // Kept for open(), which reads it to decide whether an invitation with video starts sending
    // and receiving.
    m_AudioOnlyAnswer = audioOnly;
    // Without video the invitation goes on as the audio call it then is.
    if (audioOnly && offersVideo())
        setType(m_Type == VideoConference ? AudioConference : Audio);
    // Set before the server is asked, because onServerEvent takes the acknowledgement only in this
    // state.
    setCallState(Answering);
    if (CallServer* server = Simulation::callServer())
        server->answer(m_ServerId);
}

void CallBasePtr::answerOnOtherDevice()
{
    Simulation::recordRequest(QStringLiteral("call.answerOnOtherDevice"), {{QStringLiteral("id"), m_ServerId}});
    // Stricter than answer(): a services call waiting in Idle is refused here.
    if (m_CallState != WaitingForUs) {
        KWO_LOG(4) << "Zelq: call.answerOnOtherDevice: call " << m_ServerId << " is not waiting for us";
        return;
    }
    if (CallServer* server = Simulation::callServer(); server && !m_ServerId.isEmpty())
        server->answerElsewhere(m_ServerId);
    // The call ends here without waiting for the server's Ended event. finish() ignores a second
    // call, so whichever reason comes first stays.
    finish(EndAnsweredElsewhere);
}

void CallBasePtr::park(const QString& target)
{
    Simulation::recordRequest(QStringLiteral("call.park"),
                              {{QStringLiteral("id"), m_ServerId}, {QStringLiteral("target"), target}});
    if (!isHoldable(m_CallState)) {
        KWO_LOG(4) << "Zelq: call.park: call " << m_ServerId << " is not connected";
        return;
    }
    if (CallServer* server = Simulation::callServer(); server && !m_ServerId.isEmpty())
        server->park(m_ServerId, target);
    finish(EndParked);
}

void CallBasePtr::transferTo(const QString& target)
{
    Simulation::recordRequest(QStringLiteral("call.transfer"),
                              {{QStringLiteral("id"), m_ServerId}, {QStringLiteral("target"), target}});
    // An empty target is refused here, whereas park() passes one on to the server.
    if (!isHoldable(m_CallState) || target.isEmpty()) {
        KWO_LOG(4) << "Zelq: call.transfer: call " << m_ServerId << " cannot be transferred";
        return;
    }
    if (CallServer* server = Simulation::callServer(); server && !m_ServerId.isEmpty())
        server->transfer(m_ServerId, target);
    finish(EndTransferred);
}

void CallBasePtr::mergeWith(CallBasePtr* other)
{
    Simulation::recordRequest(QStringLiteral("call.merge"),
                              {{QStringLiteral("id"), m_ServerId},
                               {QStringLiteral("other"), other ? other->serverId() : QString()}});
    // The call cannot join itself: it would be finished as merged by its own request. Both calls
    // must be in an established state.
    if (!other || other == this || !isHoldable(m_CallState) || !isHoldable(other->getCallState())) {
        KWO_LOG(4) << "Zelq: call.merge: call " << m_ServerId << " has no connected call to join";
        return;
    }
    m_Merged = true;
    // hasVideo() also looks at the video state, so a call of type Audio that turned video on, with
    // state 3, becomes a VideoConference. This object lives on as the conference and the other
    // call ends.
    setType(hasVideo() ? VideoConference : AudioConference);
    other->finish(EndMerged);
}

void CallBasePtr::toggleVideo()
{
    // States below 2 do not send, so 0 or 1 switches to 3, while 2 or 3 falls back to 1.
    const bool on = m_VideoState < 2;
    Simulation::recordRequest(QStringLiteral("call.video"), {{QStringLiteral("id"), m_ServerId}, {QStringLiteral("on"), on}});
    if (!isHoldable(m_CallState)) {
        KWO_LOG(4) << "Zelq: call.video: call " << m_ServerId << " is not connected";
        return;
    }
    setVideoState(on ? 3 : 1);
}

void CallBasePtr::close()
{
    Simulation::recordRequest(QStringLiteral("call.close"), {{QStringLiteral("id"), m_ServerId}});
    // A second close is recorded but does not hang up again.
    if (m_Closed)
        return;
    if (CallServer* server = Simulation::callServer(); server && !m_ServerId.isEmpty())
        server->hangUp(m_ServerId);
    finish(EndNormal);
}

void CallBasePtr::end(int reason)
{
    Simulation::recordRequest(QStringLiteral("call.end"),
                              {{QStringLiteral("id"), m_ServerId}, {QStringLiteral("reason"), reason}});
    if (m_Closed)
        return;
    if (CallServer* server = Simulation::callServer(); server && !m_ServerId.isEmpty())
        server->hangUp(m_ServerId);
    finish(reason);
}

void CallBasePtr::toggleHold()
{
    // The recorded value is the hold wanted, the opposite of the own side's present one.
    Simulation::recordRequest(QStringLiteral("call.toggleHold"),
                              {{QStringLiteral("id"), m_ServerId}, {QStringLiteral("hold"), !m_OwnHeld}});
    if (!isHoldable(m_CallState)) {
        KWO_LOG(4) << "Zelq: call.toggleHold: call " << m_ServerId << " cannot change hold in state "
                   << m_CallState;
        return;
    }
    // m_OwnHeld stays as it is until the server acknowledges. From RemoteHold with the own side
    // open, hold(id, true) is sent, and the acknowledgement with value 1 gives BothHold. The state
    // comes first because an acknowledgement outside HoldRequested is ignored.
    setCallState(HoldRequested);
    if (CallServer* server = Simulation::callServer())
        server->hold(m_ServerId, !m_OwnHeld);
}

void CallBasePtr::setMuted(bool muted, const char* what)
{
    // Muting is kept in this object and the server is not told. A repeated mute is recorded but
    // sends no signal.
    Simulation::recordRequest(QString::fromLatin1(what), {{QStringLiteral("id"), m_ServerId}});
    if (m_Muted == muted)
        return;
    m_Muted = muted;
    emit microphoneMutedChanged();
}

void CallBasePtr::mute() { setMuted(true, "call.mute"); }
void CallBasePtr::unmute(int) { setMuted(false, "call.unmute"); }

void CallBasePtr::sendDtmf(const QString& digit)
{
    Simulation::recordRequest(QStringLiteral("call.dtmf"),
                              {{QStringLiteral("id"), m_ServerId}, {QStringLiteral("digit"), digit}});
    static const QString keys = QStringLiteral("0123456789*#ABCD");
    // The size is tested first so that at(0) is never reached for an empty string. Lower case a to
    // d pass through toUpper. The check only decides about the log line; a valid key has no effect
    // beyond the record above.
    if (digit.size() != 1 || !keys.contains(digit.at(0).toUpper()) || !isHoldable(m_CallState))
        KWO_LOG(4) << "Zelq: call.dtmf: call " << m_ServerId << " cannot send \"" << digit << "\" in state "
                   << m_CallState;
}

qint64 CallBasePtr::getConnectedDuration() const
{
    if (!m_ConnectedTime.isValid())
        return 0;
    Simulation::Clock* clock = Simulation::clock();
    // An ended call counts up to its end, a running one up to now. Connected at 10:00:00 and ended
    // at 10:01:30 gives 90000 ms. Without a clock the start stands in for now, which gives 0.
    const QDateTime until = m_EndedTime.isValid() ? m_EndedTime : (clock ? clock->now() : m_ConnectedTime);
    // A clock that reads earlier than the start would give a negative duration, so 0 is the floor.
    return qMax<qint64>(0, m_ConnectedTime.msecsTo(until));
}

} // namespace MediaEngine
} // namespace Zelq

namespace Zelq {
namespace MediaEngine {

bool CallBasePtr::hasVideo() const
{
    // The type alone is not enough, since toggleVideo() changes only the video state.
    return m_Type == Video || m_Type == VideoConference || m_VideoState >= 2;
}

void CallBasePtr::setOutgoingVideoBlocked(bool blocked)
{
    if (blocked == m_OutgoingVideoBlocked)
        return;
    m_OutgoingVideoBlocked = blocked;
    emit outgoingVideoBlockedChanged();
}

void CallBasePtr::setType(int type)
{
    if (type == m_Type)
        return;
    m_Type = type;
    emit typeChanged();
}

// A services call waiting in Idle does not count, so the controller answers it without asking for
// confirmation.
bool CallBasePtr::isUnansweredInvitation() const { return m_Incoming && m_CallState == WaitingForUs; }

// Tests for null, not for empty: a display name set to an empty text still takes precedence over
// the remote name.
QString CallBasePtr::getDisplayName() const { return m_DisplayName.isNull() ? m_RemoteName : m_DisplayName; }

void CallBasePtr::setAwaitingConfirmation(bool audioOnly)
{
    // Keeps the chosen way of answering until cbCallConfirmed() carries it out; answer() clears
    // the flag.
    m_AwaitingConfirmation = true;
    m_AudioOnlyAnswer = audioOnly;
}

void CallBasePtr::cbCallConfirmed()
{
    Simulation::recordRequest(QStringLiteral("call.confirmed"), {{QStringLiteral("id"), m_ServerId}});
    // The active calls wait on hold while this one is answered.
    if (auto* calls = qobject_cast<CallControllerBase*>(m_Controller.data()))
        calls->holdCallsOtherThan(this);
    // The audio choice counts only if a confirmation was really awaited; otherwise the call is
    // accepted in full.
    if (m_AwaitingConfirmation && m_AudioOnlyAnswer)
        acceptAudioOnly();
    else
        accept();
}

void CallBasePtr::applyPlacedOptions(const QVariantMap& opts)
{
    m_Executive = opts.value(QStringLiteral("executive")).toBool();
    const QVariant diversion = opts.value(QStringLiteral("diversion"));
    const QVariant diversionName = opts.value(QStringLiteral("diversionName"));
    m_TransferredUri = diversion.isValid() ? diversion.toString() : QString();
    m_TransferredDisplayName = diversionName.isValid() ? diversionName.toString() : QString();
    // A name that was given but empty must stay different from no name: identity() writes empty
    // quotes for the first and the bare address for the second.
    if (diversionName.isValid() && m_TransferredDisplayName.isNull())
        m_TransferredDisplayName = QLatin1String("");
}

void CallBasePtr::applyIncomingOptions(const QVariantMap& opts)
{
    m_AlertInfo = opts.value(QStringLiteral("alertInfo")).toString().toUtf8();
    m_Anonymous = opts.value(QStringLiteral("anonymous")).toBool();
    m_CallKind = opts.value(QStringLiteral("callKind"), KindNormal).toInt();
    // A missing key gives a null string, which the null tests elsewhere rely on.
    const auto text = [&opts](const char* key) {
        const QVariant value = opts.value(QLatin1String(key));
        return value.isValid() ? value.toString() : QString();
    };
    m_FromDisplayName = text("fromName");
    if (opts.contains(QStringLiteral("fromName")) && m_FromDisplayName.isNull())
        m_FromDisplayName = QLatin1String("");
    applyPlacedOptions(opts);
    m_ConferenceUri = text("conference");
    m_FurtherIdentities = opts.value(QStringLiteral("further")).toStringList();
    m_RemotePartyInfoUrl = text("remotePartyInfoUrl");
    // Set without a signal, so this must run before the controller tracks the call.
    // CallControllerBase::onIncoming looks for Idle right afterwards to hand the call to the
    // services interface.
    if (opts.value(QStringLiteral("services")).toBool() && (m_Type == Qorx || m_Type == QorxConference))
        m_CallState = Idle;
}

namespace {
// The identity as the invitation's header carries it, the name quoted.
Kwo::Sip::UriPtr identity(const QString& address, const QString& displayName)
{
    if (displayName.isNull())
        return Kwo::Sip::Uri::parse(Kwo::Bytes::fromString(address));
    QString quoted = displayName;
    // Backslashes are doubled first; the other way round, those added before the quotes would be
    // doubled as well. The name A"B becomes A\"B.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    // The arg() with two strings fills both places in one pass, so a name containing %2 is not
    // mistaken for the address's place.
    return Kwo::Sip::Uri::parse(Kwo::Bytes::fromString(QStringLiteral("\"%1\" <%2>").arg(quoted, address)));
}
} // namespace

Kwo::Sip::UriPtr CallBasePtr::getFromIdentity() const { return identity(m_Remote, m_FromDisplayName); }

Kwo::Sip::UriPtr CallBasePtr::getTransferredIdentity() const
{
    // Without a diversion the result is a null pointer, and no empty address is parsed.
    return m_TransferredUri.isEmpty() ? Kwo::Sip::UriPtr() : identity(m_TransferredUri, m_TransferredDisplayName);
}

} // namespace MediaEngine
} // namespace Zelq
