#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

namespace Zelq {
namespace Simulation {

// Every simulated delay goes through here. With time scale 0 a step is a zero-delay
// queued call, so steps run in scheduling order.
class Clock : public QObject
{
    Q_OBJECT
public:
    explicit Clock(QObject* parent = nullptr);

    QDateTime now() const;
    // Pins now(); an invalid value returns to the system time.
    void setNow(const QDateTime& now);

    double timeScale() const;
    void setTimeScale(double scale);

    // Runs fn in receiver's context after ms (scaled); dropped if receiver is gone.
    // A negative ms never fires.
    void schedule(int ms, QObject* receiver, std::function<void()> fn);

private:
    QDateTime m_Now;
    double m_TimeScale = 1.0;
};

} // namespace Simulation
} // namespace Zelq
