#pragma once

#include "sim_session.h"

#include <Zelq/Setting/Settings.h>

namespace TestSupport {

// Sets the core's run mode through the simulated service and puts back the one it found.
class RunModeGuard
{
public:
    explicit RunModeGuard(int mode) : m_Saved(Zelq::Setting::Settings::getRunMode())
    {
        simService()->setRunModeDefault(mode);
    }
    ~RunModeGuard() { simService()->setRunModeDefault(m_Saved); }
    RunModeGuard(const RunModeGuard&) = delete;
    RunModeGuard& operator=(const RunModeGuard&) = delete;

private:
    int m_Saved;
};

} // namespace TestSupport
