// The control object's operations on a conversation's participants and ownership: each a
// delegation to the conversations part, which the conversation with that JID follows.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Controllers/CommunicationSession.h>

namespace Zelq {
namespace Simulation {

void Service::setSessionOwner(const QString& conversation, bool owner)
{
    if (Controllers::CommunicationSession* session = findConversation(client(), conversation, "setSessionOwner"))
        m_ConversationServer->setSessionOwner(session->jid(), owner);
    applied("setSessionOwner");
}

void Service::reportConferenceError(const QString& conversation, int type)
{
    if (Controllers::CommunicationSession* session =
            findConversation(client(), conversation, "reportConferenceError"))
        m_ConversationServer->reportConferenceError(session->jid(), type);
    applied("reportConferenceError");
}

void Service::setMeetingSession(const QString& conversation, bool meeting)
{
    if (Controllers::CommunicationSession* session = findConversation(client(), conversation, "setMeetingSession"))
        m_ConversationServer->setMeetingSession(session->jid(), meeting);
    applied("setMeetingSession");
}

} // namespace Simulation
} // namespace Zelq
