#pragma once

#include <Zelq/Sessions/SubSession.h>

#include <QObject>

class QAction;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {

class AggregationEnabler;
namespace Settings {
class SettingsItem;
}

// True while one sub-session of the session is connected and no reconnection runs.
class SessionStateWatcherEnabler : public QObject
{
    Q_OBJECT
public:
    enum Type { Sip = 0, Xmpp = 1, Qorx = 2, Pluvo = 4 };
    Q_ENUM(Type)

    SessionStateWatcherEnabler(Zelq::Sessions::SessionManagerBase* session, Type type,
                               QObject* parent = nullptr);

    bool isSessionEnabled() const { return m_Connected && !m_Reconnecting; }

    // Each passes the current value, except to a settings item (its owner reads it).
    void connect(AggregationEnabler* enabler);
    void connect(QAction* action);
    void connect(Settings::SettingsItem* setting);

signals:
    void sessionEnabled(bool enabled);

public slots:
    void cbSubSessionStateChanged(Zelq::Sessions::SessionManagerBase* session,
                                  const Zelq::Sessions::SubSession* subSession,
                                  Zelq::Sessions::SubSession::State state);
    void cbReconnectionStateChanged(Zelq::Sessions::SessionManagerBase* session, bool reconnecting);

private:
    bool watches(Zelq::Sessions::SubSession::Type subSessionType) const;
    void applyState(Zelq::Sessions::SubSession::State state);

    const Type m_Type;
    bool m_Connected = true;
    bool m_Reconnecting = false;
};

} // namespace Utils
