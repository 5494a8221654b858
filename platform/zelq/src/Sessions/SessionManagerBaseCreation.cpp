#include <Zelq/Sessions/SessionManagerBase.h>

#include <Zelq/Databases/Comms.h>

namespace Zelq {
namespace Sessions {

Databases::Comms* SessionManagerBase::commsDatabase() const
{
    if (!m_CommsDatabase)
        m_CommsDatabase = new Databases::Comms(const_cast<SessionManagerBase*>(this));
    return m_CommsDatabase;
}

} // namespace Sessions
} // namespace Zelq
