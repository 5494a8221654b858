#pragma once

#include "sim_session.h"

#include <Zelq/Simulation/Service.h>
#include <sim_part.h>

namespace TestSupport {

// A camera plugged into the simulated machine for the guard's lifetime; the video handler's
// device availability follows it.
class PluggedCamera
{
public:
    PluggedCamera() { TestSupport::simCalls().plugCamera(); }
    ~PluggedCamera() { TestSupport::simCalls().unplugCamera(); }
    PluggedCamera(const PluggedCamera&) = delete;
    PluggedCamera& operator=(const PluggedCamera&) = delete;
};

} // namespace TestSupport
