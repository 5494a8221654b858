// The session's sub-sessions, personal room and link handler.
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include <Zelq/Communications/ProtocolUriSchemeHandler.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/XmppSession.h>

namespace Zelq {
namespace Sessions {

// Returned as held: unlike commsDatabase(), these getters make nothing, so callers must be ready
// for a null pointer.
SipSession* SessionManagerBase::sipSession() const { return d->m_SipSession; }
XmppSession* SessionManagerBase::xmppSession() const { return d->m_XmppSession; }
MyRoom::Controller* SessionManagerBase::myroomController() const { return d->m_MyRoomController; }

// The handler is likewise only looked up, not made on demand.
Communications::ProtocolUriSchemeHandler* SessionManagerBase::getProtocolUriSchemeHandler() const
{
    return d->m_ProtocolUriSchemeHandler;
}

} // namespace Sessions
} // namespace Zelq
