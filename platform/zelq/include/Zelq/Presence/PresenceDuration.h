#pragma once

#include <QObject>

namespace Zelq {
namespace Presence {

// How long a chosen presence lasts.
class PresenceDuration
{
    Q_GADGET
public:
    enum Value { None = 0, HalfHour = 1, OneHour = 2, TwoHours = 3, Today = 4 };
    Q_ENUM(Value)
};

} // namespace Presence
} // namespace Zelq
