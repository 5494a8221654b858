#pragma once

// The tel and callto link handlers in the current user's registry file of the test's data
// folder: written or checked as the program writes them, and removed before and after a test.

#include <Windows/Registry.h>

#include <QCoreApplication>
#include <QSettings>
#include <QString>

namespace TestSupport {

class CallLinkRegistry
{
public:
    CallLinkRegistry() { removeHandlers(); }
    ~CallLinkRegistry() { removeHandlers(); }
    CallLinkRegistry(const CallLinkRegistry&) = delete;
    CallLinkRegistry& operator=(const CallLinkRegistry&) = delete;

    static QString command()
    {
        return QStringLiteral("\"%1\" \"--%l\"").arg(QCoreApplication::applicationFilePath());
    }
    void writeHandlers()
    {
        QSettings file(hive(), QSettings::IniFormat);
        for (const char* scheme : {"tel", "callto"})
            file.setValue(commandKey(scheme), command());
    }
    bool hasHandlers() const
    {
        QSettings file(hive(), QSettings::IniFormat);
        for (const char* scheme : {"tel", "callto"})
            if (file.value(commandKey(scheme)).toString() != command())
                return false;
        return true;
    }
    // Any value left under a handler key.
    bool hasAnyHandlerKey() const
    {
        QSettings file(hive(), QSettings::IniFormat);
        for (const char* scheme : {"tel", "callto"}) {
            file.beginGroup(QStringLiteral("SOFTWARE/CLASSES/") + QLatin1String(scheme));
            const bool any = !file.allKeys().isEmpty();
            file.endGroup();
            if (any)
                return true;
        }
        return false;
    }
    static QString hive() { return Windows::Registry::hiveFile(QStringLiteral("HKEY_CURRENT_USER")); }

private:
    static QString commandKey(const char* scheme)
    {
        return QStringLiteral("SOFTWARE/CLASSES/") + QLatin1String(scheme) + QStringLiteral("/shell/open/command/Default");
    }
    static void removeHandlers()
    {
        // Opening through the registry makes the file and its folder on first use.
        Windows::Registry::open(QStringLiteral("HKEY_CURRENT_USER"));
        QSettings file(hive(), QSettings::IniFormat);
        for (const char* scheme : {"tel", "callto"})
            file.remove(QStringLiteral("SOFTWARE/CLASSES/") + QLatin1String(scheme));
    }
};

} // namespace TestSupport
