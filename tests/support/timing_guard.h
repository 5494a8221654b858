#pragma once

#include "sim_session.h"

#include <Zelq/Simulation/Timing.h>

#include <QVariantMap>

namespace TestSupport {

// One named interval of the simulated service set for the guard's lifetime; the value it had
// is put back after.
class TimingGuard
{
public:
    TimingGuard(int Zelq::Simulation::Timing::*field, const char* name, int value)
        : m_Name(QString::fromLatin1(name)), m_Old(simService()->timing().*field)
    {
        simService()->setTiming({{m_Name, value}});
    }
    ~TimingGuard() { simService()->setTiming({{m_Name, m_Old}}); }
    TimingGuard(const TimingGuard&) = delete;
    TimingGuard& operator=(const TimingGuard&) = delete;

private:
    QString m_Name;
    int m_Old;
};

} // namespace TestSupport
