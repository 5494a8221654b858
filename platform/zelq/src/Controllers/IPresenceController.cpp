#include <Zelq/Controllers/IPresenceController.h>

#include "Simulation/Parts.h"
#include "Simulation/StatusServer.h"

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

IPresenceController::IPresenceController(QObject* parent) : QObject(parent)
{
    Simulation::StatusServer* status = Simulation::statusServer();
    if (!status)
        return;
    m_OfflineMode = status->data().offlineMode;
    connect(status, &Simulation::StatusServer::offlineModeChanged, this, [this](bool offline) {
        m_OfflineMode = offline;
        emit offlineModeChanged(offline);
    });
}

bool IPresenceController::isAdvancedPresenceState(int state)
{
    return state == 20 || (state >= 25 && state <= 32);
}

void IPresenceController::uninitialize()
{
    m_Initialized = false;
    Simulation::recordRequest(QStringLiteral("presence.uninitialize"), {});
}

} // namespace Controllers
} // namespace Zelq
