// The control object's host operations that need the open session first, and the URL opener.
#include <Zelq/Simulation/Service.h>

#include "Simulation/Host.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

// Passes host requests on to the host part once the open session proves to have the controller
// they depend on. The URL opener needs no session and is handed over directly. The two call
// operations return false without reaching the host when the controller is missing.
void Service::setUrlOpener(std::function<bool(const QUrl&)> opener) { m_Host->setUrlOpener(std::move(opener)); }

bool Service::highlightToCall(const QString& text, bool confirmationRequired)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    // The answer is stored before applied runs, and the session pointer is not used afterwards.
    const bool hasController = session && session->getShortcutDialController();
    applied("highlightToCall");
    if (!hasController) {
        KWO_LOG(3) << "Zelq: highlightToCall: no shortcut-dial controller";
        return false;
    }
    return m_Host->highlightToCall(text, confirmationRequired);
}

bool Service::requestLyncCall(const QString& jid)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->currentSession() : nullptr;
    const bool hasLync = session && session->lyncController();
    // Comes before the early return, so a refused request is marked as applied too.
    applied("requestLyncCall");
    if (!hasLync) {
        KWO_LOG(3) << "Zelq: requestLyncCall: no desktop-phone integration";
        return false;
    }
    return m_Host->requestLyncCall(jid);
}

} // namespace Simulation
} // namespace Zelq
