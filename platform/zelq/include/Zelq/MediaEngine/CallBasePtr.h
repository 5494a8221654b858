#pragma once

#include <Kwo/Core/Refcounting/SmartPtr.h>
#include <Kwo/Sip/Uri.h>

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Zelq {
namespace MediaEngine {

class IVideoRenderer;

// One call of the media engine. A call made by the call controller follows the server's
// events for its id; one made without an id only holds values.
class CallBasePtr : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getCallState NOTIFY callStateChanged)
    Q_PROPERTY(int type READ getType NOTIFY typeChanged)
    Q_PROPERTY(bool microphoneMuted READ isMicrophoneMuted NOTIFY microphoneMutedChanged)
    Q_PROPERTY(bool offersVideo READ offersVideo NOTIFY typeChanged)
    // 2 and above: video runs (see hasVideo).
    Q_PROPERTY(int videoState READ getVideoState NOTIFY videoStateChanged)
    Q_PROPERTY(QDateTime connectedTime READ getConnectedTime NOTIFY connectedTimeChanged)
public:
    enum CallState {
        Idle = 0,
        Calling = 1,
        Answering = 2,
        Connected = 3,
        Proceeding = 4,
        Accepted = 5,
        Disconnected = 6,
        OnHold = 7,
        RemoteHold = 8,
        BothHold = 9,
        HoldRequested = 10,
        RemoteRinging = 11,
        WaitingForUs = 12,
    };
    Q_ENUM(CallState)

    enum CallType { Audio = 0, Video = 1, Qorx = 2, AudioConference = 3, VideoConference = 4, QorxConference = 5 };
    Q_ENUM(CallType)

    // Why a call ended (getEndReason).
    enum EndReason {
        EndNormal = 0,
        EndBusy = 1,
        EndDeclined = 2,
        EndNoAnswer = 3,
        EndRemoteHangUp = 4,
        // The call went on elsewhere: another device of the user took it, it waits in a park
        // orbit, it went to a transfer target or it joined a conference.
        EndAnsweredElsewhere = 5,
        EndParked = 6,
        EndTransferred = 7,
        EndMerged = 8,
    };
    Q_ENUM(EndReason)

    explicit CallBasePtr(QObject* parent = nullptr);
    // A call known to the server under serverId; remote is the other party's address.
    CallBasePtr(const QString& serverId, bool incoming, const QString& remote, int type,
                QObject* parent = nullptr);

    int getCallState() const;
    // Video states 1 none, 2 sending, 3 sending and receiving.
    int getVideoState() const;
    int getType() const;
    bool isIncoming() const;
    QString getPhoneNumber() const;
    QString getRemoteDisplayName() const;
    int getId() const;
    // The id the server knows the call by; empty for a call without one.
    QString serverId() const;
    int getEndReason() const;
    bool isMicrophoneMuted() const;
    // The call carries video: a video call type or video being sent.
    bool hasVideo() const;
    // The invitation offers video (a video call type).
    bool offersVideo() const { return m_Type == Video || m_Type == VideoConference; }
    // The user may not send video on this call.
    bool getOutgoingVideoBlocked() const { return m_OutgoingVideoBlocked; }
    // A call placed or taken on behalf of an executive.
    Q_INVOKABLE bool isExecutiveCall() const { return m_Executive; }
    // Simulation: set by the call server.
    void setOutgoingVideoBlocked(bool blocked);
    void setExecutiveCall(bool executive) { m_Executive = executive; }
    // Simulation: the call changes its type (CallType); typeChanged when it differs.
    void setType(int type);

    // The user's operations; each is recorded as "call.<operation>".
    // Answers as offered: a video invitation is answered with video.
    void accept();
    // Answers without video; a video invitation goes on as an audio call.
    void acceptAudioOnly();
    // Another device of the user takes the waiting call; it ends here.
    void answerOnOtherDevice();
    // Parks the connected call at target (empty: the user's own orbit); it ends here.
    Q_INVOKABLE void park(const QString& target);
    // Hands the call to target; it ends here.
    void transferTo(const QString& target);
    // The call joins other's conference: other ends, this one becomes the conference.
    void mergeWith(CallBasePtr* other);
    // Starts or stops the own video of a connected call.
    void toggleVideo();
    // Ends the call (declines one that waits for us): state 6 and closed(), once.
    void close();
    void end(int reason = EndNormal);
    // Holds a connected call or resumes a held one, through HoldRequested.
    void toggleHold();
    void mute();
    void unmute(int = 0);
    // Sends one key of the keypad (0-9, *, #, A-D) on a connected or held call; recorded as
    // "call.dtmf" with the digit.
    Q_INVOKABLE void sendDtmf(const QString& digit);

    // The simulation clock's time when the call first connected; invalid before.
    QDateTime getConnectedTime() const { return m_ConnectedTime; }
    // How long the call has been connected by that clock, holds included: 0 before it
    // connected, fixed once it ended.
    Q_INVOKABLE qint64 getConnectedDuration() const;

    // The sinks of the own camera and of the remote video (an IVideoRenderer in the
    // variant, or empty). They show the engine's picture while the video state sends
    // (local) or also receives (remote).
    void setLocalVideoRenderer(const QVariant& renderer);
    void setRemoteVideoRenderer(const QVariant& renderer);

    // Still ringing at us, neither answered nor ended.
    bool isUnansweredInvitation() const;
    // The incoming invitation's Alert-Info header, as received; empty without one.
    QByteArray getAlertInfo() const { return m_AlertInfo; }
    // The caller withheld their identity.
    bool isAnonymous() const { return m_Anonymous; }
    // The name the program shows for the other party; the remote name until set.
    QString getDisplayName() const;
    void setDisplayName(const QString& name) { m_DisplayName = name; }
    // The user confirmed answering this call while another one was active: it is answered.
    void cbCallConfirmed();
    // Answering waits for the user's confirmation (another call is active); answered without
    // video when audioOnly. Set by the call controller.
    void setAwaitingConfirmation(bool audioOnly);
    // Simulation: the controller that tracks the call.
    void setController(QObject* controller) { m_Controller = controller; }
    // Simulation: the incoming invitation's options ("alertInfo" text, "anonymous" and
    // "executive" bools, "fromName", "diversion", "diversionName", "conference" texts).
    void applyIncomingOptions(const QVariantMap& opts);
    // Simulation: what the server answered of the outgoing call, in the same keys ("executive"
    // and the "diversion" naming the executive of a call placed on an executive's behalf).
    void applyPlacedOptions(const QVariantMap& opts);
    bool isConferenceCall() const { return m_Merged || !m_ConferenceUri.isEmpty(); }
    // The address of the party that diverted the call to the user; empty when none did.
    QString getDiversionUri() const;
    // The user part of the other party's address ("sip:" and "tel:" dropped).
    QString getRemoteUserPart() const;
    // The identities read as addresses: the display name stays null when none was sent.
    // The transferred identity is null when the call was not transferred.
    Kwo::Sip::UriPtr getFromIdentity() const;
    Kwo::Sip::UriPtr getTransferredIdentity() const;
    QString getConferenceIdentity() const { return m_ConferenceUri; }
    // Other addresses the invitation named the caller by (simulation option "further").
    QStringList getFurtherIdentities() const { return m_FurtherIdentities; }
    // The call took the place of an earlier call of its conversation (handed over to the
    // user after a transfer, or pulled from another device); the conversation kept its call.
    bool isReplacingCall() const { return m_Replacing; }
    // Simulation: set by the conversation that the call is handed to.
    void setReplacingCall(bool replacing) { m_Replacing = replacing; }
    // -1 recording not available, 0 stopped, 1 recording, 2 paused; the server sets it.
    int getRecordingState() const { return m_RecordingState; }
    // The server lost the call's signalling session: the call cannot be controlled until it
    // comes back (sessionLostChanged).
    bool isSessionLost() const { return m_SessionLost; }
    // A page about the remote party that the invitation named (option "remotePartyInfoUrl").
    QString getRemotePartyInfoUrl() const { return m_RemotePartyInfoUrl; }

    // How an executive's call goes back to the executive: KindPushedByCall calls push
    // themselves (pushToExecutive), the others go through the conversations controller.
    enum CallKind { KindNormal = 0, KindExecutive = 1, KindPushedByCall = 2 };
    Q_ENUM(CallKind)
    int getCallKind() const { return m_CallKind; }
    // Simulation: the invitation's "callKind".
    void setCallKind(int kind) { m_CallKind = kind; }
    // Hands the call back to the executive it was taken for; recorded as "call.pushToExecutive".
    void pushToExecutive();

signals:
    void callStateChanged(Zelq::MediaEngine::CallBasePtr* call);
    void videoStateChanged(int state);
    void opened();
    void closed();
    void earlymediaReceived();
    void microphoneMutedChanged();
    void outgoingVideoBlockedChanged();
    void typeChanged();
    void connectedTimeChanged();
    void recordingStateChanged();
    void sessionLostChanged();
    // The call took over a call ringing at a monitored line: its remote party is that call's
    // caller now (getRemoteDisplayName).
    void pickedUp();

private:
    void onServerEvent(int event, int value);
    void takeOverCaller(const QString& caller);
    void setCallState(int state);
    void setVideoState(int state);
    void open();
    void finish(int reason);
    void applyHold();
    int holdState() const;
    void setMuted(bool muted, const char* what);
    void answer(const char* op, bool audioOnly);
    void updateRenderers();

    QString m_ServerId;
    QString m_Remote;
    QString m_RemoteName;
    bool m_Incoming = false;
    int m_Type = Audio;
    int m_CallState = Idle;
    int m_VideoState = 0;
    int m_EndReason = EndNormal;
    bool m_OwnHeld = false;
    bool m_RemoteHeld = false;
    bool m_Opened = false;
    bool m_Closed = false;
    bool m_Muted = false;
    bool m_AudioOnlyAnswer = false;
    bool m_AwaitingConfirmation = false;
    bool m_Merged = false;
    // The controller that tracks the call (null for a call made without one).
    QPointer<QObject> m_Controller;
    QPointer<IVideoRenderer> m_LocalRenderer;
    QPointer<IVideoRenderer> m_RemoteRenderer;
    bool m_OutgoingVideoBlocked = false;
    bool m_Executive = false;
    QByteArray m_AlertInfo;
    bool m_Anonymous = false;
    QString m_DisplayName;
    QString m_FromDisplayName;
    QString m_TransferredUri;
    QString m_TransferredDisplayName;
    QString m_ConferenceUri;
    QStringList m_FurtherIdentities;
    bool m_Replacing = false;
    int m_RecordingState = -1;
    bool m_SessionLost = false;
    QString m_RemotePartyInfoUrl;
    int m_CallKind = KindNormal;
    QDateTime m_ConnectedTime;
    QDateTime m_EndedTime;
};

// A call handed between the core and the program (incomingCall).
using Call = Kwo::Core::Refcounting::SmartPtr<CallBasePtr>;

} // namespace MediaEngine
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::MediaEngine::Call)
