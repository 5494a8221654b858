#include <Zelq/RegisterCallProtocol/RegisterCallProtocolHelper.h>
#include <Zelq/Setting/Settings.h>

#include <Windows/Registry.h>

#include "Simulation/Parts.h"

#include <QCoreApplication>

namespace Zelq {
namespace RegisterCallProtocol {

void RegisterCallProtocolHelper::callProtocolQueryResponse(bool accepted)
{
    Simulation::recordRequest(QStringLiteral("callProtocol.queryResponse"),
                              {{QStringLiteral("accepted"), accepted}});
    Setting::Settings(1).setValue(Setting::SettingKey(Setting::ApplicationKey::RegisterToCall), accepted);
    if (!accepted)
        return;
    const QString command = QStringLiteral("\"%1\" \"--%l\"").arg(QCoreApplication::applicationFilePath());
    for (const char* scheme : {"tel", "callto"}) {
        const QString path = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\CLASSES\\") + QLatin1String(scheme)
                             + QStringLiteral("\\shell\\open\\command");
        if (std::unique_ptr<QSettings> key = Windows::Registry::open(path))
            key->setValue(QStringLiteral("Default"), command);
    }
}

} // namespace RegisterCallProtocol
} // namespace Zelq
