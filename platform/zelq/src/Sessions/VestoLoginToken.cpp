#include <Zelq/Sessions/VestoLogin.h>

#include "ModuleState.h"

namespace Zelq {
namespace Sessions {

// The simulated portal server hands out its sign-in token through the control object.
QString VestoLogin::getVestoToken() const { return Internal::moduleState().vestoToken; }
bool VestoLogin::useTokenInQuery() const { return Internal::moduleState().vestoTokenInQuery; }

} // namespace Sessions
} // namespace Zelq
