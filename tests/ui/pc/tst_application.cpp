/*
 * Starts ZULKApplication against the simulated service and checks four outcomes: a failed
 * initialise, a complete one, the crash reporter's presence, and the switches that lead to add-in
 * mode. Each test builds a sandbox, a log capture and an application from a hand-made argument
 * list, calls initialize(), and reads the result from the application's getters, the captured log
 * and the requests the service recorded. The service is one shared instance, so it is reset before
 * every test, and host settings such as a failing initialise have to be made before initialize()
 * runs.
 */
#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "zulk_application.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/CrashHandling/CrashReporter.h>
#include <Zelq/Utils/Path.h>

#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <log_capture.h>
#include <message_boxes.h>
#include <test_main.h>
#include <test_sandbox.h>
#include <sim_part.h>

namespace {
using TestSupport::LogCapture;
using TestSupport::Sandbox;

// The returned pointers lead into the byte arrays held by `storage`, which is why the list comes
// in by reference: the caller has to keep it alive and unchanged for as long as the application
// uses the arguments.
QVector<char*> argvOf(QList<QByteArray>& storage)
{
    QVector<char*> argv;
    for (QByteArray& a : storage)
        argv << a.data();
    // C argument vectors end with a null pointer that argc does not count: one argument gives two
    // entries here and an argc of 1.
    argv << nullptr;
    return argv;
}
} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so every row of
    // addInSwitches starts from a reset service too.
    void init() { Zelq::Simulation::Service::instance()->reset(); }

    void failedInitializeShowsOneBoxAndWiresNothingElse()
    {
        Sandbox sandbox;
        LogCapture log;
        QList<QByteArray> args{"kc"};
        auto argv = argvOf(args);
        // argc, argv and the byte arrays are declared before the application so that they are
        // destroyed after it; Qt requires them to stay valid for the application's whole lifetime.
        int argc = 1;
        ZULKApplication app(argc, argv.data());
        TestSupport::simHost().failInitialize();

        QStringList titles, texts;
        // The box comes up while initialize() is still running, so the test cannot click it in
        // sequence. The timer fires in the event loop that runs during that call, records the box
        // and presses OK. A second box would add a second entry and fail the exact list
        // comparisons below.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            for (Dialogs::MessageWindow* box : TestSupport::messageBoxes(TestSupport::ShownBoxes)) {
                titles << box->windowTitle();
                texts << box->text();
                box->buttonBox()->button(QDialogButtonBox::Ok)->click();
            }
        });
        closer.start(20);

        QVERIFY(!app.initialize());
        closer.stop();
        QCOMPARE(titles, QStringList{"Kestrov Connect: Initialization Error"});
        QCOMPARE(texts, QStringList{"Initialization of the application failed!"});
        QVERIFY(log.indexOf("5|AppLogger|Initialization of the application failed!") >= 0);
        QVERIFY(!app.isAddInMode());

        // Only sign-out, quit and proxy connections exist: session and update signals reach nobody.
        Zelq::Client* client = app.getClient();
        QVERIFY(client);
        // Emptied so that the searches below see only what the following signals cause; an index
        // of -1 means no such line was logged.
        log.entries.clear();
        Zelq::Simulation::Service::instance()->openTestSession();
        TestSupport::simSession().closeSession();
        emit client->noNewUpdate();
        emit client->quit();
        // Gives queued deliveries a chance to run, otherwise the checks for nothing having
        // happened would pass too early.
        QCoreApplication::processEvents();
        QVERIFY(app.getCurrentSession().isNull());
        QCOMPARE(log.indexOf("AppLogger|Session closed"), -1);
        QCOMPARE(log.indexOf("window manager: session closed"), -1);
        QCOMPARE(log.indexOf("no new update"), -1);
    }

    void successfulInitializeWiresSessionsInOrder()
    {
        Sandbox sandbox;
        LogCapture log;
        QList<QByteArray> args{"kc", "--disable-breakpad"};
        auto argv = argvOf(args);
        int argc = 2;
        ZULKApplication app(argc, argv.data());
        QVERIFY(app.initialize());
        QVERIFY(log.indexOf("2|AppLogger|breakpad disabled") >= 0);
        QVERIFY(!Zelq::Utils::CrashHandling::CrashReporter::instance());

        const QString data = Zelq::Utils::Path::writableDataPath();
        QCOMPARE(data, sandbox.data.path() + "/Kestrov Connect/Kestrov Connect");
        for (const char* name : {"/credentials_encrypted.db", "/credentials.dat"}) {
            const QFileInfo info(data + name);
            QVERIFY2(info.exists(), name);
            // The mask covers read, write and execute for group and others, so the files must be
            // open to their owner only. Permissions of 0x6600 give 0 and pass; 0x6644 would give
            // 0x0044 and fail.
            QCOMPARE(info.permissions() & 0x0077, QFile::Permissions());
        }
        const QVariantList requests = Zelq::Simulation::Service::instance()->requests();
        QVariantMap initialize;
        // The last client.initialize request wins. If none was recorded the map stays empty and
        // the path comparisons below fail.
        for (const QVariant& r : requests)
            if (r.toMap().value("what") == "client.initialize")
                initialize = r.toMap().value("args").toMap();
        QCOMPARE(initialize.value("encryptedDbPath").toString(), data + "/credentials_encrypted.db");
        QCOMPARE(initialize.value("credentialsFilePath").toString(), data + "/credentials.dat");

        Zelq::Simulation::Service::instance()->openTestSession();
        QTRY_VERIFY(!app.getCurrentSession().isNull());
        TestSupport::simSession().closeSession();
        QTRY_VERIFY(app.getCurrentSession().isNull());
        const int appLine = log.indexOf("AppLogger|Session closed");
        const int wmLine = log.indexOf("window manager: session closed");
        QVERIFY(appLine >= 0);
        // Positions in the log stand for order in time: the application has to handle the closed
        // session before the window manager does.
        QVERIFY(wmLine > appLine);

        // Sign-out reaches the core only after control returns to the event loop.
        QSignalSpy quitSpy(app.getClient(), &Zelq::Client::quit);
        emit app.quitting();
        QCOMPARE(quitSpy.count(), 0);
        QTRY_COMPARE(quitSpy.count(), 1);
    }

    // Differs from the test above in leaving out --disable-breakpad. The reporter object exists
    // even though both the dialog and the exception handler are logged as unavailable.
    void crashReporterIsArmedByDefault()
    {
        Sandbox sandbox;
        LogCapture log;
        QList<QByteArray> args{"kc"};
        auto argv = argvOf(args);
        int argc = 1;
        ZULKApplication app(argc, argv.data());
        QVERIFY(app.initialize());
        auto* reporter = Zelq::Utils::CrashHandling::CrashReporter::instance();
        QVERIFY(reporter);
        // As a child of the application the reporter is deleted with it. One that lived on would
        // disturb addInSwitches, which expects instance() to be null.
        QCOMPARE(reporter->parent(), &app);
        QVERIFY(log.indexOf("Unable to find crash reporting application. Crash reporting dialog will be unavailable.") >= 0);
        QVERIFY(log.indexOf("Unable to setup Breakpad exception handler. Crash reporting will be unavailable.") >= 0);
    }

    void addInSwitches_data()
    {
        QTest::addColumn<QByteArrayList>("arguments");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("elevatedStartWorks");
        QTest::addColumn<bool>("addInMode");
        QTest::addColumn<QStringList>("elevatedArguments"); // empty: no elevated start
        QTest::newRow("outlook, not admin")
            << QByteArrayList{"kc", "--enable-outlook-presence"} << false << false << true << QStringList();
        // Only the add-in switch reaches the elevated start: the program name and the --zulk:
        // argument are both left out, so three arguments become one.
        QTest::newRow("dialpad, admin")
            << QByteArrayList{"kc", "--enable-s4baddin-with-dialpad", "--zulk:a b \"c\""} << true << true << true
            << QStringList{"--enable-s4baddin-with-dialpad"};
        // The elevated start is requested but fails, so add-in mode stays off, while initialize()
        // still returns false.
        QTest::newRow("admin, elevated start fails")
            << QByteArrayList{"kc", "--enable-s4baddin"} << true << false << false
            << QStringList{"--enable-s4baddin"};
        QTest::newRow("with disable-breakpad")
            << QByteArrayList{"kc", "--disable-breakpad", "--enable-outlook-presence"} << false << false
            << true << QStringList();
    }
    // initialize() returns false in every row, so its result alone does not tell add-in mode from
    // a failed start; isAddInMode() does.
    void addInSwitches()
    {
        QFETCH(QByteArrayList, arguments);
        QFETCH(bool, admin);
        QFETCH(bool, elevatedStartWorks);
        QFETCH(QStringList, elevatedArguments);
        Sandbox sandbox;
        LogCapture log;
        auto* service = Zelq::Simulation::Service::instance();
        TestSupport::simHost().setUserAdmin(admin);
        TestSupport::simHost().setElevatedStartResult(elevatedStartWorks);
        QList<QByteArray> storage = arguments;
        auto argv = argvOf(storage);
        int argc = storage.size();
        {
            ZULKApplication app(argc, argv.data());
            QVERIFY(!app.initialize());
            QTEST(app.isAddInMode(), "addInMode");
            // Nothing of the initialise step ran: no crash reporter, no client, no window.
            QVERIFY(!Zelq::Utils::CrashHandling::CrashReporter::instance());
            QVERIFY(!app.getClient());
            QVERIFY(QGuiApplication::allWindows().isEmpty());
            QCOMPARE(log.indexOf("breakpad disabled"), -1);

            QStringList started;
            // Kept apart from `started`, because an elevated start with no arguments would leave
            // the same empty list as no elevated start at all.
            bool elevated = false;
            for (const QVariant& r : service->requests()) {
                const QVariantMap m = r.toMap();
                if (m.value("what") == "systemInfo.startElevatedMode") {
                    elevated = true;
                    QCOMPARE(m.value("args").toMap().value("program").toString(),
                             QCoreApplication::applicationFilePath());
                    started = m.value("args").toMap().value("arguments").toStringList();
                }
            }
            QCOMPARE(elevated, !elevatedArguments.isEmpty());
            QCOMPARE(started, elevatedArguments);
        }
        // The inner scope has already destroyed the application here, so it never sees the host
        // settings change back.
        TestSupport::simHost().setUserAdmin(false);
        TestSupport::simHost().setElevatedStartResult(false);
    }
};

// Written out because QTEST_MAIN would create an application of its own, while Qt allows one at a
// time and each test here builds its own.
int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    TestApplication tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_application.moc"
