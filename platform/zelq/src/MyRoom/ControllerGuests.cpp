// The personal room's guest links.
#include <Zelq/MyRoom/Controller.h>

#include "Simulation/Parts.h"
#include <Zelq/Simulation/Timing.h>

#include <QUuid>

namespace Zelq {
namespace MyRoom {

void Controller::resetGuestLink()
{
    Simulation::recordRequest(QStringLiteral("myroom.resetGuestLink"), {});
    // The result comes back as a signal from the delayed call, so listeners connect before they
    // ask.
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this] { emit guestLinkReset(); });
}

void Controller::requestGuestInvitation()
{
    Simulation::recordRequest(QStringLiteral("myroom.requestGuestInvitation"), {});
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this] {
        // Id128 gives 32 hex digits without braces or hyphens, which go into the link unescaped.
        // Each request makes its own token.
        const QString token = QUuid::createUuid().toString(QUuid::Id128);
        emit invitationGenerated(m_OwnRoomChat, QStringLiteral("https://meet.invalid/g/") + token);
    });
}

} // namespace MyRoom
} // namespace Zelq
