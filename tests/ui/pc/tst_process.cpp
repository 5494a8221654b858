// Starts the real program as separate processes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kInstanceId = QStringLiteral("Kestrov Connect_Kestrov Connect");

struct Env
{
    QTemporaryDir data;
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Env()
    {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        env.remove("QT_LOGGING_RULES");
    }
    QString settingsFile() const
    {
        return data.path() + "/Kestrov Connect/Kestrov Connect/application_setting.ini";
    }
    // As after an earlier start: a script's sign-in waits for the agreement, which no one
    // accepts in an offscreen run.
    void acceptAgreement() const
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue("settings/agreement_accepted", true);
    }
    // The application settings' keys as the file holds them now.
    QStringList settingKeys() const
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.beginGroup("settings");
        return file.childKeys();
    }
    QString log() const
    {
        QString all;
        QDirIterator it(data.path() + "/Kestrov Connect/Kestrov Connect/logs", QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(f.readAll());
        }
        return all;
    }
};

bool waitForLine(QProcess& p, const QByteArray& line, int ms = 20000)
{
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (p.canReadLine() || p.waitForReadyRead(200)) {
            out += p.readAll();
            if (out.contains(line))
                return true;
        }
        if (p.state() == QProcess::NotRunning)
            return false;
    }
    return false;
}

QJsonObject step(int at, const QString& op, const QJsonValue& args)
{
    return QJsonObject{{"at", at}, {"op", op}, {"args", args}};
}

// A simulation script on the demo account: `before` runs before signing in, `after` once
// signed in, then a last step that only marks the time. Steps run in order of their time on
// the simulated clock, so when the mark is logged everything before it has happened. A
// ringing call never times out. Returns the mark's log line.
QString writeScript(const QString& path, const QJsonArray& before, const QJsonArray& after)
{
    QJsonArray steps{step(0, "setTiming", QJsonArray{QJsonObject{{"incomingCallTimeout", -1}}})};
    for (const QJsonValue& each : before)
        steps.append(each);
    steps.append(step(0, "signIn", QJsonObject{{"user", "alice@kestrov.invalid"}, {"password", "secret"}}));
    for (const QJsonValue& each : after)
        steps.append(each);
    steps.append(step(60000, "clearRequests", QJsonArray()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QJsonDocument(QJsonObject{{"steps", steps}}).toJson());
    return QStringLiteral("Zelq: script step %1 clearRequests").arg(steps.size());
}

// The shared libraries a running process has mapped.
QString mappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? QString::fromUtf8(maps.readAll()) : QString();
}
} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void secondStartHandsItsArgumentsToTheRunningInstance_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no arguments") << QStringList() << QStringLiteral("activate!");
        QTest::newRow("one link")
            << QStringList{"--zulk:YT0iYiIg IGM9ImQi=="}
            << QStringLiteral(KC_EXE) + " --zulk:YT0iYiIg IGM9ImQi==";
    }
    void secondStartHandsItsArgumentsToTheRunningInstance()
    {
        QFETCH(QStringList, arguments);
        Env env;
        QProcess primary;
        primary.setProcessEnvironment(env.env);
        primary.start(KC_PROBE, {kInstanceId});
        QVERIFY(waitForLine(primary, "primary\n"));

        QProcess second;
        second.setProcessEnvironment(env.env);
        second.start(KC_EXE, arguments);
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The log folder is the running instance's: a second start writes nothing there.
        QCOMPARE(env.log(), QString());

        QVERIFY(primary.waitForFinished(10000));
        const QString got = QString::fromUtf8(primary.readAllStandardOutput()).trimmed();
        QTEST(got, "message");
    }

    void runsUntilTerminatedAndLogsItsStart()
    {
        Env env;
        QProcess app;
        app.setProcessEnvironment(env.env);
        app.start(KC_EXE, {"--disable-breakpad"});
        QTRY_VERIFY_WITH_TIMEOUT(
            env.log().contains("Application initialization is complete. User agent is: "), 60000);
        QVERIFY(app.state() == QProcess::Running);
        // No web view yet: none of the web engine's libraries is loaded.
        const QString libraries = mappedLibraries(app.processId());
        QVERIFY(libraries.contains("libQt5Core.so"));
        QVERIFY(!libraries.contains("WebEngine"));

        // A second real start finds it and exits at once, without a line in its log: every
        // start logs these once.
        QProcess second;
        second.setProcessEnvironment(env.env);
        second.start(KC_EXE, QStringList());
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(app.state() == QProcess::Running);
        QCOMPARE(env.log().count("Logging initialized"), 1);
        QCOMPARE(env.log().count("QT_LOGGING_RULES is set to: "), 1);

        app.terminate();
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);

        const QString log = env.log();
        QVERIFY(log.contains(" 2 AppLogger application.cpp:"));
        QVERIFY(log.contains("QT_LOGGING_RULES is set to: qt.scenegraph.info.debug=true"));
        QVERIFY(log.contains("breakpad disabled"));
        QVERIFY(log.contains("Create mutex: Kestrov Connect-{632A3482-0302-4882-8842-11A40901DF3B}"));
        QVERIFY(log.contains("Terminated by signal"));
        // English needs no translation file of Qt's own.
        QVERIFY(!log.contains("Failed to load translation file"));
    }

    // The desktop ends a signed-in program with SIGTERM at log-out or shut-down: it leaves
    // normally whatever its conversations are doing, and what its windows store on the way
    // out reaches the settings file.
    void terminatedWhileSignedInExitsCleanly_data()
    {
        QTest::addColumn<QJsonArray>("before");
        QTest::addColumn<QJsonArray>("after");
        // A log line that shows the state was reached, when the program logs one.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("stored");

        const QString party = "ines.lindqvale@kestrov.invalid";
        // The conversation's state object logs its making.
        const QString conversation = "CommunicationSessionUiData::CommunicationSessionUiData(";
        // The main window's geometry; the media helper's volume, stored when the session's
        // objects go.
        const QStringList session{"main_window_x", "main_window_y", "main_window_width",
                                  "main_window_height", "system_volume"};
        QTest::newRow("idle") << QJsonArray() << QJsonArray() << "Session opened" << session;
        QTest::newRow("call ringing")
            << QJsonArray() << QJsonArray{step(5000, "calls.incomingCall", QJsonArray{party, QJsonObject()})}
            << conversation << session;
        // The other side answers an outgoing call on its own a few seconds later.
        QTest::newRow("call connected")
            << QJsonArray()
            << QJsonArray{step(5000, "conversations.createConversation",
                               QJsonArray{party, QJsonObject{{"call", 0}, {"contact", party}}})}
            << conversation << session;
        // Conversations open windows of their own (configuration 5).
        QTest::newRow("conversation window open")
            << QJsonArray{step(0, "session.setConfigValue", QJsonArray{5, "always"})}
            << QJsonArray{step(5000, "conversations.createConversation",
                               QJsonArray{party, QJsonObject{{"chat", true}, {"contact", party}}})}
            << "CommunicationsWindow::Activate"
            << session + QStringList{"comms_window_x", "comms_window_y", "comms_window_width",
                                     "comms_window_height"};
    }
    void terminatedWhileSignedInExitsCleanly()
    {
        QFETCH(QJsonArray, before);
        QFETCH(QJsonArray, after);
        QFETCH(QString, shown);
        QFETCH(QStringList, stored);
        Env env;
        const QString script = env.runtime.filePath("script.json");
        const QString mark = writeScript(script, before, after);
        QVERIFY(!mark.isEmpty());
        env.acceptAgreement();
        env.env.insert("ZELQ_SIM_SCRIPT", script);
        env.env.insert("ZELQ_SIM_TIMESCALE", "0");
        // The demo account, the one built in.
        env.env.remove("ZELQ_SIM_SEED");

        QProcess app;
        app.setProcessEnvironment(env.env);
        app.start(KC_EXE, {"--disable-breakpad"});
        QTRY_VERIFY_WITH_TIMEOUT(env.log().contains(mark) || app.state() == QProcess::NotRunning, 60000);
        QVERIFY2(app.state() == QProcess::Running, qPrintable(app.readAllStandardError()));
        if (!shown.isEmpty())
            QVERIFY(env.log().contains(shown));
        for (const QString& key : stored)
            QVERIFY2(!env.settingKeys().contains(key), qPrintable(key));

        app.terminate();
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        const QString log = env.log();
        QVERIFY(log.contains("Terminated by signal"));
        // Written once, from the close announcement.
        QCOMPARE(log.count("Storing settings before the close"), 1);
        const QStringList keys = env.settingKeys();
        for (const QString& key : stored)
            QVERIFY2(keys.contains(key), qPrintable(key));
    }

    void addInSwitchAsNonAdministratorShowsNothingAndExitsZero()
    {
        Env env;
        QProcess app;
        app.setProcessEnvironment(env.env);
        app.start(KC_EXE, {"--enable-outlook-presence"});
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(!env.log().contains("Application initialization is complete"));
    }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
