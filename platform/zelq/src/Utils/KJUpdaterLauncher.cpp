#include <Zelq/Utils/KJUpdaterLauncher.h>

#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Utils {

bool KJUpdaterLauncher::executeKJUpdaterWithArgs(const QString& arguments, int& exitCode)
{
    auto* service = Simulation::Service::instance();
    if (!service) {
        KWO_LOG(4) << "Zelq: KJUpdaterLauncher: no simulated service";
        return false;
    }
    service->recordRequest(QStringLiteral("updaterStart"),
                           {{QStringLiteral("arguments"), arguments}});
    if (!service->updaterStartResult())
        return false;
    exitCode = service->updaterExitCode();
    return true;
}

} // namespace Utils
} // namespace Zelq
