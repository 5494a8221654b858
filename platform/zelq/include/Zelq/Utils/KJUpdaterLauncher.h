#pragma once

#include <QString>

namespace Zelq {
namespace Utils {

// Starts the updater program elevated and waits for it.
class KJUpdaterLauncher
{
public:
    // True when the updater started; exitCode then holds its exit code. Here nothing is
    // started: the request ("updaterStart", {arguments}) is recorded and the simulation's
    // scripted answer returned (default: not started, exit code untouched).
    static bool executeKJUpdaterWithArgs(const QString& arguments, int& exitCode);
};

} // namespace Utils
} // namespace Zelq
