#pragma once

#include <QRect>

namespace Zelq {
namespace Controllers {
class CommunicationSession;
}

namespace Simulation {

// The user's own Brix share in the conversation runs, showing that screen: Sharing, the
// Share bit and the share controller's ongoing share. Nothing without a Brix share or a
// running service.
void runOwnShare(Controllers::CommunicationSession* session, const QRect& screen);
// It ends: shareStopped, the bit and the shared screen dropped; byUser when the user ended it.
void endOwnShare(Controllers::CommunicationSession* session, bool byUser = false);

} // namespace Simulation
} // namespace Zelq
