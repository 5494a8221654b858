/*
 * Stores the superPresence flag given at construction and records each report of a changed own
 * location as a request, with no further effect here.
 */
#include <Zelq/Services/Xmpp/XmppPresenceController.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Services {
namespace Xmpp {

XmppPresenceController::XmppPresenceController(bool superPresence, QObject* parent)
    : Controllers::IPresenceController(parent), m_SuperPresence(superPresence)
{
}

void XmppPresenceController::ownLocationChanged()
{
    Simulation::recordRequest(QStringLiteral("presence.ownLocationChanged"), {});
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
