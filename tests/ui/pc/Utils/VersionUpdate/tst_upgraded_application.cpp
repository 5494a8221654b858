/*
 * Checks when constructing the application starts another installed copy of the program instead.
 * Each row of handOver_data() describes a version, a folder and file rights; handOver() stores the
 * settings, puts an executable script in place and constructs ZULKApplication. The outcome is read
 * from the captured log, from the menu action provider being null and from the arguments the
 * script wrote down. main() creates no application object, because each row constructs its own
 * with its own argument list.
 */
#include "Providers/menu_action_provider.h"
#include "zulk_application.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/Path.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <log_capture.h>
#include <test_main.h>

#include <sys/stat.h>
#include <unistd.h>

// The running test program, known before any application object exists.
static QFileInfo self() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()); }

// A newer installed copy of the program takes over the start when the settings name one.
class TestUpgradedApplication : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row, so no row sees simulated state left by the previous
    // one.
    void init()
    {
        Zelq::Simulation::Service::instance()->reset();
        // A hand-over stops the log for good; the next case needs it back.
        Zelq::Logging::ApacheLogger::ReStartLogger();
    }

    void handOver_data()
    {
        QTest::addColumn<QString>("version"); // empty: setting 97 not written
        QTest::addColumn<QString>("folder");  // "newer", "own", "own/", "relative" or ""
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("foreignOwner");
        QTest::addColumn<bool>("started");
        QTest::newRow("newer version in another folder") << "22.9.31.250" << "newer" << 0755 << false << true;
        QTest::newRow("equal version") << "22.9.31.249" << "newer" << 0755 << false << false;
        QTest::newRow("version missing") << "" << "newer" << 0755 << false << false;
        // The last part, 999, is larger than 249, but 30 is below 31 in the third part. The parts
        // must therefore be compared from the left, and as numbers.
        QTest::newRow("older version") << "22.9.30.999" << "newer" << 0755 << false << false;
        // From here on the version is newer in each row, so a start that does not happen is due to
        // the folder, the mode or the owner.
        QTest::newRow("folder missing") << "23.0.0.0" << "" << 0755 << false << false;
        QTest::newRow("own folder") << "23.0.0.0" << "own" << 0755 << false << false;
        QTest::newRow("own folder, trailing slash") << "23.0.0.0" << "own/" << 0755 << false << false;
        QTest::newRow("relative folder") << "23.0.0.0" << "relative" << 0755 << false << false;
        QTest::newRow("writable by others") << "23.0.0.0" << "newer" << 0777 << false << false;
        QTest::newRow("writable by the group") << "23.0.0.0" << "newer" << 0775 << false << false;
        QTest::newRow("not executable") << "23.0.0.0" << "newer" << 0644 << false << false;
        QTest::newRow("owned by another user") << "23.0.0.0" << "newer" << 0755 << true << false;
    }
    void handOver()
    {
        QFETCH(QString, version);
        QFETCH(QString, folder);
        QFETCH(int, mode);
        QFETCH(bool, foreignOwner);
        QFETCH(bool, started);
        if (foreignOwner && ::geteuid() != 0)
            QSKIP("needs root to hand a file to another user");

        QTemporaryDir data;
        QTemporaryDir runtime;
        QTemporaryDir newer;
        // Both variables must be set before writableDataPath() is asked for the store's place
        // further down.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // A stand-in for the newer copy, under this program's own file name, that records
        // its arguments in its working folder.
        const QString exeName = self().fileName();
        const QString stub = newer.path() + "/" + exeName;
        {
            // The block closes the script before it is started; Linux refuses to execute a file
            // that is still open for writing.
            QFile file(stub);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Renaming the finished file means args.txt appears with its full content, so waiting
            // for it to exist is enough before reading.
            file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > args.tmp && mv args.tmp args.txt\n");
        }
        QCOMPARE(::chmod(QFile::encodeName(stub).constData(), mode_t(mode)), 0);
        if (foreignOwner)
            QCOMPARE(::chown(QFile::encodeName(stub).constData(), 65534, 65534), 0);

        using Zelq::Setting::ApplicationKey;
        using Zelq::Setting::SettingKey;
        {
            // An earlier case's application placed the store in its own, removed folder.
            Zelq::Setting::Settings::setPath(1, Zelq::Utils::Path::writableDataPath());
            Zelq::Setting::Settings settings(1);
            if (!version.isEmpty())
                settings.setValue(SettingKey(ApplicationKey::InstalledVersion), version);
            // An empty string leaves the folder setting unwritten, which is the "folder missing"
            // row.
            QString installed;
            if (folder == "newer")
                installed = newer.path();
            else if (folder == "own")
                installed = self().absolutePath();
            else if (folder == "own/")
                installed = self().absolutePath() + "/";
            else if (folder == "relative")
                installed = QStringLiteral("newer");
            if (!installed.isEmpty())
                settings.setValue(SettingKey(ApplicationKey::InstalledFolder), installed);
        }

        TestSupport::LogCapture log;
        // QCoreApplication keeps referring to argc and argv, so storage, argv and argc are
        // declared outside the application's block and outlive it. The blank in the last argument
        // would give two lines in args.txt if it were split on the way.
        QList<QByteArray> storage{"kc", "--disable-breakpad", "--zulk:a b"};
        QVector<char*> argv;
        for (QByteArray& a : storage)
            argv << a.data();
        argv << nullptr;
        int argc = storage.size();
        {
            ZULKApplication app(argc, argv.data());
            const QStringList ownArguments = app.arguments();
            const bool handedOver =
                log.texts().filter("The updated application has been started :" + stub).size() == 1;
            QCOMPARE(handedOver, started);
            // The constructor stops at the hand-over: no menu actions exist.
            QCOMPARE(app.getMenuActionProvider() == nullptr, started);
            // args.txt turning up in the newer folder also shows that the script ran with that
            // folder as its working folder. The wait is needed because the script is a separate
            // process.
            if (started) {
                QVERIFY(!app.initialize());
                QTRY_VERIFY(QFile::exists(newer.path() + "/args.txt"));
                QFile args(newer.path() + "/args.txt");
                QVERIFY(args.open(QIODevice::ReadOnly));
                const QStringList received =
                    QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
                // "$@" leaves out the script's own name, so the list handed over must equal
                // app.arguments() entry for entry.
                QCOMPARE(received, ownArguments);
            }
        }
        const bool refused = log.texts(4).filter("Refusing to start updated application").size() == 1;
        // A refusal is logged for wrong rights, a foreign owner or a relative folder. The version
        // rows, the missing folder and the own folder end without that message: "older version"
        // has mode 0755 and an absolute folder, so false is expected.
        QCOMPARE(refused, mode != 0755 || foreignOwner || folder == "relative");
    }
};

int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    TestUpgradedApplication tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_upgraded_application.moc"
