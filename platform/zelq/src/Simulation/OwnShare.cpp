/*
 * Switches the user's own share on and off across three holders of state: the session's Brix
 * share, the Share bit in the session state, and the share server. Both functions look up the
 * share and the server first and return before changing anything if either is absent, so the three
 * are never left half updated.
 */
#include "Simulation/OwnShare.h"

#include "Simulation/Parts.h"
#include "Simulation/ShareServer.h"

#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Share/ShareBrix.h>

namespace Zelq {
namespace Simulation {

namespace {
using Controllers::CommunicationSession;

Share::ShareBrix* brixShareOf(CommunicationSession* session)
{
    return session ? qobject_cast<Share::ShareBrix*>(session->getShare()) : nullptr;
}
} // namespace

void runOwnShare(CommunicationSession* session, const QRect& screen)
{
    Share::ShareBrix* share = brixShareOf(session);
    ShareServer* server = shareServer();
    if (!share || !server)
        return;
    share->rearm();
    share->setOwner(true);
    share->setFloorHolder(true);
    share->setState(Share::ShareBase::Sharing);
    // Adds the bit to the current state, so the session's other bits survive.
    session->setState(session->getState() | CommunicationSession::Share, false);
    server->setSharedScreen(screen);
    server->setOwnShareOngoing(true);
}

void endOwnShare(CommunicationSession* session, bool byUser)
{
    Share::ShareBrix* share = brixShareOf(session);
    ShareServer* server = shareServer();
    if (!share || !server)
        return;
    if (byUser)
        share->stopByUser();
    else
        share->stop();
    // The complement is taken on an unsigned value and masks out the Share bit alone.
    session->setState(session->getState() & ~uint(CommunicationSession::Share), false);
    server->setOwnShareOngoing(false);
    server->setSharedScreen(QRect());
}

} // namespace Simulation
} // namespace Zelq
