/*
 * Decides whether a protocol has a program behind it by reading the Windows registry, from the
 * user's recent choice through the classes to, for "mailto", the mail clients. Each helper takes a
 * program text from one key and hands it to the executable lookup, so a registry entry alone is
 * not enough: the lookup must find something as well. The first helper that succeeds ends the
 * search, and no result is kept between calls.
 */
#include "Utils/default_apps.h"

#include "Utils/executable_lookup.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Windows/Registry.h>

#include <QStringList>

namespace Utils {

namespace {

const QString kDefaultIcon = QStringLiteral("DefaultIcon/.");
const QString kOpenCommand = QStringLiteral("shell/open/command/.");

// A class counts when it has an icon and an open command; its icon names the program.
bool checkClass(const QString& path)
{
    const auto key = Windows::Registry::open(path);
    const QStringList keys = key->allKeys();
    KWO_LOG(0) << "Found keys: " << keys;

    // The name must match an entry of allKeys() exactly; an absent one leaves the text empty, and
    // the class is then refused below.
    const QString icon = keys.contains(kDefaultIcon) ? key->value(kDefaultIcon).toString() : QString();
    if (!icon.isEmpty())
        KWO_LOG(0) << "Has default icon set.";
    const QString command = keys.contains(kOpenCommand) ? key->value(kOpenCommand).toString() : QString();
    if (!command.isEmpty()) {
        KWO_LOG(1) << "Has shell cmd '" << command << "' set.";
        KWO_LOG(2) << "Default app '" << key->value(QStringLiteral("FriendlyTypeName")).toString()
                   << "' found.";
    }
    if (icon.isEmpty() || command.isEmpty())
        return false;
    // An icon text like "C:\Mail\mail.exe,0" loses its index in the lookup. The open command is
    // not looked up, it just has to be non-empty.
    QString found;
    return lookupExecutableFromCmd(icon, found);
}

bool checkRecentChoice(const QString& protocol)
{
    const auto key = Windows::Registry::open(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\%1\\OpenWithList")
            .arg(protocol));
    const QStringList keys = key->allKeys();
    KWO_LOG(0) << "Found keys: " << keys;
    if (!keys.contains(QStringLiteral("MRUList")))
        return false;

    const QString mru = key->value(QStringLiteral("MRUList")).toString();
    KWO_LOG(0) << "Has MRUList: " << mru;
    // Each letter of MRUList names another value that holds a program. With "ba", b is read first
    // and a is tried if b is empty; the first value with text settles the answer, whether or not
    // its program is found.
    for (const QChar letter : mru) {
        KWO_LOG(0) << "Item '" << QString(letter) << "' in mru's.";
        const QString value = key->value(QString(letter)).toString();
        if (value.isEmpty())
            continue;
        QString found;
        return lookupExecutable(value, found);
    }
    return false;
}

// Every registered mail client is examined; the one listed last decides.
bool checkMailClients()
{
    const auto key = Windows::Registry::open(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Clients\\Mail"));
    const QStringList keys = key->allKeys();
    KWO_LOG(0) << "Found keys: " << keys;

    bool result = false;
    for (const QString& name : keys) {
        if (!name.endsWith(QStringLiteral("/Protocols/mailto/shell/open/command/."), Qt::CaseInsensitive))
            continue;
        KWO_LOG(2) << "Has shell command key '" << name << "'";
        QString value = key->value(name).toString();
        KWO_LOG(2) << "Has shell command value '" << value << "'";
        if (value.isEmpty())
            continue;
        // A command such as "C:\Mail\m.exe" "%1" is cut to the text between its first two quotes,
        // C:\Mail\m.exe, so its arguments do not reach the lookup.
        if (value.startsWith(QLatin1Char('"')))
            value = value.section(QLatin1Char('"'), 1, 1);
        QString found;
        result = lookupExecutableFromCmd(value, found);
        KWO_LOG(2) << "Executable " << (result ? "" : "not ") << "found";
    }
    return result;
}

} // namespace

bool DefaultApps::isDefaultAppSetForProtocol(const QString& protocol)
{
    KWO_LOG(1) << "Looking for default app for protocol: " << protocol;
    // With an empty name the class paths below would end at their parent key, which describes no
    // protocol.
    if (protocol.isEmpty()) {
        KWO_LOG(3) << "No valid search data given.";
        return false;
    }

    bool found = checkRecentChoice(protocol);
    if (!found)
        found = checkClass(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes\\%1").arg(protocol));
    if (!found)
        found = checkClass(QStringLiteral("HKEY_CLASSES_ROOT\\%1").arg(protocol));
    if (!found && protocol == QLatin1String("mailto"))
        found = checkMailClients();

    KWO_LOG(2) << "Found default app for protocol " << protocol << " : " << found;
    return found;
}

} // namespace Utils
