#pragma once

#include <Zelq/Utils/SharedPointer.h>

#include <QObject>
#include <QPointer>

namespace Zelq {
class Client;
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Databases {
class UserLocalData;
}
namespace Services {
class CallCenterAgentHandler;
namespace Xmpp {
class XmppGuestHandler;
}
} // namespace Services
namespace Simulation {
class Service;
}
namespace Share {
class ShareControllerBrix;
}
namespace VersionUpdateControl {
class VersionUpdateHandler;
}
namespace Sessions {

// The signed-in session.
class SessionManagerBase : public QObject
{
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        Starting = 1,
        SigningIn = 2,
        Connecting = 3,
        DiscoveringServices = 4,
        FetchingConfiguration = 5,
        Authenticating = 6,
        StartingSubSessions = 7,
        ConnectingSubSessions = 8,
        Reconnecting = 9,
        Degraded = 10,
        Synchronizing = 11,
        Operating = 12,
        Stopping = 13,
        Stopped = 14,
    };
    Q_ENUM(State)

    enum Error {
        ErrNone = 0,
        ErrConnection = 1,
        ErrAuthentication = 2,
        ErrAccountDisabled = 3,
        ErrServerUnreachable = 4,
        ErrConnectionLost = 5,
        ErrUnused6 = 6,
        ErrUserExpired = 7,
        ErrConfiguration = 8,
        ErrLicense = 9,
        ErrOther = 10,
    };
    Q_ENUM(Error)

    explicit SessionManagerBase(QObject* parent = nullptr);

    // Web cache of the application's web views, usable before any session exists.
    static QString getAppWebCachePath();
    ~SessionManagerBase() override;

    // The screen-share controller of the session, a child of it.
    Share::ShareControllerBrix* shareControllerBrix() const;

    // The configuration delivered at sign-in; null for a session made without one.
    Configuration::Config* config() const;
    // The signed-in user's local store; null for a session made without a user.
    Databases::UserLocalData* userLocalData() const;
    Utils::SharedPointer<Contacts::Contacts> contactsManager() const;
    // Null unless the account has the service (Simulation::Service::enableFeature).
    Services::Xmpp::XmppGuestHandler* guestHandler() const;
    Services::CallCenterAgentHandler* callCenterAgentHandler() const;
    // The session's software-update handler, a child of it.
    VersionUpdateControl::VersionUpdateHandler* getVersionUpdateHandler() const;

private:
    friend class Zelq::Client;
    friend class Simulation::Service;

    Share::ShareControllerBrix* m_ShareControllerBrix;
    QPointer<Configuration::Config> m_Config;
    Databases::UserLocalData* m_UserLocalData = nullptr;
    Contacts::Contacts* m_Contacts;
    Services::Xmpp::XmppGuestHandler* m_GuestHandler = nullptr;
    Services::CallCenterAgentHandler* m_CallCenterAgentHandler = nullptr;
    VersionUpdateControl::VersionUpdateHandler* m_VersionUpdateHandler;
};

} // namespace Sessions
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Sessions::SessionManagerBase*)
