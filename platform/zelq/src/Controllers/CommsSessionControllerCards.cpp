// Contact cards and the cloud service's meetings and chats, asked for by the main window.
#include <Zelq/Controllers/CommsSessionController.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

void CommsSessionController::showContactCard(Contacts::IContact* contact, bool fromSearch)
{
    Simulation::recordRequest(QStringLiteral("comms.showContactCard"),
                              {{QStringLiteral("contact"), contact ? contact->getId() : -1},
                               {QStringLiteral("fromSearch"), fromSearch}});
}

void CommsSessionController::joinPluvoMeeting(const QString& conversationId, const QString& meetingId)
{
    Simulation::recordRequest(QStringLiteral("comms.joinPluvoMeeting"),
                              {{QStringLiteral("conversationId"), conversationId},
                               {QStringLiteral("meetingId"), meetingId}});
}

void CommsSessionController::openPluvoChat(const QString& conversationId, const QString& messageId, bool activate)
{
    Simulation::recordRequest(QStringLiteral("comms.openPluvoChat"),
                              {{QStringLiteral("conversationId"), conversationId},
                               {QStringLiteral("messageId"), messageId},
                               {QStringLiteral("activate"), activate}});
}

} // namespace Controllers
} // namespace Zelq
