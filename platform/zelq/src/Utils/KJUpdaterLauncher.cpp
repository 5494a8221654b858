/*
 * Stands in for starting the updater: the request is recorded and the simulated host decides
 * whether it starts and with which exit code.
 */
#include <Zelq/Utils/KJUpdaterLauncher.h>

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Utils {

bool KJUpdaterLauncher::executeKJUpdaterWithArgs(const QString& arguments, int& exitCode)
{
    Simulation::Host* host = Simulation::host();
    if (!host) {
        KWO_LOG(4) << "Zelq: KJUpdaterLauncher: no simulated host";
        return false;
    }
    Simulation::recordRequest(QStringLiteral("updaterLauncher.execute"),
                              {{QStringLiteral("arguments"), arguments}});
    // A refused start has already been recorded, and exitCode keeps the caller's value.
    if (!host->data().updaterStarts)
        return false;
    exitCode = host->data().updaterExitCode;
    return true;
}

} // namespace Utils
} // namespace Zelq
