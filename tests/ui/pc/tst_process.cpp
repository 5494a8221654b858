// Starts the real program as separate processes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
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
