// The control object's operations on file transfers and on presence of search results.
#include <Zelq/Simulation/Service.h>

#include <Zelq/Client.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

// Passes two requests straight to the open session's objects: a lack of file transfer resources
// goes to a conversation's chat, and presence on demand is switched on at the session. Both log
// when their target is missing and call applied either way, so applied does not prove that
// anything changed.
void Service::reportNoFileTransferResources(const QString& conversation)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    Controllers::ChatInterface* chat = nullptr;
    if (session) {
        // The JID comparison ignores case, so the caller need not match the conversation's
        // spelling.
        for (Controllers::CommunicationSession* made : session->commsSessionController()->getSessions())
            if (made->jid().compare(conversation, Qt::CaseInsensitive) == 0)
                chat = made->getChat();
    }
    if (chat)
        chat->reportNoFileTransferResources();
    else
        KWO_LOG(4) << "Zelq: no chat in conversation " << conversation;
    applied("reportNoFileTransferResources");
}

void Service::enablePresenceOnDemand()
{
    // No check is made for an earlier call, so repeated calls each reach the session.
    if (Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr)
        session->enablePresenceOnDemand();
    else
        KWO_LOG(4) << "Zelq: no open session for presence on demand";
    applied("enablePresenceOnDemand");
}

} // namespace Simulation
} // namespace Zelq
