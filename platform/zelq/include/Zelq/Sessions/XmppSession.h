#pragma once

#include <Zelq/Sessions/SubSession.h>

#include <QXmppPresence.h>

namespace Zelq {
namespace Services {
namespace Xmpp {
class XmppContactDataService;
}
} // namespace Services
namespace Sessions {

// The XMPP connection of the signed-in session.
class XmppSession : public SubSession
{
    Q_OBJECT
public:
    XmppSession(const QString& ownJid, QObject* parent = nullptr);

    QString getOwnJid() const { return m_OwnJid; }
    // vCard look-ups; a child of the session.
    Services::Xmpp::XmppContactDataService* getXmppContactDataService() const
    {
        return m_ContactDataService;
    }

signals:
    // The server's copy of the user's own presence.
    void ownPresenceChanged(const QXmppPresence& presence);
    // The server switched the presence rules of the account on or off.
    void presenceRulesEnabled(bool enabled);

private:
    QString m_OwnJid;
    Services::Xmpp::XmppContactDataService* m_ContactDataService;
};

} // namespace Sessions
} // namespace Zelq
