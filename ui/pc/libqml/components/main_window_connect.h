#pragma once

#include "Utils/connect_check.h"

#include <Kwo/Core/Logging/Logger.h>

// The main window's connections to objects it holds by pointer: a null receiver is skipped
// with a line naming the pointer, everything else goes through CHECKED_CONNECT.
#define MW_CONNECT(name, sender, signal, receiver, ...)                                         \
    do {                                                                                        \
        if (!(receiver))                                                                        \
            KWO_LOG(4) << "(" name ")"                                                          \
                       << " failed. \"Signal receiver must not be NULL because it causes a crash.\""; \
        else                                                                                    \
            CHECKED_CONNECT(sender, signal, receiver, __VA_ARGS__);                             \
    } while (0)
