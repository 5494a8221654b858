#pragma once

#include <Zelq/Sessions/SubSession.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QXmppVCardIq.h>

namespace Zelq {
namespace Contacts {
class Contacts;
}
namespace Sessions {
class SessionManagerBase;
class XmppSession;
} // namespace Sessions
} // namespace Zelq

namespace Utils {

// One invitation link: finds the room's chat identifier (in the link, the contact list or
// the owner's vCard), waits until the connections the room needs are up and then asks the
// session to join the personal room. Deleting it ends any wait silently.
class ZulkUrlHandler : public QObject
{
    Q_OBJECT
public:
    explicit ZulkUrlHandler(const QString& link);
    ~ZulkUrlHandler() override;

    // Does nothing without a session.
    void initialize(Zelq::Sessions::SessionManagerBase* session);

signals:
    void createMyRoomSession(const QString& call, const QString& chat, const QString& share);

public slots:
    void vCardReceived(QXmppVCardIq vcard, const QString& jid);
    bool requestVCard();
    void onStateChanged(const Zelq::Sessions::SubSession* subSession,
                        Zelq::Sessions::SubSession::State state);
    void onMyRoomReady(bool ready);
    void onTimeout();

private:
    void addSubsession(Zelq::Sessions::SubSession* subSession, QVariant& ready);
    void checkEmitting();
    void endWait();

    Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> m_Contacts;
    QPointer<Zelq::Sessions::XmppSession> m_XmppSession;
    QList<QPointer<const QObject>> m_Watched;
    QTimer m_Timeout;
    // Invalid: not awaited; otherwise the current readiness.
    QVariant m_SipReady;
    QVariant m_XmppReady;
    QVariant m_MyRoomReady;
    QString m_Link;
    QString m_Call;
    QString m_Chat;
    QString m_Share;
    QString m_Jid;
};

} // namespace Utils
