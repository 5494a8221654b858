#pragma once

#include <QDateTime>

#include "Simulation/Part.h"

#include <Zelq/Qorx/QorxCallback.h>
#include <Zelq/Simulation/Clock.h>

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace Zelq {
namespace Simulation {

struct ContactRecord;

// The server side of calls: call ids, what the remote party does, and the automatic answer
// of outgoing calls. The calls of the program follow callEvent for their id.
class CallServer : public Part
{
    Q_OBJECT
public:
    // What the remote side (or the server) tells a call; value as noted.
    enum Event {
        RemoteRinging,   // -
        RemoteAnswered,  // -
        Ended,           // the end reason (CallBasePtr::EndReason)
        EarlyMedia,      // -
        RemoteHold,      // 1 held, 0 resumed
        HoldAcknowledged,   // 1 held, 0 resumed (the own request)
        AnswerAcknowledged, // -
        StateSet,        // the call state
        VideoStateSet,   // the video state
        RecordingStateSet, // the recording state (-1 to 2)
        SessionLostSet,  // 1 lost, 0 back
        HeldForOther,    // 1: the user's side is held because another call of the user resumed
    };
    Q_ENUM(Event)

    struct ServerCall
    {
        QString remote;
        // A leg into a room's conference (remote: the room), and the room's name.
        bool roomConference = false;
        QString name;
        bool incoming = false;
        bool answered = false;
        bool ended = false;
        bool video = false;
        // In a call state set by a script (connected or held), as if answered.
        bool established = false;
        // The user's side is on hold: the user's request, or another call of the user resumed.
        bool held = false;
        QDateTime answeredAt;
        // Further parties who joined the call (a conference once there are two), and those
        // invited who have not answered yet.
        QStringList parties;
        QStringList invited;
        QStringList declined;
        // Calls of the user asked to merge into this one, not merged yet.
        QStringList merging;
        // The recording on the server: -1 none yet, 0 stopped, 1 running, 2 paused.
        int recording = -1;
        // Where the call went when the user transferred it or handed it to an executive.
        QString handedTo;
        // The monitored line (JID) whose ringing call this call of the user took over.
        QString pickedUpFrom;
        // The executive (JID) whose call the server diverted to the user, her assistant, or
        // on whose behalf the user placed the call.
        QString divertedFrom;
        QString placedFor;
        // Steps on the clock that belong to this call; cancelled when it ends.
        QList<Clock::StepId> steps;
    };

    struct Data
    {
        QMap<QString, ServerCall> calls;
        int nextId = 1;
        QString lastCallId;
        bool autoAnswerOutgoing = true;
        // Parked calls: the orbit and the remote party waiting in it.
        QMap<QString, QString> parked;
        // Media, transfer and conference failures and requests told to the program
        // (noteEvent, by operation).
        QVariantMap events;
        // The machine's devices by name: audio inputs and outputs from the seed's "devices"
        // section, cameras as plugged in (the seed's cameras are known, none is plugged at start).
        QStringList audioIn;
        QStringList audioOut;
        QStringList knownCameras;
        QStringList cameras;
        // What the microphone picks up, 0 to 32768.
        int microphoneLevel = 0;
        // Addresses (lower case) that decline the next invitation into a call.
        QStringList declining;
        // Calls handed or transferred to an executive and ringing there: "id" (the call here),
        // "from" (its remote party), "to" (the address it went to) and "executive" (the
        // executive's JID).
        QVariantList executiveCalls;
    };

    explicit CallServer(QObject* parent = nullptr);
    void reset(const AccountModel& account) override;
    const Data& data() const { return d; }

    // Requests of the program's calls.
    // An outgoing call; scripted calls wait for ring()/remoteAnswer() instead of the
    // automatic progress. The account's pick-up code followed by the number of a monitored
    // line that rings takes that line's call over (callPickedUp). forExecutive (an address of
    // one of the user's executives) places it on that executive's behalf; any other address is
    // refused with one log line and the call goes out as the user's.
    QString placeCall(const QString& to, bool scripted, const QString& forExecutive = QString());
    // What the server tells the program of the outgoing call id, with the keys of an incoming
    // call's options: "executive", "diversion" and "diversionName" for a call placed on an
    // executive's behalf; empty for any other.
    QVariantMap placedOptions(const QString& id) const;
    void answer(const QString& id);
    void hangUp(const QString& id);
    // The call leaves the user for target (a blind transfer); this leg ends as transferred. A
    // target that is one of the user's executives (a number, address or JID of theirs) rings
    // there as an executive's call (executiveCalls).
    void transfer(const QString& id, const QString& target);
    // Another device of the user answers the call: it is answered, not missed, and this leg ends.
    void answerElsewhere(const QString& id);
    // The call waits in the orbit target; this leg ends.
    void park(const QString& id, const QString& target);
    // Resuming a call holds every other call of the user that runs, before the call resumes.
    void hold(const QString& id, bool held);
    // The party at address is asked into the call; it joins (or declines) one callRemoteAnswer
    // later.
    void invite(const QString& id, const QString& address);
    // The parties of the call other join the call id, one serverRoundTrip later; other ends as
    // merged.
    void merge(const QString& id, const QString& other);
    // The remote party and those who joined, the remote party first.
    QStringList parties(const QString& id) const;
    // The call's recording starts, pauses (paused true) or resumes, or stops, one
    // serverRoundTrip later; each change reaches the call as RecordingStateSet.
    void startRecording(const QString& id);
    void pauseRecording(const QString& id, bool paused);
    void stopRecording(const QString& id);
    // The answered call leaves the user and rings at the executive's address; this leg ends
    // as transferred.
    void handToExecutive(const QString& id, const QString& executive);

    void ring(const QString& id);
    // reason: CallBasePtr::EndReason.
    void remoteEnd(const QString& id, int reason, const char* op);
    void setVideoState(const QString& id, int state);
    // id itself when it names a call, else the newest live call with that remote party.
    QString callIdFor(const QString& id) const;
    // The user's leg into the conference of the room (a room JID) named name: the room's bridge
    // answers it one serverRoundTrip later. Returns the call's id.
    QString joinConference(const QString& room, const QString& name);
    // The user's live leg into the room's conference, or empty.
    QString conferenceCallOf(const QString& room) const;
    // The call of the meeting at address: a scripted one unless it should progress on its own.
    void startMeetingCall(const QString& address, bool automatic);
    // The conversation of the call is gone on the server (meeting communication ended).
    void endCommunication(const QString& id);

    QVariantMap snapshot() const override;

public slots:
    // The control operations of calls (scripts: "calls.<op>"). Calls are named by the ids
    // incomingCall and lastCallId return; an unknown or ended id logs one line and changes
    // nothing.
    // opts: "video" (bool), "alertInfo" (text), "type" (CallBasePtr::CallType),
    // "remotePartyInfoUrl" (text, CallBasePtr::getRemotePartyInfoUrl), "services" (bool: a call
    // of type 2 or 5 that the services interface announces; it waits in state 0 and only the
    // services call controller reports it), "to" (the address the caller dialled: one of the
    // user's executives diverts the call to the user, her assistant, as an executive's call
    // naming that executive and the caller; any other address logs one line and rings as the
    // user's own call).
    QString incomingCall(const QString& from, const QVariantMap& opts = {});
    void remoteAnswer(const QString& id);
    void remoteBusy(const QString& id);
    void remoteDecline(const QString& id);
    void remoteHangUp(const QString& id);
    void remoteHold(const QString& id, bool held);
    void earlyMedia(const QString& id);
    // setCallState, setRecordingState and setCallSessionLost also take a conversation's JID
    // for that conversation's newest call.
    void setCallState(const QString& id, int state);
    // The newest call, incoming or outgoing.
    QString lastCallId() const { return d.lastCallId; }
    // Default true: outgoing calls ring after callRemoteRinging and are answered
    // callRemoteAnswer later; false: they ring and wait for remoteAnswer.
    void setAutoAnswerOutgoing(bool autoAnswer) { d.autoAnswerOutgoing = autoAnswer; }
    // The call's video becomes two-way (video state 3): its renderers show the test picture.
    void startRemoteVideo(const QString& id) { setVideoState(id, 3); }
    // The call's recording state: -1 not available, 0 stopped, 1 recording, 2 paused
    // (recordingStateChanged, the conversation's callRecordingStateChanged).
    void setRecordingState(const QString& id, int state);
    // The server loses the call's signalling session or gets it back (sessionLostChanged).
    void setCallSessionLost(const QString& id, bool lost);
    // Failures and requests of the media engine and the server around calls; each is noted in
    // events and reaches the open session's call objects through the signals below.
    // availableDevices < 0: the audio handler's own device error; 0-2: the controller's.
    void failAudioDevice(int availableDevices);
    void rejectOutputSampleRate();
    // The user switched between headset and speakers outside the client.
    void setUsingHeadset(bool usingHeadset);
    void mediaDebugMessage(const QString& text, bool fromVideo);
    void failVideoStart();
    void failAddingToConference(int code, const QString& user);
    void failTransfer(const QString& id, int code);
    void requestVideo(const QString& id);
    void transferCallIn(const QString& id);
    void failRoomJoin(const QString& contact);
    void failQorxCall(int error);
    // The server refuses a group communication of more people than it allows: max is the
    // most that may take part (a new one) or may still be added (existingSession).
    void refuseGroupCommunication(int max, bool existingSession);
    // A camera comes or goes: the video handler lists it and its device availability follows.
    // An empty name plugs the first known camera, or unplugs every camera.
    void plugCamera(const QString& name = QString());
    void unplugCamera(const QString& name = QString());
    // An audio input or output device comes or goes; the audio handler reports the change.
    void plugAudioDevice(const QString& name, bool input);
    void unplugAudioDevice(const QString& name);
    // What the microphone picks up from now on, 0 to 32768.
    void setMicrophoneLevel(int level);
    // The party at address declines the next invitation into a call.
    void declineInvitation(const QString& address);
    // Voicemail on the account: a new message, or a fax; returns its id for
    // Models::TimelineEntryVoiceMail.
    QString newVoicemail(const QString& from, int seconds, bool read, bool fax = false);
    // What the server says of a message's media (TimelineEntryVoiceMail::getMediaState:
    // 10 playing, 7 not playable); -1 lets the entry decide again.
    void setVoicemailMediaState(const QString& entry, int state);
    // A history entry on the server (keys as AccountModel::addHistoryEntry: type 0 call,
    // 1 chat; party, direction 1 incoming, missed, time, durationSeconds, mediaKind).
    // Returns its id; an empty one when the given id is taken.
    QString addHistoryEntry(const QVariantMap& entry);

public:
    bool cameraPlugged() const { return !d.cameras.isEmpty(); }

signals:
    void incomingCallArrived(const QString& id, const QString& from, const QVariantMap& opts);
    void meetingCallStarted(const QString& id, const QString& address);
    void callEvent(const QString& id, Zelq::Simulation::CallServer::Event event, int value);
    // The user's call id took over the call ringing at a monitored line; caller is that call's
    // remote party (an account contact's id or JID, or a name), which is now the call's.
    void callPickedUp(const QString& id, const QString& caller);
    void communicationEnded(const QString& id);
    void audioDeviceFailed(int availableDevices);
    void audioHandlerDeviceFailed();
    void outputSampleRateRejected();
    void usingHeadsetSet(bool usingHeadset);
    void audioDebugMessage(const QString& text);
    void videoDebugMessage(const QString& text);
    void videoStartFailed();
    void addingToConferenceFailed(int code, const QString& user);
    void transferFailed(const QString& id, int code);
    void videoRequested(const QString& id);
    void callTransferredIn(const QString& id);
    // The parties of the call changed (the remote party first; the user is not among them).
    void partiesChanged(const QString& id, const QStringList& parties);
    // The personal room of the contact (JID) cannot be joined.
    void roomJoinFailed(const QString& contact);
    void groupCommunicationRefused(int max, bool existingSession);
    void qorxCallFailed(Zelq::Qorx::QorxCallback::Error error);
    void cameraPluggedChanged(bool plugged);
    void cameraPlugChanged(const QString& name, bool plugged);
    // An audio device came (true) or went (false).
    void audioDevicesChanged(bool added);

private:
    // The live call, or null after logging "Zelq: <op>: unknown call <id>".
    ServerCall* find(const QString& id, const char* op);
    QString newCall(const QString& remote, bool incoming);
    void schedule(const QString& id, int ms, std::function<void()> fn);
    void finish(const QString& id);
    // Holds the user's side of every running call but id.
    void holdOthersThan(const QString& id);
    void changeRecording(const QString& id, int state, const char* op);
    void resetDevices(const AccountModel& account);
    // A monitored line that rings: its JID and who calls it.
    struct RingingLine
    {
        QString jid;
        QString caller;
    };
    // The user's executive that the address (JID, SIP address or number) names; null for none.
    const ContactRecord* executiveAt(const QString& address) const;
    // The options of a call to the executive at `to` that the server diverts to the user.
    QVariantMap divertedOptions(const QString& id, const QString& from, const QString& to, QVariantMap opts);
    // Notes the call as ringing at the executive (executiveCalls).
    void ringAtExecutive(const QString& id, const QString& to, const QString& executive);
    // The line that rings at the number the dial string picks up; no JID when the string is
    // no pick-up.
    RingingLine ringingLineFor(const QString& dialString) const;
    QString pickUp(const QString& dialString, const RingingLine& line);

    Data d;
};

} // namespace Simulation
} // namespace Zelq
