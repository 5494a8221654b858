#pragma once

#include <Kwo/Core/Logging/Logger.h>

// Members without simulated behaviour yet log this once per call and return a neutral value.
#define ZELQ_NOT_SIMULATED(member) KWO_LOG(1) << "Zelq: not simulated yet: " << (member)
