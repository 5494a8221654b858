/*
 * Turns signals from the session's controllers, calls and conversations into sounds, toasts, boxes
 * and window requests. Initialize has to come first: it builds the players with their actions and
 * makes the session-wide links, and connectSignals does nothing before it. connectSignals then
 * ties a session to the ring-back, showCallNotification brings up toast and ringer for an
 * invitation, and setCallInComWin follows a call already in its conversation. Several slots find
 * their object through sender() and so work only when reached by a signal. The open question and
 * the call it concerns are shared by confirmIncomingCall, handleAboutToAnswer and
 * handleCallAccepted.
 */
#pragma once

#include <Zelq/Contacts/ContactPtr.h>
#include <Zelq/Qorx/QorxCallback.h>

#include <QObject>
#include <QPointer>
#include <QString>

class NotificationManager;
class QAction;

namespace Dialogs {
class MessageWindow;
}
namespace Providers {
class Factory;
}
namespace Zelq {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class CommunicationSession;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class SipUriParser;
}
} // namespace Zelq

namespace Utils {
namespace Sounds {
class IncomingCallPlayer;
class TemporaryFilePlayer;
} // namespace Sounds

class CommunicationsWindowManager;
class CommunicationSessionUiData;

// The call side of the communications window manager: ringer, ring-back, call toasts,
// the question before answering a second call, caller names and the call error boxes.
class WindowManagerCallHelper : public QObject
{
    Q_OBJECT
public:
    using Session = Zelq::Controllers::CommunicationSession;
    using Call = Zelq::MediaEngine::CallBasePtr;

    explicit WindowManagerCallHelper(CommunicationsWindowManager* windowManager);
    ~WindowManagerCallHelper() override;

    // May be called again to bind another session; the players, their actions and the parser are
    // then replaced, so pointers from the two player getters do not outlive a rebinding.
    bool Initialize(Zelq::Sessions::SessionManagerBase* session, Providers::Factory* factory,
                    CommunicationsWindowManager* manager, NotificationManager* notifications);

    // The conversation's call is followed from its conversation state.
    bool setCallInComWin(CommunicationSessionUiData* uiData);
    // onMainScreen suppresses the toast but not the ringer.
    void showCallNotification(CommunicationSessionUiData* uiData, bool onMainScreen);
    // Called for a toast and again for the conversation window, so it has to bear repetition on
    // the same object.
    void connectCallNotificationSignals(CommunicationSessionUiData* uiData);
    // The user answers: a one-to-one audio call may stay in the main window, anything else
    // is shown in its conversation.
    void handleAboutToAnswer(Session* session);

    // The ring file of a distinctive Alert-Info value; empty when none matches.
    static QString soundForAlertInfo(const QByteArray& alertInfo);
    static bool isSilentAlertInfo(const QByteArray& alertInfo);

    // Caller names.
    void setCallerName(Session* session);
    QString getDisplayName(Call* call, bool* unknown);
    // The stored contact the call's identities name; null without one.
    Zelq::Contacts::ContactPtr getContact(Call* call) const;

    // Null until Initialize has run; the helper keeps ownership.
    Sounds::IncomingCallPlayer* getIncomingPlayer() const { return m_IncomingSound; }
    Sounds::TemporaryFilePlayer* getOutgoingPlayer() const { return m_OutgoingSound; }

signals:
    void preferencesChanged();
    // Emitted only when the ringer is really started, after the mute setting and a silent
    // Alert-Info have had their say.
    void playingIncomingCallAlert();
    void stoppingIncomingCallAlert();

public slots:
    void connectSignals(Zelq::Controllers::CommunicationSession* session);
    void startIncomingRinger(Zelq::MediaEngine::CallBasePtr* call);
    void onPreferencesChanged();
    void notificationAccepted();
    void failedToStartVideo();
    void confirmIncomingCall(Zelq::MediaEngine::CallBasePtr* incoming, Zelq::MediaEngine::CallBasePtr* active);
    void onTransferFailed(Zelq::MediaEngine::CallBasePtr* call, int code);
    void cbCallOpened();
    void addVideoRequest(Zelq::MediaEngine::CallBasePtr* call);
    void ringing(Zelq::MediaEngine::CallBasePtr* call);
    void callStateChanged(Zelq::MediaEngine::CallBasePtr* call);
    void videoStateChanged(Zelq::MediaEngine::CallBasePtr* call);
    void emergencyCallNotification();
    void errorJoiningRoom(const Zelq::Contacts::IContact* contact);
    void handleCallAccepted();
    void handleQorxCallError(Zelq::Qorx::QorxCallback::Error error);
    // Ends the ringing of the call that sent the signal; a direct call has no sender and does
    // nothing.
    void stopIncomingRinger();
    void callTransferredTo(Zelq::Controllers::CommunicationSession* session);
    // The argument selects a box and is not used as a count: 0 general, 1 output, 2 input.
    void onAudioDeviceErrorWithAvailableDevices(int availableDevices = 0);
    void onAudioDeviceError();
    void onDebugMessage(const QString& text);
    void onAudioOutputSampleRateNotSupported();
    void handleSipCallError(int errorCode, const QString& userdata);

private:
    void makeCoreConnections();
    bool windowsOnTop() const;
    QString configValue(int key) const;
    // The session must not be null; the caller checks it.
    bool opensUiFor(Session* session) const;

    // QPointer members turn null when their object is destroyed elsewhere, so they are tested at
    // each use instead of being trusted after Initialize.
    QPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    // Owned here and deleted by hand, on rebinding and in the destructor.
    Zelq::Utils::SipUriParser* m_SipUriParser = nullptr;
    Sounds::IncomingCallPlayer* m_IncomingSound = nullptr;
    // Created together with its player, so a non-null player means its actions exist too.
    QAction* m_PlayIncomingSound = nullptr;
    QAction* m_StopIncomingSound = nullptr;
    Sounds::TemporaryFilePlayer* m_OutgoingSound = nullptr;
    QAction* m_PlayOutgoingSound = nullptr;
    QAction* m_StopOutgoingSound = nullptr;
    QPointer<Providers::Factory> m_Factory;
    QPointer<CommunicationsWindowManager> m_WindowManager;
    QPointer<NotificationManager> m_NotificationManager;
    // The open question about holding the active call; null when nothing is being asked.
    QPointer<Dialogs::MessageWindow> m_CallToBeAccepted;
    // The call that question is about. It is also set when no question is needed, because
    // handleCallAccepted() finds the session through it.
    QPointer<Zelq::MediaEngine::CallBasePtr> m_CallToConfirm;
    // The device boxes are kept one per kind: a repeated error brings the open box forward instead
    // of stacking another.
    QPointer<Dialogs::MessageWindow> m_AudioDeviceErrorWindow;
    QPointer<Dialogs::MessageWindow> m_OutputDeviceErrorWindow;
    QPointer<Dialogs::MessageWindow> m_InputDeviceErrorWindow;
    // Reused while open: a new message replaces its text.
    QPointer<Dialogs::MessageWindow> m_DebugMessageWindow;
    QPointer<Dialogs::MessageWindow> m_CallTransferFailed;
};

} // namespace Utils
