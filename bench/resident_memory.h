#pragma once

// The resident memory of this process, as the memory benchmarks print it.

#include <QFile>
#include <QRegularExpression>
#include <QString>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// What the process's heap holds in live blocks, in kB: resident memory also counts the free
// blocks the allocator keeps between live ones. -1 where the allocator cannot tell.
inline long heapInUseKb()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

} // namespace Bench
