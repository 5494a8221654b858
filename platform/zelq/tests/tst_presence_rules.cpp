// The presence-rules handler over the session's rules on the server: its model, fetches and
// stores on the server round trips, and how a failed one ends.
#include <Zelq/Models/PresenceRules.h>
#include <Zelq/Services/PresenceRulesData.h>
#include <Zelq/Services/PresenceRulesHandler.h>
#include <Zelq/Services/PresenceRulesStore.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <sim_requests.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;
using Zelq::Services::PresenceRulesData;
using Zelq::Services::PresenceRulesHandler;

namespace {

// Each rule as "state:action:param", in model order.
QStringList modelRules(const PresenceRulesHandler& handler)
{
    // A rule without a parameter ends in a colon, as in "12:0:", while a forwarded one reads
    // "12:1:+1 555 0100".
    QStringList rules;
    for (const PresenceRulesData* rule : handler.getModel()->list())
        rules << QStringLiteral("%1:%2:%3").arg(rule->state()).arg(rule->action()).arg(rule->param());
    return rules;
}

// The server's rules in the same form, ordered as the model's states.
QStringList serverRules(Zelq::Sessions::SessionManagerBase* session)
{
    QStringList rules;
    // The outer loop fixes the order whatever order the store keeps, so the result can be compared
    // with modelRules() directly. The list must match the order that resetModel() checks; a rule
    // with another state is left out.
    for (int state : {12, 7, 19, 2}) {
        for (const QVariant& entry : Zelq::Services::PresenceRulesStore::ofSession(session)->rules()) {
            const QVariantMap rule = entry.toMap();
            if (rule.value("state").toInt() == state)
                rules << QStringLiteral("%1:%2:%3").arg(state).arg(rule.value("action").toInt()).arg(rule.value("param").toString());
        }
    }
    return rules;
}

// The transaction states a handler reports, in order.
struct TransactionLog : QObject
{
    // It grows over the whole life of the log. Tests that want the states of one step alone clear
    // it first.
    QList<int> states;
    explicit TransactionLog(PresenceRulesHandler* handler)
    {
        // The state is read from the handler at the moment of the signal. With this object as
        // context the connection ends with the log, so the log must be declared after the handler
        // it watches.
        connect(handler, &PresenceRulesHandler::transactionStateChanged, this,
                [this, handler] { states << handler->transactionState(); });
    }
    bool waitFor(int state)
    {
        // Only the last state counts, and the condition is tested before any waiting. A log that
        // already ends in the wanted state returns true at once; otherwise the event loop runs
        // until the state arrives or the default timeout ends the wait with false.
        return QTest::qWaitFor([this, state] { return !states.isEmpty() && states.last() == state; });
    }
};

} // namespace

// The sandbox and the client last for the whole run, and each test signs in anew. What a test
// stores on the server may thus still be there later, so tests compare with serverRules() instead
// of fixed seed values.
class TestPresenceRules : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;

private slots:
    void initTestCase()
    {
        // The sandbox comes before the client and goes after it in cleanupTestCase(), so the
        // client runs inside it for its whole life.
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>(QByteArray(SEEDS_DIR "/callservices.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }

    // One rule per availability state before anything is fetched.
    void resetModel()
    {
        TestSupport::SignedIn signedIn;
        PresenceRulesHandler handler(signedIn.session());
        // The tester follows each change of the model and reports a broken model rule as a test
        // failure. It is declared after the handler so that it goes first.
        QAbstractItemModelTester tester(handler.getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        handler.resetModel();
        QCOMPARE(modelRules(handler), (QStringList{"12:0:", "7:0:", "19:0:", "2:0:"}));
        QCOMPARE(handler.getModel()->rowCount(), 4);
        // Row 2 is the third in the order 12, 7, 19, 2, hence 19.
        QCOMPARE(handler.getModel()->data(handler.getModel()->index(2), Zelq::Models::PresenceRules::StateRole).toInt(), 19);
        // A second reset must replace the rows; if it appended them there would be 8.
        handler.resetModel();
        QCOMPARE(handler.getModel()->rowCount(), 4);
    }

    // A fetch brings the server's rules into the model and ends in state 4.
    void fetch()
    {
        TestSupport::SignedIn signedIn;
        PresenceRulesHandler handler(signedIn.session());
        QAbstractItemModelTester tester(handler.getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        handler.resetModel();
        TransactionLog log(&handler);
        simService()->clearRequests();
        handler.requestPresenceRules();
        QVERIFY(log.waitFor(PresenceRulesHandler::Finished));
        // Finished is the 4 here, and the 1 before it is reported when the fetch starts.
        QCOMPARE(log.states, (QList<int>{1, 4}));
        QCOMPARE(modelRules(handler), serverRules(signedIn.session()));
        // Without this, a fetch that did nothing would pass the comparison above if the server's
        // rules equalled the reset ones.
        QVERIFY(modelRules(handler) != (QStringList{"12:0:", "7:0:", "19:0:", "2:0:"}));
        QCOMPARE(TestSupport::requestsNamed("presenceRules.fetch").size(), 1);
    }

    // What one handler stores, a later handler of the session fetches.
    void storeThenFetchElsewhere()
    {
        TestSupport::SignedIn signedIn;
        PresenceRulesHandler writer(signedIn.session());
        writer.resetModel();
        TransactionLog log(&writer);
        writer.requestPresenceRules();
        QVERIFY(log.waitFor(PresenceRulesHandler::Finished));
        // The first rule in model order is state 12, the one the reader's first entry is checked
        // for at the end.
        PresenceRulesData* available = writer.getModel()->list().first();
        available->setAction(PresenceRulesData::Forward);
        available->setParam(QStringLiteral("+1 555 0100"));
        writer.setPresenceRules();
        // The log still ends with the fetch's final state, so this wait only means something
        // because setPresenceRules() reports a new state before it returns.
        QVERIFY(log.waitFor(PresenceRulesHandler::Finished));
        QCOMPARE(TestSupport::requestsNamed("presenceRules.store").size(), 1);

        PresenceRulesHandler reader(signedIn.session());
        // The reader starts from the reset rules in its own model, so the forwarding number can
        // only reach it through its fetch.
        reader.resetModel();
        TransactionLog readLog(&reader);
        reader.requestPresenceRules();
        QVERIFY(readLog.waitFor(PresenceRulesHandler::Finished));
        QCOMPARE(modelRules(reader).first(), QStringLiteral("12:1:+1 555 0100"));
    }

    // Rules the server already holds go nowhere and are current at once.
    void storeUnchanged()
    {
        TestSupport::SignedIn signedIn;
        PresenceRulesHandler handler(signedIn.session());
        handler.resetModel();
        TransactionLog log(&handler);
        handler.requestPresenceRules();
        QVERIFY(log.waitFor(PresenceRulesHandler::Finished));
        simService()->clearRequests();
        log.states.clear();
        handler.setPresenceRules();
        // Nothing is waited for: both states must have been reported by the time
        // setPresenceRules() returns.
        QCOMPARE(log.states, (QList<int>{1, 4}));
        QVERIFY(TestSupport::requestsNamed("presenceRules.store").isEmpty());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("fetch") << "fetch";
        QTest::newRow("store") << "store";
    }
    // A refused fetch or store reports state 2; the fetch that follows brings back the
    // server's rules, so nothing stays busy and nothing unsaved is shown.
    void failures()
    {
        QFETCH(QString, op);
        TestSupport::SignedIn signedIn;
        PresenceRulesHandler handler(signedIn.session());
        handler.resetModel();
        TransactionLog log(&handler);
        handler.requestPresenceRules();
        QVERIFY(log.waitFor(PresenceRulesHandler::Finished));
        const QStringList before = serverRules(signedIn.session());
        log.states.clear();

        // Scripted only after the first fetch has finished, since in the "fetch" row that fetch
        // would otherwise use up the failure.
        TestSupport::simCompletions().failNext(QStringLiteral("presenceRules"), op, 7, 503,
                                               QStringLiteral("Service down"));
        if (op == QLatin1String("store")) {
            // Index 2 is state 19. The edit stays in the model when the store is refused, until
            // the last fetch replaces it.
            PresenceRulesData* busy = handler.getModel()->list().at(2);
            busy->setAction(PresenceRulesData::Forward);
            busy->setParam(QStringLiteral("+1 555 0111"));
            handler.setPresenceRules();
        } else {
            handler.requestPresenceRules();
        }
        // FetchAgain is the state 2 in the list below.
        QVERIFY(log.waitFor(PresenceRulesHandler::FetchAgain));
        QCOMPARE(log.states, (QList<int>{1, 2}));
        QCOMPARE(serverRules(signedIn.session()), before);

        // The scripted failure is spent, so this fetch succeeds. In the "store" row it also
        // removes the unsaved +1 555 0111 from the model.
        handler.requestPresenceRules();
        QVERIFY(log.waitFor(PresenceRulesHandler::Finished));
        QCOMPARE(modelRules(handler), before);
    }
};

QTEST_MAIN(TestPresenceRules)
#include "tst_presence_rules.moc"
