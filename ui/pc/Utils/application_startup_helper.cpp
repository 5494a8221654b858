/*
 * Reads and changes whether Windows starts the client at logon. The read combines the Run values
 * of user and machine with the marks that can switch such an entry off: Explorer's approval bytes
 * or, on Windows 7, msconfig's record. The write calls an external updater for an all-users
 * installation, or when msconfig has disabled the user's entry. For a single-user installation it
 * then rewrites the user's own registry values.
 */
#include "Utils/application_startup_helper.h"

#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/product.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/Registry.h>
#include <Zelq/RegistryHandling/RegistryReader.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/KJUpdaterLauncher.h>
#include <Zelq/Utils/SystemInfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace Utils {

namespace {

const QString kRunKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kApprovedKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\");
const QString kMsConfigKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSConfig\\startupreg\\");

QString entryName() { return QString::fromLatin1(Product::kName); }
QString userRunKey() { return QStringLiteral("HKEY_CURRENT_USER\\") + kRunKey; }
QString machineRunKey() { return QStringLiteral("HKEY_LOCAL_MACHINE\\") + kRunKey; }
QString userApprovedKey() { return QStringLiteral("HKEY_CURRENT_USER\\") + kApprovedKey + QStringLiteral("Run"); }

// The first byte, two hex digits, decides: a mark starting "02" is approved, one starting "03" is
// not. An empty value counts as not approved.
bool isApproved(const QString& hex)
{
    static const QStringList enabling = {QStringLiteral("00"), QStringLiteral("02")};
    for (const QString& prefix : enabling) {
        if (hex.startsWith(prefix))
            return true;
    }
    return false;
}

// Quoted, so a folder name with spaces cannot be read as a shorter program path.
QString runValue()
{
    return QLatin1Char('"') + QDir::toNativeSeparators(QCoreApplication::applicationFilePath())
           + QLatin1Char('"');
}

} // namespace

bool ApplicationStartupHelper::isRunOnStartupEnabled()
{
    const QString userRun = Windows::Registry::open(userRunKey())->value(entryName()).toString();
    const bool registered =
        !userRun.isEmpty()
        || !Windows::Registry::open(machineRunKey())->value(entryName()).toString().isEmpty();
    bool enabled = registered;

    // A user entry takes precedence: once it exists, only the user's marks are consulted, even if
    // the machine has an entry too.
    if (!userRun.isEmpty()) {
        const auto approved = Windows::Registry::open(userApprovedKey());
        // A missing mark is no refusal: the entry stays enabled, except that on Windows 7
        // msconfig's record can still switch it off.
        if (approved->contains(entryName()))
            enabled = isApproved(QString::fromLatin1(approved->value(entryName()).toByteArray().toHex()));
        else if (Zelq::Utils::SystemInfo::isOSWindowsSeven())
            enabled = registered && !isDisabledByMsConfig(false);
    } else {
        // Explorer keeps the marks of 32-bit machine entries under Run32, apart from those in Run,
        // so a WOW64 process has to look there.
        const QString key =
            kApprovedKey + (Zelq::Utils::SystemInfo::isWow64() ? QStringLiteral("Run32") : QStringLiteral("Run"));
        QString hex;
        // An approval mark left behind by a removed entry does not make the client start.
        if (Zelq::RegistryHandling::RegistryReader::lookupLocalMachineValue(key, entryName(), hex))
            enabled = registered && isApproved(hex);
        else if (Zelq::Utils::SystemInfo::isOSWindowsSeven())
            enabled = registered && !isDisabledByMsConfig(true);
    }
    return enabled;
}

bool ApplicationStartupHelper::setRunOnStartup(bool enable, int* textId)
{
    const bool allUsers = Zelq::Setting::Settings(3)
                              .value(Zelq::Setting::InstalledForAllUsers, false)
                              .toBool();
    int result = Settings::SettingsItemTextId::NoError;
    bool ok = true;

    if (updaterRequired(enable, allUsers)) {
        // Preset to a failing value, so a launch that reports no exit code is not taken for
        // success.
        int exitCode = -1;
        if (!runUpdaterForStartup(enable, allUsers, exitCode)) {
            result = Settings::SettingsItemTextId::SettingStartupMissingPrivilegesError;
            ok = false;
        } else if (exitCode != 0) {
            KWO_LOG(4) << (enable ? "Enabling" : "Disabling")
                       << " of startup option failed with exit code" << exitCode;
            result = Settings::SettingsItemTextId::SettingStartupFailed;
            ok = false;
        }
    }
    // For all users the updater's work is the whole change. For a single user the Run value is
    // still written here, but after a failed updater step it stays as it was.
    if (!allUsers && ok)
        setRunRegistryValue(enable);

    if (textId)
        *textId = result;
    return ok;
}

// Msconfig records a disabled entry under a key with the entry's name, and its hkey value tells
// the hive the entry came from. That hive must match, so a record with "HKCU" does not disable the
// machine entry.
bool ApplicationStartupHelper::isDisabledByMsConfig(bool localMachine)
{
    QString hive;
    return Zelq::RegistryHandling::RegistryReader::lookupLocalMachineValue(
               kMsConfigKey + entryName(), QStringLiteral("hkey"), hive)
           && hive == (localMachine ? QLatin1String("HKLM") : QLatin1String("HKCU"));
}

// For a single user, only enabling on Windows 7 with the user's entry disabled by msconfig needs
// the updater. That record lies in the local machine hive, which ordinary users cannot normally
// write to.
bool ApplicationStartupHelper::updaterRequired(bool enable, bool allUsers)
{
    if (allUsers)
        return true;
    if (!Zelq::Utils::SystemInfo::isOSWindowsSeven() || !enable)
        return false;
    return isDisabledByMsConfig(false);
}

// Enabling for a single user passes " --startup --enable=1 --allusers=0". The result tells whether
// the updater was started; its own outcome arrives in exitCode.
bool ApplicationStartupHelper::runUpdaterForStartup(bool enable, bool allUsers, int& exitCode)
{
    const QString arguments = QStringLiteral(" --startup") + QStringLiteral(" --enable=")
                              + (enable ? QLatin1Char('1') : QLatin1Char('0'))
                              + QStringLiteral(" --allusers=") + (allUsers ? QLatin1Char('1') : QLatin1Char('0'));
    return Zelq::Utils::KJUpdaterLauncher::executeKJUpdaterWithArgs(arguments, exitCode);
}

void ApplicationStartupHelper::setRunRegistryValue(bool enable)
{
    const auto run = Windows::Registry::open(userRunKey());
    // Removed in both cases: disabling ends here, while enabling writes the value afresh with the
    // current program path.
    run->remove(entryName());
    if (enable) {
        // A leftover mark starting "03" would keep isRunOnStartupEnabled() false despite the new
        // Run value.
        Windows::Registry::open(userApprovedKey())->remove(entryName());
        run->setValue(entryName(), runValue());
    }
}

} // namespace Utils
