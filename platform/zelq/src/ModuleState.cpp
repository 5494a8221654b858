#include "ModuleState.h"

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
}

} // namespace Internal
} // namespace Zelq
