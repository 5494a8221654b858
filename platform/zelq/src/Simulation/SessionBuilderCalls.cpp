/*
 * Writes the flag straight into the session's private data, emitting no signal here; a null
 * session is skipped.
 */
#include "Simulation/SessionBuilder.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

namespace Zelq {
namespace Simulation {

void SessionBuilder::setSfbWindowingModel(Sessions::SessionManagerBase* session, bool enabled)
{
    if (session)
        session->d->m_SfbWindowingModel = enabled;
}

} // namespace Simulation
} // namespace Zelq
