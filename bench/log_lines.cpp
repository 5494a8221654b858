// Cost of a log line through the file sink: a million debug lines below the file's level
// (never built) and ten thousand kept ones, each with a number to format; prints nanoseconds
// per line. Not a test: run it by hand.

#include <env_guard.h>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Logging/ApacheLogger.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <climits>

namespace {
double nanosecondsPerLine(int lines)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lines; ++i)
        KWO_LOG(1) << "bench line " << QString::number(i);
    return double(timer.nsecsElapsed()) / lines;
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir data;
    TestSupport::EnvGuard dataHome("XDG_DATA_HOME", QFile::encodeName(data.path()));
    Zelq::KwoProvider provider;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Zelq::Logging::ApacheLogger::setLevel(40000);
    out << "debug line below the file's level: " << nanosecondsPerLine(1000000) << " ns\n";
    Zelq::Logging::ApacheLogger::setLevel(INT_MIN);
    out << "debug line kept in the file: " << nanosecondsPerLine(10000) << " ns\n";
    return 0;
}
