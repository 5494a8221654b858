#pragma once

#include <QString>
#include <QTextStream>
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

// The file sink of the core library; replaced, not chained.
void setSink(Sink sink);
// Tests capture lines here in addition to the normal sink; pass {} to remove.
void setTestSink(Sink sink);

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

#define KWO_LOG_CAT(level, category) \
    Kwo::Core::Logging::Logger(__FILE__, __LINE__, Q_FUNC_INFO, (level), (category))
#define KWO_LOG(level) KWO_LOG_CAT((level), "AppLogger")
