#include <Zelq/Controllers/CommunicationSession.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

// The name only: the user's folders stay out of the request log.
void CommunicationSession::transferFile(const QUrl& url)
{
    Simulation::recordRequest(QStringLiteral("comms.transferFile"),
                              {{QStringLiteral("conversation"), jid()}, {QStringLiteral("file"), url.fileName()}});
}

} // namespace Controllers
} // namespace Zelq
