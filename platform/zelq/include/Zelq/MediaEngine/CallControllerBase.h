#pragma once

#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QList>
#include <QObject>
#include <QPointer>

namespace Zelq {
namespace Contacts {
class IContact;
}
namespace MediaEngine {

class IMediaHandlerAudio;
class IMediaHandlerVideo;
class MediaHandlerBase;

// The calls of a session. The media handlers exist when the session has media
// (Simulation::Service::enableFeature("media")). A controller made as a child of a session
// takes the incoming calls and hands them to the session's conversations.
class CallControllerBase : public QObject
{
    Q_OBJECT
    // The call the user is in (getActiveCall), for the menus that act on it; null without.
    Q_PROPERTY(QObject* inCallCallObject READ getInCallCallObject NOTIFY inCallCallObjectChanged)
public:
    explicit CallControllerBase(bool withMedia, QObject* parent = nullptr);

    IMediaHandlerAudio* GetMediaHandlerAudio() const { return m_Audio; }
    IMediaHandlerVideo* GetMediaHandlerVideo() const { return m_Video; }
    // The two handlers together; null without media.
    MediaHandlerBase* getMediaHandler() const { return m_MediaHandler; }

    // The connected call, else a held one; null without either.
    CallBasePtr* getActiveCall() const;
    // The oldest incoming call that waits for us (state 12).
    CallBasePtr* getUnansweredIncomingCall() const;
    // The calls that have not ended, oldest first.
    QList<CallBasePtr*> getCalls() const;
    int callCount() const;
    int countCallsInState(int state) const;

    // An outgoing call to address: state 1 and outgoingCall(). The call is a child of the
    // controller until a conversation takes it. While the session's executive handler has an
    // executive call contact, the call is placed on that executive's behalf.
    CallBasePtr* startCall(const QString& address, bool video);
    // The user answers call: with another call active the answer waits for the user's
    // confirmation (confirmIncomingCall), otherwise it is answered at once.
    void answerCall(CallBasePtr* call, bool audioOnly);
    // Holds every connected call but call (a confirmed second call is being answered).
    void holdCallsOtherThan(CallBasePtr* call);
    // Ends every call; recorded as "calls.endAll".
    void endAllCalls();

public slots:
    // Declines the call that waits for us, else ends the active call.
    void endIncomingOrActiveCall();

signals:
    void outgoingCall(Zelq::MediaEngine::CallBasePtr* call);
    void incomingCall(Zelq::MediaEngine::Call call);
    void callStateChanged(Zelq::MediaEngine::CallBasePtr* call, int state);
    // A call arrived while another one is active.
    void confirmIncomingCall(Zelq::MediaEngine::CallBasePtr* newCall,
                             Zelq::MediaEngine::CallBasePtr* active);
    // True while any call is connected or held.
    void activeCalls(bool active);
    // The call's remote party is a stored contact.
    void callContactSynchronized(Zelq::Contacts::IContact* contact);
    // The camera could not be started for a call.
    void failedToStartVideo();
    // No working device; availableDevices: 0 none, 1 no output, 2 no input.
    void audioDeviceError(int availableDevices);
    // The server refused adding a participant's call to the conference (SIP code).
    void addingParticipantCallToConferenceFailed(int code, const QString& user);

private:
    // Emits callContactSynchronized when the call's party is in the contact list.
    void synchronizeContact(CallBasePtr* call);
    void track(CallBasePtr* call);
    void onIncoming(const QString& id, const QString& from, const QVariantMap& opts);
    void onCallStateChanged(CallBasePtr* call);

    IMediaHandlerAudio* m_Audio = nullptr;
    MediaHandlerBase* m_MediaHandler = nullptr;
    IMediaHandlerVideo* m_Video = nullptr;
    QList<QPointer<CallBasePtr>> m_Calls;
    bool m_Active = false;

public slots:
    // Mutes the active call's microphone, or unmutes it; nothing without an active call.
    void toggleMicrophoneMuteInOpenCall();

    // The call the user is in
public:
    QObject* getInCallCallObject() const;

public slots:
    // Mutes (or unmutes) the microphone of the call the user is in; nothing without one.
    void setInCallCallMute(bool mute);

signals:
    void inCallCallObjectChanged();

private:
    void updateInCallCallObject();
    QPointer<CallBasePtr> m_InCallCall;
    bool m_HadInCallCall = false;
};

} // namespace MediaEngine
} // namespace Zelq
