#include <Kwo/Core/Logging/Backtrace.h>
#include <Kwo/Core/Logging/Logger.h>
#include <Kwo/Core/Logging/TraceScope.h>

#include <QObject>
#include <QStringList>
#include <QTest>
#include <QUrl>

using namespace Kwo::Core::Logging;

namespace {
struct Line
{
    int level;
    QString category;
    QString text;
};
} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private:
    QList<Line> m_Lines;
    QStringList m_Formatted;

private slots:
    void init()
    {
        m_Lines.clear();
        m_Formatted.clear();
        setTestSink([this](int level, const QString& cat, const QString& text) {
            m_Lines.append({level, cat, text});
        });
        setSink([this](int, const QString&, const QString& line) { m_Formatted.append(line); });
    }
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
        QVERIFY(m_Lines[0].text.startsWith(
            QStringLiteral("abc4truefalsehttps://x.invalid/p(x, y)2.5QObject(0x")));
        QVERIFY(m_Lines[0].text.endsWith(QStringLiteral("\"obj\")")));
    }

    void formattedLineCarriesLevelCategoryAndPlace()
    {
        KWO_LOG_CAT(5, "QtLogger") << "boom";
        QCOMPARE(m_Formatted.size(), 1);
        const QString line = m_Formatted.first();
        QVERIFY2(line.contains(QStringLiteral(" 5 QtLogger tst_logger.cpp:")), qPrintable(line));
        QVERIFY(line.endsWith(QStringLiteral(": boom")));
    }

    void traceScopesMarkEntryAndExit()
    {
        {
            CTraceScope scope("fn", __FILE__, __LINE__, "AppLogger");
            CTraceClassScope member("Klass", 8, __FILE__, __LINE__, "AppLogger");
        }
        QCOMPARE(m_Lines.size(), 4);
        QCOMPARE(m_Lines[0].text, QStringLiteral("Enter fn"));
        QVERIFY(m_Lines[1].text.startsWith(QStringLiteral("Construct Klass")));
        QCOMPARE(m_Lines[2].text, QStringLiteral("Destruct Klass"));
        QCOMPARE(m_Lines[3].text, QStringLiteral("Leave fn"));
        for (const Line& l : qAsConst(m_Lines))
            QCOMPARE(l.level, 0);
    }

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
