// The share part of a conversation.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Controllers {

Share::ShareBase* CommunicationSession::getShare() const { return d->m_Share.data(); }

void CommunicationSession::setShare(Share::ShareBase* share, bool incoming)
{
    if (!share || d->m_Share == share)
        return;
    delete d->m_Share.data();
    share->setParent(this);
    d->m_Share = share;
    emit sharePartsChanged();
    const uint state = getState() | Share;
    // A share replacing another leaves the state as it was; the share property, which
    // follows the state signal, has still changed.
    if (state == getState())
        emit sessionStateChanged(this, state, state, incoming, false);
    else
        setState(state, incoming);
}

} // namespace Controllers
} // namespace Zelq
