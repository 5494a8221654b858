// The control object's chat operation that needs the open session's chat first.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ChatServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

// Reports to a conversation's chat that no resources are left for file transfers, once the open
// session is seen to have such a chat. The conversation is found by JID, ignoring case, and must
// have a chat object. The report then goes through the chat server by JID.
void Service::reportNoFileTransferResources(const QString& conversation)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    bool hasChat = false;
    if (session) {
        for (Controllers::CommunicationSession* made : session->commsSessionController()->getSessions())
            if (made->jid().compare(conversation, Qt::CaseInsensitive) == 0 && made->getChat())
                hasChat = true;
    }
    if (hasChat)
        m_ChatServer->reportNoFileTransferResources(conversation);
    else
        KWO_LOG(4) << "Zelq: no chat in conversation " << conversation;
    // Reached in both cases, so the operation is noted even when no chat was found.
    applied("reportNoFileTransferResources");
}

} // namespace Simulation
} // namespace Zelq
