/*
 * Runs delayed steps in order of due tick, either from a real timer or, in manual mode, when
 * advance() or runPending() is called. schedule() and scheduleUnscaled() put steps into one sorted
 * queue, and arm() sets the single-shot timer for its head. Each timer pass runs at most one step
 * through runHead() and arms again, so code that changes the queue or the mode must call arm() or
 * the timer keeps an outdated wait.
 */
#include <Zelq/Simulation/Clock.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QtMath>

#include <limits>

namespace Zelq {
namespace Simulation {

namespace {
// A step that keeps scheduling itself must not hang runPending().
const int kMaxStepsPerRun = 1000000;
} // namespace

Clock::Clock(QObject* parent) : QObject(parent)
{
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &Clock::runHead);
    m_Real.start();
}

Clock::~Clock() = default;

qint64 Clock::tick() const { return m_TickBase + (m_Manual ? 0 : m_Real.elapsed()); }

// A set time stands still in real mode and moves with the ticks in manual mode: set to 10:00:00 at
// tick 500, it reads 10:00:02 at tick 2500.
QDateTime Clock::now() const
{
    if (m_Now.isValid())
        return m_Manual ? m_Now.addMSecs(tick() - m_NowTick) : m_Now;
    return QDateTime::currentDateTime().addMSecs(m_Manual ? tick() - m_NowTick : 0);
}

void Clock::setNow(const QDateTime& now)
{
    m_Now = now;
    m_NowTick = tick();
}

double Clock::timeScale() const { return m_TimeScale; }
void Clock::setTimeScale(double scale) { m_TimeScale = scale < 0 ? 0 : scale; }

bool Clock::isManual() const { return m_Manual; }

void Clock::setManual(bool manual)
{
    if (m_Manual == manual)
        return;
    if (manual) {
        // Folds the real time run so far into the base, so tick() does not jump back when it stops
        // adding the elapsed time.
        m_TickBase += m_Real.elapsed();
        m_NowTick = m_TickBase;
        m_Timer.stop();
    } else {
        m_Real.restart();
    }
    m_Manual = manual;
    arm();
}

Clock::StepId Clock::schedule(int ms, QObject* receiver, std::function<void()> fn)
{
    if (ms < 0)
        return 0;
    return enqueue(qRound64(ms * m_TimeScale), receiver, std::move(fn));
}

Clock::StepId Clock::scheduleUnscaled(int ms, QObject* receiver, std::function<void()> fn)
{
    if (ms < 0)
        return 0;
    return enqueue(ms, receiver, std::move(fn));
}

Clock::StepId Clock::enqueue(qint64 delay, QObject* receiver, std::function<void()> fn)
{
    if (!receiver || !fn)
        return 0;
    // Ids grow, so steps due at the same tick run in the order they were scheduled.
    const StepId id = m_NextId++;
    m_Queue.emplace(Key{tick() + delay, id}, Step{receiver, std::move(fn)});
    arm();
    return id;
}

void Clock::cancel(StepId id)
{
    for (auto it = m_Queue.begin(); it != m_Queue.end(); ++it) {
        if (it->first.second == id) {
            m_Queue.erase(it);
            arm();
            return;
        }
    }
}

void Clock::clear()
{
    m_Queue.clear();
    m_Timer.stop();
}

int Clock::pendingCount() const { return int(m_Queue.size()); }

void Clock::arm()
{
    if (m_Manual || m_Queue.empty()) {
        m_Timer.stop();
        return;
    }
    // An overdue head waits 0 ms. A wait too long for an int is cut short; runHead() then finds
    // nothing due and arms again.
    const qint64 wait = qMax<qint64>(0, m_Queue.begin()->first.first - tick());
    m_Timer.start(int(qMin<qint64>(wait, std::numeric_limits<int>::max())));
}

void Clock::runStep(std::map<Key, Step>::iterator it)
{
    // Taken out of the queue before it runs, because the step may itself schedule, cancel or clear
    // and so invalidate the iterator.
    Step step = std::move(it->second);
    m_Queue.erase(it);
    if (step.receiver)
        step.fn();
}

// One step per timer pass, so other queued events interleave as with queued calls.
void Clock::runHead()
{
    if (!m_Manual && !m_Queue.empty() && m_Queue.begin()->first.first <= tick())
        runStep(m_Queue.begin());
    arm();
}

void Clock::advance(int ms)
{
    if (!m_Manual) {
        KWO_LOG(4) << "Zelq: Clock::advance outside manual mode";
        return;
    }
    const qint64 target = m_TickBase + qMax(0, ms);
    int steps = 0;
    while (!m_Queue.empty() && m_Queue.begin()->first.first <= target && steps++ < kMaxStepsPerRun) {
        // Time stops at each step's due tick, so follow-up steps count from there: in
        // advance(100), a step at 30 that schedules 50 ms more has that one run at 80, in the same
        // call.
        m_TickBase = qMax(m_TickBase, m_Queue.begin()->first.first);
        runStep(m_Queue.begin());
    }
    m_TickBase = target;
}

// Runs the whole queue without waiting for due times, including steps added on the way.
int Clock::runPending()
{
    int steps = 0;
    while (!m_Queue.empty() && steps < kMaxStepsPerRun) {
        auto head = m_Queue.begin();
        if (m_Manual)
            m_TickBase = qMax(m_TickBase, head->first.first);
        runStep(head);
        ++steps;
    }
    if (steps >= kMaxStepsPerRun)
        KWO_LOG(4) << "Zelq: Clock::runPending stopped after " << steps << " steps";
    arm();
    return steps;
}

} // namespace Simulation
} // namespace Zelq
