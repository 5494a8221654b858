#pragma once

#include <QObject>

namespace Zelq {
namespace Sessions {
namespace Ondrel {
Q_NAMESPACE

// Why a meeting of the meeting-only edition ended.
enum CloseCode {
    // No meeting has ended yet: there is no reason to show.
    Unset = -1,
    None = 0,
    Dismissed = 1,
    Closed = 2,
    TimeLimitReached = 3,
    NotFound = 4,
    NotStarted = 5,
    NetworkLost = 6,
};
Q_ENUM_NS(CloseCode)

} // namespace Ondrel
} // namespace Sessions
} // namespace Zelq
