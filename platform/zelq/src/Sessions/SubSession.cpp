/*
 * Runs the life cycle of one connection of the session against the simulated service. start() and
 * stop() move the state at once to an in-between value and schedule the final one, which is
 * skipped if the state has moved on by then. Both go through setState(), which also works out
 * whether the visible host changed with the state.
 */
#include <Zelq/Sessions/SubSession.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Timing.h>

#include <QMetaEnum>
#include <QStringList>

namespace Zelq {
namespace Sessions {

SubSession::SubSession(QObject* parent) : QObject(parent) {}

SubSession::SubSession(Type type, QObject* parent) : QObject(parent), m_Type(type) {}

QString SubSession::enumToString(State state)
{
    // valueToKey() returns null for a number with no enumerator, hence the fallback.
    const char* name = QMetaEnum::fromType<State>().valueToKey(state);
    return name ? QString::fromLatin1(name) : QStringLiteral("Unknown");
}

// In other states, such as Connecting, the host stays hidden, so setServerHost() then stores it
// without sending a signal.
QString SubSession::currentHost() const
{
    return m_State == Connected || m_State == Disconnecting || m_State == Reconnecting ? m_ServerHost : QString();
}

void SubSession::setState(State state)
{
    if (state == m_State)
        return;
    // Taken before the state changes, because the visible host depends on it: going from
    // Connecting to Connected turns an empty host into the server host and sends both signals.
    const QString host = currentHost();
    m_State = state;
    emit stateChanged(this, state);
    if (currentHost() != host)
        emit currentHostChanged(currentHost());
}

void SubSession::setServerHost(const QString& host)
{
    const QString before = currentHost();
    m_ServerHost = host;
    if (currentHost() != before)
        emit currentHostChanged(currentHost());
}

void SubSession::start()
{
    if (!m_Enabled) {
        KWO_LOG(3) << "Zelq: sub-session " << int(m_Type) << " is disabled and does not start";
        return;
    }
    if (m_State == Connected || m_State == Connecting)
        return;
    Simulation::recordRequest(QStringLiteral("subSession.start"), {{QStringLiteral("type"), int(m_Type)}});
    setState(Connecting);
    Simulation::later(Simulation::timing().subSessionConnect, this, [this] {
        if (m_State == Connecting)
            setState(Connected);
    });
}

void SubSession::stop()
{
    if (m_State != Connected && m_State != Connecting && m_State != Reconnecting)
        return;
    Simulation::recordRequest(QStringLiteral("subSession.stop"), {{QStringLiteral("type"), int(m_Type)}});
    setState(Disconnecting);
    Simulation::later(Simulation::timing().subSessionConnect, this, [this] {
        // If start() ran meanwhile the state is no longer Disconnecting, and going to Initialized
        // would undo that start.
        if (m_State == Disconnecting)
            setState(Initialized);
    });
}

void SubSession::updateServiceDiscoveryRecordTypes()
{
    if (!hasAddressFamilySettings())
        return;
    const Setting::Settings settings(1);
    const bool ipv4 = settings.value(Setting::SipForceIPv4, false).toBool();
    const bool ipv6 = settings.value(Setting::SipForceIPv6, false).toBool();
    // Forcing both, or neither, leaves both families in the look-up.
    QStringList types;
    // Forcing only IPv4 gives A alone: this test passes and the next one fails.
    if (ipv4 || !ipv6)
        types << QStringLiteral("A");
    if (ipv6 || !ipv4)
        types << QStringLiteral("AAAA");
    Simulation::recordRequest(QStringLiteral("subSession.updateServiceDiscoveryRecordTypes"),
                              {{QStringLiteral("type"), int(m_Type)}, {QStringLiteral("recordTypes"), types}});
}

} // namespace Sessions
} // namespace Zelq
