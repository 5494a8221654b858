#pragma once

#include <QString>

namespace Zelq {
class Client;
namespace Controllers {
class CommunicationSession;
class CommsSessionController;
} // namespace Controllers
namespace Simulation {

// The open session's conversations controller, or null.
Controllers::CommsSessionController* conversations(Client* client);
// The open session's conversation made with that JID (compared without case), or null after
// logging "Zelq: <op>: unknown conversation <jid>".
Controllers::CommunicationSession* findConversation(Client* client, const QString& jid, const char* op);

} // namespace Simulation
} // namespace Zelq
