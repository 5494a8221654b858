#include "Simulation/UpdateServer.h"

namespace Zelq {
namespace Simulation {

UpdateServer::UpdateServer(QObject* parent) : Part(parent) {}

void UpdateServer::reset(const AccountModel&) { d = Data(); }

void UpdateServer::announceVersion(const QVariantMap& version)
{
    d.updateAvailable = true;
    d.lastAnnounced = version;
    emit versionAnnounced(version);
}

void UpdateServer::noUpdate()
{
    d.updateAvailable = false;
    emit noUpdateAnnounced();
}

} // namespace Simulation
} // namespace Zelq
