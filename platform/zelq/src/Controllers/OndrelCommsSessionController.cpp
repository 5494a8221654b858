/*
 * Reaches the Ondrel session through the parent object instead of keeping a pointer of its own.
 */
#include <Zelq/Controllers/OndrelCommsSessionController.h>

#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>

namespace Zelq {
namespace Controllers {

OndrelCommsSessionController::OndrelCommsSessionController(Sessions::OndrelSessionManager* manager)
    : CommsSessionController(manager)
{
}

Sessions::OndrelSession* OndrelCommsSessionController::getOndrelSession() const
{
    // Works only while the parent is an OndrelSessionManager; with another parent or none the
    // result is null, which callers have to expect.
    auto* manager = qobject_cast<Sessions::OndrelSessionManager*>(parent());
    return manager ? manager->ondSession() : nullptr;
}

} // namespace Controllers
} // namespace Zelq
