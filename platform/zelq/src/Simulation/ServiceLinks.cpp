// Control operations for links, sub-sessions and the personal room.
#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Communications/ProtocolUriSchemeHandler.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/SipSession.h>
#include <Zelq/Sessions/XmppSession.h>

namespace Zelq {
namespace Simulation {

namespace {
// Builds the sub-sessions, personal room and URI handler of a session, and changes their state
// later on request. Settings made before a session exists are kept in members of the service and
// read by attachLinkObjects; setSubSessionEnabled also updates a live session. A type other than
// SIP or XMPP resolves to null, as does a missing session.
Sessions::SubSession* subSessionOf(Sessions::SessionManagerBase* session, int type)
{
    if (!session)
        return nullptr;
    if (type == Sessions::SubSession::SIP)
        return session->sipSession();
    if (type == Sessions::SubSession::XMPP)
        return session->xmppSession();
    return nullptr;
}

void forward(Sessions::SessionManagerBase* session, Sessions::SubSession* sub)
{
    // The session is the context object, so Qt drops the connection when the session is destroyed
    // and the lambda cannot run with a dangling pointer.
    QObject::connect(sub, &Sessions::SubSession::stateChanged, session,
                     [session](const Sessions::SubSession* from, Sessions::SubSession::State state) {
                         emit session->subSessionStateChanged(session, from, state);
                     });
}
} // namespace

void Service::attachLinkObjects(Sessions::SessionManagerBase* session, const QString& user)
{
    session->m_SipSession = new Sessions::SipSession(session);
    session->m_XmppSession = new Sessions::XmppSession(user, session);
    // The casts give both pointers one common type, which the braced list needs for its element
    // type to be deduced.
    for (Sessions::SubSession* sub : {static_cast<Sessions::SubSession*>(session->m_SipSession),
                                      static_cast<Sessions::SubSession*>(session->m_XmppSession)}) {
        // Connected before the state is set below, so that a stateChanged caused by the setup
        // already reaches the session.
        forward(session, sub);
        const bool enabled = !m_DisabledSubSessions.contains(sub->getType());
        sub->setEnabled(enabled);
        // A disabled sub-session stops at Initialized instead of Connected.
        sub->setState(enabled ? Sessions::SubSession::Connected : Sessions::SubSession::Initialized);
    }
    session->m_MyRoomController = new MyRoom::Controller(
        Services::Xmpp::XmppJidValidator::roomJid(user, Services::Xmpp::XmppJidValidator::MyRoom),
        session);
    // The flag is read only at this point, so changing it later has no effect on a session already
    // attached.
    if (m_ProtocolUriHandlerAvailable)
        session->m_ProtocolUriSchemeHandler = new Communications::ProtocolUriSchemeHandler(session);
}

void Service::resetLinks()
{
    // Returns the stored settings to their defaults: no disabled types, no vCards, handler
    // available. Live sub-sessions are not touched.
    m_DisabledSubSessions.clear();
    m_VCards.clear();
    m_ProtocolUriHandlerAvailable = true;
}

void Service::setSubSessionState(int type, int state)
{
    Sessions::SubSession* sub = subSessionOf(m_Client ? m_Client->m_Session.data() : nullptr, type);
    // None and Reconnecting are both accepted as the ends of the range; the check comes before the
    // cast to the enum.
    if (!sub || state < Sessions::SubSession::None || state > Sessions::SubSession::Reconnecting) {
        KWO_LOG(4) << "Zelq: setSubSessionState: no sub-session " << type << " or bad state " << state;
        return;
    }
    sub->setState(Sessions::SubSession::State(state));
}

void Service::setSubSessionEnabled(int type, bool enabled)
{
    // Removing first keeps the type in the list at most once, however often it is disabled.
    m_DisabledSubSessions.removeAll(type);
    if (!enabled)
        m_DisabledSubSessions.append(type);
    // Without an open session only the list changes, and the choice takes effect when the next
    // session is attached.
    if (Sessions::SubSession* sub = subSessionOf(m_Client ? m_Client->m_Session.data() : nullptr, type))
        sub->setEnabled(enabled);
}

void Service::setMyRoomReady(bool ready)
{
    Sessions::SessionManagerBase* session = m_Client ? m_Client->m_Session.data() : nullptr;
    if (!session || !session->myroomController()) {
        KWO_LOG(4) << "Zelq: setMyRoomReady: no personal room";
        return;
    }
    session->myroomController()->setReady(ready);
}

void Service::setVCard(const QString& jid, const QString& confChat)
{
    // Keys are lower case, so "Ann@Host" is stored as "ann@host" and a second call for either
    // spelling replaces the first value. Readers have to lower the JID as well.
    m_VCards.insert(jid.toLower(), confChat);
}

void Service::setProtocolUriHandlerAvailable(bool available)
{
    m_ProtocolUriHandlerAvailable = available;
}

} // namespace Simulation
} // namespace Zelq
