// The control object's operations on what the open conversations allow among each other.
#include <Zelq/Simulation/Service.h>

#include "Simulation/Parts.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

namespace {
Controllers::CommsSessionController* targetsController(Client* client)
{
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    return session ? session->commsSessionController() : nullptr;
}
} // namespace

void Service::setTransferAllowed(const QString& conv, const QString& other, bool allowed)
{
    Controllers::CommunicationSession* session = findConversation(client(), conv, "setTransferAllowed");
    Controllers::CommunicationSession* target = findConversation(client(), other, "setTransferAllowed");
    if (session && target) {
        session->setTransferAllowed(target, allowed);
        emit targetsController(client())->sessionModified(session);
    }
    applied("setTransferAllowed");
}

void Service::setConferencingOptions(const QString& conv, const QString& other, int options)
{
    Controllers::CommunicationSession* session = findConversation(client(), conv, "setConferencingOptions");
    Controllers::CommunicationSession* target = findConversation(client(), other, "setConferencingOptions");
    if (session && target) {
        session->setConferencingOptions(target, options);
        emit targetsController(client())->sessionModified(session);
    }
    applied("setConferencingOptions");
}

void Service::startConferenceMerge(const QString& conv, const QString& other)
{
    Controllers::CommunicationSession* session = findConversation(client(), conv, "startConferenceMerge");
    Controllers::CommunicationSession* target = findConversation(client(), other, "startConferenceMerge");
    if (session && target) {
        session->setBeingAddedToConference(true);
        target->setBeingAddedToConference(true);
    }
    applied("startConferenceMerge");
}

void Service::endConferenceMerge()
{
    if (Controllers::CommsSessionController* comms = targetsController(client()))
        for (Controllers::CommunicationSession* session : comms->getSessions())
            session->setBeingAddedToConference(false);
    applied("endConferenceMerge");
}

void Service::setApiDisabledControlPanel(const QString& conv, bool disabled)
{
    if (Controllers::CommunicationSession* session = findConversation(client(), conv, "setApiDisabledControlPanel")) {
        session->setApiDisabledControlPanel(disabled);
        if (Controllers::CommsSessionController* comms = targetsController(client()))
            emit comms->sessionModified(session);
    }
    applied("setApiDisabledControlPanel");
}

} // namespace Simulation
} // namespace Zelq
