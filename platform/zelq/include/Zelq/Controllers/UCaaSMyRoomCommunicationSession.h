#pragma once

#include <Zelq/Controllers/CommunicationSession.h>

#include <QPointer>

namespace Zelq {
namespace Sessions {
class OndrelSession;
class SubSession;
}
namespace Controllers {

// A personal-room meeting of the UCaaS edition: its meeting configuration and the SIP
// connection its calls run on.
class UCaaSMyRoomCommunicationSession : public CommunicationSession
{
    Q_OBJECT
public:
    explicit UCaaSMyRoomCommunicationSession(const QString& jid, QObject* parent = nullptr);

    // The meeting's configuration; owned by the session.
    QObject* getOndConfig() const { return m_OndConfig; }
    // Null until the meeting has its SIP connection.
    Sessions::SubSession* getOndSipSession() const;

    // The meeting of the room on the meeting service; null until it runs.
    Sessions::OndrelSession* getOndSession() const;
    void setOndSession(Sessions::OndrelSession* session);

    // Simulation: the meeting gets (or loses) its SIP connection; sipSessionChanged.
    void setOndSipSession(Sessions::SubSession* subSession);

signals:
    void sipSessionChanged(Zelq::Sessions::SubSession* subSession);

private:
    QObject* m_OndConfig;
    QPointer<Sessions::SubSession> m_OndSipSession;
    QPointer<Sessions::OndrelSession> m_OndSession;
};

} // namespace Controllers
} // namespace Zelq
