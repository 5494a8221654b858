/*
 * Asks the listeners of a signal whether a call may be created, then records and returns the
 * outcome.
 */
#include <Zelq/Controllers/LyncController.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

bool LyncController::requestCall(const QString& jid)
{
    // Starts as true, so without a listener the call counts as placed. An objection has to be in
    // by the time the emit returns.
    bool canSucceed = true;
    emit aboutToCreateCall(jid, canSucceed);
    Simulation::recordRequest(QStringLiteral("lync.createCall"),
                              {{QStringLiteral("jid"), jid}, {QStringLiteral("placed"), canSucceed}});
    return canSucceed;
}

} // namespace Controllers
} // namespace Zelq
