#pragma once

// The simulated network goes down or up for one test and is up again at the guard's end.

#include "sim_session.h"
#include <sim_part.h>

namespace TestSupport {

class NetworkGuard
{
public:
    NetworkGuard() = default;
    ~NetworkGuard()
    {
        if (simService())
            TestSupport::simHost().setNetworkAvailable(true);
    }
    NetworkGuard(const NetworkGuard&) = delete;
    NetworkGuard& operator=(const NetworkGuard&) = delete;

    void set(bool available) { TestSupport::simHost().setNetworkAvailable(available); }
};

} // namespace TestSupport
