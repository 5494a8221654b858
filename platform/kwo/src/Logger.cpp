/*
 * Holds a main sink and a test sink behind one mutex and mirrors into atomics what the macros need
 * to refuse a line without locking. Each setter changes its part and recomputes the gate under
 * that mutex. An enabled statement builds a temporary Logger, the stream operators append to its
 * text, and its destructor delivers the result: the main sink gets the formatted line, the test
 * sink the message text alone.
 */
#include <Kwo/Core/Logging/Logger.h>

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <climits>

namespace Kwo {
namespace Core {
namespace Logging {

namespace {
// Qt's message handler may log from other threads; the sinks are swapped under this lock.
QMutex& sinkMutex()
{
    // Built on first use, so code that logs during static initialization of another source file
    // finds a ready mutex.
    static QMutex m;
    return m;
}
Sink& mainSink()
{
    static Sink s;
    return s;
}
Sink& testSink()
{
    static Sink s;
    return s;
}

// Guarded by sinkMutex(); the atomics are their lock-free copies for the macros.
int g_Threshold = INT_MIN;
std::atomic<Filter> g_Filter{nullptr};
std::atomic<bool> g_TestSinkSet{false};

// Called with sinkMutex() held.
void updateGate()
{
    // With only a main sink and threshold 3, the gate is 3: level 2 stops there, level 3 goes on
    // to the filter.
    int gate = INT_MAX;
    if (testSink())
        gate = INT_MIN;
    else if (mainSink())
        gate = g_Threshold;
    Detail::g_Gate.store(gate, std::memory_order_relaxed);
}
} // namespace

namespace Detail {

std::atomic<int> g_Gate{INT_MAX};

bool passesFilter(int level, const char* category)
{
    // The destructor does not ask the filter again, so while a test sink is set the main sink is
    // handed these lines too.
    if (g_TestSinkSet.load(std::memory_order_relaxed))
        return true;
    const Filter filter = g_Filter.load(std::memory_order_relaxed);
    return !filter || filter(level, category);
}

} // namespace Detail

void setSink(Sink sink, Filter filter)
{
    QMutexLocker lock(&sinkMutex());
    mainSink() = std::move(sink);
    g_Filter.store(filter, std::memory_order_relaxed);
    // Callers must set their threshold after the sink: setThreshold(3) followed by setSink()
    // leaves no threshold.
    g_Threshold = INT_MIN;
    updateGate();
}

void setTestSink(Sink sink)
{
    QMutexLocker lock(&sinkMutex());
    testSink() = std::move(sink);
    g_TestSinkSet.store(bool(testSink()), std::memory_order_relaxed);
    updateGate();
}

void setThreshold(int level)
{
    QMutexLocker lock(&sinkMutex());
    g_Threshold = level;
    updateGate();
}

QString formatLine(const char* file, int line, const char* function, int level,
                   const char* category, const QString& text)
{
    return QStringLiteral("%1 %2 %3 %4:%5 %6: %7")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))
        .arg(level)
        .arg(QString::fromLatin1(category ? category : "AppLogger"))
        .arg(QFileInfo(QString::fromUtf8(file ? file : "")).fileName())
        .arg(line)
        .arg(QString::fromUtf8(function ? function : ""))
        .arg(text);
}

// Only the pointers are kept, so the strings must outlive the statement; the macros pass literals
// for file and function.
Logger::Logger(const char* file, int line, const char* function, int level, const char* category)
    : m_File(file), m_Line(line), m_Function(function), m_Level(level), m_Category(category)
{
}

Logger::~Logger()
{
    const QString cat = QString::fromLatin1(m_Category ? m_Category : "AppLogger");
    Sink main;
    Sink test;
    {
        // The sinks are copied here and called after unlocking, since a sink that logs would
        // otherwise block on this non-recursive mutex. Threads may therefore call a sink at the
        // same time, or just after it was replaced.
        QMutexLocker lock(&sinkMutex());
        main = mainSink();
        test = testSink();
    }
    if (!main && !test)
        return;
    const QString line = formatLine(m_File, m_Line, m_Function, m_Level, m_Category, m_Text);
    if (main)
        main(m_Level, cat, line);
    if (test)
        test(m_Level, cat, m_Text);
}

Logger& Logger::operator<<(const QString& text) { m_Text += text; return *this; }
Logger& Logger::operator<<(const char* text) { m_Text += QString::fromUtf8(text ? text : "(null)"); return *this; }
Logger& Logger::operator<<(const QByteArray& bytes) { m_Text += QString::fromUtf8(bytes); return *this; }
Logger& Logger::operator<<(const QStringList& list) { m_Text += QLatin1Char('(') + list.join(QStringLiteral(", ")) + QLatin1Char(')'); return *this; }
Logger& Logger::operator<<(const QUrl& url) { m_Text += url.toString(); return *this; }
Logger& Logger::operator<<(const QObject* object)
{
    if (!object)
        m_Text += QStringLiteral("QObject(0x0)");
    else
        m_Text += QStringLiteral("%1(0x%2, \"%3\")")
                      .arg(QString::fromLatin1(object->metaObject()->className()))
                      .arg(quintptr(object), 0, 16)
                      .arg(object->objectName());
    return *this;
}
// Without this overload, other object pointers would convert to bool and print "true".
Logger& Logger::operator<<(const void* pointer) { m_Text += QStringLiteral("0x%1").arg(quintptr(pointer), 0, 16); return *this; }
Logger& Logger::operator<<(bool value) { m_Text += value ? QStringLiteral("true") : QStringLiteral("false"); return *this; }
Logger& Logger::operator<<(char value) { m_Text += QLatin1Char(value); return *this; }
Logger& Logger::operator<<(int value) { m_Text += QString::number(value); return *this; }
Logger& Logger::operator<<(unsigned value) { m_Text += QString::number(value); return *this; }
Logger& Logger::operator<<(long value) { m_Text += QString::number(value); return *this; }
Logger& Logger::operator<<(unsigned long value) { m_Text += QString::number(value); return *this; }
Logger& Logger::operator<<(long long value) { m_Text += QString::number(value); return *this; }
Logger& Logger::operator<<(unsigned long long value) { m_Text += QString::number(value); return *this; }
// Keeps six significant digits: 1234567.0 becomes "1.23457e+06".
Logger& Logger::operator<<(double value) { m_Text += QString::number(value); return *this; }

} // namespace Logging
} // namespace Core
} // namespace Kwo
