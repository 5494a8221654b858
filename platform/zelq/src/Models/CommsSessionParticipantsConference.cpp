/*
 * Stores the call actions handler of the participants model and announces it when a different one
 * is set.
 */
#include <Zelq/Models/CommsSessionParticipants.h>

namespace Zelq {
namespace Models {

void CommsSessionParticipants::setCallActionsHandler(Communications::CallActionsHandler* handler)
{
    if (handler == m_CallActionsHandler)
        return;
    m_CallActionsHandler = handler;
    emit callActionsHandlerChanged(handler);
}

} // namespace Models
} // namespace Zelq
