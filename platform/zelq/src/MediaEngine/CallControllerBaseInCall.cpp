// The call the user is in, as the menus see it.
#include <Zelq/MediaEngine/CallControllerBase.h>

namespace Zelq {
namespace MediaEngine {

QObject* CallControllerBase::getInCallCallObject() const { return m_InCallCall.data(); }

void CallControllerBase::setInCallCallMute(bool mute)
{
    CallBasePtr* call = m_InCallCall.data();
    if (!call)
        return;
    if (mute)
        call->mute();
    else
        call->unmute();
}

void CallControllerBase::updateInCallCallObject()
{
    CallBasePtr* current = getActiveCall();
    // A call deleted while it was the one leaves the pointer null without a change seen.
    if (current == m_InCallCall.data() && (current || !m_HadInCallCall))
        return;
    m_InCallCall = current;
    m_HadInCallCall = current != nullptr;
    emit inCallCallObjectChanged();
}

} // namespace MediaEngine
} // namespace Zelq
