/*
 * Signals when a session count goes over the limit, and defines the factory's getter for the one
 * watcher it shares.
 */
#include <Zelq/Actions/ActionsProviderFactory.h>
#include <Zelq/Actions/CommsSessionWatcherEnabler.h>

namespace Zelq {
namespace Actions {

CommsSessionWatcherEnabler::CommsSessionWatcherEnabler(QObject* parent) : Enabler(parent) {}

void CommsSessionWatcherEnabler::setSessionCount(int count)
{
    // A count equal to kLimit is still allowed; above it the signal goes out again at each call.
    if (count > kLimit)
        emit commsSessionsLimitExceeded();
}

CommsSessionWatcherEnabler* ActionsProviderFactory::getCommsSessionWatcherEnabler()
{
    // Made on first use, with the factory as parent.
    if (!m_CommsSessionWatcherEnabler)
        m_CommsSessionWatcherEnabler = new CommsSessionWatcherEnabler(this);
    return m_CommsSessionWatcherEnabler;
}

} // namespace Actions
} // namespace Zelq
