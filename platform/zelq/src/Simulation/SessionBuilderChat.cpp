/*
 * Gives a session its chat controller and passes the room's guest-link reset on as the session's
 * own signal.
 */
#include "Simulation/SessionBuilder.h"

#include <Zelq/Controllers/XmppChatController.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

namespace Zelq {
namespace Simulation {

void SessionBuilder::addChatAlerting(Sessions::SessionManagerBase* session)
{
    session->d->m_XmppChatController = new Controllers::XmppChatController(session);
    // The room controller must be set before this runs; without one, no relay is connected here.
    if (MyRoom::Controller* myRoom = session->d->m_MyRoomController)
        QObject::connect(myRoom, &MyRoom::Controller::guestLinkReset, session,
                         &Sessions::SessionManagerBase::guestLinkReset);
}

} // namespace Simulation
} // namespace Zelq
