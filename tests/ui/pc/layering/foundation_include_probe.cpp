// Compiled as a foundation file would be; must not build.
#include "application.h"
