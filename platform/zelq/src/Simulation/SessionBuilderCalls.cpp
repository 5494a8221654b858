#include "Simulation/SessionBuilder.h"

#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

void SessionBuilder::setSfbWindowingModel(Sessions::SessionManagerBase* session, bool enabled)
{
    if (session)
        session->m_SfbWindowingModel = enabled;
}

} // namespace Simulation
} // namespace Zelq
