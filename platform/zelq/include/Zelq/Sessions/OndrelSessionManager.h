#pragma once

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QPointer>
#include <QUrl>

namespace Zelq {
class Client;
namespace Configuration {
class Config;
}
namespace Controllers {
class CommunicationSession;
}
namespace MediaEngine {
class CallControllerBase;
}
namespace Utils {
class NativeEventObserver;
}
namespace Sessions {

class OndrelSession;

// The session of the meeting-only edition: made by Client::signin for one meeting link.
class OndrelSessionManager : public SessionManagerBase
{
    Q_OBJECT
public:
    explicit OndrelSessionManager(const QUrl& meetingUrl, QObject* parent = nullptr);
    ~OndrelSessionManager() override;

    // One call controller and one meeting configuration per process, made on first use.
    static MediaEngine::CallControllerBase*
    getCreateCallController(Client* loggingSignalsProvider, Utils::NativeEventObserver* observer);
    static Configuration::Config* getCreateConfig();
    static void destroyCallController();
    static void destroyConfig();

    QUrl getMeetingUrl() const;
    // Null until the meeting answers the sign-in.
    OndrelSession* ondSession() const;
    State getState() const override;

    // Ends the session: the client reports sessionError when error is not ErrNone, then
    // sessionClosed.
    Q_INVOKABLE void stop(Zelq::Sessions::SessionManagerBase::Error error);

    // Simulation: set as the meeting server answers.
    void setState(State state);
    // The manager owns the meeting; emits ondrelSessionChanged.
    void setOndSession(OndrelSession* session);
    // The meeting reports an error code (0 = none): ondrelErrorChanged follows.
    void reportMeetingError(int errorCode);
    Controllers::CommunicationSession* communication() const;
    void setCommunication(Controllers::CommunicationSession* session);

signals:
    void ondrelSessionChanged(QObject* ondSession);
    void ondrelErrorChanged(bool error);
    // The client ends the session on this.
    void stopRequested(Zelq::Sessions::SessionManagerBase::Error error);

private:
    void onMeetingCallStarted(const QString& id, const QString& address);
    void followMeetingServer();

    QUrl m_MeetingUrl;
    State m_State = Connecting;
    QPointer<OndrelSession> m_OndSession;
    QPointer<Controllers::CommunicationSession> m_Communication;
    bool m_Stopping = false;
};

} // namespace Sessions
} // namespace Zelq
