#include <Zelq/Services/Xmpp/XmppPresenceController.h>

#include <Zelq/Simulation/Service.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

XmppPresenceController::XmppPresenceController(bool superPresence, QObject* parent)
    : Controllers::IPresenceController(parent), m_SuperPresence(superPresence)
{
}

void XmppPresenceController::ownLocationChanged()
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("presence.ownLocationChanged"), {});
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
