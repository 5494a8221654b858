#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <utility>

namespace Zelq {
namespace Simulation {

// Every simulated delay goes through here: one queue ordered by (due tick, scheduling
// order) and one timer for its head.
// - Time scale: every delay is multiplied by it; at 0 a step is due at once and steps run
//   in scheduling order, one per event-loop pass.
// - Manual mode: time stands still; advance() moves it and runs each due step in order,
//   runPending() runs everything queued.
// - now() is the program-wide "now" for dates; setNow() pins it.
class Clock : public QObject
{
    Q_OBJECT
public:
    using StepId = quint64;

    explicit Clock(QObject* parent = nullptr);
    ~Clock() override;

    QDateTime now() const;
    // The clock's running time in milliseconds, for measuring spans: in manual mode it moves
    // only with advance(), whatever now() is pinned to.
    qint64 elapsed() const { return tick(); }
    // Pins now(); it then moves only with advance() (manual mode) or stays put. An invalid
    // value returns to the system time.
    void setNow(const QDateTime& now);

    double timeScale() const;
    void setTimeScale(double scale);

    bool isManual() const;
    void setManual(bool manual);
    // Manual mode: moves the clock by ms, running every step that falls due, in order,
    // including steps scheduled by those steps within the window.
    void advance(int ms);
    // Runs every queued step, also those queued meanwhile; returns how many ran.
    int runPending();
    int pendingCount() const;

    // Runs fn in receiver's context after ms (scaled); dropped if receiver is gone.
    // A negative ms never fires. The returned id can cancel the step.
    StepId schedule(int ms, QObject* receiver, std::function<void()> fn);
    // As schedule, at the clock's own pace whatever the time scale: for what lasts as long
    // as it lasts, such as a recording being played.
    StepId scheduleUnscaled(int ms, QObject* receiver, std::function<void()> fn);
    void cancel(StepId id);
    // Drops every queued step (reset between tests).
    void clear();

private:
    struct Step
    {
        QPointer<QObject> receiver;
        std::function<void()> fn;
    };
    using Key = std::pair<qint64, StepId>;

    qint64 tick() const;
    StepId enqueue(qint64 delay, QObject* receiver, std::function<void()> fn);
    void arm();
    void runHead();
    void runStep(std::map<Key, Step>::iterator it);

    std::map<Key, Step> m_Queue;
    QTimer m_Timer;
    QElapsedTimer m_Real;
    qint64 m_TickBase = 0;
    StepId m_NextId = 1;
    double m_TimeScale = 1.0;
    bool m_Manual = false;
    QDateTime m_Now;
    qint64 m_NowTick = 0;
};

} // namespace Simulation
} // namespace Zelq
