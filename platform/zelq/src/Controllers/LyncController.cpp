/*
 * Accepts the menu texts and the request to handle XevPA services, and does no more than record
 * that each was made. The configuration passed to the latter is not read.
 */
#include <Zelq/Controllers/LyncController.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

LyncController::LyncController(QObject* parent) : QObject(parent) {}

void LyncController::sendTranslatedStringsForMenuDisplay(
    const std::map<std::wstring, std::wstring>& texts)
{
    // Only the number of entries is recorded, not the texts.
    Simulation::recordRequest(QStringLiteral("lync.sendTranslatedStringsForMenuDisplay"),
                               {{QStringLiteral("count"), int(texts.size())}});
}

void LyncController::handleXevPAServices(const Configuration::Config*)
{
    Simulation::recordRequest(QStringLiteral("lync.handleXevPAServices"), {});
}

} // namespace Controllers
} // namespace Zelq
