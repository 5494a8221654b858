// The program's and the local API's requests of the conversations controller.
#include <Zelq/Controllers/CommsSessionController.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

namespace {
void record(const char* what, const QVariantMap& args = {})
{
    Simulation::recordRequest(QStringLiteral("comms.") + QString::fromLatin1(what), args);
}
} // namespace

void CommsSessionController::preferencesChanged() { record("preferencesChanged"); }

void CommsSessionController::createMyRoomSession(Contacts::ContactPtr, const QString& ids)
{
    record("createMyRoomSession", {{QStringLiteral("ids"), ids}});
}

void CommsSessionController::createShareSession(const QStringList& participants)
{
    record("createShareSession", {{QStringLiteral("participants"), participants}});
}

void CommsSessionController::handleActivateSessionOfCall(
    Kwo::Core::Refcounting::SmartPtr<MediaEngine::CallBasePtr> call)
{
    record("handleActivateSessionOfCall", {{QStringLiteral("call"), bool(call)}});
}

void CommsSessionController::setApiCommunicationControls(const QStringList& controls)
{
    record("setApiCommunicationControls", {{QStringLiteral("controls"), controls}});
}

void CommsSessionController::setApiInitiatingCommunication(bool initiating)
{
    m_ApiInitiating = initiating;
    record("setApiInitiatingCommunication", {{QStringLiteral("initiating"), initiating}});
}

void CommsSessionController::closeLastSessionWithChatOnly()
{
    record("closeLastSessionWithChatOnly", {});
}

} // namespace Controllers
} // namespace Zelq
