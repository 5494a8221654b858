#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace TestSupport {

// Runs posted events and due zero-delay timers (the simulation's steps at time scale 0)
// until a round finds nothing more to do, so a "nothing happened" check looks at a
// settled queue. The round limit only stops a queue that refills itself forever.
inline void drainEvents(int maxRounds = 1000)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int round = 0; round < maxRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        const bool busy = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
        if (!busy)
            break;
    }
    QCoreApplication::sendPostedEvents();
}

} // namespace TestSupport
