/*
 * Tells whether a meeting holds at least one cross-launched conversation, going from the session
 * manager to its controller and that controller's sessions. A null session, a missing controller
 * and null list entries count as no match.
 */
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MyRoom/CrossLaunchRoomHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace MyRoom {

bool CrossLaunchRoomHandler::isCrossLaunchMeeting(const Sessions::SessionManagerBase* session)
{
    const Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    if (!controller)
        return false;
    for (const Controllers::CommunicationSession* conversation : controller->getSessions())
        if (conversation && conversation->isCrossLaunchSession())
            return true;
    return false;
}

} // namespace MyRoom
} // namespace Zelq
