/*
 * A communication session that is marked as a My Room session from construction and keeps
 * references to an Ondrel session and a SIP sub-session. Both are set from outside, and just the
 * SIP one announces its changes.
 */
#include <Zelq/Controllers/UCaaSMyRoomCommunicationSession.h>

#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/SubSession.h>

namespace Zelq {
namespace Controllers {

UCaaSMyRoomCommunicationSession::UCaaSMyRoomCommunicationSession(const QString& jid, QObject* parent)
    : CommunicationSession(jid, parent), m_OndConfig(new QObject(this))
{
    // The configuration object is a plain QObject owned by this session; its name lets it be found
    // among the children.
    m_OndConfig->setObjectName(QStringLiteral("ondConfig"));
    setMyRoomSession(true);
}

Sessions::SubSession* UCaaSMyRoomCommunicationSession::getOndSipSession() const { return m_OndSipSession; }

Sessions::OndrelSession* UCaaSMyRoomCommunicationSession::getOndSession() const { return m_OndSession; }
void UCaaSMyRoomCommunicationSession::setOndSession(Sessions::OndrelSession* session) { m_OndSession = session; }

void UCaaSMyRoomCommunicationSession::setOndSipSession(Sessions::SubSession* subSession)
{
    if (m_OndSipSession == subSession)
        return;
    // Stored before the signal, so slots that call getOndSipSession get the new value. Changing to
    // null is announced too.
    m_OndSipSession = subSession;
    emit sipSessionChanged(subSession);
}

} // namespace Controllers
} // namespace Zelq
