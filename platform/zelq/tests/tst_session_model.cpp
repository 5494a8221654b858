// The session's sub-session model and what a sub-session does when asked to start, stop or
// look its servers up again.
#include <Zelq/Client.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SessionModel.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/SettingsValueBool.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <application_setting_guard.h>
#include <configured_session.h>
#include <manual_time.h>
#include <sandboxed_sim.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <memory>

using namespace Zelq;
using Sessions::SessionModel;
using Sessions::SubSession;
using TestSupport::simService;

namespace {
const int kCallSettings = 240;
// In milliseconds: how long a start or a stop stays in its passing state before it settles.
const int kConnectDelay = 150;

// Finds the role number by its name, so the tests do not depend on the numbering. The result is
// null when the row has no such object, which the callers use to tell that a row carries no
// setting.
QObject* roleObject(const QAbstractItemModel& model, int row, const char* role)
{
    return model.index(row, 0).data(model.roleNames().key(role)).value<QObject*>();
}

// Null for a row without a sub-session, since qobject_cast passes null through.
SubSession* subSessionAt(const QAbstractItemModel& model, int row)
{
    return qobject_cast<SubSession*>(roleObject(model, row, "subSession"));
}
} // namespace

// Most tests here sign in to the simulated server and steer the SIP or XMPP sub-session; the last
// one builds a model by hand to control who owns the sub-sessions.
class TestSessionModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // One row per sub-session of the session, in the session's order, with a host while
    // connected; only SIP carries the address-family settings.
    void rowsOfTheSession()
    {
        TestSupport::ConfiguredSession open({{kCallSettings, true}});
        SessionModel* model = open.session()->getSessionModel();
        // Watches the model for as long as the test runs and turns any breach of the item-model
        // rules into a test failure.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Asking again gives the same model, so views may hold on to it.
        QCOMPARE(open.session()->getSessionModel(), model);
        QCOMPARE(model->rowCount(), 3);
        const QList<SubSession::Type> types{SubSession::SIP, SubSession::XMPP, SubSession::Qorx};
        // Only the start of each host is compared; the two lists run in step with the expected
        // rows.
        const QStringList hosts{QStringLiteral("sip."), QStringLiteral("xmpp."), QStringLiteral("services.")};
        for (int row = 0; row < types.size(); ++row) {
            SubSession* sub = subSessionAt(*model, row);
            QVERIFY(sub);
            QCOMPARE(sub->getType(), types.at(row));
            QCOMPARE(sub->getState(), SubSession::Connected);
            QVERIFY2(sub->currentHost().startsWith(hosts.at(row)), qPrintable(sub->currentHost()));
            const bool withSettings = types.at(row) == SubSession::SIP;
            for (const char* role : {"forceIPv4Setting", "forceIPv6Setting"}) {
                QObject* setting = roleObject(*model, row, role);
                // Both settings must be there on the SIP row and both be null on the other two.
                QCOMPARE(setting != nullptr, withSettings);
                if (setting)
                    QVERIFY(qobject_cast<Utils::SettingsValueBool*>(setting));
            }
        }
    }

    // The server moving a sub-session's state is seen on its row; its host goes with the
    // connection.
    void serverMovesTheState()
    {
        TestSupport::SignedIn signedIn;
        SessionModel* model = signedIn.session()->getSessionModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        // The row is searched for by type, so this test does not rely on the order of the rows.
        SubSession* xmpp = nullptr;
        int row = 0;
        // The step runs once more after the match, before the condition ends the loop: with XMPP
        // in row 1, row ends at 2. That is why the last check uses row - 1.
        for (; row < model->rowCount() && !xmpp; ++row)
            if (subSessionAt(*model, row)->getType() == SubSession::XMPP)
                xmpp = subSessionAt(*model, row);
        QVERIFY(xmpp);
        QSignalSpy host(xmpp, &SubSession::currentHostChanged);

        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Disconnecting);
        QCOMPARE(xmpp->getState(), SubSession::Disconnecting);
        // The host outlasts Disconnecting and is dropped only when the connection is really gone.
        QVERIFY(!xmpp->currentHost().isEmpty());
        TestSupport::simSession().setSubSessionState(SubSession::XMPP, SubSession::Initialized);
        QVERIFY(xmpp->currentHost().isEmpty());
        // One signal for the two state changes, as only the second of them touched the host.
        QCOMPARE(host.count(), 1);
        QVERIFY(!changed.isEmpty());
        // The last change must point at the XMPP row, not merely at some row of the model.
        QCOMPARE(changed.last().at(0).toModelIndex().row(), row - 1);
    }

    // Stop and start go to the server and come back as states, one connection delay apart;
    // a disabled sub-session does not start.
    void startAndStop_data()
    {
        // The states travel as plain ints, so the enum needs no metatype for the data table.
        // "during" is expected right after the call and "after" once the delay is over; the two
        // are equal where the call has nothing to do.
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("during");
        QTest::addColumn<int>("after");
        QTest::newRow("stop connected") << int(SubSession::Connected) << true << "stop" << "subSession.stop"
                                        << int(SubSession::Disconnecting) << int(SubSession::Initialized);
        QTest::newRow("stop reconnecting") << int(SubSession::Reconnecting) << true << "stop" << "subSession.stop"
                                           << int(SubSession::Disconnecting) << int(SubSession::Initialized);
        QTest::newRow("stop stopped") << int(SubSession::Initialized) << true << "stop" << ""
                                      << int(SubSession::Initialized) << int(SubSession::Initialized);
        QTest::newRow("start stopped") << int(SubSession::Initialized) << true << "start" << "subSession.start"
                                       << int(SubSession::Connecting) << int(SubSession::Connected);
        QTest::newRow("start none") << int(SubSession::None) << true << "start" << "subSession.start"
                                    << int(SubSession::Connecting) << int(SubSession::Connected);
        // Starting what is already connected must not disturb it: the state stays Connected
        // throughout.
        QTest::newRow("start connected") << int(SubSession::Connected) << true << "start" << ""
                                         << int(SubSession::Connected) << int(SubSession::Connected);
        // Same starting point as "start stopped", but switched off, so it stays where it is.
        QTest::newRow("start disabled") << int(SubSession::Initialized) << false << "start" << ""
                                        << int(SubSession::Initialized) << int(SubSession::Initialized);
    }
    void startAndStop()
    {
        QFETCH(int, from);
        QFETCH(bool, enabled);
        QFETCH(QString, call);
        QFETCH(QString, request);
        QFETCH(int, during);
        QFETCH(int, after);
        TestSupport::SignedIn signedIn;
        SubSession* sip = signedIn.session()->sipSession();
        TestSupport::simSession().setSubSessionEnabled(SubSession::SIP, enabled);
        TestSupport::simSession().setSubSessionState(SubSession::SIP, from);
        // Cleared after the set-up, so that only what the call below sends is counted.
        simService()->clearRequests();
        TestSupport::ManualTime time;

        // Called by name, as the data row gives it; this also checks that both calls can be
        // reached through the meta-object, since invokeMethod returns false otherwise.
        QVERIFY(QMetaObject::invokeMethod(sip, call.toLatin1().constData()));
        QCOMPARE(int(sip->getState()), during);
        // One tick short of the delay, at 149, the passing state must still hold; the next tick,
        // at 150, ends it. Together they pin the delay exactly.
        time.advance(kConnectDelay - 1);
        QCOMPARE(int(sip->getState()), during);
        time.advance(1);
        QCOMPARE(int(sip->getState()), after);
        const QList<QVariantMap> sent = TestSupport::requestsNamed(request);
        QCOMPARE(sent.size(), request.isEmpty() ? 0 : 1);
        if (!request.isEmpty())
            QCOMPARE(sent.first().value(QStringLiteral("type")).toInt(), int(SubSession::SIP));
        // Whatever the path, there is a host only if the sub-session ends up connected.
        QCOMPARE(sip->currentHost().isEmpty(), after != SubSession::Connected);
    }

    // A stop while the connection is still being made wins over it.
    void stopWhileConnecting()
    {
        TestSupport::SignedIn signedIn;
        SubSession* sip = signedIn.session()->sipSession();
        TestSupport::simSession().setSubSessionState(SubSession::SIP, SubSession::Initialized);
        TestSupport::ManualTime time;
        // The start leaves a connection due after 150 ms, and the stop comes before any time has
        // passed.
        sip->start();
        sip->stop();
        // Reaches the moment both the connection and the stop would be due; a connection that was
        // not called off would leave the state at Connected.
        time.advance(kConnectDelay);
        QCOMPARE(sip->getState(), SubSession::Initialized);
    }

    // The look-up asks for the address families the two settings leave; only SIP has them.
    void serviceDiscoveryRecordTypes_data()
    {
        QTest::addColumn<bool>("ipv4");
        QTest::addColumn<bool>("ipv6");
        QTest::addColumn<QStringList>("types");
        // Forcing neither family and forcing both come to the same thing: both record types are
        // asked for.
        QTest::newRow("neither") << false << false << QStringList{"A", "AAAA"};
        QTest::newRow("IPv4") << true << false << QStringList{"A"};
        QTest::newRow("IPv6") << false << true << QStringList{"AAAA"};
        QTest::newRow("both") << true << true << QStringList{"A", "AAAA"};
    }
    void serviceDiscoveryRecordTypes()
    {
        QFETCH(bool, ipv4);
        QFETCH(bool, ipv6);
        QFETCH(QStringList, types);
        // Covers the two application settings this test writes. Declared before the sign-in, it is
        // destroyed after the session that reads them.
        TestSupport::ApplicationSettingGuard guard({Setting::SipForceIPv4, Setting::SipForceIPv6});
        TestSupport::SignedIn signedIn;
        // Row 0 is the SIP row, the only one with these settings; on another row the casts below
        // would give null.
        SessionModel* model = signedIn.session()->getSessionModel();
        // The row's live values write the settings the sub-session reads.
        qobject_cast<Utils::SettingsValueBool*>(roleObject(*model, 0, "forceIPv4Setting"))->setValue(ipv4);
        qobject_cast<Utils::SettingsValueBool*>(roleObject(*model, 0, "forceIPv6Setting"))->setValue(ipv6);
        simService()->clearRequests();

        // Both sub-sessions are asked, but a single request is expected and it must be the SIP
        // one, so the XMPP call sends nothing.
        signedIn.session()->sipSession()->updateServiceDiscoveryRecordTypes();
        signedIn.session()->xmppSession()->updateServiceDiscoveryRecordTypes();
        const QList<QVariantMap> sent =
            TestSupport::requestsNamed(QStringLiteral("subSession.updateServiceDiscoveryRecordTypes"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("type")).toInt(), int(SubSession::SIP));
        // The order counts too: A comes before AAAA.
        QCOMPARE(sent.first().value(QStringLiteral("recordTypes")).toStringList(), types);
    }

    // A sub-session that goes takes its row, and its settings, with it.
    void destroyedSubSessionLeaves()
    {
        // Owns both sub-sessions, so they are freed even if a check fails and the test returns
        // early. Declared first, it outlives the model.
        QObject owner;
        auto* sip = new SubSession(SubSession::SIP, &owner);
        auto* xmpp = new SubSession(SubSession::XMPP, &owner);
        // A null entry is skipped rather than given an empty row: three entries make two rows.
        SessionModel model({sip, nullptr, xmpp}, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        // A QPointer turns null when its object is destroyed, which lets the test see the setting
        // go.
        QPointer<QObject> setting = roleObject(model, 0, "forceIPv4Setting");
        QVERIFY(setting);
        // Deleted directly, with no notice to the model beforehand; the model has to drop the row
        // by itself, and the owner forgets the child, so nothing is deleted twice.
        delete sip;
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(subSessionAt(model, 0), xmpp);
        QVERIFY(!setting);
        // Row 0 is now the XMPP sub-session, which has no such setting.
        QVERIFY(!roleObject(model, 0, "forceIPv4Setting"));
        delete xmpp;
        // Removing the last sub-session leaves a valid, empty model.
        QCOMPARE(model.rowCount(), 0);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_GUILESS_MAIN(TestSessionModel)
#include "tst_session_model.moc"
