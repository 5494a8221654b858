#pragma once

#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>

namespace TestSupport {

// Stops the simulation's clock (advance() moves it) at the given time scale while it lives,
// then restores the clock's mode and scale.
class ManualSimClock
{
public:
    explicit ManualSimClock(double timeScale = 1.0)
        : m_Clock(Zelq::Simulation::Service::instance()->clock()),
          m_WasManual(m_Clock->isManual()),
          m_Scale(m_Clock->timeScale())
    {
        m_Clock->setTimeScale(timeScale);
        m_Clock->setManual(true);
    }
    ~ManualSimClock()
    {
        m_Clock->setTimeScale(m_Scale);
        m_Clock->setManual(m_WasManual);
    }
    ManualSimClock(const ManualSimClock&) = delete;
    ManualSimClock& operator=(const ManualSimClock&) = delete;

    void advance(int ms) { m_Clock->advance(ms); }

private:
    Zelq::Simulation::Clock* m_Clock;
    bool m_WasManual;
    double m_Scale;
};

} // namespace TestSupport
