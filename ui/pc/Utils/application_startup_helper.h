#pragma once

#include <QObject>

namespace Utils {

// Starting the client with the desktop: the "Kestrov Connect" value under the Run key.
// Only the static operations are used.
class ApplicationStartupHelper : public QObject
{
    Q_OBJECT
public:
    // Registered for the user or the machine and not switched off in Explorer's start-up
    // approval (or, on Windows 7, by msconfig).
    static bool isRunOnStartupEnabled();

    // textId receives a Utils::Settings::SettingsItemTextId value: NoError, or on a false
    // result SettingStartupMissingPrivilegesError (updater not started) or SettingStartupFailed
    // (updater failed).
    static bool setRunOnStartup(bool enable, int* textId);

private:
    static bool isDisabledByMsConfig(bool localMachine);
    static bool updaterRequired(bool enable, bool allUsers);
    static bool runUpdaterForStartup(bool enable, bool allUsers, int& exitCode);
    static void setRunRegistryValue(bool enable);
};

} // namespace Utils
