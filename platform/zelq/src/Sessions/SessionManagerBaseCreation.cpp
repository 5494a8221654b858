/*
 * Makes the communications database on first request, handing it the session manager, and returns
 * the same one afterwards.
 */
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include <Zelq/Databases/Comms.h>

namespace Zelq {
namespace Sessions {

Databases::Comms* SessionManagerBase::commsDatabase() const
{
    if (!d->m_CommsDatabase)
        d->m_CommsDatabase = new Databases::Comms(const_cast<SessionManagerBase*>(this));
    return d->m_CommsDatabase;
}

} // namespace Sessions
} // namespace Zelq
