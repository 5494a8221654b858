// What the communications window manager asks of a conversation.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/MediaEngine/CallBasePtr.h>

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isOnly1to1AudioCall() const
{
    using MediaEngine::CallBasePtr;
    const CallBasePtr* call = getCall();
    // The state is compared whole, not bit by bit: Call combined with Share is not equal to Call,
    // so a call with a running share gives false. So does a conversation without a call.
    if (!call || getState() != Call || call->hasVideo())
        return false;
    return call->getType() != CallBasePtr::Video && call->getType() != CallBasePtr::VideoConference;
}

bool CommunicationSession::isHistoryFetchAllowed() const { return d->m_HistoryFetchAllowed; }
void CommunicationSession::setHistoryFetchAllowed(bool allowed) { d->m_HistoryFetchAllowed = allowed; }

} // namespace Controllers
} // namespace Zelq
