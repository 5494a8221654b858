/*
 * Sends a local file to the conversation's address through the file transfer controller of the
 * signed-in session above it, passing the account's own jid along.
 */
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>

#include "Controllers/SessionAbove.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

// The name only: the user's folders stay out of the request log.
void CommunicationSession::transferFile(const QUrl& url)
{
    // Recorded before the checks, so a request that cannot be carried out shows up too.
    Simulation::recordRequest(QStringLiteral("comms.transferFile"),
                              {{QStringLiteral("conversation"), jid()}, {QStringLiteral("file"), url.fileName()}});
    Sessions::SessionManagerBase* session = sessionAbove(this);
    const Simulation::AccountModel* account = Simulation::account();
    // A URL with a web scheme, for example, has no local path to hand over and ends here.
    if (!session || !session->ftController() || !account || !url.isLocalFile())
        return;
    session->ftController()->sendFile(jid(), account->account().jid, url.toLocalFile());
}

} // namespace Controllers
} // namespace Zelq
