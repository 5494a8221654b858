// A conversation's call handed over to a new call, and the subject of a call that became a
// conference.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/MediaEngine/CallBasePtr.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

using MediaEngine::CallBasePtr;

void CommunicationSession::replaceCall(CallBasePtr* call)
{
    CallBasePtr* old = d->m_Call;
    if (!old || !call || call == old)
        return;
    call->setReplacingCall(true);
    // setCall stops following the old call: its end must not drop the Call bit.
    setCall(call);
    connect(old, &CallBasePtr::closed, old, &QObject::deleteLater);
    // The server moved the old call over: it ends there, not by the user's hand.
    if (Simulation::CallServer* server = Simulation::callServer(); server && !old->serverId().isEmpty())
        server->remoteEnd(old->serverId(), CallBasePtr::EndNormal, "replaceCall");
    emit sessionStateChanged(this, d->m_State, d->m_State, false, true);
}

void CommunicationSession::setConferenceSubject(const QString& subject)
{
    Simulation::recordRequest(QStringLiteral("comms.setConferenceSubject"),
                              {{QStringLiteral("jid"), d->m_Jid}, {QStringLiteral("subject"), subject}});
    d->m_ConferenceSubject = subject;
}

QString CommunicationSession::getConferenceSubject() const { return d->m_ConferenceSubject; }

} // namespace Controllers
} // namespace Zelq
