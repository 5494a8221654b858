/*
 * Simulates the server and the remote party of calls, keeping a record per call under a numeric id
 * and telling the program what happens through signals, chiefly callEvent. A request or script
 * operation usually looks the call up with find, which turns away unknown and ended ids, then
 * changes the record and emits at once or leaves that to a step that schedule puts on the clock.
 * Ending goes through finish, which writes the history entry and cancels the call's pending steps
 * but emits nothing, so callers signal the end themselves where the program must hear of it. The
 * state sits in d, which reset replaces as a whole.
 */
#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/Utils.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

using MediaEngine::CallBasePtr;

namespace {
// States of a call that the remote party has answered.
bool isEstablishedState(int state)
{
    return state == CallBasePtr::Connected || state == CallBasePtr::OnHold || state == CallBasePtr::RemoteHold
        || state == CallBasePtr::BothHold;
}
} // namespace

CallServer::CallServer(QObject* parent) : Part(parent) {}

// Without an account the returned id is a null string.
QString CallServer::newVoicemail(const QString& from, int seconds, bool read, bool fax)
{
    AccountModel* model = account();
    return model ? model->addVoicemail(from, seconds, read, fax) : QString();
}

void CallServer::setVoicemailMediaState(const QString& entry, int state)
{
    // A missing account gives the same log line as an unknown entry.
    AccountModel* model = account();
    if (!model || !model->setVoicemailMediaState(entry, state))
        KWO_LOG(3) << "Zelq: setVoicemailMediaState: no voicemail " << entry;
}

QString CallServer::addHistoryEntry(const QVariantMap& entry)
{
    AccountModel* model = account();
    return model ? model->addHistoryEntry(entry) : QString();
}

void CallServer::reset(const AccountModel& account)
{
    // Steps of the old calls must not reach calls that reuse their ids.
    if (Clock* c = clock()) {
        for (const ServerCall& call : qAsConst(d.calls))
            for (Clock::StepId step : call.steps)
                c->cancel(step);
    }
    // Replacing Data restarts nextId at 1, which is why ids come round again. resetDevices follows
    // because anything it stores in d would be lost if it ran first.
    d = Data();
    resetDevices(account);
}

// Ended calls stay in d.calls, so being in the map is not enough: an ended call counts as unknown
// here. op only names the operation in the log line.
CallServer::ServerCall* CallServer::find(const QString& id, const char* op)
{
    auto it = d.calls.find(id);
    if (it == d.calls.end() || it->ended) {
        KWO_LOG(4) << "Zelq: " << op << ": unknown call " << id;
        return nullptr;
    }
    return &it.value();
}

// Ids are the decimal text of a counter: "1", "2" and so on. Callers fill in the remaining fields
// afterwards through d.calls[id], which is sound only for an id that exists, as operator[] would
// add an empty record for an unknown one.
QString CallServer::newCall(const QString& remote, bool incoming)
{
    const QString id = QString::number(d.nextId++);
    ServerCall call;
    call.remote = remote;
    call.incoming = incoming;
    d.calls.insert(id, call);
    d.lastCallId = id;
    return id;
}

// Runs fn after ms on the clock and ties the step to the call, so that finish, reset or an answer
// can cancel it. Without a clock or a record for id, fn is dropped silently. Steps that have run
// are not taken out of the list here; they stay until the list is next cleared.
void CallServer::schedule(const QString& id, int ms, std::function<void()> fn)
{
    Clock* c = clock();
    auto it = d.calls.find(id);
    if (!c || it == d.calls.end())
        return;
    if (const Clock::StepId step = c->schedule(ms, this, std::move(fn)))
        it->steps.append(step);
}

// Ends a call once: a second call for the same id returns early, so there is one history entry per
// call. The record is kept with ended set, which lets snapshot and endCommunication still find it.
void CallServer::finish(const QString& id)
{
    auto it = d.calls.find(id);
    if (it == d.calls.end() || it->ended)
        return;
    it->ended = true;
    // The server logs every call that ends; an incoming one nobody answered is missed.
    if (AccountModel* model = account()) {
        // Counts from the answer, not from the start: answered at 12:00:10 and ended at 12:01:15
        // gives 65. A call with no answer time gives 0, and qMax keeps a clock set back in between
        // from yielding a negative duration.
        const qint64 seconds = it->answeredAt.isValid() ? it->answeredAt.secsTo(Utils::now()) : 0;
        model->addHistoryEntry({{QStringLiteral("type"), 0},
                                {QStringLiteral("party"), it->remote},
                                {QStringLiteral("direction"), it->incoming ? 1 : 0},
                                {QStringLiteral("missed"), it->incoming && !it->answered},
                                {QStringLiteral("durationSeconds"), int(qMax<qint64>(0, seconds))},
                                {QStringLiteral("mediaKind"), it->video ? 1 : 0},
                                {QStringLiteral("name"), it->name}});
    }
    // Pending steps write to the record without checking ended. If the user hangs up while the
    // automatic answer is pending, leaving that step alive would mark the ended call answered and
    // emit RemoteAnswered for it.
    if (Clock* c = clock()) {
        for (Clock::StepId step : qAsConst(it->steps))
            c->cancel(step);
    }
    it->steps.clear();
}

// An unscripted call first tries the dialled string as a pick-up, and a match returns before
// forExecutive is looked at. A scripted call skips that test and gets no steps, so it stays silent
// until operations such as ring and remoteAnswer drive it.
QString CallServer::placeCall(const QString& to, bool scripted, const QString& forExecutive)
{
    if (!scripted) {
        const RingingLine line = ringingLineFor(to);
        if (!line.jid.isEmpty())
            return pickUp(to, line);
    }
    const QString id = newCall(to, false);
    // Resolved before the scripted return, so scripted calls carry placedFor too. The stored value
    // is the executive's JID, whichever form of address was passed.
    if (!forExecutive.isEmpty()) {
        if (const ContactRecord* executive = executiveAt(forExecutive))
            d.calls[id].placedFor = executive->jid;
        else
            KWO_LOG(3) << "Zelq: placeCall: " << forExecutive << " is no executive of the user; the call goes out as the user's";
    }
    if (scripted)
        return id;
    // The two delays add up: with 500 for ringing and 1000 for the answer, RemoteRinging comes at
    // 500 and RemoteAnswered at 1500. autoAnswerOutgoing is read when the ringing step runs, so
    // switching it off before then still stops the answer of a call already placed.
    schedule(id, timing().callRemoteRinging, [this, id] {
        emit callEvent(id, RemoteRinging, 0);
        if (d.autoAnswerOutgoing && d.calls.contains(id))
            schedule(id, timing().callRemoteAnswer, [this, id] {
                d.calls[id].answered = true;
                d.calls[id].answeredAt = Utils::now();
                emit callEvent(id, RemoteAnswered, 0);
            });
    });
    return id;
}

// The record counts as answered at once, while the program hears AnswerAcknowledged one
// serverRoundTrip later. A repeated answer returns quietly, which keeps the first answeredAt.
void CallServer::answer(const QString& id)
{
    ServerCall* call = find(id, "answer");
    if (!call || call->answered)
        return;
    call->answered = true;
    call->answeredAt = Utils::now();
    // The answer replaces the unanswered time-out.
    for (Clock::StepId step : qAsConst(call->steps))
        clock()->cancel(step);
    call->steps.clear();
    schedule(id, timing().serverRoundTrip, [this, id] { emit callEvent(id, AnswerAcknowledged, 0); });
}

// No Ended event follows, unlike in remoteEnd: the end was the program's own request.
void CallServer::hangUp(const QString& id)
{
    if (find(id, "hangUp"))
        finish(id);
}

void CallServer::answerElsewhere(const QString& id)
{
    ServerCall* call = find(id, "answerElsewhere");
    if (!call)
        return;
    // Set before finish, which reads both fields: otherwise an incoming call would be logged as
    // missed. The logged duration is about zero, since answer and end coincide.
    call->answered = true;
    call->answeredAt = Utils::now();
    finish(id);
}

void CallServer::park(const QString& id, const QString& target)
{
    ServerCall* call = find(id, "park");
    if (!call)
        return;
    // Only the remote party is kept under the orbit, not the call id. A second call parked in the
    // same orbit replaces the first, as the map holds one value per key.
    d.parked.insert(target, call->remote);
    finish(id);
}

void CallServer::hold(const QString& id, bool held)
{
    if (!find(id, "hold"))
        return;
    // Nothing changes until the acknowledgement step runs. Say call 1 runs and call 2 is held:
    // hold("2", false) first marks 1 held and emits HeldForOther for it, then marks 2 resumed and
    // emits HoldAcknowledged with 0.
    schedule(id, timing().callHoldAck, [this, id, held] {
        // One call runs at a time: the one resumed takes over from the others.
        if (!held)
            holdOthersThan(id);
        d.calls[id].held = held;
        emit callEvent(id, HoldAcknowledged, held ? 1 : 0);
    });
}

void CallServer::holdOthersThan(const QString& id)
{
    // Ids are collected first and signalled after the loop, so a slot that adds or changes calls
    // cannot disturb the iteration, and the other calls are already marked held when the first
    // signal goes out. Calls still ringing are left alone.
    QStringList running;
    for (auto it = d.calls.begin(); it != d.calls.end(); ++it) {
        if (it.key() != id && !it->ended && !it->held && (it->answered || it->established)) {
            it->held = true;
            running << it.key();
        }
    }
    for (const QString& other : qAsConst(running))
        emit callEvent(other, HeldForOther, 1);
}

// Video can be asked for in two ways, by the "video" flag or by the call type; either is enough.
QString CallServer::incomingCall(const QString& from, const QVariantMap& opts)
{
    const QString id = newCall(from, true);
    const bool video = opts.value(QStringLiteral("video")).toBool()
        || opts.value(QStringLiteral("type")).toInt() == CallBasePtr::Video;
    d.calls[id].video = video;
    const QString to = opts.value(QStringLiteral("to")).toString();
    const QVariantMap invitation = to.isEmpty() ? opts : divertedOptions(id, from, to, opts);
    // Scheduled before incomingCallArrived goes out, so a slot that answers straight away finds
    // the time-out in steps and cancels it. In the other order the time-out would be added after
    // the answer and end an answered call.
    schedule(id, timing().incomingCallTimeout, [this, id] {
        finish(id);
        emit callEvent(id, Ended, CallBasePtr::EndNoAnswer);
    });
    emit incomingCallArrived(id, from, invitation);
    return id;
}

void CallServer::ring(const QString& id)
{
    if (find(id, "ring"))
        emit callEvent(id, RemoteRinging, 0);
}

void CallServer::remoteAnswer(const QString& id)
{
    ServerCall* call = find(id, "remoteAnswer");
    if (!call)
        return;
    // Only an outgoing, unanswered call qualifies. An incoming one is answered from the user's
    // side through answer or answerElsewhere.
    if (call->incoming || call->answered) {
        KWO_LOG(4) << "Zelq: remoteAnswer: call " << id << " is not waiting for the remote party";
        return;
    }
    call->answered = true;
    call->answeredAt = Utils::now();
    // The scripted answer replaces the automatic one.
    for (Clock::StepId step : qAsConst(call->steps))
        clock()->cancel(step);
    call->steps.clear();
    emit callEvent(id, RemoteAnswered, 0);
}

void CallServer::remoteBusy(const QString& id) { remoteEnd(id, CallBasePtr::EndBusy, "remoteBusy"); }

void CallServer::remoteDecline(const QString& id) { remoteEnd(id, CallBasePtr::EndDeclined, "remoteDecline"); }

void CallServer::remoteHangUp(const QString& id) { remoteEnd(id, CallBasePtr::EndRemoteHangUp, "remoteHangUp"); }

// Shared end for the remote party's operations. finish comes first so that slots on Ended see a
// call already ended and logged; a second end is stopped by find and emits nothing.
void CallServer::remoteEnd(const QString& id, int reason, const char* op)
{
    if (!find(id, op))
        return;
    finish(id);
    emit callEvent(id, Ended, reason);
}

void CallServer::remoteHold(const QString& id, bool held)
{
    if (find(id, "remoteHold"))
        emit callEvent(id, RemoteHold, held ? 1 : 0);
}

void CallServer::earlyMedia(const QString& id)
{
    if (find(id, "earlyMedia"))
        emit callEvent(id, EarlyMedia, 0);
}

// Puts the call straight into a state. Disconnected ends and logs it, yet the program is told
// through StateSet, not Ended.
void CallServer::setCallState(const QString& idOrJid, int state)
{
    const QString id = callIdFor(idOrJid);
    if (!find(id, "setCallState"))
        return;
    if (state == CallBasePtr::Disconnected)
        finish(id);
    if (isEstablishedState(state)) {
        // held covers only the user's side, so RemoteHold sets it to false while OnHold and
        // BothHold set it to true. States outside the established group leave both fields as they
        // were. established makes holdOthersThan treat the call as running even without an answer.
        d.calls[id].established = true;
        d.calls[id].held = state == CallBasePtr::OnHold || state == CallBasePtr::BothHold;
    }
    emit callEvent(id, StateSet, state);
}

void CallServer::setVideoState(const QString& id, int state)
{
    if (find(id, "setVideoState"))
        emit callEvent(id, VideoStateSet, state);
}

void CallServer::setRecordingState(const QString& idOrJid, int state)
{
    const QString id = callIdFor(idOrJid);
    ServerCall* call = find(id, "setRecordingState");
    if (!call)
        return;
    call->recording = state;
    emit callEvent(id, RecordingStateSet, state);
}

// The state is stored only when the round trip is over, so snapshot shows the old one until then.
// The call is looked up again in the step rather than keeping a pointer across the delay.
void CallServer::changeRecording(const QString& id, int state, const char* op)
{
    if (!find(id, op))
        return;
    schedule(id, timing().serverRoundTrip, [this, id, state] {
        ServerCall* call = find(id, "recording");
        if (!call)
            return;
        call->recording = state;
        emit callEvent(id, RecordingStateSet, state);
    });
}

void CallServer::startRecording(const QString& id) { changeRecording(id, 1, "startRecording"); }

void CallServer::pauseRecording(const QString& id, bool paused)
{
    // Resuming is the same request as starting: both lead to state 1.
    changeRecording(id, paused ? 2 : 1, "pauseRecording");
}

void CallServer::stopRecording(const QString& id) { changeRecording(id, 0, "stopRecording"); }

void CallServer::setCallSessionLost(const QString& idOrJid, bool lost)
{
    const QString id = callIdFor(idOrJid);
    if (find(id, "setSessionLost"))
        emit callEvent(id, SessionLostSet, lost ? 1 : 0);
}

// The room is stored as the remote party, which is what conferenceCallOf compares. Unlike a placed
// call, this leg goes to RemoteAnswered without a RemoteRinging before it.
QString CallServer::joinConference(const QString& room, const QString& name)
{
    const QString id = newCall(room, false);
    d.calls[id].roomConference = true;
    d.calls[id].name = name;
    // A bridge answers at once, whatever the automatic answer of people's phones.
    schedule(id, timing().serverRoundTrip, [this, id] {
        d.calls[id].answered = true;
        d.calls[id].answeredAt = Utils::now();
        emit callEvent(id, RemoteAnswered, 0);
    });
    return id;
}

// A leg counts from joinConference on, even before the bridge has answered. Room names match
// without regard to case.
QString CallServer::conferenceCallOf(const QString& room) const
{
    for (auto it = d.calls.cbegin(); it != d.calls.cend(); ++it)
        if (!it->ended && it->roomConference && it->remote.compare(room, Qt::CaseInsensitive) == 0)
            return it.key();
    return QString();
}

void CallServer::startMeetingCall(const QString& address, bool automatic)
{
    // The flag is inverted because placeCall asks whether the call is scripted: automatic true
    // gives scripted false, and the call progresses by itself.
    const QString id = placeCall(address, !automatic);
    emit meetingCallStarted(id, address);
}

// Does not use find, because communicationEnded must also go out for a call that has already
// ended; only an unknown id is refused.
void CallServer::endCommunication(const QString& id)
{
    if (!d.calls.contains(id)) {
        KWO_LOG(4) << "Zelq: endCommunication: unknown call " << id;
        return;
    }
    // Read before finish sets ended; afterwards it would be false for a live call too, and Ended
    // would not be emitted.
    const bool live = !d.calls.value(id).ended;
    finish(id);
    emit communicationEnded(id);
    if (live)
        emit callEvent(id, Ended, CallBasePtr::EndRemoteHangUp);
}

// An id that names a call wins, even if that call has ended. When nothing matches, the argument
// comes back unchanged, so the caller's find logs the name that was given.
QString CallServer::callIdFor(const QString& id) const
{
    if (d.calls.contains(id))
        return id;
    // Compared as numbers because the map is sorted by text: with live calls "9" and "10" to the
    // same party, "10" is visited first and must not be replaced by "9".
    QString newest;
    for (auto it = d.calls.cbegin(); it != d.calls.cend(); ++it) {
        // Ids are numbers handed out in order.
        if (!it->ended && it->remote.compare(id, Qt::CaseInsensitive) == 0
            && (newest.isEmpty() || it.key().toInt() > newest.toInt()))
            newest = it.key();
    }
    return newest.isEmpty() ? id : newest;
}

void CallServer::failAudioDevice(int availableDevices)
{
    // Noted before the signal, as in the operations below, so a slot that takes a snapshot finds
    // the event already recorded.
    noteEvent(d.events, QStringLiteral("failAudioDevice"), {availableDevices});
    if (availableDevices >= 0)
        emit audioDeviceFailed(availableDevices);
    else
        emit audioHandlerDeviceFailed();
}

void CallServer::rejectOutputSampleRate()
{
    noteEvent(d.events, QStringLiteral("rejectOutputSampleRate"), {});
    emit outputSampleRateRejected();
}

void CallServer::setUsingHeadset(bool usingHeadset)
{
    noteEvent(d.events, QStringLiteral("setUsingHeadset"), {usingHeadset});
    emit usingHeadsetSet(usingHeadset);
}

void CallServer::mediaDebugMessage(const QString& text, bool fromVideo)
{
    noteEvent(d.events, QStringLiteral("mediaDebugMessage"), {text, fromVideo});
    if (fromVideo)
        emit videoDebugMessage(text);
    else
        emit audioDebugMessage(text);
}

void CallServer::failVideoStart()
{
    noteEvent(d.events, QStringLiteral("failVideoStart"), {});
    emit videoStartFailed();
}

void CallServer::failAddingToConference(int code, const QString& user)
{
    noteEvent(d.events, QStringLiteral("failAddingToConference"), {code, user});
    emit addingToConferenceFailed(code, user);
}

// The id is passed on as given, without a look-up in d.calls.
void CallServer::failTransfer(const QString& id, int code)
{
    noteEvent(d.events, QStringLiteral("failTransfer"), {id, code});
    emit transferFailed(id, code);
}

void CallServer::requestVideo(const QString& id)
{
    noteEvent(d.events, QStringLiteral("requestVideo"), {id});
    emit videoRequested(id);
}

void CallServer::transferCallIn(const QString& id)
{
    noteEvent(d.events, QStringLiteral("transferCallIn"), {id});
    emit callTransferredIn(id);
}

void CallServer::failRoomJoin(const QString& contact)
{
    noteEvent(d.events, QStringLiteral("failRoomJoin"), {contact});
    emit roomJoinFailed(contact);
}

void CallServer::refuseGroupCommunication(int max, bool existingSession)
{
    noteEvent(d.events, QStringLiteral("refuseGroupCommunication"), {max, existingSession});
    emit groupCommunicationRefused(max, existingSession);
}

void CallServer::failQorxCall(int error)
{
    noteEvent(d.events, QStringLiteral("failQorxCall"), {error});
    // The cast checks no range, so error has to be a value of QorxCallback::Error.
    emit qorxCallFailed(static_cast<Qorx::QorxCallback::Error>(error));
}

// Ended calls are included, with ended true. established, answeredAt and steps are left out of
// each call, and the parked calls are not reported.
QVariantMap CallServer::snapshot() const
{
    QVariantMap calls;
    for (auto it = d.calls.cbegin(); it != d.calls.cend(); ++it)
        calls.insert(it.key(), QVariantMap{{QStringLiteral("remote"), it->remote},
                                           {QStringLiteral("name"), it->name},
                                           {QStringLiteral("roomConference"), it->roomConference},
                                           {QStringLiteral("incoming"), it->incoming},
                                           {QStringLiteral("answered"), it->answered},
                                           {QStringLiteral("ended"), it->ended},
                                           {QStringLiteral("video"), it->video},
                                           {QStringLiteral("held"), it->held},
                                           {QStringLiteral("parties"), parties(it.key())},
                                           {QStringLiteral("invited"), it->invited},
                                           {QStringLiteral("declined"), it->declined},
                                           {QStringLiteral("merging"), it->merging},
                                           {QStringLiteral("recording"), it->recording},
                                           {QStringLiteral("handedTo"), it->handedTo},
                                           {QStringLiteral("pickedUpFrom"), it->pickedUpFrom},
                                           {QStringLiteral("divertedFrom"), it->divertedFrom},
                                           {QStringLiteral("placedFor"), it->placedFor},
                                           // The user and at least two others.
                                           {QStringLiteral("conference"), !it->parties.isEmpty()}});
    return {{QStringLiteral("calls"), calls},
            {QStringLiteral("lastCallId"), d.lastCallId},
            {QStringLiteral("cameraPlugged"), cameraPlugged()},
            {QStringLiteral("cameras"), d.cameras},
            {QStringLiteral("declining"), d.declining},
            {QStringLiteral("executiveCalls"), d.executiveCalls},
            {QStringLiteral("events"), d.events}};
}

} // namespace Simulation
} // namespace Zelq
