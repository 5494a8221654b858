#include "libqml/utils/logger.h"
#include "logging_setup.h"
#include "zulk_application.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Path.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <app_arguments.h>
#include <url_catcher.h>

#include <cstdio>

#include <test_main.h>
#include <test_sandbox.h>

namespace {

struct Sandbox : TestSupport::Sandbox
{
    Sandbox()
    {
        // An earlier application placed the stores in its own folder.
        Zelq::Setting::Settings::setPath(1, QString());
        Zelq::Setting::Settings::setPath(2, QString());
    }
};

using TestSupport::LogCapture;

QtMessageHandler installedHandler()
{
    const QtMessageHandler handler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(handler);
    return handler;
}

void marker(QtMsgType, const QMessageLogContext&, const QString&) {}

QtMessageHandler handlerNamed(const QString& name)
{
    if (name == "route")
        return LoggingSetup::routeMessage;
    if (name == "plain")
        return LoggingSetup::plainMessage;
    return LoggingSetup::silentMessage;
}

const Zelq::Setting::SettingKey kBasic(Zelq::Setting::BasicLogging);
const Zelq::Setting::SettingKey kAdvanced(Zelq::Setting::AdvancedLogging);

// Absent settings are written as an invalid QVariant.
void writeSwitch(const Zelq::Setting::SettingKey& key, const QVariant& value)
{
    Zelq::Setting::Settings app(1);
    if (value.isValid())
        app.setValue(key, value);
    else
        app.remove(key);
}

QVariant readSwitch(const Zelq::Setting::SettingKey& key)
{
    Zelq::Setting::Settings app(1);
    return app.contains(key) ? app.value(key) : QVariant();
}

struct App
{
    std::unique_ptr<ZULKApplication> app;
    App()
        : app(std::make_unique<ZULKApplication>(TestSupport::AppArguments::argc(),
                                                TestSupport::AppArguments::argv()))
    {
    }
};

} // namespace

class TestLoggingSetup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Zelq::Simulation::Service::instance()->reset();
        qInstallMessageHandler(nullptr);
    }

    void handlers_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("line"); // empty: nothing written
        const QList<QPair<int, int>> types{{QtDebugMsg, 1}, {QtInfoMsg, 2}, {QtWarningMsg, 3},
                                           {QtCriticalMsg, 4}, {42, 0}};
        for (const QString handler : {"route", "plain", "silent"}) {
            for (const auto& type : types) {
                QTest::addRow("%s, type %d", qPrintable(handler), type.first)
                    << handler << type.first
                    << (handler == "silent" ? QString() : QString("%1|QtLogger|qt says").arg(type.second));
            }
        }
    }
    void handlers()
    {
        QFETCH(QString, handler);
        QFETCH(int, type);
        QFETCH(QString, line);
        LogCapture log;
        const QMessageLogContext context("file.cpp", 12, "function", "default");
        handlerNamed(handler)(QtMsgType(type), context, "qt says");
        QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
    }

    // Only the routing handler gives tagged messages to the QML bridge.
    void taggedMessages_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("line");
        const QString tagged = QML::Logger::encode(QML::Logger::EError, "from qml");
        QTest::newRow("route") << "route" << "4|QmlLogger|from qml";
        QTest::newRow("plain") << "plain" << "1|QtLogger|" + tagged;
        QTest::newRow("silent") << "silent" << QString();
    }
    void taggedMessages()
    {
        QFETCH(QString, handler);
        QFETCH(QString, line);
        LogCapture log;
        const QtMessageHandler previous = qInstallMessageHandler(handlerNamed(handler));
        QMessageLogger("view.qml", 3, "f").debug("%s", qPrintable(QML::Logger::encode(QML::Logger::EError, "from qml")));
        qInstallMessageHandler(previous);
        QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
    }

    // A fatal message ends the process under every handler, after the line is written.
    void fatalAborts_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<QString>("line");
        QTest::newRow("route") << "route" << false << "5|QtLogger|fatal text";
        QTest::newRow("route, tagged") << "route" << true << "2|QmlLogger|fatal text";
        QTest::newRow("plain") << "plain" << false << "5|QtLogger|fatal text";
        QTest::newRow("silent") << "silent" << false << QString();
    }
    void fatalAborts()
    {
        QFETCH(QString, handler);
        QFETCH(bool, tagged);
        QFETCH(QString, line);
        // QProcess needs an application object; the other cases build their own.
        static char name[] = "tst_logging_setup";
        char* argv[] = {name, nullptr};
        int argc = 1;
        QCoreApplication app(argc, argv);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {"--fatal-child", handler, tagged ? "tagged" : "plain"});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString out = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(!out.contains("returned"), qPrintable(out));
        if (line.isEmpty())
            QVERIFY2(!out.contains("|fatal text"), qPrintable(out));
        else
            QVERIFY2(out.contains("LINE " + line + "\n"), qPrintable(out));
    }

    void startupSwitches_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QVariant>("basicBefore");
        QTest::addColumn<QVariant>("advancedBefore");
        QTest::addColumn<QVariant>("basicAfter");
        QTest::addColumn<QVariant>("advancedAfter");
        const QVariant none;
        QTest::newRow("first start, basic") << false << "basic" << none << none << QVariant(true) << QVariant(false);
        QTest::newRow("first start, off") << false << "off" << none << none << QVariant(false) << QVariant(false);
        QTest::newRow("first start, advanced") << false << "advanced" << none << none << QVariant(true) << QVariant(true);
        QTest::newRow("first start, unknown level") << false << "verbose" << none << none << none << none;
        QTest::newRow("user's choice kept") << false << "basic" << QVariant(false) << none << QVariant(false) << none;
        QTest::newRow("advanced alone kept") << false << "advanced" << none << QVariant(false) << none << QVariant(false);
        QTest::newRow("disabled overrides") << false << "disabled" << QVariant(true) << QVariant(true) << QVariant(false) << QVariant(false);
        QTest::newRow("forced") << true << "disabled" << QVariant(false) << QVariant(false) << QVariant(true) << QVariant(true);
    }
    void startupSwitches()
    {
        QFETCH(bool, force);
        QFETCH(QString, level);
        QFETCH(QVariant, basicBefore);
        QFETCH(QVariant, advancedBefore);
        Sandbox sandbox;
        writeSwitch(kBasic, basicBefore);
        writeSwitch(kAdvanced, advancedBefore);
        LoggingSetup::applyStartupSwitches(force, level);
        QFETCH(QVariant, basicAfter);
        QFETCH(QVariant, advancedAfter);
        QCOMPARE(readSwitch(kBasic).isValid(), basicAfter.isValid());
        QCOMPARE(readSwitch(kAdvanced).isValid(), advancedAfter.isValid());
        if (basicAfter.isValid())
            QCOMPARE(readSwitch(kBasic).toBool(), basicAfter.toBool());
        if (advancedAfter.isValid())
            QCOMPARE(readSwitch(kAdvanced).toBool(), advancedAfter.toBool());
    }

    void firstStartLogsQtWarnings()
    {
        Sandbox sandbox;
        LogCapture log;
        {
            App a;
            QCOMPARE(readSwitch(kBasic), QVariant(true));
            QCOMPARE(readSwitch(kAdvanced), QVariant(false));
            QVERIFY(log.lines().contains("2|AppLogger|Logging initialized"));
            QVERIFY(installedHandler() == LoggingSetup::routeMessage);
            qWarning("a qt warning");
            QVERIFY(log.lines().contains("3|QtLogger|a qt warning"));
            QFile file(Zelq::Utils::Path::logFolder() + "/KestrovConnect.log");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains(" 3 QtLogger "));
        }
        // Shut-down: plain logging, the bridge no longer asked.
        QVERIFY(installedHandler() == LoggingSetup::plainMessage);
    }

    void switchedOffStaysOff()
    {
        Sandbox sandbox;
        writeSwitch(kBasic, false);
        {
            App a;
            QCOMPARE(readSwitch(kBasic), QVariant(false));
            QVERIFY(!readSwitch(kAdvanced).isValid());
            QVERIFY(installedHandler() == LoggingSetup::silentMessage);
        }
        // Logging off: no plain handler at shut-down.
        QVERIFY(installedHandler() == LoggingSetup::silentMessage);
        Zelq::Logging::ApacheLogger::ReStartLogger();
    }

    void basicLoggingSwitch()
    {
        Sandbox sandbox;
        App a;
        QSignalSpy basic(a.app.get(), &Application::basicLoggingEnabled);
        QSignalSpy advanced(a.app.get(), &Application::advancedLoggingEnabled);
        a.app->enableBasicLogging(false);
        QVERIFY(installedHandler() == LoggingSetup::silentMessage);
        // The logger was not running any more: the installed handler stays.
        qInstallMessageHandler(marker);
        a.app->enableBasicLogging(false);
        QVERIFY(installedHandler() == marker);
        a.app->enableBasicLogging(true);
        QVERIFY(installedHandler() == LoggingSetup::routeMessage);
        QCOMPARE(basic.count(), 3);
        QCOMPARE(basic.at(0).at(0).toBool(), false);
        QCOMPARE(basic.at(2).at(0).toBool(), true);
        a.app->enableAdvancedLogging(true);
        QCOMPARE(advanced.count(), 1);
        QCOMPARE(advanced.at(0).at(0).toBool(), true);
        // Neither slot writes the setting: the caller does.
        QCOMPARE(readSwitch(kBasic), QVariant(true));
        QVERIFY(!readSwitch(kAdvanced).toBool());
    }

    void deleteLogFiles_data()
    {
        QTest::addColumn<QVariant>("basic");
        QTest::addColumn<QVariant>("advanced");
        QTest::addColumn<bool>("loggingStaysOn");
        QTest::newRow("defaults") << QVariant() << QVariant() << true;
        QTest::newRow("basic on") << QVariant(true) << QVariant(false) << true;
        QTest::newRow("basic off, advanced on") << QVariant(false) << QVariant(true) << true;
        QTest::newRow("both off") << QVariant(false) << QVariant(false) << false;
    }
    void deleteLogFiles()
    {
        QFETCH(QVariant, basic);
        QFETCH(QVariant, advanced);
        QFETCH(bool, loggingStaysOn);
        Sandbox sandbox;
        App a;
        writeSwitch(kBasic, basic);
        writeSwitch(kAdvanced, advanced);
        auto* service = Zelq::Simulation::Service::instance();
        service->clearRequests();
        LogCapture log;
        QSignalSpy cleared(a.app.get(), &Application::clearLogs);
        a.app->deleteLogFiles();
        QCOMPARE(cleared.count(), 1);
        QVariantList clearRequests;
        for (const QVariant& r : service->requests())
            if (r.toMap().value("what") == "logger.clearLogs")
                clearRequests << r.toMap().value("args");
        QCOMPARE(clearRequests.size(), 1);
        QCOMPARE(clearRequests.first().toMap().value("loggingStaysOn").toBool(), loggingStaysOn);
        const int removed = log.lines().indexOf("2|AppLogger|Log files removed. Starting over.");
        QVERIFY(removed >= 0);
        QVERIFY(log.lines().indexOf("2|AppLogger|no config available to print out") > removed);
        QCOMPARE(QDir::currentPath(), QDir(Zelq::Utils::Path::writableDataPath()).canonicalPath());
        Zelq::Logging::ApacheLogger::ReStartLogger();
    }

    void deleteLogFilesWithoutDataFolder()
    {
        Sandbox sandbox;
        App a;
        const QString dataPath = Zelq::Utils::Path::writableDataPath();
        QVERIFY(QDir(dataPath).removeRecursively());
        auto* service = Zelq::Simulation::Service::instance();
        service->clearRequests();
        LogCapture log;
        QSignalSpy cleared(a.app.get(), &Application::clearLogs);
        a.app->deleteLogFiles();
        QCOMPARE(cleared.count(), 1);
        QVERIFY(log.lines().contains("4|AppLogger|Failed to locate directory " + dataPath));
        QVERIFY(!log.lines().contains("2|AppLogger|Log files removed. Starting over."));
        QVERIFY(service->requests().isEmpty());
    }

    void openLogFolder()
    {
        Sandbox sandbox;
        App a;
        TestSupport::UrlCatcher opener;
        QDesktopServices::setUrlHandler("file", &opener, "open");
        LogCapture log;
        a.app->openLogFolder();
        QCOMPARE(opener.urls.size(), 1);
        const QUrl url = opener.urls.first();
        QVERIFY(url.toString(QUrl::FullyEncoded).startsWith("file:///"));
        QCOMPARE(url.toLocalFile(), Zelq::Utils::Path::logFolder()); // the blanks of the path survive
        QVERIFY(log.lines().isEmpty());

        // A handler that cannot take it: the failure is logged.
        QDesktopServices::setUrlHandler("file", &opener, "noSuchSlot");
        a.app->openLogFolder();
        QVERIFY(log.lines().contains("4|AppLogger|Failed to open url " + Zelq::Utils::Path::logFolder()));
        QDesktopServices::unsetUrlHandler("file");
    }
};

// The child of fatalAborts: logs each line to stderr, then sends one fatal message.
static int fatalChild(const QString& handler, bool tagged)
{
    Kwo::Core::Logging::setTestSink([](int level, const QString& cat, const QString& text) {
        std::fprintf(stderr, "LINE %d|%s|%s\n", level, qPrintable(cat), qPrintable(text));
    });
    qInstallMessageHandler(handlerNamed(handler));
    const QString text = tagged ? QML::Logger::encode(QML::Logger::EInfo, "fatal text") : "fatal text";
    QMessageLogger("child.cpp", 1, "fatalChild").fatal("%s", qPrintable(text));
    std::fprintf(stderr, "returned\n");
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--fatal-child") == 0)
        return fatalChild(QString::fromLatin1(argv[2]), qstrcmp(argv[3], "tagged") == 0);
    TestSupport::OffscreenRun run;
    TestLoggingSetup tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_logging_setup.moc"
