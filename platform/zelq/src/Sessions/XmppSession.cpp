#include <Zelq/Sessions/XmppSession.h>

#include <Zelq/Services/Xmpp/XmppContactDataService.h>

namespace Zelq {
namespace Sessions {

XmppSession::XmppSession(const QString& ownJid, QObject* parent)
    : SubSession(XMPP, parent)
    , m_OwnJid(ownJid)
    , m_ContactDataService(new Services::Xmpp::XmppContactDataService(this))
{
}

} // namespace Sessions
} // namespace Zelq
