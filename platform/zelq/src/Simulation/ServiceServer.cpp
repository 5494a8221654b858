// The control object's server round-trip operations: each a delegation to the part.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ServerCompletions.h"

namespace Zelq {
namespace Simulation {

void Service::failNext(const QString& objectKind, const QString& op, int kind, int code,
                       const QString& message)
{
    m_ServerCompletions->failNext({objectKind, op, kind, code, message});
}
void Service::completeNext() { m_ServerCompletions->completeNext(); }
void Service::completeAll() { m_ServerCompletions->completeAll(); }
int Service::pendingCompletions() const { return m_ServerCompletions->pending(); }

} // namespace Simulation
} // namespace Zelq
