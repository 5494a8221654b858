#pragma once

#include <QString>
#include <QStringList>

namespace Zelq {
namespace Utils {

class SystemInfo
{
public:
    // Ends with a separator.
    static QString getOSSystemDirectory();
    // OS, Qt version, CPU count and user agent at level 2.
    static void logSystemData();
    // Never elevated or administrator on Linux unless the simulation says so.
    static bool isRunningElevatedMode();
    static bool isUserAdmin();
    // Records the request ("elevatedStart") and returns the simulation's answer (default false).
    static bool startElevatedMode(const QString& program, const QStringList& arguments);
    // Always false here.
    static bool isMacOs();
    // False unless the simulation says otherwise (Service::setWow64, setWindowsSeven).
    static bool isWow64();
    static bool isOSWindowsSeven();
    // Never Windows 10 here.
    static bool isOSWindowsTen();
};

} // namespace Utils
} // namespace Zelq
