#include <Zelq/Controllers/IPresenceController.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

IPresenceController::IPresenceController(QObject* parent) : QObject(parent) {}

void IPresenceController::uninitialize()
{
    m_Initialized = false;
    Simulation::recordRequest(QStringLiteral("presence.uninitialize"), {});
}

} // namespace Controllers
} // namespace Zelq
