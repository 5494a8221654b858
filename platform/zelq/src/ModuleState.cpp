#include "ModuleState.h"

#include <Zelq/Setting/Settings.h>

#include <new>

namespace Zelq {
namespace Internal {

namespace {
ModuleState g_State;
}

ModuleState& moduleState() { return g_State; }

void resetModuleState()
{
    g_State.~ModuleState();
    new (&g_State) ModuleState();
    // A plain static that the program reads directly; the library starts without one.
    Setting::Settings::KDefaultDmUrl.clear();
}

} // namespace Internal
} // namespace Zelq
