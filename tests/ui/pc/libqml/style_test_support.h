#pragma once

#include <Kwo/Core/Logging/Logger.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The process-wide set-up of the style tests: offscreen, a private data folder (so tests can
// run in parallel) and the program's resources.
inline void prepareStyleTestEnvironment(const QTemporaryDir& data)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
}

// Captures "level|text" of every log line while it lives.
struct LogCapture
{
    QStringList lines;
    LogCapture()
    {
        Kwo::Core::Logging::setTestSink([this](int level, const QString&, const QString& text) {
            lines << QStringLiteral("%1|%2").arg(level).arg(text);
        });
    }
    ~LogCapture() { Kwo::Core::Logging::setTestSink({}); }
    // True when a line of that level ends with the text.
    bool has(int level, const QString& text) const
    {
        for (const QString& line : lines) {
            if (line.startsWith(QString::number(level) + QLatin1Char('|')) && line.endsWith(text))
                return true;
        }
        return false;
    }
};

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
