/*
 * Tests what log lines look like, which sinks receive them and when their arguments are evaluated.
 * init() installs a test sink that collects the raw level, category and text in m_Lines, and an
 * ordinary sink that collects finished lines in m_Formatted. The tests then log through the macros
 * or the scope classes and inspect both lists.
 */
#include <Kwo/Core/Logging/Backtrace.h>
#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>

#include <QObject>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <climits>

using namespace Kwo::Core::Logging;

namespace {
// One record as the test sink gets it: the bare text, without the level, category and place that a
// formatted line carries.
struct Line
{
    int level;
    QString category;
    QString text;
};

// A file sink's filter that refuses the category "Quiet" and counts how often it is asked.
int g_FilterAsked = 0;
// The count tells a line dropped by the threshold from one dropped by this filter.
bool refusesQuiet(int, const char* category)
{
    ++g_FilterAsked;
    return qstrcmp(category, "Quiet") != 0;
}
} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private:
    QList<Line> m_Lines;
    QStringList m_Formatted;

private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees the
    // lines of the one before.
    void init()
    {
        m_Lines.clear();
        m_Formatted.clear();
        setTestSink([this](int level, const QString& cat, const QString& text) {
            m_Lines.append({level, cat, text});
        });
        setSink([this](int, const QString&, const QString& line) { m_Formatted.append(line); });
    }
    // The sinks capture this test object, so they must not stay installed after the test.
    void cleanup()
    {
        setTestSink({});
        setSink({});
    }

    void streamsEveryKind()
    {
        QObject named;
        named.setObjectName(QStringLiteral("obj"));
        KWO_LOG(2) << "a" << QStringLiteral("b") << QByteArray("c") << 4 << true << false
                   << QUrl(QStringLiteral("https://x.invalid/p")) << QStringList{"x", "y"} << 2.5
                   << &named;
        QCOMPARE(m_Lines.size(), 1);
        QCOMPARE(m_Lines[0].level, 2);
        QCOMPARE(m_Lines[0].category, QStringLiteral("AppLogger"));
        // The object's address changes from run to run, so only the text up to "0x" and the object
        // name at the end are compared. The values before it are joined without separators.
        QVERIFY(m_Lines[0].text.startsWith(
            QStringLiteral("abc4truefalsehttps://x.invalid/p(x, y)2.5QObject(0x")));
        QVERIFY(m_Lines[0].text.endsWith(QStringLiteral("\"obj\")")));
    }

    void formattedLineCarriesLevelCategoryAndPlace()
    {
        KWO_LOG_CAT(5, "QtLogger") << "boom";
        QCOMPARE(m_Formatted.size(), 1);
        const QString line = m_Formatted.first();
        // The category is followed directly by the bare file name. The source line after the colon
        // is left open, so edits to this test don't break it.
        QVERIFY2(line.contains(QStringLiteral(" 5 QtLogger tst_logger.cpp:")), qPrintable(line));
        QVERIFY(line.endsWith(QStringLiteral(": boom")));
    }

    void traceScopesMarkEntryAndExit()
    {
        {
            // Locals are destroyed in reverse order, so the class scope closes first: Enter,
            // Construct, Destruct, Leave.
            CTraceScope scope("fn", __FILE__, __LINE__, "AppLogger");
            CTraceClassScope member("Klass", 8, __FILE__, __LINE__, "AppLogger");
        }
        QCOMPARE(m_Lines.size(), 4);
        QCOMPARE(m_Lines[0].text, QStringLiteral("Enter fn"));
        QVERIFY(m_Lines[1].text.startsWith(QStringLiteral("Construct Klass")));
        QCOMPARE(m_Lines[2].text, QStringLiteral("Destruct Klass"));
        QCOMPARE(m_Lines[3].text, QStringLiteral("Leave fn"));
        // The class scope was built without a level, so this also pins its default to 0.
        for (const Line& l : qAsConst(m_Lines))
            QCOMPARE(l.level, 0);
    }

    // A line no sink takes is never built: its arguments are not evaluated. The threshold
    // decides without asking the filter; a test sink takes every line.
    void lineBuiltOnlyWhenASinkTakesIt_data()
    {
        QTest::addColumn<bool>("fileSink");
        QTest::addColumn<bool>("testSink");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("built");
        QTest::addColumn<bool>("filterAsked");
        QTest::newRow("no sink") << false << false << INT_MIN << QByteArray("AppLogger") << 5 << false << false;
        // The threshold is inclusive: with 3, level 2 is dropped before the filter is asked, while
        // 3 and 4 go on to the filter.
        QTest::newRow("below the threshold") << true << false << 3 << QByteArray("AppLogger") << 2 << false << false;
        QTest::newRow("at the threshold") << true << false << 3 << QByteArray("AppLogger") << 3 << true << true;
        QTest::newRow("above the threshold") << true << false << 3 << QByteArray("AppLogger") << 4 << true << true;
        QTest::newRow("nothing kept") << true << false << INT_MAX << QByteArray("AppLogger") << 5 << false << false;
        QTest::newRow("category refused") << true << false << INT_MIN << QByteArray("Quiet") << 5 << false << true;
        // From here on the test sink alone decides: the line is built below the threshold or in a
        // refused category, and the filter is not asked.
        QTest::newRow("below, test sink") << true << true << 3 << QByteArray("AppLogger") << 0 << true << false;
        QTest::newRow("category refused, test sink") << true << true << INT_MIN << QByteArray("Quiet") << 1 << true << false;
        QTest::newRow("test sink only") << false << true << INT_MIN << QByteArray("Quiet") << 0 << true << false;
    }
    void lineBuiltOnlyWhenASinkTakesIt()
    {
        QFETCH(bool, fileSink);
        QFETCH(bool, testSink);
        QFETCH(int, threshold);
        QFETCH(QByteArray, category);
        QFETCH(int, level);
        QFETCH(bool, built);
        QFETCH(bool, filterAsked);
        // cleanup() removes both sinks, which also drops the filter and the threshold.
        setTestSink({});
        // init() has already installed both sinks; each row replaces them with its own
        // combination.
        if (fileSink)
            setSink([this](int, const QString&, const QString& line) { m_Formatted.append(line); },
                    &refusesQuiet);
        else
            setSink({});
        setThreshold(threshold);
        if (testSink)
            setTestSink([this](int l, const QString& cat, const QString& text) { m_Lines.append({l, cat, text}); });
        // The counter is global and would otherwise carry over from earlier rows.
        g_FilterAsked = 0;

        int evaluated = 0;
        const auto argument = [&evaluated] {
            ++evaluated;
            return QStringLiteral("the argument");
        };
        KWO_LOG_CAT(level, category.constData()) << argument();

        QCOMPARE(evaluated, built ? 1 : 0);
        QCOMPARE(g_FilterAsked > 0, filterAsked);
        // Once the test sink causes a line to be built, the ordinary sink gets it too, even at
        // level 0 with a threshold of 3.
        QCOMPARE(m_Formatted.size(), built && fileSink ? 1 : 0);
        QCOMPARE(m_Lines.size(), built && testSink ? 1 : 0);
        if (!m_Lines.isEmpty())
            QCOMPARE(m_Lines.first().text, QStringLiteral("the argument"));
    }

    // The statement stays one statement: an if without braces keeps its else.
    void macroIsOneStatement()
    {
        setThreshold(3);
        int branch = 0;
        // Level 2 takes the if and level 4 the else. If the macro expanded to an if without an
        // else, this else would bind to it and branch would stay 0.
        for (int level : {2, 4}) {
            if (level == 2)
                KWO_LOG(level) << "dropped";
            else
                ++branch;
        }
        QCOMPARE(branch, 1);
        QCOMPARE(m_Lines.size(), 1); // the test sink takes the level-2 line
    }

    // The whole trace arrives as one record with line breaks inside, its frames numbered from 1.
    void backtraceLogsAtFailureLevel()
    {
        do_backtrace();
        QCOMPARE(m_Lines.size(), 1);
        QCOMPARE(m_Lines[0].level, 4);
        QVERIFY(m_Lines[0].text.startsWith(QStringLiteral("Backtrace:\n  #1 ")));
    }
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
