/*
 * Answers a request for the personal assistant status with a simulated delay. The fetch reads the
 * value from the session server at once and hands it to receivePersonalAssistantStatus after the
 * round-trip time, which stores it and signals. Without a session server the request is recorded
 * but no answer follows.
 */
#include <Zelq/Controllers/ExecutiveHandler.h>

#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

namespace Zelq {
namespace Controllers {

ExecutiveHandler::ExecutiveHandler(QObject* parent) : QObject(parent) {}

void ExecutiveHandler::fetchPersonalAssistantStatus()
{
    Simulation::recordRequest(QStringLiteral("executive.fetchPersonalAssistantStatus"));
    Simulation::SessionServer* server = Simulation::sessionServer();
    if (!server)
        return;
    // Taken now, not when the answer arrives: a change on the server during the round trip is not
    // in this answer.
    const bool enabled = server->data().personalAssistantStatus;
    Simulation::later(Simulation::timing().serverRoundTrip, this,
                      [this, enabled] { receivePersonalAssistantStatus(enabled); });
}

void ExecutiveHandler::receivePersonalAssistantStatus(bool enabled)
{
    // Stored before the signal, which carries no value, so a slot can read the new status. The
    // signal also goes out when the status is the same as before.
    m_PersonalAssistantStatus = enabled;
    emit personalAssistantStatusReceived();
}

} // namespace Controllers
} // namespace Zelq
