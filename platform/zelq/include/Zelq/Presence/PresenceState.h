#pragma once

#include <QObject>

namespace Zelq {
namespace Presence {

// Holder of the presence states.
class PresenceState
{
    Q_GADGET
};

} // namespace Presence
} // namespace Zelq
