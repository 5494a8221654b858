/*
 * Looks up the session's call pickup code and announces its coming shutdown.
 */
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"
#include <Zelq/Simulation/AccountModel.h>

#include "Simulation/Parts.h"

#include <QJsonObject>

namespace Zelq {
namespace Sessions {

QString SessionManagerBase::getCallPickupCode() const
{
    // The flag, not the text, decides, so a code set to empty still overrides the account's.
    if (d->m_CallPickupCodeSet)
        return d->m_CallPickupCode;
    const Simulation::AccountModel* account = Simulation::account();
    return account ? account->section(QStringLiteral("blf")).toObject().value(QStringLiteral("pickupCode")).toString()
                   : QString();
}

void SessionManagerBase::announceShutdown()
{
    // Called before the signal so that slots on aboutToShutdown already see isShuttingDown() as
    // true.
    handleAboutToShutdown();
    emit aboutToShutdown();
}

} // namespace Sessions
} // namespace Zelq
