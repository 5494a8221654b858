#pragma once

#include <Zelq/Simulation/Clock.h>

namespace TestSupport {

// The simulation's clock standing still (at full scale unless told) while it lives: delays
// keep their length and run only through advance() or runPending(). Puts mode and scale back.
class ManualClock
{
public:
    explicit ManualClock(Zelq::Simulation::Clock* clock, double timeScale = 1.0)
        : m_Clock(clock), m_Scale(clock->timeScale()), m_Manual(clock->isManual())
    {
        m_Clock->setTimeScale(timeScale);
        m_Clock->setManual(true);
    }
    ~ManualClock()
    {
        m_Clock->setManual(m_Manual);
        m_Clock->setTimeScale(m_Scale);
    }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(int ms) { m_Clock->advance(ms); }
    int runPending() { return m_Clock->runPending(); }

private:
    Zelq::Simulation::Clock* m_Clock;
    double m_Scale;
    bool m_Manual;
};

} // namespace TestSupport
