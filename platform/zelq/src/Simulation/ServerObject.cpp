/*
 * Models an object whose values live on a server, where one round trip completes all requests
 * gathered by then. requestSet() puts values in m_Pending, start() opens a trip if none is under
 * way, and complete() copies them to m_Server and m_Confirmed, or drops them when a failure was
 * scripted. initialize() and changeOnServer() write both maps at once, storeOnServer() only
 * m_Server.
 */
#include <Zelq/Simulation/ServerObject.h>

#include "Simulation/Parts.h"
#include "Simulation/ServerCompletions.h"

#include <Zelq/Simulation/Timing.h>

namespace Zelq {
namespace Simulation {

ServerObject::ServerObject(const QString& objectKind, QObject* parent)
    : QObject(parent), m_Kind(objectKind)
{
}

int ServerObject::getError(int& code, QString& message) const
{
    code = m_ErrorCode;
    message = m_ErrorMessage;
    return m_Error;
}

void ServerObject::initialize(const QString& name, const QVariant& value)
{
    m_Confirmed.insert(name, value);
    m_Server.insert(name, value);
}

void ServerObject::storeOnServer(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_Server.insert(it.key(), it.value());
}

void ServerObject::changeOnServer(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        m_Server.insert(it.key(), it.value());
        m_Confirmed.insert(it.key(), it.value());
    }
    emitValueSignals();
}

// The confirmed value is no request only while nothing is in flight: with A confirmed and B
// pending, setting A must go through to replace B.
bool ServerObject::requestSet(const QString& op, const QString& name, const QVariant& value)
{
    // Two-way bindings echo the confirmed value back; that is no request.
    if (!m_InFlight && m_Confirmed.value(name) == value)
        return false;
    // The same value again while it is on its way (an edit and its echo) is that request.
    if (m_InFlight && m_Pending.contains(name) && m_Pending.value(name) == value)
        return true;
    recordRequest(m_Kind + QLatin1Char('.') + op, {{name, value}});
    m_Pending.insert(name, value);
    start(op);
    return true;
}

void ServerObject::fetch() { requestFetch(QStringLiteral("fetch")); }

void ServerObject::requestFetch(const QString& op)
{
    recordRequest(m_Kind + QLatin1Char('.') + op);
    m_FetchPending = true;
    start(op);
}

void ServerObject::start(const QString& op)
{
    // A request made during a trip adds its op and joins that trip, without another
    // doneChanged(false).
    if (!m_Ops.contains(op))
        m_Ops.append(op);
    if (m_InFlight)
        return;
    m_InFlight = true;
    emit doneChanged(false);
    if (ServerCompletions* completions = serverCompletions())
        completions->enqueue(this, [this] { complete(); });
    else
        later(timing().serverRoundTrip, this, [this] { complete(); });
}

void ServerObject::complete()
{
    ServerCompletions::Failure failure;
    if (ServerCompletions* completions = serverCompletions()) {
        // One failure scripted for any of the gathered ops fails the whole trip.
        for (const QString& op : qAsConst(m_Ops)) {
            failure = completions->takeFailure(m_Kind, op);
            if (failure.kind != 0)
                break;
        }
    }
    if (failure.kind == 0) {
        storeOnServer(m_Pending);
        const QVariantMap values = m_FetchPending ? serverValues() : m_Pending;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_Confirmed.insert(it.key(), it.value());
    }
    // Cleared before the signals, so that a slot which makes a new request starts a fresh trip and
    // its values are not wiped here.
    m_Pending.clear();
    m_Ops.clear();
    m_FetchPending = false;
    m_InFlight = false;
    m_Error = failure.kind;
    m_ErrorCode = failure.code;
    m_ErrorMessage = failure.message;
    emitValueSignals();
    emit errorChanged(m_Error, m_ErrorCode, m_ErrorMessage);
    emit doneChanged(true);
}

} // namespace Simulation
} // namespace Zelq
