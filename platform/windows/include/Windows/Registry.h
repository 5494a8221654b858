#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace Windows {

// The registry, kept in one INI file per hive below the data folder
// ("registry/HKEY_CURRENT_USER.ini", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT").
class Registry
{
public:
    // Stands in for QSettings(fullPath, QSettings::NativeFormat): "HKEY_CURRENT_USER\A\B"
    // opens group "A/B" of that hive's file; "/" in keys separates sub-keys. Null for a
    // path that names no known hive.
    static std::unique_ptr<QSettings> open(const QString& fullPath);

    // The file that holds a hive ("HKEY_CURRENT_USER", ...); empty for an unknown hive.
    static QString hiveFile(const QString& hive);
};

} // namespace Windows
