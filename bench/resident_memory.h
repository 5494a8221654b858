#pragma once

// The resident memory of this process, as the memory benchmarks print it.

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace Bench {

// A "Vm…:" line of this process's status in kB, or -1.
inline long statusKb(const QString& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+)\\s+kB").arg(field),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

// Resident memory now.
inline long residentKb() { return statusKb(QStringLiteral("VmRSS")); }
// The most resident memory the process had so far.
inline long peakResidentKb() { return statusKb(QStringLiteral("VmHWM")); }

} // namespace Bench
