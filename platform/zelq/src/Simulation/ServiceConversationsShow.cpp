// The control object's operations that ask for conversations to be shown, on the open session.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ConversationServer.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

namespace {
// Asks for a conversation's window or its Vesto part to be shown, but only for conversations open
// in the client's current session. The session's controller is reached first, the conversation is
// then found by JID, and the event goes to the conversation server. A miss is logged and sends
// nothing, while applied is called either way.
Controllers::CommsSessionController* openComms(Client* client)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    return session ? session->commsSessionController() : nullptr;
}

Controllers::CommunicationSession* findConversation(Client* client, const QString& conversation)
{
    if (Controllers::CommsSessionController* comms = openComms(client)) {
        for (Controllers::CommunicationSession* session : comms->getSessions()) {
            // Case is ignored, so "Ann@Host" finds "ann@host".
            if (session->jid().compare(conversation, Qt::CaseInsensitive) == 0)
                return session;
        }
    }
    KWO_LOG(4) << "Zelq: no open conversation " << conversation;
    return nullptr;
}
} // namespace

void Service::showUiForSession(const QString& conversation, bool forceShowWindow)
{
    // The event is sent under the session's own JID rather than the caller's text, because the
    // lookup accepts another letter case and the two spellings may differ.
    if (Controllers::CommunicationSession* session = findConversation(m_Client, conversation))
        m_ConversationServer->send(session->jid(), ConversationServer::ShowUi, {forceShowWindow}, "showUiForSession");
    applied("showUiForSession");
}

void Service::changeVestoVisibility(const QString& conversation, bool visible)
{
    if (Controllers::CommunicationSession* session = findConversation(m_Client, conversation))
        m_ConversationServer->send(session->jid(), ConversationServer::VestoVisibility, {visible},
                                   "changeVestoVisibility");
    applied("changeVestoVisibility");
}

} // namespace Simulation
} // namespace Zelq
