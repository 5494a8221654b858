// The control object's share operations: each a delegation to the share server.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ShareServer.h"

namespace Zelq {
namespace Simulation {

void Service::incomingShare(const QString& from) { m_ShareServer->incomingShare(from); }
void Service::setSharedScreen(const QRect& screen) { m_ShareServer->setSharedScreen(screen); }

} // namespace Simulation
} // namespace Zelq
