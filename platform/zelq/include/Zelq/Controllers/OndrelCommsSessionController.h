#pragma once

#include <Zelq/Controllers/CommsSessionController.h>

namespace Zelq {
namespace Sessions {
class OndrelSession;
class OndrelSessionManager;
} // namespace Sessions
namespace Controllers {

// The conversations of the meeting-only edition's session: they belong to its meeting.
class OndrelCommsSessionController : public CommsSessionController
{
    Q_OBJECT
public:
    explicit OndrelCommsSessionController(Sessions::OndrelSessionManager* manager);

    // The meeting the conversations belong to; null until the meeting answers the sign-in.
    Sessions::OndrelSession* getOndrelSession() const;
};

} // namespace Controllers
} // namespace Zelq
