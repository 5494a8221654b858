// The share part of a conversation.
#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Controllers {

Share::ShareBase* CommunicationSession::getShare() const { return m_Share.data(); }

void CommunicationSession::setShare(Share::ShareBase* share, bool incoming)
{
    if (!share || m_Share == share)
        return;
    delete m_Share.data();
    share->setParent(this);
    m_Share = share;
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
