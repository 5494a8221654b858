#include <Zelq/Controllers/OutlookCalendar.h>

#include <Zelq/Simulation/Service.h>

namespace Zelq {
namespace Controllers {

OutlookCalendar::OutlookCalendar(QObject* parent) : QObject(parent) {}

void OutlookCalendar::preferencesChanged()
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("outlookCalendar.preferencesChanged"), {});
}

} // namespace Controllers
} // namespace Zelq
