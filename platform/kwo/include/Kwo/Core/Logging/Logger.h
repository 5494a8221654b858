#pragma once

#include <QString>
#include <QTextStream>
#include <atomic>
#include <functional>

class QByteArray;
class QStringList;
class QUrl;
class QObject;

namespace Kwo {
namespace Core {
namespace Logging {

// Receives every finished log line. Level 0 (trace) to 5 (fatal); the text is the
// formatted line without a trailing newline.
using Sink = std::function<void(int level, const QString& category, const QString& line)>;

// Tells whether the file sink keeps a line of that level and category. A plain function, so
// that asking takes no lock.
using Filter = bool (*)(int level, const char* category);

// The file sink of the core library; replaced, not chained. The macros ask its filter, when
// given, before they build a line, so a line it refuses is never formatted.
void setSink(Sink sink, Filter filter = nullptr);
// Tests capture lines here in addition to the normal sink; pass {} to remove. While one is
// set, every line is built, whatever the file sink keeps.
void setTestSink(Sink sink);
// The lowest level the file sink keeps in any category (INT_MIN: every level). The macros
// drop a line below it with one comparison. setSink() puts it back to INT_MIN.
void setThreshold(int level);

namespace Detail {
// The lowest level any sink may take: the file sink's threshold, INT_MIN while a test sink
// is set, INT_MAX while there is no sink.
extern std::atomic<int> g_Gate;
bool passesFilter(int level, const char* category);
} // namespace Detail

// True when a line of that level and category would reach a sink.
inline bool isEnabled(int level, const char* category)
{
    return level >= Detail::g_Gate.load(std::memory_order_relaxed)
           && Detail::passesFilter(level, category);
}

namespace Detail {
// The macros' loop variable: level and category evaluated once, and the line built only
// when enabled.
struct Gate
{
    Gate(int lineLevel, const char* lineCategory)
        : lineLevel(lineLevel), lineCategory(lineCategory), open(isEnabled(lineLevel, lineCategory))
    {
    }
    int lineLevel;
    const char* lineCategory;
    bool open;
};
} // namespace Detail

// One object per statement: the line is written when it goes out of scope.
class Logger
{
public:
    Logger(const char* file, int line, const char* function, int level, const char* category);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    Logger& operator<<(const QString& text);
    Logger& operator<<(const char* text);
    Logger& operator<<(const QByteArray& bytes);
    Logger& operator<<(const QStringList& list);
    Logger& operator<<(const QUrl& url);
    Logger& operator<<(const QObject* object);
    Logger& operator<<(const void* pointer);
    Logger& operator<<(bool value);
    Logger& operator<<(char value);
    Logger& operator<<(int value);
    Logger& operator<<(unsigned value);
    Logger& operator<<(long value);
    Logger& operator<<(unsigned long value);
    Logger& operator<<(long long value);
    Logger& operator<<(unsigned long long value);
    Logger& operator<<(double value);

private:
    const char* m_File;
    int m_Line;
    const char* m_Function;
    int m_Level;
    const char* m_Category;
    QString m_Text;
};

// Formats one line as the sinks receive it.
QString formatLine(const char* file, int line, const char* function, int level,
                   const char* category, const QString& text);

} // namespace Logging
} // namespace Core
} // namespace Kwo

// A disabled line costs one comparison: neither the logger nor its arguments are evaluated.
#define KWO_LOG_CAT(level, category)                                                              \
    for (Kwo::Core::Logging::Detail::Gate kwoLogGate_((level), (category)); kwoLogGate_.open;      \
         kwoLogGate_.open = false)                                                                 \
    Kwo::Core::Logging::Logger(__FILE__, __LINE__, Q_FUNC_INFO, kwoLogGate_.lineLevel,             \
                               kwoLogGate_.lineCategory)
#define KWO_LOG(level) KWO_LOG_CAT((level), "AppLogger")
