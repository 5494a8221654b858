#pragma once

#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>

namespace TestSupport {

// A simulation clock standing still while it lives, the running service's unless another is
// given: delays count at their named length times timeScale (1 unless told) and run only
// through advance() or runPending(). At the end whatever is still queued is dropped, and the
// clock's mode and scale come back.
class ManualTime
{
public:
    explicit ManualTime(double timeScale = 1.0)
        : ManualTime(Zelq::Simulation::Service::instance()->clock(), timeScale)
    {
    }
    explicit ManualTime(Zelq::Simulation::Clock* clock, double timeScale = 1.0)
        : m_Clock(clock), m_Scale(clock->timeScale()), m_Manual(clock->isManual())
    {
        m_Clock->setTimeScale(timeScale);
        m_Clock->setManual(true);
    }
    ~ManualTime()
    {
        m_Clock->clear();
        m_Clock->setManual(m_Manual);
        m_Clock->setTimeScale(m_Scale);
    }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    void advance(int ms) { m_Clock->advance(ms); }
    int runPending() { return m_Clock->runPending(); }

private:
    Zelq::Simulation::Clock* m_Clock;
    double m_Scale;
    bool m_Manual;
};

} // namespace TestSupport
