/*
 * Tells a web view when to reload after a failed load or a change of the network. A failure stays
 * pending until a reload can be asked for with the network up. Both the failure itself and the
 * network's return lead to forceReloadWhenPossible(), which emits after a simulated round trip.
 */
#include <Zelq/Utils/UrlReloadManager.h>

#include "Simulation/PortalServer.h"
#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>

namespace Zelq {
namespace Utils {

namespace {
bool networkUp()
{
    Simulation::Host* host = Simulation::host();
    // Without a simulation host the network counts as up.
    return !host || host->data().networkAvailable;
}
} // namespace

UrlReloadManager::UrlReloadManager(QObject* parent) : QObject(parent)
{
    // Looked up once, so the host must exist before this object does.
    if (Simulation::Host* host = Simulation::host())
        connect(host, &Simulation::Host::networkAvailableChanged, this,
                &UrlReloadManager::onNetworkAvailableChanged);
}

// The simulated server has its contacts and tokens at hand from sign-in on; only its
// refusal and the network count.
bool UrlReloadManager::canReload(bool, bool) const
{
    return !Simulation::portalData().urlReloadsRefused && networkUp();
}

bool UrlReloadManager::vestoTokenRequired() const { return Simulation::portalData().vestoTokenRequired; }

void UrlReloadManager::onUrlLoadFailed()
{
    Simulation::recordRequest(QStringLiteral("urlReload.loadFailed"));
    m_FailurePending = true;
    forceReloadWhenPossible();
}

void UrlReloadManager::forceReloadWhenPossible()
{
    if (!m_FailurePending || !networkUp())
        return;
    Simulation::later(Simulation::timing().serverRoundTrip, this, [this] {
        // Checked again because the network may have gone during the delay. When several calls are
        // waiting, the first to emit clears the flag and the others do nothing.
        if (!m_FailurePending || !networkUp())
            return;
        m_FailurePending = false;
        emit doForceReloadView();
    });
}

void UrlReloadManager::onNetworkAvailableChanged(bool available)
{
    if (!available) {
        emit indicateNetworkDown();
        return;
    }
    emit doReloadIfNeeded(false);
    forceReloadWhenPossible();
}

} // namespace Utils
} // namespace Zelq
