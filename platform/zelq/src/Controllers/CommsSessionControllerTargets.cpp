// Transferring a conversation's call to another conversation or joining the two.
#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Controllers/CommunicationAction.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/MediaEngine/CallBasePtr.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

namespace {
// Joins the two calls on the server, the session's call first and the target's second. Both calls
// need a server id; if a call, an id or the server is absent, nothing happens.
void mergeCalls(CommunicationSession* session, CommunicationSession* target)
{
    const MediaEngine::CallBasePtr* call = session->getCall();
    const MediaEngine::CallBasePtr* joining = target->getCall();
    Simulation::CallServer* server = Simulation::callServer();
    if (server && call && joining && !call->serverId().isEmpty() && !joining->serverId().isEmpty())
        server->merge(call->serverId(), joining->serverId());
}
} // namespace

void CommsSessionController::handleActionWithId(Actions::Action::Id action, CommunicationSession* session,
                                                CommunicationSession* target)
{
    if (!session || !target)
        return;
    switch (action) {
    // These three ids share one record, then part ways: CallTransferTo transfers, the other two
    // merge the calls. A session given as its own target is recorded but neither transferred nor
    // merged.
    case Actions::Action::AddParticipantsTo:
    case Actions::Action::CallTransferTo:
    case Actions::Action::AddToConference:
        Simulation::recordRequest(QStringLiteral("comms.handleActionWithId"),
                                  {{QStringLiteral("id"), int(action)},
                                   {QStringLiteral("session"), session->jid()},
                                   {QStringLiteral("target"), target->jid()}});
        // The call goes over to the target conversation's party, as an attended transfer joins them.
        if (action == Actions::Action::CallTransferTo && session != target) {
            // The link is set on both sides before the transfer starts. The flag is true on the
            // session whose call goes away and false on the one that receives it. transferCall
            // gets an empty string, so the links are what ties it to the target.
            target->setCallTransferAssociatedSession(session, false);
            session->setCallTransferAssociatedSession(target, true);
            session->transferCall(QString());
        }
        // The target's call joins this conversation's call on the server.
        if (action != Actions::Action::CallTransferTo && session != target)
            mergeCalls(session, target);
        break;
    // Other action ids are ignored and leave no record.
    default:
        break;
    }
}

void CommsSessionController::handleCommsCustomActions()
{
    // sender() is set only while a signal is being delivered. On a direct call, or when the sender
    // is another kind of object, the cast gives null and nothing is done.
    auto* action = qobject_cast<CommunicationAction*>(sender());
    if (!action)
        return;
    handleActionWithId(action->getId(), action->getSession(), action->getTarget());
}

} // namespace Controllers
} // namespace Zelq
