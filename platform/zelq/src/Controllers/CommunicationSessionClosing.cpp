// Ownership of a conversation and the user ending it or its share.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Share/ShareBrix.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isSessionOwner() const
{
    // Either source is enough, so setSessionOwner(false) does not end ownership while the chat
    // still reports the user as its owner.
    return d->m_SessionOwner || (d->m_Chat && d->m_Chat->isOwner());
}

void CommunicationSession::setSessionOwner(bool owner)
{
    if (owner == d->m_SessionOwner)
        return;
    d->m_SessionOwner = owner;
    emit sessionOwnerChanged();
}

void CommunicationSession::closeShare()
{
    Simulation::recordRequest(QStringLiteral("comms.closeShare"), {{QStringLiteral("jid"), jid()}});
    if (!d->m_Share)
        return;
    // A ShareBrix has its own way of being stopped by the user; other shares are only set to
    // Stopped. m_Share is not reset here.
    if (auto* brix = qobject_cast<Share::ShareBrix*>(d->m_Share.data()))
        brix->stopByUser();
    else
        d->m_Share->setState(Share::ShareBase::Stopped);
    if (d->m_State & Share)
        setState(d->m_State & ~uint(Share));
}

void CommunicationSession::close()
{
    Simulation::recordRequest(QStringLiteral("comms.close"), {{QStringLiteral("jid"), jid()}});
    // Climbs the whole parent chain, so the controller need not be the direct parent. Ending the
    // session is left to the nearest controller; without one, the record is all that happens.
    for (QObject* up = parent(); up; up = up->parent()) {
        if (auto* controller = qobject_cast<CommsSessionController*>(up)) {
            controller->endSession(this);
            return;
        }
    }
}

} // namespace Controllers
} // namespace Zelq
