// The share parts a simulated conversation starts with.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Controllers/BrixHandler.h>
#include <Zelq/Controllers/CrossLaunchShareHandler.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareExternal.h>

namespace Zelq {
namespace Controllers {

void CommunicationSession::applyShareOptions(const QVariantMap& opts)
{
    if (opts.value(QStringLiteral("ondrel")).toBool())
        setOndrelSession(true);
    if (opts.value(QStringLiteral("externalShare")).toBool() && !d->m_ExternalShare)
        setExternalShare(new Share::ShareExternal);
    if (!opts.value(QStringLiteral("brixShare")).toBool() || d->m_Share)
        return;
    // Idle: the conversation gains the Share bit only when a share runs.
    auto* share = new Share::ShareBrix(this);
    d->m_Share = share;
    if (opts.value(QStringLiteral("crossLaunchShare")).toBool())
        setShareHandler(new CrossLaunchShareHandler);
    else if (!d->m_ShareHandler)
        setShareHandler(new BrixHandler);
}

} // namespace Controllers
} // namespace Zelq
