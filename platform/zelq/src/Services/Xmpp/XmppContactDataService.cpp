/*
 * Answers a vCard request from the simulated server's data, with the stored text placed in the
 * card by VCardHelper. forceRefresh is only recorded and does not change the answer.
 */
#include <Zelq/Services/Xmpp/XmppContactDataService.h>

#include <Zelq/Services/Xmpp/VCardHelper.h>
#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"

#include <QTimer>
#include <QXmppVCardIq.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

XmppContactDataService::XmppContactDataService(QObject* parent) : QObject(parent) {}

void XmppContactDataService::requestVCard(const QString& jid, bool forceRefresh)
{
    Simulation::SessionServer* server = Simulation::sessionServer();
    if (!server)
        return;
    Simulation::recordRequest(QStringLiteral("xmpp.requestVCard"),
                              {{QStringLiteral("jid"), jid}, {QStringLiteral("forceRefresh"), forceRefresh}});
    // Keys must be lower case to be found, while the signal returns the jid as asked. For an
    // unknown jid no signal follows, so callers must not wait for one.
    const auto found = server->data().vCards.constFind(jid.toLower());
    if (found == server->data().vCards.cend())
        return;
    QXmppVCardIq vCard(jid);
    VCardHelper::setConfChat(vCard, found.value());
    // The answer is a server round trip away.
    QTimer::singleShot(0, this, [this, vCard, jid] { emit vCardReceivedForJid(vCard, jid); });
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
