#pragma once

#include <Zelq/Actions/Action.h>

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
namespace Actions {

class Source;

// Carries out a call or chat action on the contacts of its source through the session's
// communications controller; other actions are the program's to carry out.
void runCommunicationEffect(Action::Id id, Source& source, Sessions::SessionManagerBase* session);

} // namespace Actions
} // namespace Zelq
