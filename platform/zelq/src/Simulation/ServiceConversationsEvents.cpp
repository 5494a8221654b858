// The control object's operations for the events a conversation's own window follows.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"
#include "Simulation/ShareServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareBase.h>

namespace Zelq {
namespace Simulation {

// Resolves a JID to a conversation of the client's current session, and uses that lookup to guard
// the window operations that follow. The comparison is exact, including case, and the first match
// wins; a miss is logged under the name in op and gives null. The operations act only on a found
// conversation, through the conversation server or the share server, and call applied in either
// case.
Controllers::CommunicationSession* findConversation(Client* client, const QString& jid, const char* op)
{
    // Each step falls through to null when the one before it is missing, so no client, no session
    // and no controller all end in the same log entry as an unknown JID.
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    Controllers::CommsSessionController* controller = session ? session->commsSessionController() : nullptr;
    if (controller) {
        for (Controllers::CommunicationSession* conversation : controller->getSessions())
            if (conversation->jid() == jid)
                return conversation;
    }
    KWO_LOG(4) << "Zelq: " << op << ": unknown conversation " << jid;
    return nullptr;
}

void Service::backgroundActivateConversation(const QString& conversation)
{
    if (Controllers::CommunicationSession* session =
            findConversation(client(), conversation, "backgroundActivateConversation"))
        m_ConversationServer->send(session->jid(), ConversationServer::BackgroundActivation, {},
                                   "backgroundActivateConversation");
    // Stands outside the condition, so it also runs when nothing was sent.
    applied("backgroundActivateConversation");
}

void Service::activateConversationShare(const QString& conversation)
{
    if (Controllers::CommunicationSession* session =
            findConversation(client(), conversation, "activateConversationShare"))
        m_ConversationServer->send(session->jid(), ConversationServer::ShareActivation, {},
                                   "activateConversationShare");
    applied("activateConversationShare");
}

void Service::destroySharedContent(const QString& conversation)
{
    Controllers::CommunicationSession* session =
        findConversation(client(), conversation, "destroySharedContent");
    // The share is looked up only to learn whether there is one; the destruction itself goes by
    // JID to the share server.
    Share::ShareBase* share = session ? session->getShare() : nullptr;
    // Testing the session as well avoids a second log entry for an unknown conversation, which
    // findConversation has already reported.
    if (session && !share)
        KWO_LOG(4) << "Zelq: destroySharedContent: no share in " << conversation;
    // A non-null share implies a non-null session, so the JID can be read here without another
    // test.
    if (share)
        m_ShareServer->destroyContent(session->jid());
    applied("destroySharedContent");
}

} // namespace Simulation
} // namespace Zelq
