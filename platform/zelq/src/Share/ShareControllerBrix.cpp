/*
 * Mirrors the share server's shared screen and own-share flag for its listeners. Both setters read
 * isShareOngoing() before and after the write, so shareOngoingChanged() goes out just when its
 * answer flips and not at each change of a value behind it.
 */
#include <Zelq/Share/ShareControllerBrix.h>

#include <Zelq/Share/ShareBrix.h>

#include "Simulation/Parts.h"
#include "Simulation/ShareServer.h"

namespace Zelq {
namespace Share {

ShareControllerBrix::ShareControllerBrix(QObject* parent) : QObject(parent)
{
    if (Simulation::ShareServer* server = Simulation::shareServer()) {
        // The signals tell of later changes alone, so the present values are copied here; without
        // a server the members keep their defaults.
        m_SharedScreen = server->data().sharedScreen;
        connect(server, &Simulation::ShareServer::sharedScreenChanged, this, &ShareControllerBrix::setSharedScreen);
        m_ShareOngoing = server->data().ownShareOngoing;
        connect(server, &Simulation::ShareServer::ownShareOngoingChanged, this, &ShareControllerBrix::setShareOngoing);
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

void ShareControllerBrix::setShareOngoing(bool ongoing)
{
    if (ongoing == m_ShareOngoing)
        return;
    const bool wasOngoing = isShareOngoing();
    m_ShareOngoing = ongoing;
    if (wasOngoing != isShareOngoing())
        emit shareOngoingChanged();
}

ShareBrix* ShareControllerBrix::getShare(const QString& shareId) const { return ShareBrix::findShare(shareId); }

} // namespace Share
} // namespace Zelq
