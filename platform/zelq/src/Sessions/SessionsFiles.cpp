/*
 * Creates two of the session's parts on first use and keeps them in Private for later calls.
 */
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include <Zelq/Controllers/FtController.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>

namespace Zelq {
namespace Sessions {

Controllers::FtController* SessionManagerBase::ftController() const
{
    if (!d->m_FtController)
        d->m_FtController = new Controllers::FtController(config(), const_cast<SessionManagerBase*>(this));
    return d->m_FtController;
}

void SessionManagerBase::enablePresenceOnDemand()
{
    if (!d->m_PresenceOnDemandHandler)
        d->m_PresenceOnDemandHandler = new Presence::PresenceOnDemandHandler(this);
    // Sent on each call, also when the handler already exists, so a late listener can get it by
    // enabling again.
    emit presenceOnDemandFeatureEnabled(d->m_PresenceOnDemandHandler);
}

} // namespace Sessions
} // namespace Zelq
