#pragma once

#include <QObject>
#include <QString>

class QXmppVCardIq;

namespace Zelq {
namespace Services {
namespace Xmpp {

// vCard look-ups of the XMPP sub-session.
class XmppContactDataService : public QObject
{
    Q_OBJECT
public:
    explicit XmppContactDataService(QObject* parent = nullptr);

    // Asks the server for the vCard of a JID; the answer comes later through
    // vCardReceivedForJid, or never when the server has none.
    void requestVCard(const QString& jid, bool forceRefresh);

signals:
    void vCardReceivedForJid(const QXmppVCardIq& vCard, const QString& jid);
};

} // namespace Xmpp
} // namespace Services
} // namespace Zelq
