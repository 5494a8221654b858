// The control object's update operations: each a delegation to the update server.
#include <Zelq/Simulation/Service.h>

#include "Simulation/UpdateServer.h"

namespace Zelq {
namespace Simulation {

void Service::announceVersion(const QVariantMap& version) { m_UpdateServer->announceVersion(version); }
void Service::noUpdate() { m_UpdateServer->noUpdate(); }
void Service::downloadProgress(qint64 done, qint64 total) { m_UpdateServer->downloadProgress(done, total); }
void Service::failDownload(bool mandatory) { m_UpdateServer->failDownload(mandatory); }

} // namespace Simulation
} // namespace Zelq
