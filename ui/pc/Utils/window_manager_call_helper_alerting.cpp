// The ringer, the call toast, answering from it and the question before a second call.
#include "Utils/window_manager_call_helper.h"

#include "Dialogs/message_window.h"
#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/Sounds/ring_signals.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/connect_check.h"
#include "Utils/window_manager.h"
#include "app_context.h"
#include "libqml/components/main_window.h"
#include "Utils/notification_manager.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>

namespace Utils {

namespace {
using Toast = QML::CommunicationNotification;

// Pairs a complete Alert-Info value with the resource file played for it.
struct DistinctiveRing
{
    const char* alertInfo;
    const char* file;
};
// The angle brackets are part of the compared text, so a new entry needs them as well.
const DistinctiveRing kDistinctiveRings[] = {
    {"<http://127.0.0.1/Bellcore-dr2>", ":/sounds/dr2_LongLong.wav"},
    {"<http://127.0.0.1/Bellcore-dr3>", ":/sounds/dr3_ShortShortLong.wav"},
    {"<http://127.0.0.1/Bellcore-dr4>", ":/sounds/dr4_ShortLongShort.wav"},
    {"<http://127.0.0.1/Bellcore-dr5>", ":/sounds/dr5_Ringsplash.wav"},
};
const char kSilent[] = "<http://127.0.0.1/silent>";

// Exact and case-sensitive: "all" and "call" silence, while "All" or an empty value does not. The
// mute setting and the hide setting are both read this way.
bool silencedBy(const QString& value)
{
    return value == QLatin1String("all") || value == QLatin1String("call");
}

} // namespace

QString WindowManagerCallHelper::soundForAlertInfo(const QByteArray& alertInfo)
{
    // The whole value is compared without regard to case. The dr3 entry, in capitals or not, gives
    // ":/sounds/dr3_ShortShortLong.wav"; a value with anything added to it matches nothing and
    // gives an empty string.
    for (const DistinctiveRing& ring : kDistinctiveRings)
        if (qstricmp(alertInfo.constData(), ring.alertInfo) == 0)
            return QString::fromLatin1(ring.file);
    return QString();
}

bool WindowManagerCallHelper::isSilentAlertInfo(const QByteArray& alertInfo)
{
    return qstricmp(alertInfo.constData(), kSilent) == 0;
}

void WindowManagerCallHelper::startIncomingRinger(Call* call)
{
    if (!call || !m_IncomingSound)
        return;
    // Read anew for each call, so a changed setting counts from the next invitation on.
    const QString muteAlert = configValue(Zelq::Configuration::KMuteAlert);
    if (silencedBy(muteAlert)) {
        KWO_LOG(1) << "muteAlert is " << muteAlert << " -> not playing ring tone";
        return;
    }
    const QByteArray alertInfo = call->getAlertInfo();
    // Only an invitation still waiting for an answer rings. The silent value is tested before the
    // table lookup, which would otherwise report it as unknown.
    if (isSilentAlertInfo(alertInfo) || !call->isUnansweredInvitation())
        return;
    if (!alertInfo.isEmpty()) {
        const QString ring = soundForAlertInfo(alertInfo);
        // An unknown value is only logged; the call still rings, with the file the player already
        // has.
        if (ring.isEmpty()) {
            KWO_LOG(4) << "condition: ( !soundForAlertInfo.isEmpty() ) failed";
        } else if (ring != m_IncomingSound->getFile()) {
            // The file has to be set before the play action is triggered below. If the player
            // already holds this ring, nothing is changed and so nothing needs restoring.
            m_IncomingSound->setFile(ring);
            // The configured ringer comes back when this ringing stops.
            CHECKED_CONNECT(m_StopIncomingSound, &QAction::triggered, this,
                            &WindowManagerCallHelper::onPreferencesChanged);
        }
    }
    // Connected before the sound starts, so an answer or hang-up from then on finds its way to
    // stopIncomingRinger().
    UNIQUE_CONNECT(call, &Call::closed, this, &WindowManagerCallHelper::stopIncomingRinger);
    UNIQUE_CONNECT(call, &Call::opened, this, &WindowManagerCallHelper::stopIncomingRinger);
    m_PlayIncomingSound->trigger();
    emit playingIncomingCallAlert();
}

void WindowManagerCallHelper::stopIncomingRinger()
{
    // The call is taken from sender(), so this slot is of use only behind a call's own signals.
    auto* call = qobject_cast<Call*>(sender());
    if (!call || !m_StopIncomingSound)
        return;
    // Both links go at the first of the two signals. Otherwise a call answered earlier would, on
    // closing, silence the ringer of the next one: A opens, B starts ringing, A closes, and B
    // falls quiet.
    disconnect(call, &Call::closed, this, &WindowManagerCallHelper::stopIncomingRinger);
    disconnect(call, &Call::opened, this, &WindowManagerCallHelper::stopIncomingRinger);
    // Answering or ignoring triggers this action directly; the stopping signal is emitted only
    // here, when the call opens or closes.
    m_StopIncomingSound->trigger();
    emit stoppingIncomingCallAlert();
}

void WindowManagerCallHelper::onPreferencesChanged()
{
    // Two ways lead here: a real change of preferences, and the stop action after a distinctive
    // ring. sender() tells them apart.
    const bool afterDistinctiveRing = m_StopIncomingSound && sender() == m_StopIncomingSound;
    // The link serves one ringing only; left in place, every later stop would reload the
    // preferences.
    if (afterDistinctiveRing)
        disconnect(m_StopIncomingSound, &QAction::triggered, this, &WindowManagerCallHelper::onPreferencesChanged);
    emit preferencesChanged();
    // Without a ring file of the user's the player leaves its current sound in place: the
    // distinctive ring must not outlast its call.
    if (afterDistinctiveRing && m_IncomingSound && m_IncomingSound->getFile().isEmpty()) {
        Zelq::Setting::Settings user(0, m_Session ? m_Session->userLocalData() : nullptr);
        m_IncomingSound->setFile(Sounds::getDefaultRinger(user));
    }
}

void WindowManagerCallHelper::showCallNotification(CommunicationSessionUiData* uiData, bool onMainScreen)
{
    Session* session = uiData ? uiData->getSession() : nullptr;
    Call* call = session ? session->getCall() : nullptr;
    // An invitation answered or gone by now gets neither toast nor ringer.
    if (!call || !call->isUnansweredInvitation())
        return;
    // Hiding the toast does not mute the call: the code goes on to the ringer below, which has its
    // own setting.
    const QString hide = configValue(Zelq::Configuration::KHideNotification);
    // A toast on the shared screen would be shared too.
    if (silencedBy(hide) || onMainScreen) {
        KWO_LOG(1) << "hideNotification is " << hide << " -> not showing toaster";
    } else {
        Toast* toast = m_NotificationManager ? m_NotificationManager->showNotification(uiData, Toast::CallNotification)
                                             : nullptr;
        if (!toast)
            return;
        CHECKED_CONNECT(call, &Call::closed, toast, &QWindow::close);
        // A call opened by another route than the toast counts as accepted too, so
        // notificationAccepted() still runs for it.
        CHECKED_CONNECT(call, &Call::opened, uiData, &CommunicationSessionUiData::callNotificationAccepted);
        // Either object may be gone before the toast is, so the lambda holds guarded pointers and
        // not plain ones.
        QPointer<Call> guardedCall(call);
        QPointer<CommunicationSessionUiData> guardedUiData(uiData);
        // The opened link joins call and conversation data, neither of which ends with the toast,
        // so it has to be cut by hand once the toast is destroyed.
        CHECKED_CONNECT(toast, &QObject::destroyed, this, [guardedCall, guardedUiData] {
            if (guardedCall && guardedUiData)
                QObject::disconnect(guardedCall.data(), &Call::opened, guardedUiData.data(),
                                    &CommunicationSessionUiData::callNotificationAccepted);
        });
    }
    setCallerName(session);
    connectCallNotificationSignals(uiData);
    // A ringer already playing is left alone: a second invitation neither restarts it nor swaps in
    // its own distinctive ring.
    if (m_IncomingSound && m_IncomingSound->isStopped())
        startIncomingRinger(call);
}

void WindowManagerCallHelper::connectCallNotificationSignals(CommunicationSessionUiData* uiData)
{
    if (!uiData)
        return;
    // The main window may be absent; then only its link is left out and the others are still made.
    if (QML::MainWindow* main = AppContext::currentMainWindow()) {
        UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::aboutToAnswerCall, main,
                       &QML::MainWindow::handleAboutToAnswerCall);
        KWO_LOG(2) << "Unique connected handle about to answer.";
    } else {
        KWO_LOG(3) << "No mainwindow to connect handle about to answer signal.";
    }
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::callNotificationAccepted, this,
                   &WindowManagerCallHelper::notificationAccepted);
    // Ignoring only silences the ringer through this link; it does not close the call.
    if (m_StopIncomingSound)
        UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::callNotificationIgnored, m_StopIncomingSound,
                       &QAction::trigger);
}

void WindowManagerCallHelper::notificationAccepted()
{
    if (auto* uiData = qobject_cast<CommunicationSessionUiData*>(sender()))
        handleAboutToAnswer(uiData->getSession());
}

// A one-to-one audio call outside a group follows the configuration flag; with video, more people
// or a group the answer is true.
bool WindowManagerCallHelper::opensUiFor(Session* session) const
{
    // A one-to-one audio call may be taken in the main window alone.
    if (session->isOnly1to1AudioCall() && !session->isGroup())
        return configFlag(m_Session, Zelq::Configuration::KOpenUiForAudioCall);
    return true;
}

void WindowManagerCallHelper::handleAboutToAnswer(Session* session)
{
    if (session && m_WindowManager) {
        const bool openUi = opensUiFor(session);
        // While the question is open the conversation is not shown yet; handleCallAccepted() does
        // that after a Yes.
        if (m_CallToBeAccepted || !openUi) {
            if (!openUi) {
                if (QML::MainWindow* main = AppContext::currentMainWindow()) {
                    // Raising the main window can cover windows meant to stay above it, so those
                    // are raised after it.
                    main->raise();
                    WindowManager::raiseWindowsKeptAbove(main);
                }
            }
            // Raised last, so that the question ends up in front of the main window.
            if (m_CallToBeAccepted)
                m_CallToBeAccepted->raise();
        } else {
            m_WindowManager->showCommsUi(session, false);
        }
        // A chat or share toast for the same session means there is more to accept than the call.
        // The chat is accepted along with it and the conversation is shown, even for an audio call
        // that would have stayed in the main window.
        if (m_NotificationManager
            && (m_NotificationManager->findNotification(session, Toast::ChatNotification)
                || m_NotificationManager->findNotification(session, Toast::ShareNotification))) {
            session->acceptChat();
            m_WindowManager->showCommsUi(session, false);
        }
    }
    // Outside the test above on purpose of its effect: answering stops the ringer even without a
    // session or window manager.
    if (m_StopIncomingSound)
        m_StopIncomingSound->trigger();
}

void WindowManagerCallHelper::confirmIncomingCall(Call* incoming, Call* /*active*/)
{
    if (!m_Session) {
        KWO_LOG(4) << "No session";
        return;
    }
    Zelq::Controllers::CommsSessionController* comms = m_Session->commsSessionController();
    // The toast goes first, since from here on the question, or the direct confirmation, takes
    // over from it.
    if (m_NotificationManager && comms)
        m_NotificationManager->closeNotification(comms->getSession(incoming), Toast::CallNotification);
    if (m_CallToBeAccepted) {
        if (incoming == m_CallToConfirm) {
            // Answering the same call again while asked counts as Yes.
            m_CallToBeAccepted->emitMessageAccepted();
            return;
        }
        // A Yes here would answer the call the box asked about, not this one: that box goes
        // without answering or ending its call, and this call is asked about instead.
        Dialogs::MessageWindow* stale = m_CallToBeAccepted;
        // Cuts the box's link to handleCallAccepted(), which would otherwise open a conversation
        // for it.
        disconnect(stale, nullptr, this, nullptr);
        // The box's No is wired to close its call, so those links must be cut before the box is
        // closed, or closing it could hang up on the earlier caller. The reverse link, call to
        // box, goes as well.
        if (m_CallToConfirm) {
            disconnect(stale, nullptr, m_CallToConfirm.data(), nullptr);
            disconnect(m_CallToConfirm.data(), nullptr, stale, nullptr);
        }
        // Cleared before close(), so code that runs during the closing sees no open question.
        m_CallToBeAccepted = nullptr;
        stale->close();
    }
    // Set before either path below, as handleCallAccepted() looks up the session by this call.
    m_CallToConfirm = incoming;
    const Zelq::Setting::SettingKey askKey(Zelq::Setting::AskBeforeHoldingCall);
    const Zelq::Setting::Settings user(askKey.getType(), m_Session->userLocalData());
    // The default is true: without a stored choice the user is asked. Only a stored false confirms
    // the call at once.
    if (!user.value(askKey, true).toBool()) {
        if (incoming)
            incoming->cbCallConfirmed();
        handleCallAccepted();
        return;
    }
    // Up to here a missing session controller was tolerated; the lookup of the active session
    // below dereferences it.
    GUARD_RETURN(m_Session->commsSessionController());
    Session* activeSession = nullptr;
    // The active call is asked from the controller, not taken from the slot's second argument.
    // With none found the session stays null and the text speaks of a call, not a meeting.
    if (Call* active = m_Session->callController() ? m_Session->callController()->getActiveCall() : nullptr)
        activeSession = comms->getSession(active);
    const QString text = activeSession && activeSession->isOndrelSession()
                             ? tr("Answering a call will put the active meeting on hold. Do you want to continue?")
                             : tr("Answering a call will put the active call on hold. Do you want to continue?");
    m_CallToBeAccepted = Dialogs::MessageWindow::showQuestion(
        tr("Confirm Call"), text, windowsOnTop(), QDialogButtonBox::Yes | QDialogButtonBox::No, false, true, nullptr);
    if (!incoming)
        return;
    // Direct slots run in the order they were connected, so on Yes the call is confirmed before
    // its conversation is opened.
    CHECKED_CONNECT(m_CallToBeAccepted.data(), &Dialogs::MessageWindow::messageAccepted, incoming,
                    &Call::cbCallConfirmed);
    CHECKED_CONNECT(m_CallToBeAccepted.data(), &Dialogs::MessageWindow::messageAccepted, this,
                    &WindowManagerCallHelper::handleCallAccepted);
    // No closes the incoming call; the active one is not touched.
    CHECKED_CONNECT(m_CallToBeAccepted.data(), &Dialogs::MessageWindow::messageRejected, incoming, &Call::close);
    // If the caller gives up while the question is open, the question goes away with the call.
    CHECKED_CONNECT(incoming, &Call::closed, m_CallToBeAccepted.data(), &QWidget::close);
}

void WindowManagerCallHelper::handleCallAccepted()
{
    Zelq::Controllers::CommsSessionController* comms = m_Session ? m_Session->commsSessionController() : nullptr;
    // m_CallToConfirm turns null if the call is destroyed in the meantime, and then there is
    // nothing to show.
    if (!m_WindowManager || !comms || !m_CallToConfirm)
        return;
    Session* session = comms->getSession(m_CallToConfirm);
    if (!session)
        return;
    // With the flag off, a one-to-one audio call is accepted without opening its conversation.
    if (session->isOnly1to1AudioCall() && !configFlag(m_Session, Zelq::Configuration::KOpenUiForAudioCall))
        return;
    m_WindowManager->showCommsUi(session, false);
}

} // namespace Utils
