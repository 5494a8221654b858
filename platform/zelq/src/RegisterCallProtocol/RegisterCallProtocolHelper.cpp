/*
 * Makes this application the current user's handler for tel and callto links by writing an open
 * command for each scheme under the user's registry classes. The same command text is built for
 * writing and for checking, so a moved executable makes verification fail until the entries are
 * repaired. The user's answer to the registration question is kept in the settings.
 */
#include <Zelq/RegisterCallProtocol/RegisterCallProtocolHelper.h>
#include <Zelq/Setting/Settings.h>

#include <Windows/Registry.h>

#include "Simulation/Parts.h"

#include <QCoreApplication>

namespace Zelq {
namespace RegisterCallProtocol {

namespace {
const char* const kCallSchemes[] = {"tel", "callto"};

std::unique_ptr<QSettings> openCommandKey(const char* scheme)
{
    return Windows::Registry::open(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\") + QLatin1String(scheme)
                                   + QStringLiteral("\\shell\\open\\command"));
}

// arg() replaces only the numbered %1 with the program path. The second placeholder ends in the
// letter l, not a digit, so it stays in the text for the Windows shell to fill in.
QString openCommand() { return QStringLiteral("\"%1\" \"--%l\"").arg(QCoreApplication::applicationFilePath()); }

void writeCallHandlers()
{
    const QString command = openCommand();
    for (const char* scheme : kCallSchemes)
        if (std::unique_ptr<QSettings> key = openCommandKey(scheme))
            key->setValue(QStringLiteral("Default"), command);
}
} // namespace

void RegisterCallProtocolHelper::callProtocolQueryResponse(bool accepted)
{
    Simulation::recordRequest(QStringLiteral("callProtocol.queryResponse"),
                              {{QStringLiteral("accepted"), accepted}});
    // A refusal is stored too, but it leaves existing registry entries alone; removing them is the
    // task of Unregister.
    Setting::Settings(1).setValue(Setting::SettingKey(Setting::ApplicationKey::RegisterToCall), accepted);
    if (accepted)
        writeCallHandlers();
}

// True only if both schemes hold exactly the command built now; the first missing or different
// entry ends the check.
bool RegisterCallProtocolHelper::verifyRegistryEntries()
{
    Simulation::recordRequest(QStringLiteral("callProtocol.verify"));
    const QString command = openCommand();
    for (const char* scheme : kCallSchemes) {
        std::unique_ptr<QSettings> key = openCommandKey(scheme);
        if (!key || key->value(QStringLiteral("Default")).toString() != command)
            return false;
    }
    return true;
}

void RegisterCallProtocolHelper::repairRegistryEntries()
{
    Simulation::recordRequest(QStringLiteral("callProtocol.repair"));
    writeCallHandlers();
}

void RegisterCallProtocolHelper::Unregister()
{
    Simulation::recordRequest(QStringLiteral("callProtocol.unregister"));
    for (const char* scheme : kCallSchemes) {
        // The whole handler key of the scheme goes, so no empty command is left behind.
        if (std::unique_ptr<QSettings> key = Windows::Registry::open(
                QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\") + QLatin1String(scheme)))
            key->remove(QString());
    }
}

} // namespace RegisterCallProtocol
} // namespace Zelq
