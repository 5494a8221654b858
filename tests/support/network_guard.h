#pragma once

// The simulated network goes down or up for one test and is up again at the guard's end.

#include "sim_session.h"

namespace TestSupport {

class NetworkGuard
{
public:
    NetworkGuard() = default;
    ~NetworkGuard()
    {
        if (simService())
            simService()->setNetworkAvailable(true);
    }
    NetworkGuard(const NetworkGuard&) = delete;
    NetworkGuard& operator=(const NetworkGuard&) = delete;

    void set(bool available) { simService()->setNetworkAvailable(available); }
};

} // namespace TestSupport
