/*
 * Gives the XMPP sub-session the user's own JID and a contact data service, and turns changes of
 * the simulated account's presence into QXmpp stanzas sent out by ownPresenceChanged.
 */
#include <Zelq/Sessions/XmppSession.h>

#include "Simulation/Parts.h"

#include <Zelq/Presence/PresenceState.h>
#include <Zelq/Services/Xmpp/SuperStatus.h>
#include <Zelq/Services/Xmpp/XmppContactDataService.h>
#include <Zelq/Simulation/AccountModel.h>

namespace Zelq {
namespace Sessions {

XmppSession::XmppSession(const QString& ownJid, QObject* parent)
    : SubSession(XMPP, parent)
    , m_OwnJid(ownJid)
    , m_ContactDataService(new Services::Xmpp::XmppContactDataService(this))
{
    // The server echoes each change of the user's own presence as a stanza.
    Simulation::AccountModel* model = Simulation::account();
    // Without an account model nothing is connected, so this constructor sets up no presence echo.
    if (!model)
        return;
    connect(model, &Simulation::AccountModel::ownPresenceChanged, this, [this, model] {
        // Read when the signal arrives, so the stanza carries the account's values at that moment.
        const Simulation::OwnAccount& own = model->account();
        QXmppPresence stanza(own.presence == int(Presence::PresenceState::Offline) ? QXmppPresence::Unavailable
                                                                                    : QXmppPresence::Available);
        stanza.setFrom(own.jid + QStringLiteral("/kestrov"));
        stanza.setStatusText(own.statusText);
        // An empty super status adds no element at all, rather than one with an empty source.
        if (!own.superStatus.isEmpty()) {
            QXmppElement element;
            element.setTagName(QString::fromLatin1(Services::Xmpp::SuperStatus::elementName()));
            element.setAttribute(QStringLiteral("source"), own.superStatus);
            stanza.setExtensions({element});
        }
        emit ownPresenceChanged(stanza);
    });
}

} // namespace Sessions
} // namespace Zelq
