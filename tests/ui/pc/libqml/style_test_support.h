#pragma once

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>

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

using TestSupport::LogCapture;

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
