// The control object's operation on the health of the signed-in session: the answer to the
// next emergency-address request, scripted on the status server.
#include <Zelq/Simulation/Service.h>

#include "Simulation/StatusServer.h"

namespace Zelq {
namespace Simulation {

void Service::redSkyAnswer(const QString& answer, const QVariantMap& options)
{
    QVariantMap scripted = options;
    scripted.insert(QStringLiteral("answer"), answer);
    m_StatusServer->scriptE911Answer(scripted);
}

} // namespace Simulation
} // namespace Zelq
