/*
 * Collects up to 64 stack frames, names them and logs them as one entry.
 */
#include <Kwo/Core/Logging/Backtrace.h>
#include <Kwo/Core/Logging/Logger.h>

#include <QString>

#include <execinfo.h>
#include <cstdlib>

void do_backtrace()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    QString text = QStringLiteral("Backtrace:");
    // Starts at 1 because frame 0 is this function itself.
    for (int i = 1; i < count; ++i)
        text += QStringLiteral("\n  #%1 %2").arg(i).arg(QString::fromLocal8Bit(symbols ? symbols[i] : "?"));
    std::free(symbols);
    KWO_LOG(4) << text;
}
