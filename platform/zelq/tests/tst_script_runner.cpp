/*
 * Loads JSON scripts of timed steps into a ScriptRunner attached to the simulated service, and
 * checks what runs, when, in which order and what is logged. A test first signs in a session,
 * which also brings up the service, then connects its recorders and takes over the service's clock
 * where exact times matter, and only then calls load() and start(). Steps act on the service or
 * one of its parts, whose effects come back as signals of the client and are written down next to
 * the runner's own stepRan and finished signals. The tests that leave the clock alone wait in the
 * event loop instead. The last two tests run the script files kept in the source tree.
 */
#include "application_setting_guard.h"
#include "env_guard.h"
#include "Simulation/SignInServer.h"
#include "log_capture.h"
#include <manual_time.h>
#include <sim_part.h>
#include "signed_in_session.h"

#include <Kwo/Sip/Uri.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Simulation/ScriptRunner.h>
#include <Zelq/Simulation/Timing.h>
#include <Zelq/Utils/NativeEventObserver.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

using namespace Zelq;
using Simulation::ScriptRunner;
using TestSupport::LogCapture;
using TestSupport::ManualTime;
using TestSupport::SignedInSession;

namespace {

// The ops a script names that the service does not offer (yet).
// The operations a script names that neither the service nor the part named ("part.op")
// offers as a public slot.
QStringList missingOps(const QByteArray& script)
{
    // Holds plain names for the service's own slots and "part.op" for those of its parts, the same
    // spelling a script uses.
    QSet<QString> offered;
    auto offer = [&offered](const QMetaObject& mo, const QString& prefix) {
        // Counting from methodOffset() leaves out what the class inherits, so QObject's
        // deleteLater is not offered. This agrees with the runner, which refuses that name in the
        // "inherited slot" row below.
        for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
            if (mo.method(i).methodType() == QMetaMethod::Slot && mo.method(i).access() == QMetaMethod::Public)
                offered.insert(prefix + QString::fromUtf8(mo.method(i).name()));
    };
    offer(Simulation::Service::staticMetaObject, QString());
    // The parts can be asked only while a service exists. Without one, each "part.op" name would
    // be reported as missing, so callers make their session before calling this.
    if (Simulation::Service* service = Simulation::Service::instance())
        for (const QString& name : Simulation::Service::partNames())
            if (QObject* part = service->part(name))
                offer(*part->metaObject(), name + QLatin1Char('.'));
    QStringList missing;
    // A script that does not parse, or has no "steps", gives an empty array here and so an empty
    // list of missing ops. An empty answer therefore does not prove the script sound; load() has
    // to show that.
    const QJsonArray steps = QJsonDocument::fromJson(script).object().value("steps").toArray();
    for (const QJsonValue& step : steps) {
        const QString op = step.toObject().value("op").toString();
        // Names come back in script order and once each, however often the script uses them. A
        // step without "op" shows up as an empty name.
        if (!offered.contains(op) && !missing.contains(op))
            missing.append(op);
    }
    return missing;
}

QByteArray readFile(const QString& path)
{
    // An unreadable file and an empty one both give an empty array, so callers check isEmpty()
    // before they use the content.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The agreement as after an earlier start, or as on a fresh profile, in the data folder of
// the session made before; put back when the guard goes.
class Agreement : public TestSupport::ApplicationSettingGuard
{
public:
    explicit Agreement(bool accepted) : ApplicationSettingGuard({Setting::AgreementAccepted})
    {
        set(Setting::AgreementAccepted, accepted);
    }
};

// Each private slot is one test, and a slot whose name ends in _data supplies the rows for the
// test of the same name. Each test makes its own session, so no test builds on what an earlier one
// left in the service.
class TestScriptRunner : public QObject
{
    Q_OBJECT

private slots:
    // A fresh profile: the sign-in step and those after it wait until the agreement is
    // accepted, then the sign-in runs one sign-in step later.
    void signInWaitsForTheAgreement()
    {
        SignedInSession s;
        QVERIFY(s.isSignedIn());
        Agreement agreement(false);
        Client* client = s.client();
        // The two-text form of arg() fills %1 and %2 in a single pass, so a "%" followed by a
        // digit inside the user name would not be taken for a place to fill.
        const QByteArray script = QStringLiteral(R"({"steps": [
            {"at": 0, "op": "session.closeSession"},
            {"at": 100, "op": "signIn", "args": ["%1", "%2"]},
            {"at": 150, "op": "clearRequests"}]})")
                                      .arg(s.user(), s.password())
                                      .toUtf8();
        ScriptRunner runner(s.service());
        QStringList seen;
        // The index in stepRan counts from 0, while the log lines count from 1: the sign-in is
        // "step 1" here and "step 2" in the log line checked below.
        connect(&runner, &ScriptRunner::stepRan, this,
                [&](int index, const QString& op) { seen << QStringLiteral("step %1 %2").arg(index).arg(op); });
        LogCapture log;
        // From here on time moves only when the test moves it, so this has to come before start().
        ManualTime clock(s.service()->clock());
        QVERIFY(runner.load(script));
        runner.start();
        // This is far past the last step's time of 150, yet only step 0 has run. The waiting
        // sign-in also holds back clearRequests, which has no need of the agreement itself.
        clock.advance(100000);
        QCOMPARE(seen, QStringList{"step 0 session.closeSession"});
        QVERIFY(runner.isRunning());
        QVERIFY(client->getLoginHandler()->getLoginState() != LoginHandler::SigningIn);
        // One line for the whole wait, not one for each time the runner looks again.
        QCOMPARE(log.count("Zelq: script step 2 signIn waits for the licence agreement to be accepted"), 1);

        agreement.set(Setting::AgreementAccepted, true);
        // Accepting does not set off the sign-in at once. One ms short of the sign-in step nothing
        // has changed, and the next ms runs it.
        clock.advance(s.service()->timing().signInStep - 1);
        QCOMPARE(seen, QStringList{"step 0 session.closeSession"});
        clock.advance(1);
        QCOMPARE(seen, (QStringList{"step 0 session.closeSession", "step 1 signIn"}));
        QCOMPARE(client->getLoginHandler()->getLoginState(), LoginHandler::SigningIn);
        // The script puts 50 ms between the steps at 100 and 150. That gap is kept after the wait:
        // clearRequests did not run together with the sign-in although its own time was long past.
        clock.advance(50);
        QCOMPARE(seen.last(), QStringLiteral("step 2 clearRequests"));
        // The sign-in step only begins the sign-in. The remaining clock work is run off first,
        // then QTRY_VERIFY keeps the event loop turning until the session is there.
        clock.runPending();
        QTRY_VERIFY(s.isSignedIn());
    }

    // Steps run at their times, in script order, each before what it sets in motion later;
    // the step log names the op only, never an argument such as the password.
    void stepsRunInOrderAtTheirTimes()
    {
        // Outlives the session: its closing at the end is seen too.
        QStringList seen;
        SignedInSession s;
        Agreement agreement(true);
        QVERIFY(s.isSignedIn());
        Client* client = s.client();
        // Two steps share the time 250, so only their place in the script can decide which goes
        // first. The script also mixes named and positional arguments.
        const QByteArray script = QStringLiteral(R"({"steps": [
            {"at": 100, "op": "updates.announceVersion", "args": {"version": {"mandatory": true}}},
            {"at": 250, "op": "host.setDesktopVisible", "args": [false]},
            {"at": 250, "op": "session.closeSession"},
            {"at": 400, "op": "signIn", "args": {"user": "%1", "password": "%2"}}]})")
                                      .arg(s.user(), s.password())
                                      .toUtf8();
        ScriptRunner runner(s.service());
        connect(client, &Client::newVersionFound, this,
                [&](bool, bool mandatory) { seen << QStringLiteral("newVersion %1").arg(mandatory); });
        connect(client->getNativeEventObserver(), &Utils::NativeEventObserver::desktopVisibleChanged,
                this, [&](bool visible) { seen << QStringLiteral("desktopVisible %1").arg(visible); });
        connect(client, &Client::sessionClosed, this, [&] { seen << "sessionClosed"; });
        connect(client, &Client::sessionOpened, this, [&] { seen << "sessionOpened"; });
        // stepRan is recorded in the same list as the client's signals, which makes the order
        // between an operation's direct effects and the report of its step visible.
        connect(&runner, &ScriptRunner::stepRan, this,
                [&](int index, const QString& op) { seen << QStringLiteral("step %1 %2").arg(index).arg(op); });
        connect(&runner, &ScriptRunner::finished, this, [&] { seen << "finished"; });

        LogCapture log;
        ManualTime clock(s.service()->clock());
        QVERIFY(runner.load(script));
        QCOMPARE(runner.stepCount(), 4);
        runner.start();

        // At 99 ms nothing may have happened; the single ms after it reaches the first step's time
        // of 100.
        clock.advance(99);
        QCOMPARE(seen, QStringList());
        clock.advance(1);
        // The effect comes before the step's own report: stepRan is sent after the operation has
        // been carried out.
        QCOMPARE(seen, (QStringList{"newVersion 1", "step 0 updates.announceVersion"}));
        seen.clear();
        // 100 + 150 = 250, the shared time of steps 1 and 2. The first of them is finished and
        // reported before the second one starts.
        clock.advance(150);
        QCOMPARE(seen, (QStringList{"desktopVisible 0", "step 1 host.setDesktopVisible", "sessionClosed",
                                    "step 2 session.closeSession"}));
        seen.clear();
        // 250 + 150 = 400. The runner is finished as soon as its last step has run and does not
        // wait for the sign-in which that step began.
        clock.advance(150);
        QCOMPARE(seen, (QStringList{"step 3 signIn", "finished"}));
        QCOMPARE(client->getLoginHandler()->getLoginState(), LoginHandler::SigningIn);
        QCOMPARE(client->getLoginHandler()->getUsername(), s.user());
        seen.clear();
        // The session opens exactly one sign-in step after the script's end, so "sessionOpened"
        // follows "finished" and is not part of the script's run.
        const int signInStep = s.service()->timing().signInStep;
        clock.advance(signInStep - 1);
        QCOMPARE(seen, QStringList());
        clock.advance(1);
        QCOMPARE(seen, QStringList{"sessionOpened"});
        QVERIFY(!runner.isRunning());

        QStringList stepLines;
        // Whatever stands before the marker in a log line is cut off, so that the rest can be
        // compared as a whole. An argument appended to a step's line would make the comparison
        // below fail.
        for (const QString& text : log.texts(2))
            if (text.contains("Zelq: script step"))
                stepLines << text.mid(text.indexOf("Zelq: script step"));
        QCOMPARE(stepLines, (QStringList{"Zelq: script step 1 updates.announceVersion",
                                         "Zelq: script step 2 host.setDesktopVisible",
                                         "Zelq: script step 3 session.closeSession",
                                         "Zelq: script step 4 signIn"}));
        // Step 4 was given the password as a named argument, so this is the case where it could
        // have leaked into the log.
        QCOMPARE(log.count(s.password()), 0);
        // A refused script is logged under 4, as faultyScriptDoesNotRun shows; a sound one must
        // leave nothing there.
        QCOMPARE(log.texts(4), QStringList());
    }

    // Each script has a sound first step; one fault anywhere and nothing runs.
    void faultyScriptDoesNotRun_data()
    {
        // "fault" is a piece of the expected log line, not the whole of it, since the test looks
        // for it with contains().
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("fault");
        // If this sound step ran, it would send desktopVisibleChanged, which the test watches for.
        const QByteArray first = R"({"at": 0, "op": "host.setDesktopVisible", "args": [false]})";
        // Puts the given text after the sound step, so a fault in it is normally reported for step
        // 2. The text may hold two steps itself, as in "result of the wrong type", where the fault
        // lies in step 3.
        auto steps = [&first](const char* second) {
            return QByteArray(R"({"steps": [)") + first + ", " + second + "]}";
        };
        QTest::newRow("not JSON") << QByteArray("{\"steps\": [") << "not JSON";
        QTest::newRow("no steps") << QByteArray(R"({"step": []})") << "no \"steps\" array";
        QTest::newRow("step not an object") << steps("3") << "step 2: not an object";
        QTest::newRow("no op") << steps(R"({"at": 1})") << "step 2: no \"op\" text";
        QTest::newRow("unknown op") << steps(R"({"at": 1, "op": "noSuchOp"})")
                                    << "step 2 (noSuchOp): unknown operation";
        // deleteLater is a public slot of QObject. Were inherited slots allowed, a script could
        // delete the service it runs on.
        QTest::newRow("inherited slot") << steps(R"({"at": 1, "op": "deleteLater"})")
                                        << "step 2 (deleteLater): unknown operation";
        QTest::newRow("not a slot") << steps(R"({"at": 1, "op": "requestSeen", "args": ["a", {}]})")
                                    << "step 2 (requestSeen): unknown operation";
        QTest::newRow("unknown key") << steps(R"({"at": 1, "op": "updates.noUpdate", "arg": []})")
                                     << "step 2 (updates.noUpdate): unknown key \"arg\"";
        QTest::newRow("no time") << steps(R"({"op": "updates.noUpdate"})")
                                 << "step 2 (updates.noUpdate): \"at\" must be a whole number of ms, 0 or more";
        QTest::newRow("negative time") << steps(R"({"at": -5, "op": "updates.noUpdate"})")
                                       << "step 2 (updates.noUpdate): \"at\" must be a whole number";
        QTest::newRow("fractional time") << steps(R"({"at": 1.5, "op": "updates.noUpdate"})")
                                         << "step 2 (updates.noUpdate): \"at\" must be a whole number";
        // Times may stay the same from one step to the next, as the two steps at 250 above do, but
        // may not fall: 5 after 10 is refused.
        QTest::newRow("time goes back")
            << QByteArray(R"({"steps": [{"at": 10, "op": "updates.noUpdate"}, {"at": 5, "op": "updates.noUpdate"}]})")
            << "step 2 (updates.noUpdate): \"at\" 5 comes before the step before it (10)";
        QTest::newRow("too many arguments") << steps(R"({"at": 1, "op": "host.setDesktopVisible", "args": [true, 1]})")
                                            << "step 2 (host.setDesktopVisible): takes 1 arguments, not 2";
        // A slot with a default argument is known to Qt's meta-object system in two forms, here
        // with 2 and with 1 arguments, and the message names both counts.
        QTest::newRow("no arguments") << steps(R"({"at": 1, "op": "signIn.setSignInOutcome"})")
                                      << "step 2 (signIn.setSignInOutcome): takes 2 or 1 arguments, not 0";
        QTest::newRow("wrong type") << steps(R"({"at": 1, "op": "host.setDesktopVisible", "args": ["yes"]})")
                                    << "argument 1 (visible) must be true or false";
        // A fraction is refused and not rounded: 1.5 becomes neither 1 nor 2.
        QTest::newRow("fraction for a whole number")
            << steps(R"({"at": 1, "op": "setRunModeDefault", "args": [1.5]})")
            << "argument 1 (mode) must be a whole number";
        QTest::newRow("args neither array nor object")
            << steps(R"({"at": 1, "op": "host.setDesktopVisible", "args": true})")
            << "\"args\" must be an array or an object";
        QTest::newRow("unknown name") << steps(R"({"at": 1, "op": "host.setDesktopVisible", "args": {"shown": true}})")
                                      << "no form takes the arguments (shown); it takes (visible)";
        QTest::newRow("type a script cannot give")
            << steps(R"({"at": 1, "op": "signIn.setBrandingColors", "args": [{}]})")
            << "argument 1 (colors) is of type QMap<QString,QString>, which a script cannot give";
        // A text beginning with "$" refers to a result that an earlier step kept with "as". No
        // step here has kept one under this name.
        QTest::newRow("unknown result")
            << steps(R"({"at": 1, "op": "setVariant", "args": ["$variant"]})")
            << "argument 1 (variant): $variant names no earlier result";
        // The type of "seen" is known at load time, before "requests" has run, so the check goes
        // by what the operation is declared to return.
        QTest::newRow("result of the wrong type")
            << steps(R"({"at": 1, "op": "requests", "as": "seen"}, {"at": 1, "op": "setVariant", "args": ["$seen"]})")
            << "step 3 (setVariant): argument 1 (variant): $seen is a QVariantList, not a QString";
        QTest::newRow("result of an op without one")
            << steps(R"({"at": 1, "op": "updates.noUpdate", "as": "nothing"})")
            << "step 2 (updates.noUpdate): \"as\" given, but the operation has no result";
    }
    void faultyScriptDoesNotRun()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, fault);
        SignedInSession s;
        ScriptRunner runner(s.service());
        // The spies are in place before load(), so a step that ran during loading would be caught
        // as well.
        QSignalSpy ran(&runner, &ScriptRunner::stepRan);
        QSignalSpy hidden(s.client()->getNativeEventObserver(),
                          &Utils::NativeEventObserver::desktopVisibleChanged);
        LogCapture log;
        // The second argument is the name under which the script appears in the log line.
        QVERIFY(!runner.load(script, "fixture.json"));
        QCOMPARE(log.texts(4).size(), 1);
        const QString line = log.texts(4).first();
        QVERIFY2(line.contains("Zelq: script fixture.json: ") && line.contains(fault)
                     && line.endsWith("; the script does not run"),
                 qPrintable(line));
        // Not even the sound first step is kept.
        QCOMPARE(runner.stepCount(), 0);

        // start() after a refused load must do nothing. The clock is then run off, because a step
        // at time 0 would otherwise still be waiting and go unnoticed.
        runner.start();
        QVERIFY(!runner.isRunning());
        s.service()->clock()->runPending();
        QCOMPARE(ran.count(), 0);
        QCOMPARE(hidden.count(), 0);
    }

    // Positional and named arguments reach the same parameters; a form with a default
    // argument is chosen by the arguments given.
    void namedAndPositionalArguments_data()
    {
        QTest::addColumn<QByteArray>("args");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("errorKind");
        QTest::newRow("positional") << QByteArray(R"(["error", 7])") << false << 7;
        QTest::newRow("named") << QByteArray(R"({"outcome": "error", "errorKind": 7})") << false << 7;
        QTest::newRow("named, other order") << QByteArray(R"({"errorKind": 7, "outcome": "error"})")
                                            << false << 7;
        // The 0 expected here comes from the parameter's default: the test sets the kind to 3
        // beforehand, so a value merely left alone would show as 3.
        QTest::newRow("positional, default left out") << QByteArray(R"(["error"])") << false << 0;
        QTest::newRow("named, default left out") << QByteArray(R"({"outcome": "error"})") << false << 0;
        QTest::newRow("back to success") << QByteArray(R"({"outcome": "success"})") << true << 0;
    }
    void namedAndPositionalArguments()
    {
        QFETCH(QByteArray, args);
        QFETCH(bool, succeeds);
        QFETCH(int, errorKind);
        SignedInSession s;
        // Begins from an outcome that no row expects. With kind 3 in place, a script that changes
        // nothing fails each row, as they expect 7 or 0.
        TestSupport::simSignIn().setSignInOutcome("error", 3);
        ScriptRunner runner(s.service());
        ManualTime clock(s.service()->clock());
        QVERIFY(runner.load(R"({"steps": [{"at": 0, "op": "signIn.setSignInOutcome", "args": )" + args + "}]}"));
        runner.start();
        clock.runPending();
        const Simulation::SignInServer::Data& answer = s.service()->signInServer()->data();
        QCOMPARE(answer.outcome == QLatin1String("success"), succeeds);
        QCOMPARE(answer.errorKind, errorKind);
    }

    // "as" keeps a step's result for a later step: here the request list before the script,
    // handed to the configuration of the next session.
    void resultPassesToLaterStep()
    {
        SignedInSession s;
        Agreement agreement(true);
        // The list is stored under this key by the script and read back under it at the end.
        const int key = 990001;
        // With each step at time 0, the script order alone makes this work: the list is taken
        // first, and the value is set before the session closes, so the next one gets it. arg(key)
        // fills %1, the lowest number, and leaves %2 and %3 for the user and password.
        const QByteArray script = QStringLiteral(R"({"steps": [
            {"at": 0, "op": "requests", "as": "before"},
            {"at": 0, "op": "session.setConfigValue", "args": [%1, "$before"]},
            {"at": 0, "op": "session.closeSession"},
            {"at": 0, "op": "signIn", "args": ["%2", "%3"]}]})")
                                      .arg(key)
                                      .arg(s.user(), s.password())
                                      .toUtf8();
        ScriptRunner runner(s.service());
        QSignalSpy finished(&runner, &ScriptRunner::finished);
        QVERIFY(runner.load(script));
        runner.start();
        // wait() counts only signals sent after it is called. This holds because start() does not
        // run steps from within itself, not even those at time 0.
        QVERIFY(finished.wait());
        QTRY_VERIFY(s.isSignedIn());
        QStringList whats;
        // The list is the one from the moment of step 0: the sign-in made by the script itself
        // does not appear in it.
        for (const QVariant& entry : s.client()->getConfig()->value(key).toList())
            whats << entry.toMap().value("what").toString();
        // What the fixture's start-up and sign-in asked of the service.
        QCOMPARE(whats, (QStringList{"client.initialize", "client.signIn"}));
    }

    // ZELQ_SIM_SCRIPT runs once a client exists; one runner per service.
    void environmentScriptStartsWithTheClient()
    {
        SignedInSession s;
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(R"({"steps": [{"at": 0, "op": "updates.announceVersion", "args": [{"byMenu": true}]}]})");
        // Closing writes the content out so that the runner can read it. The file is removed when
        // the object goes, so it has to live as long as the test needs the script.
        file.close();
        // The variable is set only now, when the session's own client already exists, so it is the
        // second client that starts the script.
        TestSupport::EnvGuard env("ZELQ_SIM_SCRIPT", QFile::encodeName(file.fileName()));
        LogCapture log;
        Client second(nullptr, nullptr);
        QSignalSpy found(&second, &Client::newVersionFound);
        // The spy is connected after the client's constructor has returned and still sees the
        // signal, as the script's step runs later from the event loop.
        QVERIFY(found.wait());
        // The fourth argument of the signal carries the "byMenu" value of the script's nested
        // object.
        QCOMPARE(found.first().at(3).toBool(), true);
        QVERIFY(log.endsWith("Zelq: script step 1 updates.announceVersion", 2));

        // The runner is a child of the service, so it lives as long as the service and not as long
        // as the client that started it.
        auto* runner = s.service()->findChild<ScriptRunner*>();
        QVERIFY(runner);
        // Asking again gives back the runner already there, and a further client adds none.
        QCOMPARE(ScriptRunner::startFromEnvironment(s.service()), runner);
        Client third(nullptr, nullptr);
        QCOMPARE(s.service()->findChildren<ScriptRunner*>().size(), 1);
    }

    // The log is checked straight after the constructor, without a turn of the event loop, so the
    // failure has to be logged while the client is being made.
    void unreadableEnvironmentScriptIsLogged()
    {
        SignedInSession s;
        TestSupport::EnvGuard env("ZELQ_SIM_SCRIPT", "/nonexistent/script.json");
        LogCapture log;
        Client second(nullptr, nullptr);
        QVERIFY(log.endsWith("Zelq: script /nonexistent/script.json cannot be read; the script does not run", 4));
    }

    // The shipped demo walks sign-in, a call the other side ends, a chat, a presence change
    // and a new version on the shipped account; every operation it names must exist.
    void demoScriptRuns()
    {
        const QByteArray demo = readFile(QStringLiteral(KC_SOURCE_DIR "/platform/zelq/demo/demo.json"));
        QVERIFY(!demo.isEmpty());
        // This has to come before missingOps(), which asks the running service for its parts.
        SignedInSession s(SignedInSession::shippedSeed());
        // Comparing the names first gives a failure message that lists each missing operation at
        // once.
        const QStringList missing = missingOps(demo);
        QVERIFY2(missing.isEmpty(), qPrintable("the service has no " + missing.join(", ")));

        Agreement agreement(true);
        QVERIFY(!s.usedDefaultSeed());
        // The script does its own sign-in, so it must begin signed out. The count below then
        // expects exactly that one opened session.
        QVERIFY(s.signOut());
        ScriptRunner runner(s.service());
        QSignalSpy finished(&runner, &ScriptRunner::finished);
        int opened = 0;
        connect(s.client(), &Client::sessionOpened, this, [&opened] { ++opened; });
        QSignalSpy found(s.client(), &Client::newVersionFound);
        LogCapture log;
        // At full length: the call must still ring when the other side hangs up.
        ManualTime clock(s.service()->clock());
        QVERIFY(runner.load(demo, "demo.json"));
        runner.start();
        clock.runPending();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(opened, 1);
        QCOMPARE(found.count(), 1);
        QVERIFY2(log.texts(4).isEmpty(), qPrintable(log.texts(4).join("; ")));
    }

    // The executive-call demo rings a call to executive Elsa that the service diverts to the
    // user, her assistant: an executive's call naming Elsa and the caller.
    void executiveCallScriptDivertsACallForElsa()
    {
        const QByteArray script = readFile(QStringLiteral(KC_SOURCE_DIR "/platform/zelq/demo/executive_call.json"));
        QVERIFY(!script.isEmpty());
        SignedInSession s(SignedInSession::shippedSeed());
        QVERIFY2(missingOps(script).isEmpty(), qPrintable(missingOps(script).join(", ")));
        Agreement agreement(true);
        QVERIFY(s.signOut());
        ScriptRunner runner(s.service());
        QSignalSpy finished(&runner, &ScriptRunner::finished);
        LogCapture log;
        ManualTime clock(s.service()->clock());
        QVERIFY(runner.load(script, "executive_call.json"));
        runner.start();
        // The time is moved by a fixed amount, not run off to the end: the script must be finished
        // within 5000 ms while its call is still unanswered.
        clock.advance(5000);
        QCOMPARE(finished.count(), 1);
        // Fetched only now, because the script's sign-in opens a new session; a pointer taken
        // before signOut() would belong to the old one.
        Sessions::SessionManagerBase* session = s.session();
        QVERIFY(session);
        MediaEngine::CallBasePtr* call = session->callController()->getUnansweredIncomingCall();
        QVERIFY(call);
        QVERIFY(call->isExecutiveCall());
        // The call carries two identities: the executive as the one it was diverted from and
        // transferred for, and the caller as the sender.
        QCOMPARE(call->getDiversionUri(), QStringLiteral("sip:elsa.nettlecombe@kestrov.invalid"));
        QCOMPARE(call->getTransferredIdentity()->DisplayName().toString(), QStringLiteral("Elsa Nettlecombe"));
        QCOMPARE(call->getFromIdentity()->DisplayName().toString(), QStringLiteral("Dorian Brackwood"));
        // A missing level in the snapshot gives an empty map, so a wrong path shows up as an empty
        // text in the comparison below. The server keeps the address without the "sip:" that the
        // call's diversion address has.
        const QVariantMap onServer = s.service()->snapshot()["parts"].toMap()["calls"].toMap()["calls"].toMap()
                                         .value(call->serverId()).toMap();
        QCOMPARE(onServer.value("divertedFrom").toString(), QStringLiteral("elsa.nettlecombe@kestrov.invalid"));
        QVERIFY2(log.texts(4).isEmpty(), qPrintable(log.texts(4).join("; ")));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included at
// the end, after the class.
QTEST_MAIN(TestScriptRunner)
#include "tst_script_runner.moc"
