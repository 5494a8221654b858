// The round trips of server-backed objects, on a test-only object with two values.
#include <Zelq/Simulation/ServerObject.h>

#include <QSignalSpy>
#include <QTest>

#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using TestSupport::simService;

namespace {
// Given to the base class and to failNext() alike. A scripted failure applies only when the kinds
// agree.
const QString kKind = QStringLiteral("testSetting");

// Two values, as a call-settings object has them.
class TestSetting : public Zelq::Simulation::ServerObject
{
    Q_OBJECT
public:
    // These starting values count as confirmed: they explain "get:0,100" in the rows below, and
    // why setting false or "100" on a fresh object is refused.
    TestSetting() : ServerObject(kKind)
    {
        initialize(QStringLiteral("active"), false);
        initialize(QStringLiteral("number"), QStringLiteral("100"));
    }
    // Both getters read the confirmed value, so while a request is pending they still return the
    // old one.
    bool getActive() const { return confirmed(QStringLiteral("active")).toBool(); }
    QString getNumber() const { return confirmed(QStringLiteral("number")).toString(); }
    // The first name is the operation, which a "fail:setActive" step must match, and the second is
    // the value it changes. The result is false when the request is refused.
    bool setActive(bool active) { return requestSet(QStringLiteral("setActive"), QStringLiteral("active"), active); }
    bool setNumber(const QString& number)
    {
        return requestSet(QStringLiteral("setNumber"), QStringLiteral("number"), number);
    }

signals:
    void activeChanged(bool active);
    void numberChanged(const QString& number);

protected:
    // Emits both values whichever one was set, active before number, and the expected lists depend
    // on that order. It reads the getters, so the base class must have stored a new confirmed
    // value before calling it.
    void emitValueSignals() override
    {
        emit activeChanged(getActive());
        emit numberChanged(getNumber());
    }
};

// Records every signal of the object as text, in order.
struct SignalLog : QObject
{
    // roundTrips() appends its "ret:" and "get:" entries to the same list, so the order between
    // signals and return values is checked too.
    QStringList events;
    // The connections are direct, so an entry is added while the signal is being emitted. That is
    // how "done:0" can come before the setter's own "ret:1".
    explicit SignalLog(TestSetting* setting)
    {
        connect(setting, &TestSetting::doneChanged, this, [this](bool done) { events << QStringLiteral("done:%1").arg(done); });
        connect(setting, &TestSetting::activeChanged, this, [this](bool on) { events << QStringLiteral("active:%1").arg(on); });
        connect(setting, &TestSetting::numberChanged, this, [this](const QString& n) { events << "number:" + n; });
        connect(setting, &TestSetting::errorChanged, this, [this](int error, int code, const QString& message) {
            events << QStringLiteral("error:%1,%2,%3").arg(error).arg(code).arg(message);
        });
    }
};
} // namespace

class TestServerObject : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;

private slots:
    void initTestCase()
    {
        // The sandbox is created before the client and released after it, so the client never
        // outlives it.
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>();
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }
    // Qt Test calls this before every data row as well as every plain test, so each one starts
    // from a reset service.
    void init() { simService()->reset(); }

    // Steps: "active=1", "number=x" (the setter's answer is logged as "ret:…"), "fetch",
    // "fail:<op>" (a server failure 7/503 for this kind), "failOther" (for another kind),
    // "get" (logs the getters), "complete".
    void roundTrips_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("requests");

        QTest::newRow("set: getter keeps the confirmed value until the answer")
            << QStringList{"active=1", "get", "complete", "get"}
            << QStringList{"done:0", "ret:1", "get:0,100", "active:1", "number:100", "error:0,0,", "done:1", "get:1,100"}
            << 1;
        // A refused set leaves no trace besides its return value: no signal is emitted and no
        // request is recorded.
        QTest::newRow("set to the confirmed value with nothing pending is refused")
            << QStringList{"active=0", "number=100"}
            << QStringList{"ret:0", "ret:0"} << 0;
        // Both sets are recorded as requests, yet one completion settles them, and the overtaken
        // value 1 is never emitted.
        QTest::newRow("second set while pending coalesces, last wins")
            << QStringList{"number=1", "number=2", "complete", "get"}
            << QStringList{"done:0", "ret:1", "ret:1", "active:0", "number:2", "error:0,0,", "done:1", "get:0,2"}
            << 2;
        QTest::newRow("the pending value set again is the same request")
            << QStringList{"number=1", "number=1", "complete", "get"}
            << QStringList{"done:0", "ret:1", "ret:1", "active:0", "number:1", "error:0,0,", "done:1", "get:0,1"}
            << 1;
        // While a request is pending, a new value is compared with the pending one, not the
        // confirmed one. So active=0 is accepted here, though a fresh object refuses it.
        QTest::newRow("set back to the confirmed value while pending is taken")
            << QStringList{"active=1", "active=0", "complete", "get"}
            << QStringList{"done:0", "ret:1", "ret:1", "active:0", "number:100", "error:0,0,", "done:1", "get:0,100"}
            << 2;
        // The failed request still counts as one. The values are emitted again although nothing
        // changed, which lets a listener that already shows the new value go back.
        QTest::newRow("scripted failure re-emits the old values")
            << QStringList{"fail:setActive", "active=1", "complete", "get"}
            << QStringList{"done:0", "ret:1", "active:0", "number:100", "error:7,503,Service down", "done:1", "get:0,100"}
            << 1;
        QTest::newRow("failure of another kind does not apply")
            << QStringList{"failOther", "active=1", "complete", "get"}
            << QStringList{"done:0", "ret:1", "active:1", "number:100", "error:0,0,", "done:1", "get:1,100"}
            << 1;
        QTest::newRow("failure scripted for the other operation does not apply")
            << QStringList{"fail:setNumber", "active=1", "complete"}
            << QStringList{"done:0", "ret:1", "active:1", "number:100", "error:0,0,", "done:1"}
            << 1;
        QTest::newRow("fetch re-emits every value")
            << QStringList{"fetch", "complete"}
            << QStringList{"done:0", "active:0", "number:100", "error:0,0,", "done:1"}
            << 1;
        QTest::newRow("failed fetch")
            << QStringList{"fail:fetch", "fetch", "complete"}
            << QStringList{"done:0", "active:0", "number:100", "error:7,503,Service down", "done:1"}
            << 1;
        // The second active=1 is accepted because the failure left the confirmed value at false.
        QTest::newRow("a failure is used once")
            << QStringList{"fail:setActive", "active=1", "complete", "active=1", "complete", "get"}
            << QStringList{"done:0", "ret:1", "active:0", "number:100", "error:7,503,Service down", "done:1",
                           "done:0", "ret:1", "active:1", "number:100", "error:0,0,", "done:1", "get:1,100"}
            << 2;
    }
    void roundTrips()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(int, requests);
        // While this object lives, completions wait for completeNext(). It is declared before the
        // setting, so it is also destroyed after it.
        TestSupport::ManualTime time;
        TestSetting setting;
        SignalLog log(&setting);
        simService()->clearRequests();
        for (const QString& step : steps) {
            // The fixed offsets below cut off the prefixes: mid(7) drops "number=" and mid(5)
            // drops "fail:". A renamed step needs a new offset.
            if (step.startsWith("active="))
                log.events << QStringLiteral("ret:%1").arg(setting.setActive(step.endsWith('1')));
            else if (step.startsWith("number="))
                log.events << QStringLiteral("ret:%1").arg(setting.setNumber(step.mid(7)));
            else if (step == "fetch")
                setting.fetch();
            else if (step.startsWith("fail:"))
                TestSupport::simCompletions().failNext(kKind, step.mid(5), 7, 503, QStringLiteral("Service down"));
            else if (step == "failOther")
                TestSupport::simCompletions().failNext(QStringLiteral("otherSetting"), QStringLiteral("setActive"), 7,
                                                       503, {});
            else if (step == "get")
                log.events << QStringLiteral("get:%1,%2").arg(setting.getActive()).arg(setting.getNumber());
            else if (step == "complete") {
                // Exactly one completion may be waiting, even after two sets in a row, which is
                // how the coalescing rows are checked.
                QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 1);
                TestSupport::simCompletions().completeNext();
            } else
                QFAIL(qPrintable("unknown step " + step));
        }
        // The whole list is compared, so a missing, extra or misplaced signal fails the row.
        QCOMPARE(log.events, expected);
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
        QCOMPARE(simService()->requests().size(), requests);
        // getError keeps the last "error:" line's values.
        QString lastError = QStringLiteral("error:0,0,");
        // Keeps the last error entry, since a row may have several. Rows without one keep the
        // default, which is what getError() must report before any request has completed.
        for (const QString& event : expected)
            if (event.startsWith(QStringLiteral("error:")))
                lastError = event;
        int code = 0;
        QString message;
        const int error = setting.getError(code, message);
        QCOMPARE(QStringLiteral("error:%1,%2,%3").arg(error).arg(code).arg(message), lastError);
    }

    void completesOnTheClockOutsideManualTime()
    {
        TestSetting setting;
        // Attached before the set, so it also counts the signal emitted when the request starts.
        QSignalSpy done(&setting, &TestSetting::doneChanged);
        QVERIFY(setting.setNumber(QStringLiteral("200")));
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
        // Runs the event loop until the second signal arrives: one for the start of the request,
        // one for its completion.
        QTRY_COMPARE(done.count(), 2);
        QCOMPARE(setting.getNumber(), QStringLiteral("200"));
    }

    void completionOfADeletedObjectIsDropped()
    {
        TestSupport::ManualTime time;
        // Held by pointer so that it can be deleted in mid-request while the other object lives
        // on.
        auto gone = std::make_unique<TestSetting>();
        TestSetting kept;
        gone->setActive(true);
        kept.setActive(true);
        // Coalescing works per object: the same operation on two objects gives two completions.
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 2);
        gone.reset();
        // Deleting the object must take away its own completion at once and leave the other in
        // place.
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 1);
        TestSupport::simCompletions().completeAll();
        QVERIFY(kept.getActive());
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
    }
};

QTEST_MAIN(TestServerObject)
#include "tst_server_object.moc"
