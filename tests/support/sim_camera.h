#pragma once

#include "sim_session.h"

#include <Zelq/Simulation/Service.h>

namespace TestSupport {

// A camera plugged into the simulated machine for the guard's lifetime; the video handler's
// device availability follows it.
class PluggedCamera
{
public:
    PluggedCamera() { simService()->plugCamera(); }
    ~PluggedCamera() { simService()->unplugCamera(); }
    PluggedCamera(const PluggedCamera&) = delete;
    PluggedCamera& operator=(const PluggedCamera&) = delete;
};

} // namespace TestSupport
