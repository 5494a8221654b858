// The control object's operations for the main window's session objects: each a delegation
// to the session server, whose events the open session follows.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SessionServer.h"

namespace Zelq {
namespace Simulation {

void Service::failXmpp() { m_SessionServer->failXmpp(); }
void Service::setXmppRosterReceived(bool received) { m_SessionServer->setXmppRosterReceived(received); }
void Service::syncChatHistory() { m_SessionServer->syncChatHistory(); }
void Service::setPresenceRulesEnabled(bool enabled) { m_SessionServer->setPresenceRulesEnabled(enabled); }
void Service::setBackgroundActivation(bool background) { m_SessionServer->setBackgroundActivation(background); }
void Service::dropOnCommunication() { m_SessionServer->dropOnCommunication(); }

} // namespace Simulation
} // namespace Zelq
