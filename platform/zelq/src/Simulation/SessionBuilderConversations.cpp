/*
 * Enables a sub-session before giving it a state; the integer is cast unchecked, so callers pass
 * valid State values.
 */
#include "Simulation/SessionBuilder.h"

#include <Zelq/Sessions/SubSession.h>

namespace Zelq {
namespace Simulation {

void SessionBuilder::setSubSessionState(Sessions::SubSession* subSession, int state)
{
    if (!subSession)
        return;
    subSession->setEnabled(true);
    subSession->setState(Sessions::SubSession::State(state));
}

} // namespace Simulation
} // namespace Zelq
