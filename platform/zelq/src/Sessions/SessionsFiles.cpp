#include <Zelq/Sessions/SessionManagerBase.h>

#include <Zelq/Controllers/FtController.h>
#include <Zelq/Presence/PresenceOnDemandHandler.h>

namespace Zelq {
namespace Sessions {

Controllers::FtController* SessionManagerBase::ftController() const
{
    if (!m_FtController)
        m_FtController = new Controllers::FtController(config(), const_cast<SessionManagerBase*>(this));
    return m_FtController;
}

void SessionManagerBase::enablePresenceOnDemand()
{
    if (!m_PresenceOnDemandHandler)
        m_PresenceOnDemandHandler = new Presence::PresenceOnDemandHandler(this);
    emit presenceOnDemandFeatureEnabled(m_PresenceOnDemandHandler);
}

} // namespace Sessions
} // namespace Zelq
