// The conversations controller's part in chat alerting.
#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Contacts/IContact.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

void CommsSessionController::handleUCaaSMyRoomNotification(QObject* contact)
{
    auto* inviter = qobject_cast<Contacts::IContact*>(contact);
    Simulation::recordRequest(QStringLiteral("comms.handleUCaaSMyRoomNotification"),
                              {{QStringLiteral("contact"), inviter ? inviter->getJid() : QString()}});
}

} // namespace Controllers
} // namespace Zelq
