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

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
