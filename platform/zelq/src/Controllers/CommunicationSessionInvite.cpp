// Inviting further parties into a conversation.
#include <Zelq/Controllers/CommunicationSession.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

void CommunicationSession::addParticipants(const QString& ids, const QString& text)
{
    Simulation::recordRequest(QStringLiteral("comms.addParticipants"),
                              {{QStringLiteral("jid"), jid()},
                               {QStringLiteral("ids"), ids},
                               {QStringLiteral("text"), text}});
}

} // namespace Controllers
} // namespace Zelq
