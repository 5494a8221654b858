/*
 * Tests the logger against a real log file: which lines reach it, where it lies, and how it is
 * held back, stopped, cleared and rotated. main() logs one line before the application object
 * exists, then hands a single test object to QtTest, which runs init() ahead of each test row, so
 * a row starts with renewed data and a restarted logger. Most tests store switches or set a level,
 * log a uniquely numbered marker and read the file back at once. This works only if a kept line is
 * on disk when the log statement returns.
 */
#include <core_test_data.h>

#include <log_capture.h>

#include <Zelq/KwoProvider.h>
#include <Zelq/Logging/ApacheLogger.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <climits>
#include <memory>

using namespace Zelq;
using TestSupport::fileMode;
using TestSupport::TestData;
using Zelq::Logging::ApacheLogger;

namespace {
QString g_EarlyData; // data folder in force before the application object existed

// Holds the log lines while it lives; released again however the test ends.
struct HeldLines
{
    HeldLines() { ApacheLogger::HoldLines(); }
    ~HeldLines() { ApacheLogger::ReleaseHeldLines(); }
    HeldLines(const HeldLines&) = delete;
    HeldLines& operator=(const HeldLines&) = delete;
};

// Gives one category its own level while it lives (none when the category is empty).
struct CategoryLevel
{
    // An empty category leaves the levels untouched, so a table row can go without an override and
    // still create this object.
    CategoryLevel(const QByteArray& category, int level)
    {
        if (!category.isEmpty())
            ApacheLogger::setCategoryLevel(QString::fromLatin1(category), level);
    }
    // Clears the levels of all categories, not just the one set here, so two of these objects
    // alive together would end each other's override.
    ~CategoryLevel() { ApacheLogger::clearCategoryLevels(); }
    CategoryLevel(const CategoryLevel&) = delete;
    CategoryLevel& operator=(const CategoryLevel&) = delete;
};
} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

private:
    // Constructed with the test object, hence after main() has logged its early line, which
    // therefore goes to another folder.
    TestData m_Data;
    // Never reset between tests. Because the number only grows, a new marker cannot be found
    // inside an older one: marker-12 contains marker-1, but marker-1 was looked up long before
    // marker-12 was written.
    int m_Marker = 0;

    QString logFile() const { return m_Data.data() + "/logs/KestrovConnect.log"; }
    // A file that cannot be opened reads as empty, so logged() answers false when there is no log
    // file at all. The stopped and cleared cases depend on that.
    QByteArray logText() const
    {
        QFile f(logFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Logs one unique line and tells whether the file got it.
    bool logged(int level, const char* category = "AppLogger")
    {
        const QByteArray marker = "marker-" + QByteArray::number(++m_Marker);
        KWO_LOG_CAT(level, category) << marker;
        return logText().contains(marker);
    }
    // Stores both switches and does not restart the logger, so the tests that use it also show
    // that a stored change takes effect on a running logger.
    void setSwitches(bool basic, bool advanced)
    {
        Setting::Settings app(1);
        app.setValue(Setting::BasicLogging, basic);
        app.setValue(Setting::AdvancedLogging, advanced);
    }

private slots:
    void init()
    {
        m_Data.renew();
        Simulation::Service::instance()->reset();
        // Must come after the renewal and the reset, or the logger would start on the previous
        // row's state. It also brings logging back when the previous row ended with it off, as the
        // "logging off" row of clearLogs does.
        ApacheLogger::ReStartLogger(); // re-reads the settings and the data folder
    }
    void linesBeforeTheApplicationLand()
    {
        // Reads from the folder remembered in main(), since init() has already restarted the
        // logger on the folder of m_Data.
        QFile early(g_EarlyData + "/logs/KestrovConnect.log");
        QVERIFY(early.open(QIODevice::ReadOnly));
        QVERIFY(early.readAll().contains(": logged before the application\n"));
    }

    // The advanced switch wins over the basic one: with both on, the level is 5000, not 20000.
    // With neither, 40000 still lets failures through.
    void levelFollowsSettings_data()
    {
        QTest::addColumn<bool>("basic");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<int>("level");
        QTest::newRow("neither") << false << false << 40000;
        QTest::newRow("basic") << true << false << 20000;
        QTest::newRow("advanced") << false << true << 5000;
        QTest::newRow("both") << true << true << 5000;
    }
    void levelFollowsSettings()
    {
        QFETCH(bool, basic);
        QFETCH(bool, advanced);
        QFETCH(int, level);
        QCOMPARE(ApacheLogger::getLevel("AppLogger"), 20000); // nothing stored yet: basic logging
        setSwitches(basic, advanced);
        QCOMPARE(ApacheLogger::getLevel("AppLogger"), level);
        QCOMPARE(ApacheLogger::getLevel("QtLogger"), level);
    }

    // Line levels run from 0 to 5 while thresholds are larger numbers. The rows pin where they
    // meet: at 40000 line level 3 is dropped and 4 kept, at 20000 level 1 is dropped and 2 kept,
    // and at 5000 even level 0 is kept.
    void filterKeepsLines_data()
    {
        QTest::addColumn<bool>("basic");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<int>("lineLevel");
        QTest::addColumn<bool>("kept");
        QTest::newRow("neither, warning dropped") << false << false << 3 << false;
        QTest::newRow("neither, failure kept") << false << false << 4 << true;
        QTest::newRow("basic, debug dropped") << true << false << 1 << false;
        QTest::newRow("basic, info kept") << true << false << 2 << true;
        QTest::newRow("advanced, trace kept") << false << true << 0 << true;
    }
    void filterKeepsLines()
    {
        QFETCH(bool, basic);
        QFETCH(bool, advanced);
        QFETCH(int, lineLevel);
        QFETCH(bool, kept);
        setSwitches(basic, advanced);
        QCOMPARE(logged(lineLevel), kept);
    }

    void setLevelOverridesUntilSettingsChange()
    {
        // The two extremes lie outside the normal thresholds: INT_MAX drops even level 5, INT_MIN
        // keeps even level 0.
        ApacheLogger::setLevel(INT_MAX);
        QVERIFY(!logged(5));
        ApacheLogger::setLevel(INT_MIN);
        QVERIFY(logged(0));
        // Storing a logging switch ends the override. The value stored gives the same 20000 that
        // applies when nothing is stored, so the level comes from the settings again and not from
        // setLevel().
        Setting::Settings(1).setValue(Setting::BasicLogging, true);
        QCOMPARE(ApacheLogger::getLevel("AppLogger"), 20000);
    }

    void categoryLevelFromTheService()
    {
        // The level set through the service must reach the logger for this one category and leave
        // AppLogger at 20000. At 30000 an info line (2) is dropped and a warning (3) kept.
        Simulation::Service::instance()->setLogLevel("QmlLogger", 30000);
        QCOMPARE(ApacheLogger::getLevel("QmlLogger"), 30000);
        QCOMPARE(ApacheLogger::getLevel("AppLogger"), 20000);
        QVERIFY(!logged(2, "QmlLogger"));
        QVERIFY(logged(3, "QmlLogger"));
        Simulation::Service::instance()->setLogLevel("QmlLogger", INT_MAX);
        QVERIFY(!logged(5, "QmlLogger"));
        // The reset takes the category's own level away, so it falls back to the general 20000
        // instead of staying silenced.
        Simulation::Service::instance()->reset();
        QCOMPARE(ApacheLogger::getLevel("QmlLogger"), 20000);
    }

    // A line the file does not keep is not built: its arguments are never evaluated, unless a
    // test sink takes every line. "settled": the level was read from the settings before.
    void lineBuiltOnlyWhenKept_data()
    {
        QTest::addColumn<bool>("basic");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QByteArray>("ownCategory");
        QTest::addColumn<int>("ownLevel");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<bool>("capture");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<int>("lineLevel");
        QTest::addColumn<bool>("kept");
        const QByteArray app("AppLogger");
        const QByteArray qml("QmlLogger");
        const QByteArray none;
        QTest::newRow("basic, debug") << true << false << none << 0 << true << false << app << 1 << false;
        QTest::newRow("basic, debug, level not read yet") << true << false << none << 0 << false << false << app << 1 << false;
        QTest::newRow("basic, info") << true << false << none << 0 << true << false << app << 2 << true;
        QTest::newRow("basic, info, level not read yet") << true << false << none << 0 << false << false << app << 2 << true;
        QTest::newRow("neither, warning") << false << false << none << 0 << true << false << app << 3 << false;
        QTest::newRow("neither, failure") << false << false << none << 0 << true << false << app << 4 << true;
        QTest::newRow("advanced, trace") << false << true << none << 0 << true << false << app << 0 << true;
        QTest::newRow("basic, debug, test sink") << true << false << none << 0 << true << true << app << 1 << false;
        QTest::newRow("category lowered, its trace") << true << false << qml << 5000 << true << false << qml << 0 << true;
        QTest::newRow("category lowered, another's debug") << true << false << qml << 5000 << true << false << app << 1 << false;
        QTest::newRow("category raised, its info") << true << false << qml << 30000 << true << false << qml << 2 << false;
        QTest::newRow("category raised, its warning") << true << false << qml << 30000 << true << false << qml << 3 << true;
        QTest::newRow("category raised, another's info") << true << false << qml << 30000 << true << false << app << 2 << true;
        QTest::newRow("category silenced, its fatal") << true << false << qml << INT_MAX << true << false << qml << 5 << false;
        QTest::newRow("category silenced, test sink") << true << false << qml << INT_MAX << true << true << qml << 5 << false;
    }
    void lineBuiltOnlyWhenKept()
    {
        QFETCH(bool, basic);
        QFETCH(bool, advanced);
        QFETCH(QByteArray, ownCategory);
        QFETCH(int, ownLevel);
        QFETCH(bool, settled);
        QFETCH(bool, capture);
        QFETCH(QByteArray, category);
        QFETCH(int, lineLevel);
        QFETCH(bool, kept);
        setSwitches(basic, advanced);
        // Has to exist before the line is logged and last until the end of the row; its destructor
        // then removes the level again.
        const CategoryLevel own(ownCategory, ownLevel);
        // Without this call the log statement below is the first to need the level after the
        // switches changed, and it must come to the same decision.
        if (settled) // read through a category without a level of its own
            ApacheLogger::getLevel(QStringLiteral("AppLogger"));
        std::unique_ptr<TestSupport::LogCapture> captured;
        if (capture)
            captured = std::make_unique<TestSupport::LogCapture>();

        const QByteArray marker = "marker-" + QByteArray::number(++m_Marker);
        int evaluated = 0;
        // Counts its own calls, which shows whether the log statement evaluated its arguments,
        // something the file alone cannot tell.
        const auto argument = [&] {
            ++evaluated;
            return marker;
        };
        KWO_LOG_CAT(lineLevel, category.constData()) << argument();

        // A sink forces the line to be built but does not force it into the file. In the row
        // "basic, debug, test sink" kept is false and capture true: the argument runs once, the
        // file lacks the marker, and the sink has it with level 1.
        QCOMPARE(evaluated, kept || capture ? 1 : 0);
        QCOMPARE(logText().contains(marker), kept);
        if (captured)
            QVERIFY(captured->contains(QString::fromLatin1(marker), lineLevel));
    }

    void fileIsOwnerOnlyInDataLogs()
    {
        KWO_LOG_CAT(4, "QtLogger") << "first failure";
        QVERIFY(QFileInfo(logFile()).isFile());
        // Octal 0600: the owner may read and write, group and others have no access.
        QCOMPARE(fileMode(logFile()), 0600);
        const QByteArray text = logText();
        // Pins the line layout: level and category stand between spaces, and the message follows a
        // colon and a space and ends the line.
        QVERIFY(text.contains(" 4 QtLogger "));
        QVERIFY(text.contains(": first failure\n"));
    }

    void stopAndRestart()
    {
        QVERIFY(logged(4));
        QVERIFY(ApacheLogger::StopLogger());
        QVERIFY(!logged(4));
        // The return value tells whether logging was running, so a second stop gives false.
        QVERIFY(!ApacheLogger::StopLogger()); // nothing was running
        ApacheLogger::ReStartLogger();
        QVERIFY(logged(4));
    }

    // Held lines land after those before them once released, and never once logging stopped
    // (as a second start drops its own).
    void heldLines_data()
    {
        QTest::addColumn<bool>("released");
        QTest::newRow("released") << true;
        QTest::newRow("stopped") << false;
    }
    void heldLines()
    {
        QFETCH(bool, released);
        KWO_LOG(4) << "before holding";
        QVERIFY(logText().contains(": before holding\n"));
        {
            // The inner block ends the hold before the file is read again. In the "stopped" row
            // the release therefore happens after the stop, and must neither write the held lines
            // nor start logging again.
            const HeldLines hold;
            KWO_LOG(4) << "held one";
            KWO_LOG(4) << "held two";
            QVERIFY(!logText().contains(": held "));
            if (!released)
                QVERIFY(ApacheLogger::StopLogger());
        }
        const QByteArray text = logText();
        if (released) {
            // indexOf() gives -1 for a missing text, so these two comparisons also fail when a
            // held line never arrived; the presence of the first line was checked above.
            QVERIFY(text.indexOf(": before holding\n") < text.indexOf(": held one\n"));
            QVERIFY(text.indexOf(": held one\n") < text.indexOf(": held two\n"));
            QVERIFY(logged(4));
        } else {
            QVERIFY(!text.contains(": held "));
            QVERIFY(!logged(4));
            ApacheLogger::ReStartLogger();
            QVERIFY(logged(4));
            // A restart must not bring back lines that were held when logging stopped.
            QVERIFY(!logText().contains(": held "));
        }
    }

    void clearLogs_data()
    {
        QTest::addColumn<bool>("staysOn");
        QTest::newRow("logging stays on") << true;
        QTest::newRow("logging off") << false;
    }
    void clearLogs()
    {
        QFETCH(bool, staysOn);
        QVERIFY(logged(4));
        ApacheLogger::clearLogs(staysOn);
        // Checked before the next line is logged, because with logging on that line creates the
        // file anew.
        QVERIFY(!QFileInfo::exists(logFile()));
        QCOMPARE(logged(4), staysOn);
        QCOMPARE(QFileInfo::exists(logFile()), staysOn);
    }

    // A file that has reached its size moves aside before the next line, at a start as
    // while logging, and the older ones move one number up; the oldest goes.
    void fullFileMovesAside_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("full when opened") << false;
        QTest::newRow("filled while open") << true;
    }
    void fullFileMovesAside()
    {
        QFETCH(bool, openBefore);
        // 4 MiB, or 4194304 bytes, the size at which the next line must go to a new file.
        const qint64 full = 4 * 1024 * 1024;
        const QString logs = m_Data.data() + "/logs";
        // The test writes the numbered files itself, and QFile does not create missing folders.
        QVERIFY(QDir().mkpath(logs));
        for (int number = 1; number <= 4; ++number) {
            QFile old(logFile() + '.' + QString::number(number));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old " + QByteArray::number(number) + '\n');
        }
        if (openBefore) {
            KWO_LOG(4) << "the-full-file";
            // 64 lines of 64 KiB and their stamps fill the file.
            for (int line = 0; line < 64; ++line)
                KWO_LOG(4) << QByteArray(64 * 1024, 'x');
            QVERIFY(QFileInfo(logFile()).size() >= full);
        } else {
            QFile current(logFile());
            QVERIFY(current.open(QIODevice::WriteOnly));
            current.write("the-full-file\n");
            // The 14 bytes of the first line are taken off, so 4194290 filler bytes bring the file
            // to exactly the limit: reaching it is enough, exceeding it is not required.
            current.write(QByteArray(int(full - current.size()), 'x'));
            current.close();
            // The logger has been running since init(); the restart makes it meet a file that is
            // already full.
            ApacheLogger::ReStartLogger();
        }

        const QByteArray marker = "marker-" + QByteArray::number(++m_Marker);
        KWO_LOG(4) << marker;
        const QByteArray text = logText();
        QVERIFY(text.contains(marker));
        QVERIFY(!text.contains("the-full-file"));
        // Leaves room for the marker line and its stamp only, so none of the filler may have come
        // along.
        QVERIFY(text.size() < 1024);
        QCOMPARE(fileMode(logFile()), 0600);
        // The placeholder keeps a missing file apart from an empty one and shows up in the output
        // of a failed comparison.
        auto old = [this](int number) {
            QFile f(logFile() + '.' + QString::number(number));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
        };
        QVERIFY(old(1).contains("the-full-file"));
        // The move comes before the write, so the line that triggers it belongs to the new file
        // alone.
        QVERIFY(!old(1).contains(marker));
        // Each number went up by one: "old 1" is now in .2 and "old 3" in .4, while "old 4" is
        // gone and no .5 appears.
        QCOMPARE(old(2), QByteArray("old 1\n"));
        QCOMPARE(old(3), QByteArray("old 2\n"));
        QCOMPARE(old(4), QByteArray("old 3\n"));
        QVERIFY(!QFileInfo::exists(logFile() + ".5"));
    }

    void copyLogConfiguration()
    {
        const QString program = m_Data.root() + "/program";
        const QString data = m_Data.data();
        QVERIFY(QDir().mkpath(program));
        // With no log.conf in the program folder the call must leave the data folder without one.
        ApacheLogger::CopyLogConfiguration(program, data);
        QVERIFY(!QFileInfo::exists(data + "/log.conf"));
        // The second round finds a copy already in place and must replace it. Both contents have
        // the same length, so comparing sizes would not reveal the change.
        for (const QByteArray& content : {QByteArray("level=1"), QByteArray("level=2")}) {
            QFile conf(program + "/log.conf");
            QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
            conf.write(content);
            // Closing flushes the buffered text to disk before it is copied.
            conf.close();
            ApacheLogger::CopyLogConfiguration(program, data);
            QFile copy(data + "/log.conf");
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), content);
        }
    }
};

int main(int argc, char** argv)
{
    qputenv("ZELQ_SIM_TIMESCALE", "0");
    // Declared before the provider and therefore destroyed after it; the folder is deleted only
    // then, so the early log file is still there while the tests run.
    QTemporaryDir early;
    // Must be set before the provider is created and the first line logged, so that the line lands
    // in the temporary folder and not in the user's own data.
    qputenv("XDG_DATA_HOME", QFile::encodeName(early.path()));
    g_EarlyData = early.path() + "/Kestrov Connect/Kestrov Connect";
    // As in the program: the provider exists before the application object.
    KwoProvider provider;
    KWO_LOG(4) << "logged before the application";
    QCoreApplication app(argc, argv);
    TestLogging test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_logging.moc"
