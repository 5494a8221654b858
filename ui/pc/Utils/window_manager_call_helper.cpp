// Binding to the session, the core connections, ring-back and the per-conversation wiring.
#include "Utils/window_manager_call_helper.h"

#include "Utils/notification_manager.h"

#include "Providers/factory.h"
#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/Sounds/temporary_file_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/shared_screen_overlap.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/QorxCallController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/SipUriParser.h>

#include <QAction>

namespace Utils {

namespace {
// ringing() starts the ring-back in either of two states, the outgoing call being placed or the
// far end ringing; a ringing signal in another state plays nothing.
constexpr int kRingBackStarts1 = Zelq::MediaEngine::CallBasePtr::Calling;
constexpr int kRingBackStarts2 = Zelq::MediaEngine::CallBasePtr::RemoteRinging;
constexpr int kRingBackEnds = Zelq::MediaEngine::CallBasePtr::Accepted;

// Wraps play or stop in an action so that signals with differing arguments can all be connected to
// QAction::trigger, and this class's own code can call trigger() too. The parent owns the action;
// the player is only its target.
QAction* playerAction(QObject* parent, Sounds::TemporaryFilePlayer* player, bool play)
{
    auto* action = new QAction(parent);
    if (play)
        CHECKED_CONNECT(action, &QAction::triggered, player, &Sounds::TemporaryFilePlayer::play);
    else
        CHECKED_CONNECT(action, &QAction::triggered, player, &Sounds::TemporaryFilePlayer::stop);
    return action;
}
} // namespace

WindowManagerCallHelper::WindowManagerCallHelper(CommunicationsWindowManager* windowManager)
    : QObject(windowManager), m_WindowManager(windowManager)
{
}

// The parser is held by a plain pointer and has to be deleted here, while the actions are children
// of this object and go with it.
WindowManagerCallHelper::~WindowManagerCallHelper() { delete m_SipUriParser; }

bool WindowManagerCallHelper::Initialize(Zelq::Sessions::SessionManagerBase* session,
                                         Providers::Factory* factory, CommunicationsWindowManager* manager,
                                         NotificationManager* notifications)
{
    // The order below matters. makeCoreConnections() reads m_Session and connects to
    // m_IncomingSound, so both must be set before it runs at the end.
    m_Session = session;
    // Deleting null on the first binding does nothing; on a later one this drops the parser built
    // for the previous session's configuration.
    delete m_SipUriParser;
    m_SipUriParser = new Zelq::Utils::SipUriParser(session ? session->config() : nullptr);
    // A second binding replaces the players and their actions.
    for (QObject* old : std::initializer_list<QObject*>{m_OutgoingSound, m_PlayOutgoingSound, m_StopOutgoingSound,
                                                         m_IncomingSound, m_PlayIncomingSound, m_StopIncomingSound})
        delete old;
    // Players and actions are made even with a null session, so the null tests on them elsewhere
    // really ask whether Initialize has run.
    m_OutgoingSound = new Sounds::TemporaryFilePlayer(session, QStringLiteral(":/sounds/calling.wav"), this);
    m_PlayOutgoingSound = playerAction(this, m_OutgoingSound, true);
    m_StopOutgoingSound = playerAction(this, m_OutgoingSound, false);
    m_IncomingSound = new Sounds::IncomingCallPlayer(session, this);
    m_PlayIncomingSound = playerAction(this, m_IncomingSound, true);
    m_StopIncomingSound = playerAction(this, m_IncomingSound, false);
    // The ring player listens to this object's own signal, so onPreferencesChanged() reaches it by
    // emitting preferencesChanged.
    CHECKED_CONNECT(this, &WindowManagerCallHelper::preferencesChanged, m_IncomingSound,
                    &Sounds::IncomingCallPlayer::onPreferencesChanged);
    m_OutgoingSound->setPlayCount(-1);
    m_IncomingSound->setPlayCount(-1);
    m_Contacts = session ? session->contactsManager().Ptr() : nullptr;
    m_Factory = factory;
    m_WindowManager = manager;
    m_NotificationManager = notifications;
    makeCoreConnections();
    return true;
}

void WindowManagerCallHelper::makeCoreConnections()
{
    // A null session is allowed: the helper then has its players but hears nothing from any
    // controller.
    if (!m_Session)
        return;
    using Controller = Zelq::MediaEngine::CallControllerBase;
    using Comms = Zelq::Controllers::CommsSessionController;
    using Audio = Zelq::MediaEngine::IMediaHandlerAudio;
    using Video = Zelq::MediaEngine::IMediaHandlerVideo;
    using Qorx = Zelq::Controllers::QorxCallController;
    // Each controller may be missing, hence the separate tests below. The media handlers come from
    // the call controller, so without it they are null too and their links are skipped.
    Controller* calls = m_Session->callController();
    Comms* comms = m_Session->commsSessionController();
    Qorx* qorx = m_Session->qorxCallController();
    Audio* audio = calls ? calls->GetMediaHandlerAudio() : nullptr;
    Video* video = calls ? calls->GetMediaHandlerVideo() : nullptr;
    // Both call controllers feed the same slot. A direct connection runs it inside the emit, so
    // the toast is closed and the question put up, or the call confirmed, before the emitting code
    // goes on.
    if (calls)
        CHECKED_CONNECT(calls, &Controller::confirmIncomingCall, this, &WindowManagerCallHelper::confirmIncomingCall,
                        Qt::DirectConnection);
    if (qorx)
        CHECKED_CONNECT(qorx, &Qorx::confirmIncomingCall, this, &WindowManagerCallHelper::confirmIncomingCall,
                        Qt::DirectConnection);
    // Queued, unlike most links here: the box opens from this object's event loop after the
    // emitting code has returned, not in the middle of it.
    if (calls)
        CHECKED_CONNECT(calls, &Controller::failedToStartVideo, this, &WindowManagerCallHelper::failedToStartVideo,
                        Qt::QueuedConnection);
    if (comms) {
        CHECKED_CONNECT(comms, &Comms::emergencyCallNotification, this,
                        &WindowManagerCallHelper::emergencyCallNotification, Qt::DirectConnection);
        CHECKED_CONNECT(comms, &Comms::callTransferred, this, &WindowManagerCallHelper::callTransferredTo,
                        Qt::DirectConnection);
        CHECKED_CONNECT(comms, &Comms::errorJoiningRoom, this, &WindowManagerCallHelper::errorJoiningRoom,
                        Qt::DirectConnection);
    }
    if (qorx)
        CHECKED_CONNECT(qorx, &Qorx::requestQorxCallErrorDialog, this, &WindowManagerCallHelper::handleQorxCallError,
                        Qt::DirectConnection);
    // The ring player itself follows the number or set of active calls. This needs the player of
    // the current binding, which is why the players are built first.
    if (calls)
        CHECKED_CONNECT(calls, &Controller::activeCalls, m_IncomingSound,
                        &Sounds::IncomingCallPlayer::onActiveCallsChanged, Qt::QueuedConnection);
    if (audio)
        CHECKED_CONNECT(audio, &Audio::audioOutputSampleRateNotSupported, this,
                        &WindowManagerCallHelper::onAudioOutputSampleRateNotSupported, Qt::DirectConnection);
    if (calls) {
        // handleSipCallError() logs whatever code arrives but opens a box for 403 alone.
        CHECKED_CONNECT(calls, &Controller::addingParticipantCallToConferenceFailed, this,
                        &WindowManagerCallHelper::handleSipCallError, Qt::DirectConnection);
        // This signal carries a value that selects the box: 0 for no audio device, 1 for output, 2
        // for input. Other values show nothing.
        CHECKED_CONNECT(calls, &Controller::audioDeviceError, this,
                        &WindowManagerCallHelper::onAudioDeviceErrorWithAvailableDevices, Qt::DirectConnection);
    }
    // The audio handler's own device error is taken without a value and goes through
    // onAudioDeviceError(), which passes 0 and so shares the general device box with the
    // controller's signal.
    if (audio) {
        CHECKED_CONNECT(audio, &Audio::audioDeviceError, this, &WindowManagerCallHelper::onAudioDeviceError,
                        Qt::DirectConnection);
        CHECKED_CONNECT(audio, &Audio::debugMessage, this, &WindowManagerCallHelper::onDebugMessage,
                        Qt::DirectConnection);
    }
    if (video)
        CHECKED_CONNECT(video, &Video::debugMessage, this, &WindowManagerCallHelper::onDebugMessage,
                        Qt::DirectConnection);
}

QString WindowManagerCallHelper::configValue(int key) const
{
    // Without a session or configuration the result is an empty string. silencedBy() accepts only
    // "all" and "call", so a missing configuration neither mutes the ringer nor hides the toast.
    Zelq::Configuration::Config* config = m_Session ? m_Session->config() : nullptr;
    return config ? config->value(key).toString() : QString();
}

bool WindowManagerCallHelper::windowsOnTop() const { return m_Factory && m_Factory->isWindowAlwaysOnTop(); }

void WindowManagerCallHelper::connectSignals(Session* session)
{
    // The stop action exists only after Initialize; before that no link at all is made, not even
    // those that have nothing to do with sound.
    if (!session || !m_StopOutgoingSound)
        return;
    // Several of these slots look up their conversation through sender(), so they must stay
    // connected to the session itself and not to its call.
    UNIQUE_CONNECT(session, &Session::addVideoRequest, this, &WindowManagerCallHelper::addVideoRequest);
    UNIQUE_CONNECT(session, &Session::ringing, this, &WindowManagerCallHelper::ringing);
    // Ring-back has several ends, and whichever comes first must silence it: the call closing,
    // opening, early media, or the accepted state seen by callStateChanged().
    UNIQUE_CONNECT(session, &Session::callClosed, m_StopOutgoingSound, &QAction::trigger);
    UNIQUE_CONNECT(session, &Session::callOpened, m_StopOutgoingSound, &QAction::trigger);
    // Early media is sound sent by the far side before the answer; the local ring-back would play
    // over it.
    CHECKED_CONNECT(session, &Session::earlymediaReceived, m_StopOutgoingSound, &QAction::trigger);
    UNIQUE_CONNECT(session, &Session::callStateChanged, this, &WindowManagerCallHelper::callStateChanged);
    UNIQUE_CONNECT(session, &Session::videoStateChanged, this, &WindowManagerCallHelper::videoStateChanged);
    UNIQUE_CONNECT(session, &Session::callOpened, this, &WindowManagerCallHelper::cbCallOpened);
    UNIQUE_CONNECT(session, &Session::transferFailed, this, &WindowManagerCallHelper::onTransferFailed);
}

// Returns true in every case, also when there is no call to follow, so the result does not tell
// whether anything was connected.
bool WindowManagerCallHelper::setCallInComWin(CommunicationSessionUiData* uiData)
{
    Session* session = uiData ? uiData->getSession() : nullptr;
    Call* call = session ? session->getCall() : nullptr;
    if (!call)
        return true;
    setCallerName(session);
    connectCallNotificationSignals(uiData);
    // The session's callClosed already stops the ring-back; this link follows the call object
    // itself, so its end silences the tone as well.
    if (m_StopOutgoingSound)
        UNIQUE_CONNECT(call, &Call::closed, m_StopOutgoingSound, &QAction::trigger);
    return true;
}

void WindowManagerCallHelper::ringing(Call* call)
{
    if (!call || !m_PlayOutgoingSound)
        return;
    const int state = call->getCallState();
    if (state != kRingBackStarts1 && state != kRingBackStarts2)
        return;
    // The call arrives as an argument but its session only through sender(). Called directly
    // rather than by a session's signal, this would pass null.
    setCallerName(qobject_cast<Session*>(sender()));
    m_PlayOutgoingSound->trigger();
}

void WindowManagerCallHelper::callStateChanged(Call* call)
{
    // Acts on the accepted state alone, so the tone can end here without waiting for callOpened.
    if (call && call->getCallState() == kRingBackEnds && m_StopOutgoingSound)
        m_StopOutgoingSound->trigger();
}

void WindowManagerCallHelper::videoStateChanged(Call* call)
{
    // A null call counts as state 0 and is dropped by the range test: 1, 2 and 3 bring the
    // conversation's window up, 0 and 4 do not.
    const int state = call ? call->getVideoState() : 0;
    if (!m_WindowManager || state < 1 || state > 3)
        return;
    if (CommunicationSessionUiData* uiData = m_WindowManager->getUiData(qobject_cast<Session*>(sender())))
        emit uiData->showAndActivateWindow(false);
}

void WindowManagerCallHelper::addVideoRequest(Call* call)
{
    // While the user shares a screen the request must not cover what is shared.
    if (!call || !m_WindowManager || getSharedScreenOverlap() != 0)
        return;
    // The conversation is found by the call's id, so unlike videoStateChanged() this does not
    // depend on who sent the signal.
    if (CommunicationSessionUiData* uiData = m_WindowManager->getUiDataForCall(call->getId())) {
        emit uiData->showAndActivateWindow(false);
        emit uiData->alertUser(2);
    }
}

void WindowManagerCallHelper::callTransferredTo(Session* session)
{
    // Calls without video leave here as well: they have no renderers to reset, and their window is
    // not brought up.
    CommunicationSessionUiData* uiData = m_WindowManager && session ? m_WindowManager->getUiData(session) : nullptr;
    Call* call = session ? session->getCall() : nullptr;
    if (!uiData || !call || !call->hasVideo())
        return;
    // The views bound before the transfer belong to the old call's window.
    call->setLocalVideoRenderer(QVariant());
    call->setRemoteVideoRenderer(QVariant());
    // Shown only after both renderers are cleared; in the reverse order a view bound while showing
    // would be wiped again.
    emit uiData->showAndActivateWindow(false);
}

} // namespace Utils
