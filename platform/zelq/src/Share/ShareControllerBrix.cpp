#include <Zelq/Share/ShareControllerBrix.h>

#include "Simulation/Parts.h"
#include "Simulation/ShareServer.h"

namespace Zelq {
namespace Share {

ShareControllerBrix::ShareControllerBrix(QObject* parent) : QObject(parent)
{
    if (Simulation::ShareServer* server = Simulation::shareServer()) {
        m_SharedScreen = server->data().sharedScreen;
        connect(server, &Simulation::ShareServer::sharedScreenChanged, this, &ShareControllerBrix::setSharedScreen);
    }
}

void ShareControllerBrix::setSharedScreen(const QRect& screen)
{
    if (screen == m_SharedScreen)
        return;
    const bool wasOngoing = isShareOngoing();
    m_SharedScreen = screen;
    emit sharedScreenChanged();
    if (wasOngoing != isShareOngoing())
        emit shareOngoingChanged();
}

} // namespace Share
} // namespace Zelq
