#pragma once

#include <QObject>

namespace Zelq {
namespace Controllers {

// Admission state of a moderated room.
class RoomApprovalState
{
    Q_GADGET
public:
    enum State { None = 0, Pending = 5, Approved = 6, Rejected = 7 };
    Q_ENUM(State)
};

} // namespace Controllers
} // namespace Zelq
