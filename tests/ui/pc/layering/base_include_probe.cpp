// Compiled as a base file would be; must not build.
#include "Providers/menu_action_provider.h"
