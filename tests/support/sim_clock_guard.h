#pragma once

#include "manual_clock.h"

#include <Zelq/Simulation/Service.h>

namespace TestSupport {

// The running service's clock standing still while it lives (see ManualClock).
class ManualSimClock : public ManualClock
{
public:
    explicit ManualSimClock(double timeScale = 1.0)
        : ManualClock(Zelq::Simulation::Service::instance()->clock(), timeScale)
    {
    }
};

} // namespace TestSupport
