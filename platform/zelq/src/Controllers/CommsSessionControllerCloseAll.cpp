/*
 * Clears the listed conversations: each session from getSessions() has its call ended, if it has
 * one, before removeSession takes the session away, while the call can still be reached through
 * it.
 */
#include <Zelq/Controllers/CommsSessionController.h>

#include "Simulation/Parts.h"

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

namespace Zelq {
namespace Controllers {

void CommsSessionController::closeAllSessions()
{
    Simulation::recordRequest(QStringLiteral("comms.closeAllSessions"),
                              {{QStringLiteral("sessions"), m_Sessions.size()}});
    for (CommunicationSession* session : getSessions()) {
        if (MediaEngine::CallBasePtr* call = session->getCall())
            call->end();
        removeSession(session);
    }
}

} // namespace Controllers
} // namespace Zelq
