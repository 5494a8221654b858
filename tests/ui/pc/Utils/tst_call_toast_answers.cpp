/*
 * Drives the incoming-call toast of the running application with real mouse presses and checks the
 * outcome in the service's recorded requests, the call state, the ringer and the place where the
 * conversation shows. Each test rings a call from a simulated caller, finds its toast, waits for
 * the window to be exposed, acts on it, and then moves a manual clock by one server round trip so
 * that the answer can arrive. Guarded pointers watch the toast and the call, because closing or
 * ending may destroy them during a test.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <manual_time.h>
#include <visual_items.h>

#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;
using Toast = QML::CommunicationNotification;

namespace {
const QString kAda = QStringLiteral("ada@example.test");
// Configuration: audio calls, the default call type (video offered) and whether a one-to-one
// audio call gets a conversation view of its own.
constexpr int kAudioCalls = Zelq::Configuration::KAudioCallsEnabled;
constexpr int kVideoCalls = Zelq::Configuration::KDefaultCallTypeChoice;
constexpr int kOpenUiForAudioCall = Zelq::Configuration::KOpenUiForAudioCall;

// Returns null for a toast that is already gone, so callers can pass a guarded pointer without
// checking it first.
QQuickItem* toastItem(Toast* toast, const QString& name)
{
    return toast ? TestSupport::findVisualItem(toast->rootObject(), name) : nullptr;
}

// A press on the item's centre, on the real toast window.
bool click(Toast* toast, QQuickItem* target)
{
    // A missing or hidden button gives false, so the caller's QVERIFY fails instead of a press
    // landing on nothing.
    if (!toast || !target || !target->isVisible())
        return false;
    // The press needs window coordinates, not the item's own: an 80 by 30 item placed unscaled at
    // (100, 40) is pressed at (140, 55).
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(toast, Qt::LeftButton, {}, centre.toPoint());
    return true;
}
} // namespace

class TestCallToastAnswers : public QObject
{
    Q_OBJECT
public:
    // Has to be set before the first test runs: the tests hand it to their fixture and ask it for
    // the main window. It is not deleted here.
    ZULKApplication* app = nullptr;

private slots:
    // An incoming call answered, ignored or left from its toast, on the simulation's clock:
    // what the service was asked, the call, the toast, the ringer and where the conversation
    // shows (a one-to-one audio call stays in the main window here).
    void toastAnswers_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("videoState");
        QTest::addColumn<bool>("shown");

        const QStringList none;
        const int waiting = CallBasePtr::WaitingForUs;
        const int connected = CallBasePtr::Connected;
        const int ended = CallBasePtr::Disconnected;
        QTest::newRow("audio call answered") << false << "answerAction4" << QStringList{"call.accept"} << connected << 0 << false;
        // The same video call is answered in two ways: this row keeps video and expects the
        // conversation to show, while the next asks for audio only and ends up like an answered
        // audio call.
        QTest::newRow("video call answered with video")
            << true << "answerAction5" << QStringList{"call.accept"} << connected << 3 << true;
        QTest::newRow("video call answered with audio")
            << true << "answerAction4" << QStringList{"call.acceptAudioOnly"} << connected << 0 << false;
        // Ignoring and responding with chat send neither accept request and leave the call
        // waiting; only the toast and the ringer stop.
        QTest::newRow("ignored") << false << "ignoreButton" << none << waiting << 0 << false;
        QTest::newRow("responded with chat") << false << "answerAction3" << none << waiting << 0 << false;
        // The last two gestures are not button names. The test body recognises them and acts
        // through the simulation or the clock instead of pressing the toast.
        QTest::newRow("remote hang-up") << false << "remoteHangUp" << none << ended << 0 << false;
        QTest::newRow("time-out") << false << "timeOut" << none << ended << 0 << false;
    }
    void toastAnswers()
    {
        QFETCH(bool, video);
        QFETCH(QString, gesture);
        QFETCH(QStringList, requests);
        QFETCH(int, state);
        QFETCH(int, videoState);
        QFETCH(bool, shown);
        AppCallSession fixture(app, {{kAudioCalls, true}, {kVideoCalls, true}, {kOpenUiForAudioCall, false}});
        // The call rings until this test moves the clock.
        TestSupport::ManualTime clock;
        QString id;
        Session* conversation = fixture.ring(kAda, {{"video", video}}, &id);
        // Moving by zero uses up none of the incoming-call timeout before the gesture.
        clock.advance(0);
        QVERIFY(conversation);
        QPointer<CallBasePtr> call = conversation->getCall();
        // An ended call takes its conversation and state object with it.
        QPointer<Utils::CommunicationSessionUiData> uiData = fixture.comms()->getUiData(conversation);
        QPointer<Toast> toast = fixture.notifications()->findNotification(conversation, Toast::CallNotification);
        QVERIFY(toast && uiData);
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));
        // The ringer must be sounding first, or finding it stopped at the end would prove nothing.
        QVERIFY(!fixture.helper()->getIncomingPlayer()->isStopped());
        // Video is offered only for a video call.
        QVERIFY(toastItem(toast, "answerAction4") && toastItem(toast, "answerAction4")->isVisible());
        // A missing button counts the same as a hidden one, so an audio call passes either way.
        QCOMPARE(toastItem(toast, "answerAction5") && toastItem(toast, "answerAction5")->isVisible(), video);

        // Drops whatever ringing the call has already requested, leaving only what the gesture
        // causes.
        simService()->clearRequests();
        if (gesture == QLatin1String("remoteHangUp"))
            TestSupport::simCalls().remoteHangUp(id);
        else if (gesture == QLatin1String("timeOut"))
            clock.advance(simService()->timing().incomingCallTimeout);
        else
            QVERIFY(click(toast, toastItem(toast, gesture)));
        // Even rows that expect no request wait this long, which gives an unwanted one time to
        // take effect. For the time-out row this comes on top of the full timeout.
        clock.advance(simService()->timing().serverRoundTrip);

        // Holds one name per request, grouped by name rather than by time. Two accepts would give
        // a list of two and fail against the single expected entry.
        QStringList asked;
        for (const QString& name : {QStringLiteral("call.accept"), QStringLiteral("call.acceptAudioOnly")})
            for (int i = TestSupport::requestsNamed(name).size(); i > 0; --i)
                asked << name;
        QCOMPARE(asked, requests);
        // Even an ended call must still exist at this point, as its state is read next.
        QVERIFY(call);
        QCOMPARE(call->getCallState(), state);
        // Values below 2 are folded to 0, so a state of 1 matches an expected 0, while 3 is
        // compared as it is.
        QCOMPARE(call->getVideoState() >= 2 ? call->getVideoState() : 0, videoState);
        // The guarded pointer becomes null when the toast is destroyed; the macro keeps processing
        // events while it waits for that.
        QTRY_VERIFY2(!toast, "the toast closes");
        QVERIFY(fixture.helper()->getIncomingPlayer()->isStopped());
        // State that went away with an ended call counts as not shown.
        QCOMPARE(uiData && uiData->getUiShowMode() != Utils::CommsUIDefs::NoUiShown, shown);
    }

    // "Respond with Chat" on a one-to-one audio call kept in the main window: one press opens a
    // chat with the caller and silences the ringer; the call is neither answered nor declined
    // and waits on in the main window.
    void respondingWithChatOpensAChat()
    {
        AppCallSession fixture(app, {{kAudioCalls, true}, {kOpenUiForAudioCall, false}});
        TestSupport::ManualTime clock;
        QString id;
        Session* conversation = fixture.ring(kAda, {}, &id);
        QVERIFY(conversation);
        clock.advance(0);
        QPointer<CallBasePtr> call = conversation->getCall();
        QPointer<Toast> toast = fixture.notifications()->findNotification(conversation, Toast::CallNotification);
        QVERIFY(toast && call);
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));
        QVERIFY(!fixture.helper()->getIncomingPlayer()->isStopped());

        simService()->clearRequests();
        QVERIFY(click(toast, toastItem(toast, "answerAction3")));
        clock.advance(simService()->timing().serverRoundTrip);

        QTRY_VERIFY2(!toast, "the toast closes");
        QVERIFY(fixture.helper()->getIncomingPlayer()->isStopped());
        // Asked for once, as a chat with the caller alone.
        const QList<QVariantMap> asked = TestSupport::requestsNamed(QStringLiteral("comms.createChat"));
        QCOMPARE(asked.size(), 1);
        // One contact and no group flag make this a chat with the caller alone; an absent flag
        // would also read as false.
        QCOMPARE(asked.first().value(QStringLiteral("contacts")).toInt(), 1);
        QVERIFY(!asked.first().value(QStringLiteral("group")).toBool());
        // None of the requests that would answer or finish the call may have been made; a failure
        // reports the name of the one that was.
        for (const char* name : {"call.accept", "call.acceptAudioOnly", "call.answerOnOtherDevice", "call.close", "call.end"})
            QVERIFY2(TestSupport::requestsNamed(QLatin1String(name)).isEmpty(), name);
        // Reads the service's own record of the call, found by the id that ringing gave back. A
        // missing level in this path yields an empty map, from which both flags below would read
        // as false, so the map is first checked not to be empty.
        const QVariantMap held = simService()->snapshot()[QStringLiteral("parts")].toMap()[QStringLiteral("calls")]
                                     .toMap()[QStringLiteral("calls")].toMap()[id].toMap();
        QVERIFY(!held.isEmpty());
        QVERIFY(!held.value(QStringLiteral("answered")).toBool());
        QVERIFY(!held.value(QStringLiteral("ended")).toBool());
        QVERIFY(call);
        // The client's view has to agree with the service's record: still waiting for an answer.
        QCOMPARE(call->getCallState(), int(CallBasePtr::WaitingForUs));

        // The chat shows, in a window of its own or as the main window's current tab.
        Session* chat = fixture.session()->commsSessionController()->getChatSession(kAda);
        QVERIFY(chat && chat->chatActive());
        Utils::CommunicationSessionUiData* chatUi = fixture.comms()->getUiData(chat);
        QVERIFY(chatUi);
        // The chat may take a few turns of the event loop to appear, so this retries instead of
        // checking once.
        QTRY_VERIFY(chatUi->getUiShowMode() != Utils::CommsUIDefs::NoUiShown);
        // The window to search depends on where the chat was placed: its own window if it has one,
        // otherwise the main window.
        QQuickWindow* shown = chatUi->getUiShowMode() == Utils::CommsUIDefs::ShownInWindow
                                  ? static_cast<QQuickWindow*>(fixture.comms()->getWindow(chat))
                                  : app->mainWindow();
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QQuickItem* messages = nullptr;
        // The search runs again on each retry, because the view may not exist at the first
        // attempt. Visibility is asked only once an item has been found.
        QTRY_VERIFY((messages = TestSupport::findVisualItem(shown->contentItem(), QStringLiteral("chatMessagesView")))
                    && messages->isVisible());
    }

    // The toast closes only once the call opens: the answer is the core's to give.
    void theToastWaitsForTheCallToOpen()
    {
        AppCallSession fixture(app, {{kAudioCalls, true}, {kOpenUiForAudioCall, false}});
        TestSupport::ManualTime clock;
        Session* conversation = fixture.ring(kAda);
        QVERIFY(conversation);
        clock.advance(0);
        QPointer<Toast> toast = fixture.notifications()->findNotification(conversation, Toast::CallNotification);
        QVERIFY(toast);
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));

        QVERIFY(click(toast, toastItem(toast, "answerAction4")));
        // The clock has not moved since the press, so the service's reply is still outstanding and
        // the call is between waiting and connected.
        QCOMPARE(conversation->getCall()->getCallState(), int(CallBasePtr::Answering));
        // Carries out deletions that are already queued. Without this, a toast scheduled to close
        // too early would still be alive and would pass the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(toast && toast->isVisible());
        QVERIFY(!fixture.helper()->getIncomingPlayer()->isStopped());

        // One round trip lets the reply arrive; only then may the call connect, the toast go and
        // the ringer stop.
        clock.advance(simService()->timing().serverRoundTrip);
        QCOMPARE(conversation->getCall()->getCallState(), int(CallBasePtr::Connected));
        QTRY_VERIFY(!toast);
        QVERIFY(fixture.helper()->getIncomingPlayer()->isStopped());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCallToastAnswers, ZULKApplication, Initialized)

#include "tst_call_toast_answers.moc"
