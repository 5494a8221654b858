/*
 * Tests what WindowManagerCallHelper does around calls: toast and ringer for an incoming call, the
 * question before a second call is answered, the names written into calls and contacts, and the
 * boxes for device, transfer, conference and debug messages. Nearly every test opens an
 * AppCallSession with its configuration, makes the simulator raise an event, and reads the outcome
 * from toasts, ringer, message boxes, log or recorded requests. The application and its simulator
 * are shared by all tests, so changes to contacts or the pick-up code are undone by local guards.
 * Where a reply's timing matters, the fixture signs in first and a ManualTime is created
 * afterwards.
 */
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <message_boxes.h>
#include <application_setting_guard.h>
#include <log_capture.h>
#include <manual_time.h>

#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/window_manager_call_helper.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/main_window.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MediaEngine/Sound.h>
#include <Zelq/Simulation/Service.h>

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;

namespace {
// Configuration keys given to the fixture. Each takes "call", "all" or "message", or nothing; for
// an incoming call only the first two have an effect.
constexpr int kHideNotification = 6;
constexpr int kMuteAlert = 7;
const QString kAda = QStringLiteral("ada@example.test");
const QString kBob = QStringLiteral("bob@example.test");
const QString kCarol = QStringLiteral("carol@example.test");
const QString kDr4 = QStringLiteral(":/sounds/dr4_ShortLongShort.wav");
// The line logged when an Alert-Info text is present but neither names a known ring nor asks for
// silence.
const QString kUnmatched = QStringLiteral("condition: ( !soundForAlertInfo.isEmpty() ) failed");

// Counts the log lines that contain the fragment anywhere, so a short one such as "muteAlert"
// covers every line of that kind.
int linesWith(const TestSupport::LogCapture& log, const QString& fragment)
{
    return log.texts().filter(fragment).size();
}

// Null-tolerant because a conversation may already be gone once its call has ended; callers then
// see null instead of reading a deleted object.
CallBasePtr* callOf(Session* conversation) { return conversation ? conversation->getCall() : nullptr; }

// Only boxes now shown under this title count, so a question that was closed but still exists as
// an object is left out.
QList<Dialogs::MessageWindow*> confirmBoxes()
{
    return TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Confirm Call"));
}

} // namespace

class TestWindowManagerCallHelper : public QObject
{
    Q_OBJECT
public:
    // No method here assigns it, yet the tests hand it to their fixtures, so it must be set before
    // the first of them runs.
    ZULKApplication* app = nullptr;

private slots:
    // One incoming call: toast, ringer and the log, by configuration 6 and 7 and Alert-Info.
    void incomingCallAlerts_data()
    {
        // The first three columns are the input. toast and ring are the expected results, an empty
        // ring meaning silence, and logged is the line that explains a suppressed alert or a
        // fallback.
        QTest::addColumn<QString>("hide");
        QTest::addColumn<QString>("mute");
        QTest::addColumn<QString>("alertInfo");
        QTest::addColumn<bool>("toast");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("logged");

        const QString configured = AppCallSession::ringFile();
        const QString none;
        QTest::newRow("nothing set") << none << none << none << true << configured << none;
        // Muting takes away the sound only: the toast still appears, and the log names the value
        // that caused the silence.
        QTest::newRow("calls muted") << none << "call" << none << true << none
                                     << "muteAlert is call -> not playing ring tone";
        QTest::newRow("all muted") << none << "all" << none << true << none
                                   << "muteAlert is all -> not playing ring tone";
        QTest::newRow("messages muted") << none << "message" << none << true << configured << none;
        // The reverse of muting: the toast is withheld while the user's ring file still plays.
        QTest::newRow("call toasts hidden") << "call" << none << none << false << configured
                                            << "hideNotification is call -> not showing toaster";
        QTest::newRow("all toasts hidden") << "all" << none << none << false << configured
                                           << "hideNotification is all -> not showing toaster";
        QTest::newRow("message toasts hidden") << "message" << none << none << true << configured << none;
        // Alert-Info can ask for silence by itself. Unlike muting by configuration, this leaves no
        // line in the log.
        QTest::newRow("silent") << none << none << "<http://127.0.0.1/silent>" << true << none << none;
        QTest::newRow("silent in capitals") << none << none << "<HTTP://127.0.0.1/SILENT>" << true << none << none;
        QTest::newRow("distinctive ring in capitals")
            << none << none << "<HTTP://127.0.0.1/BELLCORE-DR4>" << true << kDr4 << none;
        // An unknown ring name does not silence the call: the user's own file plays and the
        // mismatch is logged.
        QTest::newRow("unmatched alert info")
            << none << none << "<http://127.0.0.1/Bellcore-dr9>" << true << configured << kUnmatched;
    }
    void incomingCallAlerts()
    {
        QFETCH(QString, hide);
        QFETCH(QString, mute);
        QFETCH(QString, alertInfo);
        QFETCH(bool, toast);
        QFETCH(QString, ring);
        QFETCH(QString, logged);
        AppCallSession fixture(app, {{kHideNotification, hide}, {kMuteAlert, mute}});
        QVERIFY(fixture.helper());
        QSignalSpy alerts(fixture.comms(), &Utils::CommunicationsWindowManager::windowAlerted);
        TestSupport::LogCapture log;

        // Counted before the call so that the check below measures the difference: 1 more with a
        // toast, 0 more without.
        const int toastsBefore = fixture.notifications()->getNotificationsCount();
        QString id;
        Session* conversation = fixture.ring(kAda, {{"alertInfo", alertInfo}}, &id);

        QVERIFY(conversation);
        QCOMPARE(fixture.hasCallToast(conversation), toast);
        QCOMPARE(fixture.notifications()->getNotificationsCount(), toastsBefore + (toast ? 1 : 0));
        // Kept as a QPointer to see the toast object destroyed later. In rows without a toast it
        // is null from the start, and the later wait ends at once.
        const QPointer<QML::CommunicationNotification> shownToast =
            fixture.notifications()->findNotification(conversation, QML::CommunicationNotification::CallNotification);
        // The same file may be recorded more than once while the call rings, so repeats are
        // dropped and only the choice of file is compared.
        QStringList rings = AppCallSession::ringsPlayed();
        rings.removeDuplicates();
        QCOMPARE(rings, ring.isEmpty() ? QStringList() : QStringList{ring});
        if (!logged.isEmpty())
            QCOMPARE(linesWith(log, logged), 1);
        // Also checked in the rows that expect no such line, so a known ring or an absent
        // Alert-Info must not be reported as a mismatch.
        QCOMPARE(linesWith(log, kUnmatched), logged == kUnmatched ? 1 : 0);
        QCOMPARE(linesWith(log, QStringLiteral("muteAlert")), logged.startsWith("muteAlert") ? 1 : 0);
        // Nothing is shared: the window that shows nothing of it yet flashes.
        QCOMPARE(alerts.count(), 1);
        // Cast to the same pointer type as the signal's argument, so that the two addresses can be
        // compared.
        QCOMPARE(alerts.first().at(0).value<QWindow*>(), static_cast<QWindow*>(app->mainWindow()));

        // Attached only after the ringing has begun, so it counts nothing but the stop caused by
        // the hang-up.
        QSignalSpy stopped(fixture.helper(), &Utils::WindowManagerCallHelper::stoppingIncomingCallAlert);
        // The core may drop the conversation of an ended call.
        const QPointer<Session> guarded(conversation);
        TestSupport::simCalls().remoteHangUp(id);
        // The end of the call can show in three ways: the conversation is deleted, it has lost its
        // call, or the call is still there as Disconnected. Which one comes first is not fixed, so
        // each is accepted.
        QTRY_VERIFY(!guarded || !callOf(guarded) || callOf(guarded)->getCallState() == CallBasePtr::Disconnected);
        // The caller hanging up closes the toast, which then goes.
        QTRY_VERIFY(shownToast.isNull());
        QTRY_COMPARE(fixture.notifications()->getNotificationsCount(), toastsBefore);
        // The stop signal belongs to an alert that was really playing: a muted or silent call ends
        // without it.
        QCOMPARE(stopped.count(), ring.isEmpty() ? 0 : 1);
        // A distinctive ring lasts one call.
        QCOMPARE(fixture.helper()->getIncomingPlayer()->getFile(), AppCallSession::ringFile());
    }

    // Without a ring file of the user's, a distinctive ring still lasts one call only.
    void distinctiveRingEndsWithoutOwnRingFile()
    {
        AppCallSession fixture(app, {});
        // Clearing the setting is not enough by itself; onPreferencesChanged below makes the
        // helper take up the new value before the call rings.
        fixture.userSetting(70)->clear();
        fixture.helper()->onPreferencesChanged();
        QString id;
        QVERIFY(fixture.ring(kAda, {{"alertInfo", "<http://127.0.0.1/Bellcore-dr4>"}}, &id));
        // value(0) gives an empty string when nothing was played, so a missing ring fails the
        // comparison instead of reading past the list.
        QCOMPARE(AppCallSession::ringsPlayed().value(0), kDr4);

        TestSupport::simCalls().remoteHangUp(id);

        Utils::Sounds::IncomingCallPlayer* ringer = fixture.helper()->getIncomingPlayer();
        // The ringer is reset as part of ending the call, so its file is read only after it has
        // stopped.
        QTRY_VERIFY(ringer->isStopped());
        auto* sound = ringer->findChild<Zelq::MediaEngine::Sound*>();
        QVERIFY(sound);
        // With no file of the user's own, some other sound must be loaded again. Which one is left
        // open; it may be neither empty nor the ring of the ended call.
        QVERIFY(!sound->file().isEmpty());
        QVERIFY(sound->file() != kDr4);
    }

    void soundForAlertInfo_data()
    {
        // An empty file means no match. The text must have the angle brackets and the expected
        // host, whereas the ring's name is compared without regard to case, as the dr3 row shows.
        QTest::addColumn<QByteArray>("alertInfo");
        QTest::addColumn<QString>("file");
        QTest::newRow("dr2") << QByteArray("<http://127.0.0.1/Bellcore-dr2>") << ":/sounds/dr2_LongLong.wav";
        QTest::newRow("dr3") << QByteArray("<http://127.0.0.1/bellcore-DR3>") << ":/sounds/dr3_ShortShortLong.wav";
        QTest::newRow("dr5") << QByteArray("<http://127.0.0.1/Bellcore-dr5>") << ":/sounds/dr5_Ringsplash.wav";
        QTest::newRow("without brackets") << QByteArray("http://127.0.0.1/Bellcore-dr2") << QString();
        QTest::newRow("another host") << QByteArray("<http://127.0.0.2/Bellcore-dr2>") << QString();
        // A request for silence is not a sound, so this function gives nothing for it; the
        // incoming-call test above shows that such a call stays silent all the same.
        QTest::newRow("silent is no ring file") << QByteArray("<http://127.0.0.1/silent>") << QString();
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void soundForAlertInfo()
    {
        QFETCH(QByteArray, alertInfo);
        QFETCH(QString, file);
        // Called on the class without a fixture: the result depends on the text alone.
        QCOMPARE(Utils::WindowManagerCallHelper::soundForAlertInfo(alertInfo), file);
    }

    // A second call toast for the same conversation is not made and does not ring again.
    void secondToastRequestAddsNothing()
    {
        AppCallSession fixture(app, {});
        Session* conversation = fixture.ring(kAda);
        QVERIFY(conversation && fixture.hasCallToast(conversation));
        const int toasts = fixture.notifications()->getNotificationsCount();
        // Attached after the first toast has started the ringer, so the expected count is 0 and
        // not 1.
        QSignalSpy rings(fixture.helper(), &Utils::WindowManagerCallHelper::playingIncomingCallAlert);
        // The ringer is stopped by hand first; otherwise a restart by the second request could
        // hide behind the ring still playing.
        fixture.helper()->getIncomingPlayer()->stop();

        fixture.helper()->showCallNotification(fixture.comms()->getUiData(conversation), false);

        QCOMPARE(fixture.notifications()->getNotificationsCount(), toasts);
        QCOMPARE(rings.count(), 0);
    }

    // Ignoring the toast stops the ringer; answering the call stops it and closes the toast.
    void toastAnsweredOrIgnored_data()
    {
        // Both rows end in the same state, a stopped ringer and no toast, but get there by
        // different routes: one through the call's state, the other through a signal of the
        // conversation's UI data.
        QTest::addColumn<bool>("answer");
        QTest::newRow("ignored") << false;
        QTest::newRow("answered") << true;
    }
    void toastAnsweredOrIgnored()
    {
        QFETCH(bool, answer);
        AppCallSession fixture(app, {});
        QString id;
        Session* conversation = fixture.ring(kAda, {}, &id);
        QVERIFY(conversation);
        // Without this check the wait below could pass for a ringer that never started.
        QVERIFY(!fixture.helper()->getIncomingPlayer()->isStopped());
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        // Answering is played from the call's side by moving it to Connected, so the helper must
        // react to the state and not to a button. Ignoring is played by emitting the signal
        // directly.
        if (answer)
            TestSupport::simCalls().setCallState(id, CallBasePtr::Connected);
        else
            emit uiData->callNotificationIgnored();
        QTRY_VERIFY(fixture.helper()->getIncomingPlayer()->isStopped());
        QTRY_VERIFY(!fixture.hasCallToast(conversation));
    }

    // Answering from the toast shows the conversation, except a one-to-one audio call while
    // configuration 120 keeps such calls in the main window.
    void answeringShowsConversation_data()
    {
        QTest::addColumn<bool>("openAudioUi");
        QTest::newRow("audio calls shown") << true;
        QTest::newRow("audio calls kept in the main window") << false;
    }
    void answeringShowsConversation()
    {
        QFETCH(bool, openAudioUi);
        // The value goes straight into the expected visibility below: true shows the conversation
        // and false leaves it hidden.
        AppCallSession fixture(app, {{120, openAudioUi}});
        Session* conversation = fixture.ring(kAda);
        QVERIFY(conversation);
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(conversation);
        // The conversation starts hidden, so its visibility afterwards can only come from
        // accepting the toast.
        QVERIFY(!uiData->isUiVisible());

        // Accepting is announced by the signal alone, and the results are compared right after it:
        // showing the window and stopping the ringer must both happen within the emit.
        emit uiData->callNotificationAccepted();

        QCOMPARE(uiData->isUiVisible(), openAudioUi);
        QVERIFY(fixture.helper()->getIncomingPlayer()->isStopped());
    }

    // The ringer must not start from the helper's slot when nothing rings.
    void stopWithoutCallDoesNothing()
    {
        AppCallSession fixture(app, {});
        QSignalSpy stopped(fixture.helper(), &Utils::WindowManagerCallHelper::stoppingIncomingCallAlert);
        // The slot can be reached when no alert is playing, and must then return without
        // announcing a stop.
        fixture.helper()->stopIncomingRinger();
        QCOMPARE(stopped.count(), 0);
    }

    // A call answered during another one asks first (user setting 36).
    void confirmCall_data()
    {
        // then says what happens while the question is open. accepted and closed are the two
        // results for the second call, and in these rows one is always the opposite of the other.
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("closed");
        QTest::newRow("yes") << true << "yes" << true << false;
        QTest::newRow("no") << true << "no" << false << true;
        // Answering once more counts as consent: the question closes and the call is accepted
        // without a click on Yes.
        QTest::newRow("the same call answered again") << true << "again" << true << false;
        // The question must not outlive its call: it closes by itself and no accept request is
        // sent.
        QTest::newRow("the incoming call ends") << true << "hangUp" << false << true;
        QTest::newRow("not asked") << false << "" << true << false;
    }
    void confirmCall()
    {
        QFETCH(bool, ask);
        QFETCH(QString, then);
        AppCallSession fixture(app, {});
        fixture.userSetting(36)->set(ask);
        // The calls ring until this test moves the clock.
        TestSupport::ManualTime clock;
        // The longer of the two delays, so that a single advance covers both the accept request's
        // round trip and the acknowledgement of the hold.
        const int settle = qMax(simService()->timing().serverRoundTrip, simService()->timing().callHoldAck);
        Session* first = fixture.ring(kAda);
        QVERIFY(first);
        QVERIFY(fixture.answerFromActions(first));
        clock.advance(settle);
        QCOMPARE(callOf(first)->getCallState(), int(CallBasePtr::Connected));
        // Forgets the first call's accept request, so that any call.accept found later belongs to
        // the second call.
        simService()->clearRequests();

        QString secondId;
        // The core may drop the conversation of an ended call.
        QPointer<Session> second = fixture.ring(kBob, {}, &secondId);
        QVERIFY(second);
        // Ringing alone must not raise the question; it belongs to the attempt to answer.
        QVERIFY(confirmBoxes().isEmpty());
        QVERIFY(fixture.answerFromActions(second));
        if (ask) {
            QTRY_COMPARE(confirmBoxes().size(), 1);
            Dialogs::MessageWindow* box = confirmBoxes().first();
            QCOMPARE(box->text(),
                     QStringLiteral("Answering a call will put the active call on hold. Do you want to continue?"));
            QCOMPARE(TestSupport::buttonTexts(box), (QStringList{"Yes", "No"}));
            // While the question is open the toast is already gone, so the call cannot be answered
            // from two places.
            QVERIFY(!fixture.hasCallToast(second));
            if (then == QLatin1String("yes"))
                QVERIFY(TestSupport::clickButton(box, "Yes"));
            else if (then == QLatin1String("no"))
                QVERIFY(TestSupport::clickButton(box, "No"));
            else if (then == QLatin1String("again"))
                QVERIFY(fixture.answerFromActions(second));
            else
                TestSupport::simCalls().remoteHangUp(secondId);
            // Whichever way the question was settled, its box must be gone before the clock moves
            // on.
            QTRY_COMPARE(confirmBoxes().size(), 0);
        }
        clock.advance(settle);
        // QTEST compares with the row's column of that name. A recorded request is the proof that
        // the call was accepted, as the call's state may lag behind it.
        QTEST(!TestSupport::requestsNamed("call.accept").isEmpty(), "accepted");
        // A missing call counts as closed too, because the conversation of an ended call may have
        // been dropped.
        QTEST(!callOf(second) || callOf(second)->getCallState() == CallBasePtr::Disconnected, "closed");
        // The answered second call is connected and the first one waits on hold.
        const bool accepted = !TestSupport::requestsNamed("call.accept").isEmpty();
        if (accepted)
            QCOMPARE(callOf(second)->getCallState(), int(CallBasePtr::Connected));
        // The first call is put on hold only by an accepted second one. After a refusal or a
        // hang-up it must still be Connected.
        QCOMPARE(callOf(first)->getCallState(), int(accepted ? CallBasePtr::OnHold : CallBasePtr::Connected));
    }

    // Another call asked about while a question is open replaces the question; the first call
    // is neither answered nor ended by it.
    void confirmCallForAnotherCall()
    {
        AppCallSession fixture(app, {});
        fixture.userSetting(36)->set(true);
        QString firstId;
        Session* first = fixture.ring(kAda, {}, &firstId);
        QVERIFY(first);
        // The first call is connected from the simulator's side without the toolbar action, and
        // there is no manual clock here, so its state is waited for.
        TestSupport::simCalls().setCallState(firstId, CallBasePtr::Connected);
        QTRY_COMPARE(callOf(first)->getCallState(), int(CallBasePtr::Connected));
        Session* second = fixture.ring(kBob);
        QVERIFY(fixture.answerFromActions(second));
        QTRY_COMPARE(confirmBoxes().size(), 1);
        // The old box may be deleted or merely hidden when it is replaced. The QPointer lets the
        // check below accept both.
        QPointer<Dialogs::MessageWindow> firstBox = confirmBoxes().first();
        simService()->clearRequests();

        Session* third = fixture.ring(kCarol);
        QVERIFY(third);
        QVERIFY(fixture.answerFromActions(third));

        QTRY_VERIFY(!firstBox || !firstBox->isVisible());
        // Exactly one question remains, and since the first box is hidden or gone it has to be the
        // one for the third call.
        QTRY_COMPARE(confirmBoxes().size(), 1);
        QVERIFY(TestSupport::requestsNamed("call.accept").isEmpty());
        // Replacing the question must not decide it: the second call goes on waiting for an
        // answer.
        QCOMPARE(callOf(second)->getCallState(), int(CallBasePtr::WaitingForUs));
        QVERIFY(TestSupport::clickButton(confirmBoxes().first(), "Yes"));
        // Yes must act on the call the present question is about: one request is sent, and its id
        // is the third call's server id.
        const QList<QVariantMap> accepted = TestSupport::requestsNamed("call.accept");
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first().value("id").toString(), callOf(third)->serverId());
    }

    // The name written into a ringing call from its identities, a stored contact and the
    // pick-up code: withheld, empty and placeholder names read "Unknown".
    void callerNames_data()
    {
        // from and opts describe the identities sent with the call, storedJid and stored a contact
        // to create first, and name the text the call must end up with. Empty stored or pickupCode
        // fields mean that nothing is set up.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<QString>("storedJid");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pickupCode");
        QTest::addColumn<QString>("name");
        const QString boss = QStringLiteral("boss@example.test");
        const QString room = QStringLiteral("weekly.sync@conf.example.test");
        const QVariantMap conference{{"conference", "sip:" + room}};
        // For a plain call a stored contact's name is used; with no contact and no display name,
        // the part of the address before the @ serves.
        QTest::newRow("a stored contact") << "grace@example.test" << QVariantMap{} << "grace@example.test"
                                          << "Grace Hopper" << "" << "Grace Hopper";
        QTest::newRow("an address only") << "new.person@example.test" << QVariantMap{} << "" << "" << ""
                                         << "new.person";
        QTest::newRow("anonymous in capitals") << "Anonymous@example.test" << QVariantMap{} << "" << "" << ""
                                               << "Unknown";
        QTest::newRow("unavailable") << "UNAVAILABLE@example.test" << QVariantMap{} << "" << "" << "" << "Unknown";
        // Withholding outranks a stored contact, so the call does not reveal a name that the
        // contact list could supply.
        QTest::newRow("a withheld caller") << "grace@example.test" << QVariantMap{{"anonymous", true}}
                                           << "grace@example.test" << "Grace Hopper" << "" << "Unknown";
        QTest::newRow("a display name") << "xavier@example.test" << QVariantMap{{"fromName", "Xavier Pink"}} << ""
                                        << "" << "" << "Xavier Pink";
        // An empty display name is treated like a missing one for a plain caller, and the user
        // part of the address is taken.
        QTest::newRow("an empty display name") << "xavier@example.test" << QVariantMap{{"fromName", ""}} << ""
                                               << "" << "" << "xavier";
        QTest::newRow("a display name reading anonymous")
            << "xavier@example.test" << QVariantMap{{"fromName", "anonymous"}} << "" << "" << "" << "Unknown";
        // The word Transfer in whatever case is no caller's name and is skipped in favour of the
        // address.
        QTest::newRow("Transfer as display name") << "eve@example.test" << QVariantMap{{"fromName", "TRANSFER"}}
                                                  << "" << "" << "" << "eve";
        // The name sent with a diversion outranks the caller's own display name.
        QTest::newRow("a diversion's name")
            << "desk@example.test"
            << QVariantMap{{"diversion", "sip:frank@example.test"}, {"diversionName", "Frank Ocean"},
                           {"fromName", "Front Desk"}}
            << "" << "" << "" << "Frank Ocean";
        QTest::newRow("a diversion from a stored contact")
            << "desk@example.test" << QVariantMap{{"diversion", "sip:grace@example.test"}, {"fromName", "Front Desk"}}
            << "grace@example.test" << "Grace Hopper" << "" << "Grace Hopper";
        // A diversion with neither a name nor a stored contact adds nothing: the caller's display
        // name is used, not the diversion's user part.
        QTest::newRow("a diversion without a name")
            << "desk@example.test" << QVariantMap{{"diversion", "sip:frank@example.test"}, {"fromName", "Front Desk"}}
            << "" << "" << "" << "Front Desk";
        // For an executive the order is turned round: the display name sent with the call wins
        // over the stored contact.
        QTest::newRow("an executive's own name") << boss << QVariantMap{{"executive", true}, {"fromName", "Big Boss"}}
                                                 << boss << "Stored Boss" << "" << "Big Boss";
        QTest::newRow("an executive without a display name")
            << boss << QVariantMap{{"executive", true}} << "" << "" << "" << "boss";
        // The conference's address replaces the caller's as the source of the name, giving the
        // user part "weekly.sync" here and the contact's name in the next row.
        QTest::newRow("a conference") << "bridge@example.test" << conference << "" << "" << "" << "weekly.sync";
        QTest::newRow("a conference of a stored contact")
            << "bridge@example.test" << conference << room << "Weekly Sync" << "" << "Weekly Sync";
        // The caller's address begins with the configured code *8, which marks a picked-up call:
        // its name stays the whole address and the display name is not used.
        QTest::newRow("a picked-up call keeps the core's name")
            << "*8123@example.test" << QVariantMap{{"fromName", "Someone"}} << "" << "" << "*8"
            << "*8123@example.test";
        // With *9 configured the same address no longer matches, so the ordinary rules apply and
        // the display name is taken.
        QTest::newRow("another pick-up code") << "*8123@example.test" << QVariantMap{{"fromName", "Someone"}} << ""
                                              << "" << "*9" << "Someone";
        // When an executive's call also has a diversion, the text is put together from three
        // parts: the display name, the caller's user part in brackets and the stored name of the
        // diversion's address.
        QTest::newRow("an executive's call taken by the assistant")
            << "carl@example.test"
            << QVariantMap{{"executive", true}, {"fromName", "Carl Caller"}, {"diversion", "sip:" + boss}} << boss
            << "Stored Boss" << "" << "Carl Caller (carl) is calling for Stored Boss";
        // A null display name (none sent) gives an executive's user name; an empty one does
        // not, so the stored contact names the call.
        QTest::newRow("an executive without a display name, stored")
            << boss << QVariantMap{{"executive", true}} << boss << "Stored Boss" << "" << "boss";
        QTest::newRow("an executive with an empty display name, stored")
            << boss << QVariantMap{{"executive", true}, {"fromName", ""}} << boss << "Stored Boss" << ""
            << "Stored Boss";
        QTest::newRow("an empty diversion name")
            << "desk@example.test"
            << QVariantMap{{"diversion", "sip:frank@example.test"}, {"diversionName", ""}, {"fromName", "Front Desk"}}
            << "" << "" << "" << "Front Desk";
        QTest::newRow("Transfer in lower case") << "eve@example.test" << QVariantMap{{"fromName", "transfer"}} << ""
                                                << "" << "" << "eve";
        // Both sources drop out here, the display name for reading Transfer and the diversion for
        // having no name, which leaves the caller's user part "desk".
        QTest::newRow("Transfer beside a nameless diversion")
            << "desk@example.test" << QVariantMap{{"diversion", "sip:frank@example.test"}, {"fromName", "tRaNsFeR"}}
            << "" << "" << "" << "desk";
        // A diversion name that was really sent counts even if it only repeats the user part,
        // unlike the row in which no name was sent.
        QTest::newRow("a diversion's name equal to its user name")
            << "desk@example.test"
            << QVariantMap{{"diversion", "sip:frank@example.test"}, {"diversionName", "frank"},
                           {"fromName", "Front Desk"}}
            << "" << "" << "" << "frank";
        // Further identities are tried until one has a stored contact: the first is unknown, the
        // second matches after %2E is decoded to a dot. The contact then outranks the display
        // name.
        QTest::newRow("a further identity, percent-encoded")
            << "desk@example.test"
            << QVariantMap{{"fromName", "Front Desk"},
                           {"further", QStringList{"sip:nobody@example.test", "sip:grace%2Ehopper@example.test"}}}
            << "grace.hopper@example.test" << "Grace Hopper" << "" << "Grace Hopper";
        // The inner quotes must survive the way through the quoted display name unchanged, without
        // backslashes left over.
        QTest::newRow("a quoted display name with escapes")
            << "xavier@example.test" << QVariantMap{{"fromName", "Xavier \"X\" Pink"}} << "" << "" << ""
            << "Xavier \"X\" Pink";
    }
    void callerNames()
    {
        QFETCH(QString, from);
        QFETCH(QVariantMap, opts);
        QFETCH(QString, storedJid);
        QFETCH(QString, stored);
        QFETCH(QString, pickupCode);
        AppCallSession fixture(app, {});
        // Takes back what the row added even when a failed check returns early, so the contact or
        // code cannot change the names in later rows. It is declared after the fixture and
        // therefore runs while the fixture still exists.
        struct Restore
        {
            QString jid;
            bool pickup = false;
            ~Restore()
            {
                if (!jid.isEmpty())
                    TestSupport::simPeople().removeContact(jid);
                if (pickup)
                    simService()->setCallPickupCode(QString());
            }
        } restore;
        // The contact and the pick-up code have to be there before the call rings, because the
        // name is written while the call comes in.
        if (!stored.isEmpty()) {
            TestSupport::simPeople().addContact({{"jid", storedJid}, {"displayName", stored}});
            restore.jid = storedJid;
        }
        if (!pickupCode.isEmpty()) {
            simService()->setCallPickupCode(pickupCode);
            restore.pickup = true;
        }
        Session* conversation = fixture.ring(from, opts);
        QVERIFY(callOf(conversation));
        QTEST(callOf(conversation)->getDisplayName(), "name");
    }

    // The contact the core made for a call from an unknown address takes the caller's name
    // when it has none, shows a number, or the caller is unknown; a withheld caller's
    // "Unknown" is shown for the call only. A stored contact is never renamed.
    void callContactNames_data()
    {
        // stored names a contact created before the call, and named is a name given to the call's
        // contact before it is named again. name is the lasting result and nameForCall the one
        // kept for the call only.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameForCall");
        const QString number = QStringLiteral("+15557781");
        const QVariantMap xavier{{"fromName", "Xavier Pink"}};
        QTest::newRow("no name yet") << "new.person@example.test" << QVariantMap{} << "" << "" << "new.person" << "";
        // A number counts as no real name, so the caller's display name replaces it.
        QTest::newRow("a number as display text gives way") << number << xavier << "" << number
                                                            << "Xavier Pink" << "";
        // With no display name the caller offers only a number too, and one number does not
        // replace another: the contact keeps +15550000 although the call came from +15557781.
        QTest::newRow("a number stays for a number") << number << QVariantMap{} << "" << "+15550000"
                                                     << "+15550000" << "";
        QTest::newRow("a name is kept") << "xavier@example.test" << xavier << "" << "Old Friend" << "Old Friend"
                                        << "";
        // A display name reading Anonymous turns into a lasting "Unknown", even over an existing
        // name. The withheld rows below differ: there the contact's own name is left alone.
        QTest::newRow("a name gives way to Unknown")
            << "xavier@example.test" << QVariantMap{{"fromName", "Anonymous"}} << "" << "Old Friend" << "Unknown"
            << "";
        QTest::newRow("withheld") << "xavier@example.test" << QVariantMap{{"anonymous", true}} << "" << "" << ""
                                  << "Unknown";
        QTest::newRow("withheld keeps a name") << "xavier@example.test" << QVariantMap{{"anonymous", true}} << ""
                                               << "Old Friend" << "Old Friend" << "Unknown";
        QTest::newRow("a stored contact") << "grace@example.test" << xavier << "Grace Hopper" << "" << "Grace Hopper"
                                          << "";
    }
    void callContactNames()
    {
        QFETCH(QString, from);
        QFETCH(QVariantMap, opts);
        QFETCH(QString, stored);
        QFETCH(QString, named);
        AppCallSession fixture(app, {});
        // Removes the stored contact on every way out, including a failed check, so that later
        // rows meet an unknown address again.
        struct Restore
        {
            QString jid;
            ~Restore()
            {
                if (!jid.isEmpty())
                    TestSupport::simPeople().removeContact(jid);
            }
        } restore;
        if (!stored.isEmpty()) {
            TestSupport::simPeople().addContact({{"jid", from}, {"displayName", stored}});
            restore.jid = from;
        }
        Session* conversation = fixture.ring(from, opts);
        QVERIFY(callOf(conversation));
        QPointer<Zelq::Contacts::IContact> contact = conversation->getContact();
        QVERIFY(contact);
        // Only a contact that did not exist before the call is marked as made for it; this mark
        // separates contacts that may be renamed from stored ones.
        QCOMPARE(contact->isMadeForCall(), stored.isEmpty());
        // The name the contact had before the call is named again (a second ring or the
        // call opening).
        if (!named.isEmpty()) {
            contact->rename(named);
            // The ringing has already named the contact once, so the old name is put in place
            // first and the naming is then repeated directly on it.
            fixture.helper()->setCallerName(conversation);
        }
        // Compared separately because a withheld caller must change only the name for the call: in
        // "withheld keeps a name" the first stays as it was while the second reads "Unknown".
        QTEST(contact->getName(), "name");
        QTEST(contact->getDisplayNameForCall(), "nameForCall");
    }

    // Device errors keep one box per kind; kind 3 shows none.
    void audioDeviceBoxes_data()
    {
        // Kinds -1 and 0 share a title, and an empty title stands for a kind that must not show a
        // box.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("the audio handler's error") << -1 << "Audio Device Error";
        QTest::newRow("no device") << 0 << "Audio Device Error";
        QTest::newRow("no output") << 1 << "Output Device Error";
        QTest::newRow("no input") << 2 << "Input Device Error";
        QTest::newRow("unknown kind") << 3 << "";
    }
    void audioDeviceBoxes()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        AppCallSession fixture(app, {});
        // The error is raised twice on purpose: the second must reuse the box of the first, so one
        // box is expected and not two.
        simService()->failAudioDevice(kind);
        simService()->failAudioDevice(kind);
        // Lets queued work run before the check for no box; otherwise a box still on its way would
        // be missed.
        QCoreApplication::processEvents();
        if (title.isEmpty()) {
            QCOMPARE(TestSupport::messageBoxes().size(), 0);
            return;
        }
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).size(), 1);
        // Counts boxes of every title, so a second box under another heading would fail as well.
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
    }

    // A refused transfer shows one box however often it repeats; ending the call closes it.
    void transferFailedBox_data()
    {
        QTest::addColumn<bool>("endCall");
        QTest::newRow("the call goes on") << false;
        QTest::newRow("the call ends") << true;
    }
    void transferFailedBox()
    {
        QFETCH(bool, endCall);
        const QString title = QStringLiteral("Error Transferring Call");
        AppCallSession fixture(app, {});
        QString callId;
        Session* conversation = fixture.ring(kBob, {}, &callId);
        QVERIFY(callOf(conversation));
        simService()->failTransfer(callId, 488);
        // The same refusal again, while the first box is still open.
        simService()->failTransfer(callId, 488);
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).size(), 1);
        // Counts hidden boxes too, which shows that the repeat made no second box rather than one
        // that is merely not visible.
        QCOMPARE(TestSupport::messageBoxes(TestSupport::AllBoxes, title).size(), 1);
        QCOMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).first()->text(),
                 QStringLiteral("There was an error while transferring your call. Please check the number and "
                                "try again."));
        if (endCall) {
            callOf(conversation)->close();
            QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).size(), 0);
        } else {
            // Gives a pending close the chance to run, so the check means that the box really
            // stays while the call goes on.
            QCoreApplication::processEvents();
            QCOMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, title).size(), 1);
        }
    }

    void conferenceErrors_data()
    {
        // Only code 403 is brought to the user; 500 stands for the errors that are just logged.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("boxes");
        QTest::newRow("forbidden") << 403 << 1;
        QTest::newRow("server error") << 500 << 0;
    }
    void conferenceErrors()
    {
        QFETCH(int, code);
        QFETCH(int, boxes);
        AppCallSession fixture(app, {});
        TestSupport::LogCapture log;
        simService()->failAddingToConference(code, kBob);
        // Needed most for the row that expects no box: the wait below is satisfied by 0 at once
        // and would not notice a box arriving later.
        QCoreApplication::processEvents();
        // The log line is written for both codes, whether or not a box is shown.
        QCOMPARE(linesWith(log, QStringLiteral("Error: %1 on user: %2").arg(code).arg(kBob)), 1);
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Action Failed")).size(), boxes);
        if (boxes)
            QVERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes).first()->text().contains(kBob));
    }

    // Media debug messages reuse one box while application setting 77 is on, else are logged.
    void debugMessages_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << true;
        QTest::newRow("logged") << false;
    }
    void debugMessages()
    {
        QFETCH(bool, shown);
        AppCallSession fixture(app, {});
        // Set up before the setting is written. The setting belongs to the application and not to
        // this fixture, so it would otherwise reach beyond the test.
        TestSupport::ApplicationSettingGuard setting({77});
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::ShowMediaDebugMessages),
                                            shown);
        TestSupport::LogCapture log;
        // The two messages differ in their last argument as well, so both forms must take the same
        // way, into the box or into the log.
        simService()->mediaDebugMessage(QStringLiteral("first"), false);
        simService()->mediaDebugMessage(QStringLiteral("second"), true);
        QCoreApplication::processEvents();
        // Hidden boxes are included, so a second box would be noticed even if only one of them is
        // visible.
        const QList<Dialogs::MessageWindow*> boxes =
            TestSupport::messageBoxes(TestSupport::AllBoxes, QStringLiteral("Debug Message"));
        QCOMPARE(boxes.size(), shown ? 1 : 0);
        // The shared box must show the later text. In the other case the pattern is anchored at
        // both ends, so only lines consisting of exactly one of the two messages count, and both
        // have to be there.
        if (shown)
            QCOMPARE(boxes.first()->text(), QStringLiteral("second"));
        else
            QCOMPARE(log.texts(1).filter(QRegularExpression("^(first|second)$")).size(), 2);
    }
};

// Runs under the program's own application class, as the fixtures and the window checks need its
// main window and not just an event loop.
KC_OFFSCREEN_TEST_MAIN(TestWindowManagerCallHelper, ZULKApplication, Initialized)

#include "tst_window_manager_call_helper.moc"
