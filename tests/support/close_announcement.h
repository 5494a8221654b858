#pragma once

// Has the application announce its close, as every exit path does first, without closing
// anything: what stores its settings from the announcement does so now.

#include "application.h"

namespace TestSupport {

inline void announceClose(Application& app)
{
    struct Access : Application
    {
        using Application::announceClose;
    };
    (app.*&Access::announceClose)();
}

} // namespace TestSupport
