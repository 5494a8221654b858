#pragma once

#include <QObject>

namespace Zelq {
namespace Presence {

// Holder of the presence states.
class PresenceState
{
    Q_GADGET
public:
    enum IMPState {
        Pending = 1,
        Offline = 2,
        Away = 7,
        Available = 12,
        Busy = 19,
        DoNotDisturb = 21,
    };
    Q_ENUM(IMPState)
};

} // namespace Presence
} // namespace Zelq
