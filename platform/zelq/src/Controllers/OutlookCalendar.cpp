/*
 * Takes notice of changed calendar preferences and of the answer to the Outlook query by recording
 * them. It keeps no state, so a repeated call is recorded again.
 */
#include <Zelq/Controllers/OutlookCalendar.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

OutlookCalendar::OutlookCalendar(QObject* parent) : QObject(parent) {}

void OutlookCalendar::preferencesChanged()
{
    Simulation::recordRequest(QStringLiteral("outlookCalendar.preferencesChanged"), {});
}

void OutlookCalendar::outlookQueryResponse(bool accepted)
{
    Simulation::recordRequest(QStringLiteral("outlookCalendar.outlookQueryResponse"),
                              {{QStringLiteral("accepted"), accepted}});
}

} // namespace Controllers
} // namespace Zelq
