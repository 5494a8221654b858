// Conversations opened from message search hits.
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

// The request is recorded before the jid is checked, so an empty jid still leaves a record but
// starts no session.
void CommsSessionController::createGroupChat(const QString& jid, ChatType::Value chatType,
                                             const QString& messageContext)
{
    Simulation::recordRequest(QStringLiteral("comms.createGroupChat"),
                              {{QStringLiteral("jid"), jid},
                               {QStringLiteral("chatType"), int(chatType)},
                               {QStringLiteral("messageContext"), messageContext}});
    if (jid.isEmpty())
        return;
    // startChatSession may hand back null; the chat is made active only when there is a session.
    if (CommunicationSession* session = startChatSession(jid, chatType, true))
        session->setChatActive(true);
}

// The guid stands where createGroupChat passes a jid, and the type is fixed to EPluvoChat.
// messageContext and incoming go into the record and are not passed on to the session.
void CommsSessionController::createPluvoChat(const QString& guid, const QString& messageContext, bool incoming)
{
    Simulation::recordRequest(QStringLiteral("comms.createPluvoChat"),
                              {{QStringLiteral("guid"), guid},
                               {QStringLiteral("messageContext"), messageContext},
                               {QStringLiteral("incoming"), incoming}});
    if (guid.isEmpty())
        return;
    if (CommunicationSession* session = startChatSession(guid, ChatType::EPluvoChat, false))
        session->setChatActive(true);
}

} // namespace Controllers
} // namespace Zelq
