// The control object's operations on what the open conversations allow among each other: each
// checks that the open session has the conversations, then goes to the conversations part.
#include <Zelq/Simulation/Service.h>

#include "Simulation/ConversationServer.h"
#include "Simulation/Parts.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

// Sets what two open conversations may do with each other and marks them while they are being
// merged into a conference. The pair operations resolve both JIDs first and act only when both are
// open, so one unknown JID leaves both conversations unchanged. The end of a merge takes no pair
// and goes over the whole session instead. Every operation finishes with applied, including when a
// lookup failed.
void Service::setTransferAllowed(const QString& conv, const QString& other, bool allowed)
{
    Controllers::CommunicationSession* session = findConversation(client(), conv, "setTransferAllowed");
    // Looked up even when the first lookup failed, so two unknown JIDs give two log entries.
    Controllers::CommunicationSession* target = findConversation(client(), other, "setTransferAllowed");
    if (session && target)
        m_ConversationServer->setTransferAllowed(session->jid(), target->jid(), allowed);
    applied("setTransferAllowed");
}

void Service::setConferencingOptions(const QString& conv, const QString& other, int options)
{
    Controllers::CommunicationSession* session = findConversation(client(), conv, "setConferencingOptions");
    Controllers::CommunicationSession* target = findConversation(client(), other, "setConferencingOptions");
    // The order matters: the options are passed for the first conversation with regard to the
    // second, and nothing here sets the reverse direction.
    if (session && target)
        m_ConversationServer->setConferencingOptions(session->jid(), target->jid(), options);
    applied("setConferencingOptions");
}

void Service::startConferenceMerge(const QString& conv, const QString& other)
{
    Controllers::CommunicationSession* session = findConversation(client(), conv, "startConferenceMerge");
    Controllers::CommunicationSession* target = findConversation(client(), other, "startConferenceMerge");
    if (session && target) {
        // Both sides get the same flag in separate events, the first conversation before the
        // second. Sending only one would leave the other without the merge mark.
        m_ConversationServer->send(session->jid(), ConversationServer::AddingToConference, {true},
                                   "startConferenceMerge");
        m_ConversationServer->send(target->jid(), ConversationServer::AddingToConference, {true},
                                   "startConferenceMerge");
    }
    applied("startConferenceMerge");
}

void Service::endConferenceMerge()
{
    // The client, the session and the controller may each be absent; then the loop is skipped
    // without a log entry.
    Sessions::SessionManagerBase* open = client() ? client()->currentSession() : nullptr;
    // No record is kept of which pair was merging, so the flag is cleared on every conversation of
    // the session. One that was not part of the merge simply receives false too.
    if (Controllers::CommsSessionController* comms = open ? open->commsSessionController() : nullptr)
        for (Controllers::CommunicationSession* session : comms->getSessions())
            m_ConversationServer->send(session->jid(), ConversationServer::AddingToConference, {false},
                                       "endConferenceMerge");
    applied("endConferenceMerge");
}

void Service::setApiDisabledControlPanel(const QString& conv, bool disabled)
{
    if (Controllers::CommunicationSession* session = findConversation(client(), conv, "setApiDisabledControlPanel"))
        m_ConversationServer->setApiDisabledControlPanel(session->jid(), disabled);
    applied("setApiDisabledControlPanel");
}

} // namespace Simulation
} // namespace Zelq
