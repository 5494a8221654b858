#pragma once

// The resident memory of this process, as the memory benchmarks print it.

#include <allocator_stats.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTest>

#include <cstdio>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Bench {

// A "…: N kB" line of this process's status, or -1.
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

// Resident memory now, and its parts: anonymous pages (heaps, stacks, allocator pools), pages
// of mapped files (library code, fonts, the QML cache) and shared memory (window buffers).
inline long anonymousKb() { return statusKb(QStringLiteral("RssAnon")); }
inline long fileKb() { return statusKb(QStringLiteral("RssFile")); }
inline long sharedKb() { return statusKb(QStringLiteral("RssShmem")); }

// Resident memory now.
inline long residentKb() { return statusKb(QStringLiteral("VmRSS")); }
// The most resident memory the process had so far.
inline long peakResidentKb() { return statusKb(QStringLiteral("VmHWM")); }

// Resident memory of the mappings whose name (the path, "[heap]" or "" for an anonymous one) the
// predicate accepts, in kB, or -1. Read a line at a time: reading adds nothing to the heap it
// measures.
template <typename Accept>
long mappedKb(Accept accept)
{
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (!smaps)
        return -1;
    long total = 0;
    bool counted = false;
    char line[4096];
    while (std::fgets(line, sizeof line, smaps)) {
        long kb = 0;
        if (std::sscanf(line, "Rss: %ld kB", &kb) == 1) {
            total += counted ? kb : 0;
            continue;
        }
        // A mapping's first line: address range, permissions, offset, device, inode, name.
        char name[4096] = "";
        unsigned long from = 0, to = 0;
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %4095[^\n]", &from, &to, name) >= 2)
            counted = accept(std::string(name));
    }
    std::fclose(smaps);
    return total;
}

// The pages the allocator holds resident: where it keeps freed blocks between live ones. Under
// the C library's allocator, the resident part of the main heap.
inline long heapResidentKb()
{
    if (TestSupport::hasProgramAllocator())
        return long(TestSupport::allocatorBytes("stats.resident") / 1024);
    return mappedKb([](const std::string& name) { return name == "[heap]"; });
}

// The QML engine's own memory: its JavaScript heap, compiled code and stack.
inline long qmlEngineKb()
{
    return mappedKb([](const std::string& name) {
        return name.rfind("/memfd:", 0) == 0 && name.find(":QtQml") != std::string::npos;
    });
}

// What the process's heap holds in live blocks, in kB: resident memory also counts the free
// blocks the allocator keeps between live ones. -1 where the allocator cannot tell.
inline long heapInUseKb()
{
    if (TestSupport::hasProgramAllocator())
        return long(TestSupport::allocatorBytes("stats.allocated") / 1024);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

// Deferred deletes, and the program's own clean-up after them, run before memory is read.
inline void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(50);
    }
}

} // namespace Bench
