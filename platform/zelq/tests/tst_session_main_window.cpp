// What the main window asks of the session: XMPP health and roster, the cloud sub-session,
// chat-history sync, voicemail settings and the history views' notes to the server.
#include <Zelq/Client.h>
#include <Zelq/Communications/ImSyncHandler.h>
#include <Zelq/Controllers/QorxCallHistory.h>
#include <Zelq/Services/VoicemailSettingsHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Simulation/Timing.h>

#include <QSignalSpy>
#include <QTest>

#include <configured_session.h>
#include <pinned_now.h>
#include <sim_requests.h>
#include <sandboxed_sim.h>
#include <sim_part.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>

using namespace Zelq;
using Sessions::SubSession;
using TestSupport::simService;

namespace {
// The numbers here are keys: each goes into the list handed to ConfiguredSession, paired with the
// value the session is opened with.
const int kXmppEnabled = 390;
const int kChatImSync = 173;
const int kCallSettings = 240;
const int kEnhancedCallLogs = 530;
// In milliseconds of manual time: a roster or a chat-history answer is expected this long after
// what set it off.
const int kRoundTrip = 250;
} // namespace

// Each test opens its own session on the one simulation, then plays the server through
// simSession() and checks what the session reports back.
class TestSessionMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // One simulation serves the whole run; noVoicemailSettingsWithoutTheService loads another
        // seed into it.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/mainwindow.json"));
    }
    void cleanupTestCase()
    {
        // Torn down while the test run is still on, not later with the test object.
        m_Sim.reset();
    }

    // XMPP counts as enabled only when the configuration and the sub-session's own switch both say
    // so; the two failing rows turn off one of them at a time.
    void xmppEnabled_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("subSessionEnabled");
        QTest::addColumn<bool>("expected");
        QTest::newRow("configured and enabled") << true << true << true;
        QTest::newRow("not configured") << false << true << false;
        QTest::newRow("sub-session disabled") << true << false << false;
    }
    void xmppEnabled()
    {
        QFETCH(bool, configured);
        QFETCH(bool, subSessionEnabled);
        QFETCH(bool, expected);
        // The configured value is there from the moment the session opens, while the switch below
        // is thrown on the open session.
        TestSupport::ConfiguredSession open({{kXmppEnabled, configured}});
        TestSupport::simSession().setSubSessionEnabled(SubSession::XMPP, subSessionEnabled);
        QCOMPARE(open.session()->isXmppEnabled(), expected);
    }

    // Health and roster part ways here: a failure takes both at once, but a new connection brings
    // back health first and the roster only after a round trip.
    void xmppFailureUntilReconnected()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        Sessions::SessionManagerBase* session = signedIn.session();
        QVERIFY(session->isXmppRosterReceived());
        QVERIFY(!session->isXmppError());
        QVERIFY(session->isXmppAvailable());
        // The spies start after the healthy state is checked, so their counts hold nothing from
        // the sign-in.
        QSignalSpy roster(simService()->client(), &Client::xmppRosterReceivedChanged);
        QSignalSpy state(session->xmppSession(), &SubSession::stateChanged);

        TestSupport::simSession().failXmpp();
        QVERIFY(session->isXmppError());
        QVERIFY(!session->isXmppAvailable());
        QVERIFY(!session->isXmppRosterReceived());
        QCOMPARE(roster.count(), 1);
        // A single change, so the sub-session goes straight to Reconnecting with no state in
        // between.
        QCOMPARE(state.count(), 1);
        QCOMPARE(session->xmppSession()->getState(), SubSession::Reconnecting);

        // Connected again: healthy at once, the roster a round trip later.
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Connected);
        QVERIFY(!session->isXmppError());
        QVERIFY(session->isXmppAvailable());
        QVERIFY(!session->isXmppRosterReceived());
        time.advance(kRoundTrip);
        QVERIFY(session->isXmppRosterReceived());
        // One signal for losing the roster and one for getting it back; the reconnection itself
        // added none.
        QCOMPARE(roster.count(), 2);
    }

    // Walks the roster flag through a lost connection, a delivery cut short, an early delivery and
    // a withdrawal. The running count of signals shows that only real changes are announced.
    void rosterFollowsTheConnection()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        Sessions::SessionManagerBase* session = signedIn.session();
        QSignalSpy roster(simService()->client(), &Client::xmppRosterReceivedChanged);

        // Any step away from Connected is enough to lose the roster; it need not be a failure.
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Connecting);
        QVERIFY(!session->isXmppRosterReceived());
        QCOMPARE(roster.count(), 1);
        // A roster cannot arrive over a connection that is not there.
        TestSupport::simSession().setXmppRosterReceived(true);
        QVERIFY(!session->isXmppRosterReceived());
        QCOMPARE(roster.count(), 1);

        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Connected);
        // Dropped again before it arrived: it never does.
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Disconnecting);
        // Runs past the moment the roster would have come. If the pending delivery outlived the
        // connection, it would turn up here and raise the count to 2.
        time.advance(kRoundTrip);
        QVERIFY(!session->isXmppRosterReceived());
        QCOMPARE(roster.count(), 1);

        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Connected);
        // Delivered by hand, ahead of the round trip that the new connection has started.
        TestSupport::simSession().setXmppRosterReceived(true);
        QVERIFY(session->isXmppRosterReceived());
        QCOMPARE(roster.count(), 2);
        // The round trip now ends with the roster already in place, so it must not signal a second
        // time.
        time.advance(kRoundTrip);
        QCOMPARE(roster.count(), 2);
        // The roster can also be withdrawn while the connection stays up, which is the third
        // change.
        TestSupport::simSession().setXmppRosterReceived(false);
        QVERIFY(!session->isXmppRosterReceived());
        QCOMPARE(roster.count(), 3);
    }

    // The sub-session is not connected under the seed's own variant; it is once the variant is
    // switched and the session opened again.
    void pluvoConnection()
    {
        TestSupport::SignedIn signedIn;
        QVERIFY(!signedIn.session()->isPluvoConnected());
        simService()->setVariant(QStringLiteral("pluvo"));
        signedIn.reopen();
        // Taken after reopen(), so that the checks and the spy work on the session opened under
        // the new variant.
        Sessions::SessionManagerBase* session = signedIn.session();
        QVERIFY(session->isPluvoConnected());
        QSignalSpy changed(session, &Sessions::SessionManagerBase::subSessionStateChanged);
        TestSupport::simSession().setSubSessionState(SubSession::Pluvo, SubSession::Reconnecting);
        QVERIFY(!session->isPluvoConnected());
        QCOMPARE(changed.count(), 1);
        // The third argument of the signal carries the new state.
        QCOMPARE(changed.at(0).at(2).value<SubSession::State>(), SubSession::Reconnecting);
    }

    // Opening a session fetches the history once, and the time the answer arrives becomes the
    // fetch timestamp. Later syncs move it on only if the clock has moved.
    void chatHistorySync()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::ManualTime time;
        const QDateTime start(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC);
        // The wall clock is pinned as well, because the timestamps are compared to the
        // millisecond. Advancing the manual time moves this clock along with it.
        TestSupport::PinnedNow now(start);
        // Cleared before the session is reopened, so the one fetch counted below belongs to that
        // opening.
        simService()->clearRequests();
        signedIn.reopen();
        Communications::ImSyncHandler* sync = signedIn.session()->getImSyncHandler();
        QVERIFY(sync);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("imSync.fetchChatHistory")).size(), 1);
        // Zero stands until the first answer is in.
        QCOMPARE(sync->getFetchTimestamp(), 0);
        QSignalSpy changed(sync, &Communications::ImSyncHandler::fetchTimestampChanged);
        time.advance(kRoundTrip);
        QCOMPARE(changed.count(), 1);
        // Sent at 09:00:00.000 and answered 250 ms later, so the timestamp reads 09:00:00.250: the
        // time of the answer, not of the request.
        QCOMPARE(sync->getFetchTimestamp(), start.addMSecs(kRoundTrip).toMSecsSinceEpoch());

        time.advance(60000);
        TestSupport::simSession().syncChatHistory();
        QCOMPARE(changed.count(), 2);
        // A minute further on, 09:01:00.250. This sync takes effect within the call, with no round
        // trip to wait for.
        QCOMPARE(sync->getFetchTimestamp(), start.addMSecs(kRoundTrip + 60000).toMSecsSinceEpoch());
        // Delivered again at the same moment: the timestamp stays, no signal.
        TestSupport::simSession().syncChatHistory();
        QCOMPARE(changed.count(), 2);
    }

    void noChatHistorySyncUnlessConfigured()
    {
        TestSupport::ConfiguredSession open({{kChatImSync, false}});
        // Callers get a null handler when the sync is configured off, so they have to check the
        // pointer before use.
        QVERIFY(!open.session()->getImSyncHandler());
    }

    // A change is first only a request: the setter returns true once it is accepted, but the
    // getter keeps the old value until the server has answered.
    void voicemailSettings()
    {
        TestSupport::SignedIn signedIn;
        Services::VoicemailSettingsHandler* handler = signedIn.session()->getVoicemailSettingsHandler();
        QVERIFY(handler);
        QVERIFY(handler->getActive());
        QVERIFY(handler->getUsePhoneMessageWaitingIndicator());
        QSignalSpy indicator(handler, &Services::VoicemailSettingsHandler::usePhoneMessageWaitingIndicatorChanged);
        QSignalSpy done(handler, &Services::VoicemailSettingsHandler::doneChanged);
        // The value the server has is refused.
        QVERIFY(!handler->setUsePhoneMessageWaitingIndicator(true));
        QVERIFY(handler->setUsePhoneMessageWaitingIndicator(false));
        // Still the old value, as the answer has not come yet.
        QVERIFY(handler->getUsePhoneMessageWaitingIndicator());
        // No manual time in this test, so the answer needs a running event loop, which wait()
        // provides.
        QVERIFY(done.wait());
        // Two doneChanged signals belong to one change. wait() returns after one of them, so this
        // keeps trying in case the other is still to come.
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(indicator.count(), 1);
        QCOMPARE(indicator.at(0).at(0).toBool(), false);
        QVERIFY(!handler->getUsePhoneMessageWaitingIndicator());
        QVERIFY(handler->getActive());
    }

    void noVoicemailSettingsWithoutTheService()
    {
        TestSupport::SignedIn signedIn;
        // The seed is replaced under an open session; the session has to be opened again to be
        // built from it.
        QVERIFY(simService()->loadSeed(QStringLiteral(SEEDS_DIR "/minimal.json")));
        signedIn.reopen();
        QVERIFY(!signedIn.session()->getVoicemailSettingsHandler());
    }

    // Each call must leave exactly one request, holding the one argument and no other field, since
    // whole lists are compared.
    void historyViewNotesAreRecorded()
    {
        TestSupport::SignedIn signedIn;
        Sessions::SessionManagerBase* session = signedIn.session();
        session->callLogDependentOperationStarted(QStringLiteral("bob"));
        session->callHistoryViewActiveChanged(true);
        session->timelineFilterFlagChanged(2);
        using TestSupport::requestsNamed;
        QCOMPARE(requestsNamed(QStringLiteral("session.callLogDependentOperationStarted")),
                 (QList<QVariantMap>{{{"operation", "bob"}}}));
        QCOMPARE(requestsNamed(QStringLiteral("session.callHistoryViewActiveChanged")),
                 (QList<QVariantMap>{{{"active", true}}}));
        QCOMPARE(requestsNamed(QStringLiteral("session.timelineFilterFlagChanged")),
                 (QList<QVariantMap>{{{"filter", 2}}}));
    }

    // Both directions come through the same signal, with the new value as its argument and in the
    // order the server sent them.
    void presenceRulesSwitch()
    {
        TestSupport::SignedIn signedIn;
        QSignalSpy rules(signedIn.session()->xmppSession(), &Sessions::XmppSession::presenceRulesEnabled);
        TestSupport::simSession().setPresenceRulesEnabled(true);
        TestSupport::simSession().setPresenceRulesEnabled(false);
        QCOMPARE(rules.count(), 2);
        QCOMPARE(rules.at(0).at(0).toBool(), true);
        QCOMPARE(rules.at(1).at(0).toBool(), false);
    }

    void enhancedCallLogs_data()
    {
        QTest::addColumn<bool>("enhanced");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void enhancedCallLogs()
    {
        QFETCH(bool, enhanced);
        // kCallSettings stays on in both rows, so the outcome depends on kEnhancedCallLogs alone.
        TestSupport::ConfiguredSession open({{kCallSettings, true}, {kEnhancedCallLogs, enhanced}});
        Controllers::QorxCallHistory* history = open.session()->qorxCallHistoryController();
        QVERIFY(history);
        QCOMPARE(history->isEnhancedCallLogsEnabled(), enhanced);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestSessionMainWindow)
#include "tst_session_main_window.moc"
