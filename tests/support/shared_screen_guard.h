#pragma once

// The simulated user shares the given screen rectangle until stop() or the guard's end.

#include "sim_session.h"

#include <Zelq/Simulation/Service.h>

#include <QRect>
#include <sim_part.h>

namespace TestSupport {

class SharedScreenGuard
{
public:
    explicit SharedScreenGuard(const QRect& screen) { TestSupport::simShares().setSharedScreen(screen); }
    ~SharedScreenGuard() { stop(); }
    SharedScreenGuard(const SharedScreenGuard&) = delete;
    SharedScreenGuard& operator=(const SharedScreenGuard&) = delete;
    void stop() { TestSupport::simShares().setSharedScreen(QRect()); }
};

} // namespace TestSupport
