#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>

#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Services {
namespace Xmpp {

XmppModeratedMyRoomHandler::XmppModeratedMyRoomHandler(QObject* parent) : QObject(parent) {}

void XmppModeratedMyRoomHandler::readModeratedMyRoomServerSettings()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.readServerSettings"));
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this] { emit serverSettingsReady(); });
}

void XmppModeratedMyRoomHandler::setGuestJoinLocked()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.setGuestJoinLocked"));
    m_GuestLocked = true;
    m_AllLocked = false;
}

void XmppModeratedMyRoomHandler::setAllJoinLocked()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.setAllJoinLocked"));
    m_GuestLocked = false;
    m_AllLocked = true;
}

void XmppModeratedMyRoomHandler::setNoOneJoinLocked()
{
    Simulation::recordRequest(QStringLiteral("moderatedRoom.setNoOneJoinLocked"));
    m_GuestLocked = false;
    m_AllLocked = false;
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
