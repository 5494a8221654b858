#include <Zelq/Controllers/IPresenceController.h>

#include <Zelq/Simulation/Service.h>

namespace Zelq {
namespace Controllers {

IPresenceController::IPresenceController(QObject* parent) : QObject(parent) {}

void IPresenceController::uninitialize()
{
    m_Initialized = false;
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("presence.uninitialize"), {});
}

} // namespace Controllers
} // namespace Zelq
