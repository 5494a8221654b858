#include <Zelq/Controllers/IPresenceController.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

IPresenceController::IPresenceController(QObject* parent) : QObject(parent) {}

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
