#pragma once

#include <QObject>
#include <QString>

namespace Zelq {
namespace Simulation {
class SessionBuilder;
}
namespace Sessions {

class SessionManagerBase;

// One protocol connection of the signed-in session.
class SubSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Type type READ getType CONSTANT)
    Q_PROPERTY(State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(QString currentHost READ currentHost NOTIFY currentHostChanged)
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
    SubSession(Type type, QObject* parent);

    Type getType() const { return m_Type; }
    State getState() const { return m_State; }
    // A sub-session the account does not use is disabled and never connects.
    bool isEnabled() const { return m_Enabled; }
    // The session started it; it then counts its state, whatever that is.
    bool isStarted() const { return m_Started; }
    // A reconnection of this sub-session alone is under way.
    bool reconnectionActive() const { return m_ReconnectionActive; }

    // The host the connection uses; empty while not connected.
    QString currentHost() const;
    // Only the SIP connection looks its servers up by address family (Force IPv4 / IPv6).
    bool hasAddressFamilySettings() const { return m_Type == SIP; }

    // The state's name ("Connected", ...); "Unknown" for a value outside the enumeration.
    static QString enumToString(State state);

public slots:
    // Connects again (Connecting, then Connected); a disabled sub-session refuses.
    void start();
    // Disconnects (Disconnecting, then Initialized).
    void stop();
    // Looks the servers up again with the address families the Force IPv4/IPv6 settings allow.
    void updateServiceDiscoveryRecordTypes();

signals:
    void stateChanged(const Zelq::Sessions::SubSession* subSession,
                      Zelq::Sessions::SubSession::State state);
    void currentHostChanged(const QString& host);

private:
    friend class Simulation::SessionBuilder;
    // Emits stateChanged when the state differs.
    void setState(State state);
    // The host a connection of this sub-session reaches.
    void setServerHost(const QString& host);
    // A sub-session is started exactly while it is enabled.
    void setEnabled(bool enabled) { m_Enabled = m_Started = enabled; }

    Type m_Type = SIP;
    State m_State = None;
    bool m_Enabled = true;
    bool m_ReconnectionActive = false;
    bool m_Started = false;
    QString m_ServerHost;
};

} // namespace Sessions
} // namespace Zelq

Q_DECLARE_METATYPE(const Zelq::Sessions::SubSession*)
