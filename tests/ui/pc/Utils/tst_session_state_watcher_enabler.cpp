/*
 * Checks how a SessionStateWatcherEnabler turns the state of one sub-session, together with the
 * session's reconnecting flag, into a single on/off value. The data functions supply rows of
 * inputs and expected results; the matching tests drive the simulated session through simSession()
 * and then read isSessionEnabled() or the recorded signals. A simulated client is created before
 * the first test and released after the last, and each test opens its own session while that
 * client exists. The last test follows the value on to the objects connected to a watcher.
 */
#include "Utils/aggregation_enabler.h"
#include "Utils/session_state_watcher_enabler.h"
#include "Utils/Settings/settings_item.h"

#include <configured_session.h>
#include <sim_part.h>
#include <sim_session.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SubSession.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::simService;
using Utils::SessionStateWatcherEnabler;
using Zelq::Sessions::SubSession;

// Lets the enum travel through QVariant, which addColumn and QFETCH use to store and read test
// data.
Q_DECLARE_METATYPE(SessionStateWatcherEnabler::Type)

namespace {
using Steps = QList<QPair<QString, int>>; // ("state", sub-session type * 10 + state) or ("reconnect", 0/1)
}
// The alias keeps the comma of QPair<QString, int> out of the macro call, where it would split the
// argument in two. The macro has to stand outside the unnamed namespace because it specialises a
// Qt template.
Q_DECLARE_METATYPE(Steps)

class TestSessionStateWatcherEnabler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SimClient>(); }
    void cleanupTestCase() { m_Client.reset(); }

    void initialValue_data()
    {
        QTest::addColumn<SessionStateWatcherEnabler::Type>("type");
        QTest::addColumn<bool>("subSessionEnabled");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("reconnecting");
        QTest::addColumn<bool>("expected");

        const auto xmpp = SessionStateWatcherEnabler::Xmpp;
        const auto sip = SessionStateWatcherEnabler::Sip;
        QTest::newRow("xmpp connected") << xmpp << true << int(SubSession::Connected) << false << true;
        QTest::newRow("xmpp connected, reconnecting") << xmpp << true << int(SubSession::Connected) << true << false;
        QTest::newRow("xmpp connecting") << xmpp << true << int(SubSession::Connecting) << false << false;
        QTest::newRow("xmpp reconnecting state") << xmpp << true << int(SubSession::Reconnecting) << false << false;
        // A disabled sub-session never connects: it must not hold the watcher back.
        QTest::newRow("xmpp disabled") << xmpp << false << int(SubSession::Initialized) << false << true;
        // Reconnecting wins over the disabled case: the row above differs only in that flag and
        // expects true.
        QTest::newRow("xmpp disabled, reconnecting") << xmpp << false << int(SubSession::Initialized) << true << false;
        QTest::newRow("sip connected") << sip << true << int(SubSession::Connected) << false << true;
        QTest::newRow("sip disconnecting") << sip << true << int(SubSession::Disconnecting) << false << false;
        QTest::newRow("sip disabled") << sip << false << int(SubSession::Initialized) << false << true;
        // The session has no services-interface sub-session: absent counts as connected.
        QTest::newRow("services absent") << SessionStateWatcherEnabler::Qorx << true << int(SubSession::Connected) << false << true;
        QTest::newRow("services absent, reconnecting") << SessionStateWatcherEnabler::Qorx << true << int(SubSession::Connected) << true << false;
        QTest::newRow("cloud meeting absent") << SessionStateWatcherEnabler::Pluvo << true << int(SubSession::Connected) << false << true;
    }
    void initialValue()
    {
        QFETCH(SessionStateWatcherEnabler::Type, type);
        QFETCH(bool, subSessionEnabled);
        QFETCH(int, state);
        QFETCH(bool, reconnecting);
        QFETCH(bool, expected);

        // The rows for absent sub-sessions fall through to XMPP here, which they set to Connected,
        // so the state being set is not that of the watched type.
        const int subType = type == SessionStateWatcherEnabler::Sip ? int(SubSession::SIP) : int(SubSession::XMPP);
        TestSupport::SignedIn signedIn;
        QVERIFY(signedIn.session());
        if (!subSessionEnabled)
            TestSupport::simSession().setSubSessionEnabled(subType, false);
        TestSupport::simSession().setSubSessionState(subType, state);
        TestSupport::simSession().setReconnecting(reconnecting);
        // Confirms that the session as a whole is offline exactly when the row asks for
        // reconnecting, whatever state the sub-session has.
        QCOMPARE(signedIn.session()->isOnline(), !reconnecting);

        // Built after the state is in place, so the value compared below comes from what the
        // watcher reads at construction and not from a later change.
        SessionStateWatcherEnabler watcher(signedIn.session(), type);
        QCOMPARE(watcher.isSessionEnabled(), expected);
        // Undoes the switch-off made above, since simSession() is a shared accessor that other
        // rows use too.
        if (!subSessionEnabled)
            TestSupport::simSession().setSubSessionEnabled(subType, true);
    }

    void servicesSubSessionAtStart_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("expected");
        QTest::newRow("connected") << int(SubSession::Connected) << true;
        QTest::newRow("down") << int(SubSession::None) << false;
        QTest::newRow("connecting") << int(SubSession::Connecting) << false;
    }
    // A present services sub-session counts with the state it has when the watcher is made.
    void servicesSubSessionAtStart()
    {
        QFETCH(int, state);
        QFETCH(bool, expected);
        // This configuration value gives the session a Qorx sub-session, which the next line
        // requires; without one the type would count as connected, as in the "services absent"
        // row.
        TestSupport::ConfiguredSession open({{Zelq::Configuration::KCallSettings, true}});
        QVERIFY(open.session() && open.session()->qorxSession());
        TestSupport::simSession().setSubSessionState(SubSession::Qorx, state);
        SessionStateWatcherEnabler watcher(open.session(), SessionStateWatcherEnabler::Qorx);
        QCOMPARE(watcher.isSessionEnabled(), expected);
        // Attached after construction, so the spy counts only what the state change below causes.
        // The "connected" row sets the state it already has and expects 0 signals; "down" goes
        // from false to true and expects 1.
        QSignalSpy changed(&watcher, &SessionStateWatcherEnabler::sessionEnabled);
        TestSupport::simSession().setSubSessionState(SubSession::Qorx, SubSession::Connected);
        QCOMPARE(watcher.isSessionEnabled(), true);
        QCOMPARE(changed.count(), expected ? 0 : 1);
    }

    void sequence_data()
    {
        QTest::addColumn<SessionStateWatcherEnabler::Type>("type");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QList<bool>>("emitted");
        QTest::addColumn<bool>("final");

        const auto xmpp = SessionStateWatcherEnabler::Xmpp;
        const auto state = [](int sub, int st) { return qMakePair(QStringLiteral("state"), sub * 10 + st); };
        const auto reconnect = [](bool on) { return qMakePair(QStringLiteral("reconnect"), int(on)); };
        // The watcher starts out on, so the two steps give false and then true.
        QTest::newRow("reconnection while connected")
            << xmpp << Steps{reconnect(true), reconnect(false)} << QList<bool>{false, true} << true;
        // Reconnecting gives false, Connecting leaves the value at false and emits nothing, and
        // Connected gives true: three steps, two signals.
        QTest::newRow("xmpp drops and returns")
            << xmpp << Steps{state(1, SubSession::Reconnecting), state(1, SubSession::Connecting), state(1, SubSession::Connected)}
            << QList<bool>{false, true} << true;
        QTest::newRow("sip change ignored by xmpp watcher")
            << xmpp << Steps{state(0, SubSession::Disconnecting)} << QList<bool>{} << true;
        QTest::newRow("xmpp change ignored by sip watcher")
            << SessionStateWatcherEnabler::Sip << Steps{state(1, SubSession::Disconnecting)} << QList<bool>{} << true;
        // The value goes off at the first step. XMPP reaching Connected in the third step emits
        // nothing because the reconnecting flag is still set; the true comes only when that flag
        // is cleared.
        QTest::newRow("state change during reconnection stays off")
            << xmpp << Steps{reconnect(true), state(1, SubSession::Connecting), state(1, SubSession::Connected), reconnect(false)}
            << QList<bool>{false, true} << true;
        // Connecting already turns the value off, so setting the flag adds no second false.
        // Clearing it leaves XMPP in Connecting, so the value stays false and no true follows.
        QTest::newRow("reconnection ends while disconnected")
            << xmpp << Steps{state(1, SubSession::Connecting), reconnect(true), reconnect(false)}
            << QList<bool>{false} << false;
    }
    void sequence()
    {
        QFETCH(SessionStateWatcherEnabler::Type, type);
        QFETCH(Steps, steps);
        QFETCH(QList<bool>, emitted);
        QFETCH(bool, final);

        TestSupport::SignedIn signedIn;
        QVERIFY(signedIn.session());
        SessionStateWatcherEnabler watcher(signedIn.session(), type);
        // The expected lists rely on this starting value: with the watcher on, the first signal
        // can only be a false.
        QVERIFY(watcher.isSessionEnabled());
        QSignalSpy spy(&watcher, &SessionStateWatcherEnabler::sessionEnabled);
        for (const auto& step : steps) {
            // Undoes the packing made by the state lambda: 10 + st splits into sub-session 1 and
            // state st. This holds while states stay within 0 to 9.
            if (step.first == QLatin1String("state"))
                TestSupport::simSession().setSubSessionState(step.second / 10, step.second % 10);
            else
                TestSupport::simSession().setReconnecting(step.second != 0);
        }
        // Collects the signal arguments in order, so the comparison covers the number of signals
        // as well as their values.
        QList<bool> seen;
        for (const auto& args : spy)
            seen << args.at(0).toBool();
        QCOMPARE(seen, emitted);
        QCOMPARE(watcher.isSessionEnabled(), final);
    }

    // Starts with XMPP in Connecting, so the watcher is off while the targets are attached, then
    // moves the state up and down again to see what reaches each kind of target.
    void connectTargets()
    {
        TestSupport::SignedIn signedIn;
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Connecting);
        SessionStateWatcherEnabler watcher(signedIn.session(), SessionStateWatcherEnabler::Xmpp);

        QAction target;
        Utils::AggregationEnabler enabler(&target);
        // Connecting passes on the current value at once: no state change happens before the
        // enabler and its target are found disabled.
        watcher.connect(&enabler);
        QVERIFY(!enabler.isEnabled());
        QVERIFY(!target.isEnabled());

        QAction action;
        // A plain action follows the watcher through its visibility, unlike the target above,
        // whose enabled flag is driven by the AggregationEnabler.
        watcher.connect(&action);
        QVERIFY(!action.isVisible());

        // A settings item gets changes only; its page reads the current value itself.
        Utils::Settings::SettingsItem item(Utils::Settings::SettingsItemType::Switch, nullptr,
                                           Utils::Settings::SettingsItemTextId::None);
        watcher.connect(&item);
        QVERIFY(item.isEnabled());

        // The casts pick the overload, since a bare nullptr would fit several. Null targets have
        // to be accepted without disturbing the ones already connected, which the checks below go
        // on to use.
        watcher.connect(static_cast<Utils::AggregationEnabler*>(nullptr));
        watcher.connect(static_cast<QAction*>(nullptr));

        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Connected);
        QVERIFY(enabler.isEnabled());
        QVERIFY(target.isEnabled());
        QVERIFY(action.isVisible());
        // This second change takes the watcher from on to off, and now the item follows, although
        // it ignored the off value present when it was connected.
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Connecting);
        QVERIFY(!item.isEnabled());
    }

private:
    std::unique_ptr<TestSupport::SimClient> m_Client;
};

QTEST_MAIN(TestSessionStateWatcherEnabler)
#include "tst_session_state_watcher_enabler.moc"
