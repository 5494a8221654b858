#include <Zelq/Services/Xmpp/XmppContactDataService.h>

#include <Zelq/Services/Xmpp/VCardHelper.h>
#include <Zelq/Simulation/Service.h>

#include <QTimer>
#include <QXmppVCardIq.h>

namespace Zelq {
namespace Services {
namespace Xmpp {

XmppContactDataService::XmppContactDataService(QObject* parent) : QObject(parent) {}

void XmppContactDataService::requestVCard(const QString& jid, bool forceRefresh)
{
    auto* service = Simulation::Service::instance();
    if (!service)
        return;
    service->recordRequest(QStringLiteral("requestVCard"),
                           {{QStringLiteral("jid"), jid}, {QStringLiteral("forceRefresh"), forceRefresh}});
    if (!service->hasVCard(jid))
        return;
    QXmppVCardIq vCard(jid);
    VCardHelper::setConfChat(vCard, service->vCardConfChat(jid));
    // The answer is a server round trip away.
    QTimer::singleShot(0, this, [this, vCard, jid] { emit vCardReceivedForJid(vCard, jid); });
}

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
