#include "Simulation/SessionBuilder.h"

#include "Simulation/Host.h"
#include "Simulation/Parts.h"

#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include "Sessions/SessionManagerBase_p.h"

namespace Zelq {
namespace Simulation {

// The controllers are looked up when the host asks: the program sets the shortcut-dial
// controller after the session opens.
void SessionBuilder::followHost(Sessions::SessionManagerBase* session)
{
    Host* host = Simulation::host();
    if (!host)
        return;
    QObject::connect(host, &Host::highlightToCallRequested, session,
                     [session](const QString& text, bool confirmationRequired, bool& dialled) {
                         if (Services::ShortcutDialController* controller = session->d->m_ShortcutDialController)
                             dialled = controller->dial(text, confirmationRequired);
                     });
    QObject::connect(host, &Host::lyncCallRequested, session, [session](const QString& jid, bool& placed) {
        if (Controllers::LyncController* lync = session->d->m_LyncController)
            placed = lync->requestCall(jid);
    });
}

} // namespace Simulation
} // namespace Zelq
