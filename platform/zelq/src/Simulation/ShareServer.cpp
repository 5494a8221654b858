#include "Simulation/ShareServer.h"

#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

ShareServer::ShareServer(QObject* parent) : Part(parent) {}

void ShareServer::reset(const AccountModel&)
{
    d = Data();
    emit sharedScreenChanged(d.sharedScreen);
    emit ownShareOngoingChanged(d.ownShareOngoing);
}

void ShareServer::setSharedScreen(const QRect& screen)
{
    if (screen == d.sharedScreen)
        return;
    d.sharedScreen = screen;
    emit sharedScreenChanged(screen);
}

void ShareServer::setOwnShareOngoing(bool ongoing)
{
    if (ongoing == d.ownShareOngoing)
        return;
    d.ownShareOngoing = ongoing;
    emit ownShareOngoingChanged(ongoing);
}

void ShareServer::incomingShare(const QString& from)
{
    if (from.isEmpty()) {
        KWO_LOG(4) << "Zelq: incomingShare: no sharer";
        return;
    }
    ++d.sharesStarted;
    later(timing().shareStart, this, [this, from] { emit shareArrived(from); });
}

} // namespace Simulation
} // namespace Zelq
