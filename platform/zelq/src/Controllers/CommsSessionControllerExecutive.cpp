// Calls an assistant took for an executive, handed back.
#include <Zelq/Controllers/CommsSessionController.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>

namespace Zelq {
namespace Controllers {

void CommsSessionController::pushCallToExecutive()
{
    // The active call may be missing, and the request is then recorded with an empty id. The
    // handover needs both a call and a server; it passes the call's server id and diversion URI,
    // and the call is not ended here.
    MediaEngine::CallBasePtr* call = m_CallController ? m_CallController->getActiveCall() : nullptr;
    Simulation::recordRequest(QStringLiteral("comms.pushCallToExecutive"),
                              {{QStringLiteral("id"), call ? call->serverId() : QString()}});
    Simulation::CallServer* server = Simulation::callServer();
    if (call && server)
        server->handToExecutive(call->serverId(), call->getDiversionUri());
}

} // namespace Controllers
} // namespace Zelq
