#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Controllers/CommunicationSession.h>
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

CommsSessionController::CommsSessionController(QObject* parent) : QObject(parent) {}

void CommsSessionController::createMyRoomSession(const QString& call, const QString& chat,
                                                 const QString& share)
{
    Simulation::recordRequest(QStringLiteral("comms.createMyRoomSession"),
                               {{QStringLiteral("call"), call},
                                {QStringLiteral("chat"), chat},
                                {QStringLiteral("share"), share}});
}

void CommsSessionController::updateSession(CommunicationSession* session)
{
    Simulation::recordRequest(QStringLiteral("comms.updateSession"),
                               {{QStringLiteral("state"), session ? session->getState() : 0u}});
}

} // namespace Controllers
} // namespace Zelq
