#pragma once

#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Service.h>

#include <QDateTime>

namespace TestSupport {

// Pins the program-wide "now" of the running service while it lives; the system time
// comes back at the end.
class PinnedNow
{
public:
    explicit PinnedNow(const QDateTime& now) { clock()->setNow(now); }
    ~PinnedNow() { clock()->setNow(QDateTime()); }
    PinnedNow(const PinnedNow&) = delete;
    PinnedNow& operator=(const PinnedNow&) = delete;

private:
    static Zelq::Simulation::Clock* clock() { return Zelq::Simulation::Service::instance()->clock(); }
};

} // namespace TestSupport
