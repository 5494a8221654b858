/*
 * Supplies the session's helpers for reloading URLs, tokens and credentials, and opens URLs for
 * the program. The first two are made on first use, while the third comes from the client.
 * openUrl() is a free function that needs no session.
 */
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <Zelq/Client.h>
#include <Zelq/Databases/UserLocalData.h>
#include <Zelq/Qorx/TokenRetriever.h>
#include <Zelq/Utils/Credentials/CredentialsManager.h>
#include <Zelq/Utils/UrlReloadManager.h>
#include <Zelq/Utils/Path.h>
#include <Zelq/Utils/Utils.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QCryptographicHash>

#include <QDesktopServices>

namespace Zelq {
namespace Sessions {

Utils::UrlReloadManager* SessionManagerBase::getUrlReloadManager() const
{
    if (!d->m_UrlReloadManager)
        d->m_UrlReloadManager = new Utils::UrlReloadManager(const_cast<SessionManagerBase*>(this));
    return d->m_UrlReloadManager;
}

QPointer<Qorx::TokenRetriever> SessionManagerBase::getTokenRetriever() const
{
    // Not made without a Qorx session, so the result may be null at first and a later call may
    // succeed.
    if (!d->m_TokenRetriever && qorxSession())
        d->m_TokenRetriever = new Qorx::TokenRetriever(const_cast<SessionManagerBase*>(this));
    return d->m_TokenRetriever;
}

Utils::Credentials::CredentialsManager* SessionManagerBase::credentialsManager() const
{
    // Made by its client, which owns it.
    auto* client = qobject_cast<Client*>(parent());
    // Null when the session's parent is not a Client.
    return client ? client->getCredentialsManager() : nullptr;
}

} // namespace Sessions

namespace Utils {

// The order matters: the request is recorded first, even for a refused URL; then the host may
// refuse it, then the host's own opener takes it, and only without one does the desktop open it.
bool openUrl(const QUrl& url)
{
    Simulation::recordRequest(QStringLiteral("url.open"), {{QStringLiteral("url"), url.toString()}});
    Simulation::Host* host = Simulation::host();
    if (host && !host->acceptsUrl(url)) {
        KWO_LOG(3) << "Zelq: no program takes " << url.scheme() << " addresses";
        return false;
    }
    if (host && host->data().urlOpener)
        return host->data().urlOpener(url);
    return QDesktopServices::openUrl(url);
}

} // namespace Utils
} // namespace Zelq
