// The control object's operations for calls that start outside the main window's lists.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SessionBuilder.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Services/ShortcutDialController.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

namespace {
// Null for a missing client as well as for a client without a session, so the operations below
// need one test for both.
Sessions::SessionManagerBase* openSession(Client* client)
{
    return client ? client->currentSession() : nullptr;
}
} // namespace

bool Service::highlightToCall(const QString& text, bool confirmationRequired)
{
    Sessions::SessionManagerBase* session = openSession(client());
    Services::ShortcutDialController* controller = session ? session->getShortcutDialController() : nullptr;
    // Called before the controller is tested, so the operation counts as applied even when it goes
    // on to return false.
    applied("highlightToCall");
    if (!controller) {
        KWO_LOG(3) << "Zelq: highlightToCall: no shortcut-dial controller";
        return false;
    }
    return controller->dial(text, confirmationRequired);
}

// False stands either for a missing integration or for the answer of requestCall() itself; only
// the first case is logged here.
bool Service::requestLyncCall(const QString& jid)
{
    Sessions::SessionManagerBase* session = openSession(client());
    Controllers::LyncController* lync = session ? session->lyncController() : nullptr;
    applied("requestLyncCall");
    if (!lync) {
        KWO_LOG(3) << "Zelq: requestLyncCall: no desktop-phone integration";
        return false;
    }
    return lync->requestCall(jid);
}

void Service::setSfbWindowingModel(bool enabled)
{
    // The session may be null here, since it is passed on untested; setSfbWindowingModel() has to
    // accept that.
    SessionBuilder::setSfbWindowingModel(openSession(client()), enabled);
    applied("setSfbWindowingModel");
}

} // namespace Simulation
} // namespace Zelq
