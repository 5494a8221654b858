// What the conversation state object asks of the session.
#include <Zelq/Sessions/SessionManagerBase.h>

#include <Zelq/Sessions/QorxSession.h>

namespace Zelq {
namespace Sessions {

QorxSession* SessionManagerBase::getQorxSession() const { return qobject_cast<QorxSession*>(qorxSession()); }

} // namespace Sessions
} // namespace Zelq
