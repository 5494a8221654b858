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

void UpdateServer::downloadProgress(qint64 done, qint64 total)
{
    d.downloaded = done;
    d.downloadSize = total;
    emit downloadProgressed(done, total);
    if (done == 0)
        emit downloadStarted();
    else if (done >= total)
        emit downloadCompleted();
}

QVariantMap UpdateServer::snapshot() const
{
    return {{QStringLiteral("updateAvailable"), d.updateAvailable},
            {QStringLiteral("lastAnnounced"), d.lastAnnounced},
            {QStringLiteral("downloaded"), d.downloaded},
            {QStringLiteral("downloadSize"), d.downloadSize}};
}

} // namespace Simulation
} // namespace Zelq
