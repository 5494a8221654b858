// What the share menus read of a conversation and how they start its share.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include "Controllers/SessionAbove.h"
#include "Simulation/Parts.h"

#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Share/ShareExternal.h>

namespace Zelq {
namespace Controllers {

namespace {
// The XMPP session of the signed-in session the conversation belongs to.
Sessions::XmppSession* xmppOf(const CommunicationSession* conversation)
{
    Sessions::SessionManagerBase* session = sessionAbove(conversation);
    return session ? session->xmppSession() : nullptr;
}
} // namespace

QObject* CommunicationSession::shareHandlerObject() const { return d->m_ShareHandler; }

QObject* CommunicationSession::externalShareObject() const { return d->m_ExternalShare; }

bool CommunicationSession::isXmppConnected() const
{
    Sessions::XmppSession* xmpp = xmppOf(this);
    return xmpp && xmpp->getState() == Sessions::SubSession::Connected;
}

void CommunicationSession::followXmppSession()
{
    if (Sessions::XmppSession* xmpp = xmppOf(this))
        connect(xmpp, &Sessions::SubSession::stateChanged, this,
                &CommunicationSession::xmppConnectedChanged);
}

void CommunicationSession::startShare()
{
    Simulation::recordRequest(QStringLiteral("comms.startShare"), {{QStringLiteral("jid"), d->m_Jid}});
    if (d->m_ShareHandler)
        d->m_ShareHandler->startShare();
}

} // namespace Controllers
} // namespace Zelq
