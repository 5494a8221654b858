#pragma once

#include <Zelq/Actions/Enabler.h>

namespace Zelq {
namespace Actions {

// Votes on starting conversations; reports when the session holds too many at once.
class CommsSessionWatcherEnabler : public Enabler
{
    Q_OBJECT
public:
    explicit CommsSessionWatcherEnabler(QObject* parent = nullptr);

    // The simulation allows ten concurrent conversations.
    static constexpr int kLimit = 10;
    // The number of conversations changed; above the limit commsSessionsLimitExceeded follows.
    void setSessionCount(int count);

signals:
    void commsSessionsLimitExceeded();
};

} // namespace Actions
} // namespace Zelq
