#include <Zelq/Controllers/LyncController.h>

#include <Zelq/Simulation/Service.h>

namespace Zelq {
namespace Controllers {

LyncController::LyncController(QObject* parent) : QObject(parent) {}

void LyncController::sendTranslatedStringsForMenuDisplay(
    const std::map<std::wstring, std::wstring>& texts)
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("lync.sendTranslatedStringsForMenuDisplay"),
                               {{QStringLiteral("count"), int(texts.size())}});
}

void LyncController::handleXevPAServices(const Configuration::Config*)
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("lync.handleXevPAServices"), {});
}

} // namespace Controllers
} // namespace Zelq
