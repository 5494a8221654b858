/*
 * Follows the status server's offline mode and starts or ends the watching of presence. The
 * constructor copies the current mode and then tracks changes, so the status server has to exist
 * by then; otherwise neither happens.
 */
#include <Zelq/Controllers/IPresenceController.h>

#include <Zelq/Contacts/IContact.h>

#include "Simulation/Parts.h"
#include "Simulation/StatusServer.h"

namespace Zelq {
namespace Controllers {

IPresenceController::IPresenceController(QObject* parent) : QObject(parent)
{
    Simulation::StatusServer* status = Simulation::statusServer();
    if (!status)
        return;
    m_OfflineMode = status->data().offlineMode;
    connect(status, &Simulation::StatusServer::offlineModeChanged, this, [this](bool offline) {
        // Stored first, so a slot that reads the mode back gets the new one.
        m_OfflineMode = offline;
        emit offlineModeChanged(offline);
    });
}

bool IPresenceController::isAdvancedPresenceState(int state)
{
    // Both ends of the range belong to it: 25 and 32 are advanced, 24 and 33 are not.
    return state == 20 || (state >= 25 && state <= 32);
}

void IPresenceController::followContactPresence(Contacts::IContact* contact)
{
    if (!contact)
        return;
    contact->setPresenceWatching(true);
    Simulation::recordRequest(QStringLiteral("presence.follow"), {{QStringLiteral("contact"), contact->getId()}});
}

void IPresenceController::uninitialize()
{
    // Clears the flag only; the connection to the status server stays.
    m_Initialized = false;
    Simulation::recordRequest(QStringLiteral("presence.uninitialize"), {});
}

} // namespace Controllers
} // namespace Zelq
