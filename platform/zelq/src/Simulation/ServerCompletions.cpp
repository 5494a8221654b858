/*
 * Stands between a request and its completion. In manual time enqueue() holds the function until
 * completeNext() or completeAll() runs it; otherwise it goes to later() with the round-trip
 * interval. Scripted failures wait in a list of their own.
 */
#include "Simulation/ServerCompletions.h"

#include "Simulation/Parts.h"

#include <Zelq/Simulation/Clock.h>
#include <Zelq/Simulation/Timing.h>

namespace Zelq {
namespace Simulation {

ServerCompletions::ServerCompletions(QObject* parent) : Part(parent) {}

void ServerCompletions::reset(const AccountModel&) { d = Data(); }

void ServerCompletions::enqueue(QObject* receiver, std::function<void()> fn)
{
    Clock* c = clock();
    if (c && c->isManual())
        d.held.append({receiver, std::move(fn)});
    else
        later(timing().serverRoundTrip, receiver, std::move(fn));
}

void ServerCompletions::completeNext()
{
    // Entries whose receiver is gone are dropped without counting as a step, so one call runs one
    // live completion if there is one.
    while (!d.held.isEmpty()) {
        // Taken off the list before it runs, because fn may enqueue more.
        const Completion next = d.held.takeFirst();
        if (next.receiver) {
            next.fn();
            return;
        }
    }
}

// Also completes what the completions start meanwhile.
void ServerCompletions::completeAll()
{
    while (!d.held.isEmpty())
        completeNext();
}

int ServerCompletions::pendingCompletions() const
{
    int count = 0;
    for (const Completion& held : d.held)
        count += held.receiver ? 1 : 0;
    return count;
}


ServerCompletions::Failure ServerCompletions::takeFailure(const QString& objectKind, const QString& op)
{
    for (int i = 0; i < d.failures.size(); ++i) {
        const Failure& f = d.failures.at(i);
        if (f.objectKind == objectKind && f.op == op)
            return d.failures.takeAt(i);
    }
    return {};
}

} // namespace Simulation
} // namespace Zelq
