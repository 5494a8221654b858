#pragma once

#include <QString>
#include <QVariant>

class QSettings;

// Moves the data of older versions to where the core library now keeps it.
class DataMigration
{
public:
    // Moves the per-application local data folder that Qt reports for the application's
    // organisation and name to the core library's writable data path, unless that exists.
    static void migrateDataFolder();
    // Copies oldFolder to targetFolder through a temporary sibling; nothing is left on failure.
    static bool copyIntoPlace(const QString& oldFolder, const QString& targetFolder);
    // Copies a file or a folder tree; an existing target is never replaced.
    static bool copyRecursively(const QString& source, const QString& target);
    // Moves the local-interface keys of the application settings file in the writable data
    // path to their current names.
    static void migrateApplicationSettings();
    static void updateSettingName(QSettings& settings, const QString& oldKey, const QString& newKey,
                                  const QString& valueIfTrue, const QString& valueIfFalse);
    static void updateSettingName(QSettings& settings, const QString& oldKey, const QString& newKey,
                                  bool valueIfTrue, bool valueIfFalse);

private:
    static void renameKey(QSettings& settings, const QString& oldKey, const QString& newKey,
                          const QVariant& valueIfTrue, const QVariant& valueIfFalse);
};
