/*
 * Carries a user's data folder and settings file over to the places and key names the program uses
 * now. Folder migration tries a plain rename first and falls back on a copy, with the old folder
 * removed last. Settings migration looks for the INI file, then turns old boolean keys into new
 * ones. The folder step has to come first: the settings step can create the data folder, and an
 * existing target makes the folder step return at once.
 */
#include "data_migration.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Utils/Path.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const char* const kSettingsResource = ":/settings/application_setting.ini";
}

void DataMigration::migrateDataFolder()
{
    const QString oldFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString targetFolder = Zelq::Utils::Path::writableDataPath();
    // An existing target is never merged into or overwritten, which also makes a second run after
    // success do nothing.
    if (QFileInfo::exists(targetFolder) || !QFileInfo(oldFolder).isDir())
        return;

    const QFileInfo target(targetFolder);
    if (!target.dir().exists()) {
        // Leave only the parents, so that the rename below can create the last level.
        QDir().mkpath(targetFolder);
        QDir().rmdir(targetFolder);
    }
    // A rename can fail, for example across file systems; copyIntoPlace then does the work, and
    // the old folder goes only after it returned true.
    if (QDir().rename(oldFolder, targetFolder)) {
        KWO_LOG(2) << "Moved data folder " << oldFolder << " to " << targetFolder;
        return;
    }

    if (copyIntoPlace(oldFolder, targetFolder))
        QDir(oldFolder).removeRecursively();
}

bool DataMigration::copyIntoPlace(const QString& oldFolder, const QString& targetFolder)
{
    // Copy beside the target and put it in place only when complete, so an interrupted
    // copy never looks like a finished migration on the next start.
    const QString partial = targetFolder + QStringLiteral(".migrating");
    // A leftover from an interrupted run would make the mkdir in copyRecursively fail, so it is
    // cleared first.
    QDir(partial).removeRecursively();
    if (copyRecursively(oldFolder, partial) && QDir().rename(partial, targetFolder)) {
        KWO_LOG(2) << "Copied data folder " << oldFolder << " to " << targetFolder;
        return true;
    }
    QDir(partial).removeRecursively();
    KWO_LOG(4) << "Copying data folder " << oldFolder << " to " << targetFolder << " failed";
    return false;
}

bool DataMigration::copyRecursively(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return QFile::copy(source, target);

    const QFileInfo targetInfo(target);
    // mkdir fails on an existing folder, so a tree is never merged into one already there. The
    // first failure ends the whole copy and leaves the cleaning up to the caller.
    if (!targetInfo.dir().mkdir(targetInfo.fileName()))
        return false;

    // Hidden and system entries must be listed, because the old folder is deleted after the copy
    // and anything left out would be lost.
    const QStringList entries =
        QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        if (!copyRecursively(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

void DataMigration::migrateApplicationSettings()
{
    const QString dataFolder = Zelq::Utils::Path::writableDataPath();
    const QString path = dataFolder + QStringLiteral("/application_setting.ini");
    if (QFile::exists(QString::fromLatin1(kSettingsResource)) && !QFile::exists(path)) {
        QDir().mkdir(dataFolder);
        QFile::copy(QString::fromLatin1(kSettingsResource), path);
    }
    if (!QFile::exists(path)) {
        KWO_LOG(1) << "File: " << path << " did not exist.";
        return;
    }

    QSettings settings(path, QSettings::IniFormat);
    // An old true becomes "all" and an old false "first-party"; the two calls after this one keep
    // the boolean as it was.
    updateSettingName(settings, QStringLiteral("security/api_provider_enabled"),
                      QStringLiteral("settings/api_provider_allow_connectors"),
                      QStringLiteral("all"), QStringLiteral("first-party"));
    updateSettingName(settings, QStringLiteral("settings/api_provider_noconfirmations"),
                      QStringLiteral("settings/api_connection_no_confirmation"), true, false);
    updateSettingName(settings, QStringLiteral("settings/api_provider_confirmations_accept"),
                      QStringLiteral("settings/api_connection_accept_by_default"), true, false);
    settings.sync();
}

// Pass QString values here: a plain string literal would convert to bool and select the other
// overload.
void DataMigration::updateSettingName(QSettings& settings, const QString& oldKey,
                                      const QString& newKey, const QString& valueIfTrue,
                                      const QString& valueIfFalse)
{
    renameKey(settings, oldKey, newKey, valueIfTrue, valueIfFalse);
}

void DataMigration::updateSettingName(QSettings& settings, const QString& oldKey,
                                      const QString& newKey, bool valueIfTrue, bool valueIfFalse)
{
    renameKey(settings, oldKey, newKey, valueIfTrue, valueIfFalse);
}

void DataMigration::renameKey(QSettings& settings, const QString& oldKey, const QString& newKey,
                              const QVariant& valueIfTrue, const QVariant& valueIfFalse)
{
    using Kwo::Core::Logging::Logger;
    if (!settings.contains(oldKey))
        return;
    const bool old = settings.value(oldKey).toBool();
    Logger(__FILE__, __LINE__, "updateSettingName", 1, "AppLogger")
        << "Removing " << oldKey << " = " << old;
    // A value already under the new key wins: with both present, only the old key is removed.
    if (!settings.contains(newKey)) {
        const QVariant value = old ? valueIfTrue : valueIfFalse;
        Logger(__FILE__, __LINE__, "updateSettingName", 1, "AppLogger")
            << "Going to set " << newKey << " as value: " << value.toString();
        settings.setValue(newKey, value);
    }
    settings.remove(oldKey);
}
