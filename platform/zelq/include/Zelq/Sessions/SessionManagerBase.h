#pragma once

#include <QObject>

namespace Zelq {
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
    ~SessionManagerBase() override;
};

} // namespace Sessions
} // namespace Zelq

Q_DECLARE_METATYPE(Zelq::Sessions::SessionManagerBase*)
