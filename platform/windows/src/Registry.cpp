#include <Windows/Registry.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Windows {

namespace {
const char* const kHives[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT"};

// Same folder as the core library's writable data path.
QString registryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kestrov Connect/Kestrov Connect/registry");
}
} // namespace

QString Registry::hiveFile(const QString& hive)
{
    for (const char* known : kHives) {
        if (hive == QLatin1String(known))
            return registryFolder() + QLatin1Char('/') + hive + QStringLiteral(".ini");
    }
    return QString();
}

std::unique_ptr<QSettings> Registry::open(const QString& fullPath)
{
    const int separator = fullPath.indexOf(QLatin1Char('\\'));
    const QString hive = separator < 0 ? fullPath : fullPath.left(separator);
    const QString file = hiveFile(hive);
    if (file.isEmpty()) {
        KWO_LOG(4) << "Unknown registry hive: " << hive;
        return nullptr;
    }

    // The file may hold other programs' keys: only its owner reads it. The settings store
    // saves through a replacement file that keeps these permissions.
    QDir().mkpath(registryFolder());
    if (!QFile::exists(file)) {
        QFile create(file);
        if (create.open(QIODevice::WriteOnly))
            create.close();
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    if (separator >= 0) {
        QString group = fullPath.mid(separator + 1);
        group.replace(QLatin1Char('\\'), QLatin1Char('/'));
        settings->beginGroup(group);
    }
    return settings;
}

} // namespace Windows
