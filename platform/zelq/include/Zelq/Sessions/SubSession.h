#pragma once

#include <QObject>

namespace Zelq {
namespace Sessions {

// One protocol connection of the signed-in session.
class SubSession : public QObject
{
    Q_OBJECT
public:
    enum Type { SIP = 0, XMPP = 1, Qorx = 2, OndSip = 3, Ondrel = 4, SelfContained = 5, Pluvo = 6 };
    Q_ENUM(Type)
    enum State {
        None = 0,
        Initialized = 1,
        Connecting = 2,
        Connected = 3,
        Disconnecting = 4,
        Reconnecting = 5,
    };
    Q_ENUM(State)

    explicit SubSession(QObject* parent = nullptr);
};

} // namespace Sessions
} // namespace Zelq
