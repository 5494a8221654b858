#include <Zelq/Sessions/VestoLogin.h>

#include "Simulation/PortalServer.h"

namespace Zelq {
namespace Sessions {

// The simulated portal server hands out its sign-in token through the control object.
QString VestoLogin::getVestoToken() const { return Simulation::portalData().vestoToken; }
bool VestoLogin::useTokenInQuery() const { return Simulation::portalData().vestoTokenInQuery; }

} // namespace Sessions
} // namespace Zelq
