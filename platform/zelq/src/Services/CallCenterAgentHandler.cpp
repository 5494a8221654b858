/*
 * Keeps a call-centre agent's state, unavailable code and queues together in one details map held
 * by the ServerObject base. Fetching and publishing both go through its requests and both end in
 * doneChanged, where answered() uses two flags to tell which of them was under way. The status
 * getters read the confirmed map, so a change shows there only after it is confirmed. Codes and
 * defaults come from the agent map given at construction.
 */
#include <Zelq/Services/CallCenterAgentHandler.h>

#include <Zelq/Services/CallCenterAgentQueue.h>

#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>

#include <QPair>

namespace Zelq {
namespace Services {

// These spellings are the ones stored under "state" in the details, so names from the seed are
// converted to them first.
const QString CallCenterAgentHandler::sACDStateSignIn = QStringLiteral("Sign-In");
const QString CallCenterAgentHandler::sACDStateAvailable = QStringLiteral("Available");
const QString CallCenterAgentHandler::sACDStateUnavailable = QStringLiteral("Unavailable");
const QString CallCenterAgentHandler::sACDStateWrapUp = QStringLiteral("Wrap-Up");
const QString CallCenterAgentHandler::sACDStateSignOut = QStringLiteral("Sign-Out");

namespace {
const QString kAgentDetails = QStringLiteral("details");

// The seed names states in lower camel case ("signIn", "wrapUp" ...).
QString agentStateOfSeed(const QString& name)
{
    // Upper and lower case do not matter: "wrapUp" becomes "wrapup" and returns "Wrap-Up". A name
    // that matches nothing is returned unchanged.
    const QString lower = name.toLower();
    if (lower == QLatin1String("signin"))
        return CallCenterAgentHandler::sACDStateSignIn;
    if (lower == QLatin1String("available"))
        return CallCenterAgentHandler::sACDStateAvailable;
    if (lower == QLatin1String("unavailable"))
        return CallCenterAgentHandler::sACDStateUnavailable;
    if (lower == QLatin1String("wrapup"))
        return CallCenterAgentHandler::sACDStateWrapUp;
    if (lower == QLatin1String("signout"))
        return CallCenterAgentHandler::sACDStateSignOut;
    return name;
}

// Brings the seed into the shape that putCallCenterAgentDetails later sends back, copying only the
// keys named here. A queue without "joined" counts as not joined, but one without "logOffAllowed"
// may be logged off.
QVariantMap detailsOfSeed(const QVariantMap& agent)
{
    QVariantList queues;
    for (const QVariant& entry : agent.value(QStringLiteral("queues")).toList()) {
        const QVariantMap queue = entry.toMap();
        queues << QVariantMap{{QStringLiteral("id"), queue.value(QStringLiteral("id"))},
                              {QStringLiteral("name"), queue.value(QStringLiteral("name"))},
                              {QStringLiteral("number"), queue.value(QStringLiteral("number"))},
                              {QStringLiteral("joined"), queue.value(QStringLiteral("joined")).toBool()},
                              {QStringLiteral("logOffAllowed"), queue.value(QStringLiteral("logOffAllowed"), true).toBool()}};
    }
    return {{QStringLiteral("state"), agentStateOfSeed(agent.value(QStringLiteral("agentState")).toString())},
            {QStringLiteral("code"), agent.value(QStringLiteral("unavailableCode")).toString()},
            {QStringLiteral("queues"), queues}};
}
} // namespace

CallCenterAgentHandler::CallCenterAgentHandler(bool assigned, const QVariantMap& agent, QObject* parent)
    : Simulation::ServerObject(QStringLiteral("callCenter"), parent), m_Assigned(assigned), m_Agent(agent)
{
    initialize(kAgentDetails, detailsOfSeed(agent));
    // The done signal carries no error, so the last one is remembered here for answered(). This
    // relies on errorChanged arriving before doneChanged.
    connect(this, &ServerObject::errorChanged, this, [this](int error) { m_LastError = error; });
    connect(this, &ServerObject::doneChanged, this, [this](bool done) {
        if (done)
            answered();
    });
}

bool CallCenterAgentHandler::isServiceAssigned() const { return m_Assigned; }

// The signal goes out only on a real change, so repeating the same value is silent.
void CallCenterAgentHandler::setServiceAssigned(bool assigned)
{
    if (assigned == m_Assigned)
        return;
    m_Assigned = assigned;
    emit callCenterServiceAssigned(assigned);
}

void CallCenterAgentHandler::fetchCallCenterAgentDetails()
{
    // Tells answered() to send out the queue list; an answer to a publish alone does not do so.
    m_Fetching = true;
    requestFetch(QStringLiteral("fetch"));
}

// Sends the complete details, built on the confirmed ones, so whatever the caller leaves out keeps
// its value. If queue A is joined and B is not, passing only B as available publishes both as
// joined. Null queues and ids absent from the confirmed list are skipped.
void CallCenterAgentHandler::putCallCenterAgentDetails(const QString& state, const QString& reason,
                                                       const QList<CallCenterAgentQueue*>& queues)
{
    QVariantMap details = confirmed(kAgentDetails).toMap();
    QVariantList stored = details.value(QStringLiteral("queues")).toList();
    for (const CallCenterAgentQueue* queue : queues) {
        if (!queue)
            continue;
        for (QVariant& entry : stored) {
            QVariantMap values = entry.toMap();
            if (values.value(QStringLiteral("id")).toString() != queue->getServiceUserId())
                continue;
            values.insert(QStringLiteral("joined"), queue->getAvailable());
            // toMap() gave a copy, so the changed map has to be written back into the list.
            entry = values;
        }
    }
    // State and code change only as a pair. With an empty state both stay as confirmed, and the
    // reason is ignored.
    if (!state.isEmpty()) {
        details.insert(QStringLiteral("state"), state);
        details.insert(QStringLiteral("code"), reason);
    }
    details.insert(QStringLiteral("queues"), stored);
    // Raised before the request, so answered() finds it whenever the answer comes, and lowered
    // again if no request was needed.
    m_Publishing = true;
    if (!requestSet(QStringLiteral("publish"), kAgentDetails, details)) {
        // The server holds these already: the answer is success, and still comes later.
        m_Publishing = false;
        Simulation::later(Simulation::timing().serverRoundTrip, this,
                          [this] { emit callCenterAgentDataPublished(true); });
    }
}

void CallCenterAgentHandler::answered()
{
    // Both flags are copied and cleared before any signal, so a slot may start the next fetch or
    // publish without its flag being wiped here.
    const bool fetched = m_Fetching;
    const bool published = m_Publishing;
    m_Fetching = false;
    m_Publishing = false;
    if (published)
        emit callCenterAgentDataPublished(m_LastError == 0);
    // A failed fetch ends here without a signal of its own, whereas a failed publish has already
    // been reported as false.
    if (!fetched || m_LastError != 0)
        return;
    QList<CallCenterAgentQueue*> queues;
    QList<QPair<QString, QString>> names;
    // Listeners get the queues with empty names first, then one name per queue matched by id, then
    // the closing signal, which is sent for an empty list too. The handler passes no parent to the
    // queue objects and keeps no pointer to them, so they belong to whoever receives the list.
    for (const QVariant& entry : confirmed(kAgentDetails).toMap().value(QStringLiteral("queues")).toList()) {
        const QVariantMap values = entry.toMap();
        const QString id = values.value(QStringLiteral("id")).toString();
        // Names arrive on their own, after the list.
        queues << new CallCenterAgentQueue(id, QString(), values.value(QStringLiteral("number")).toString(),
                                           values.value(QStringLiteral("joined")).toBool(),
                                           values.value(QStringLiteral("logOffAllowed"), true).toBool());
        names << qMakePair(id, values.value(QStringLiteral("name")).toString());
    }
    emit callCenterQueuesParsed(queues);
    for (const auto& name : qAsConst(names))
        emit callCenterAgentQueueNameReceived(name.first, name.second);
    emit allQueueNamesReceived();
}

// Read from the agent map given at construction, so fetching or publishing details does not alter
// it.
bool CallCenterAgentHandler::getIsOnlyBasicAgent() const { return m_Agent.value(QStringLiteral("basicAgent")).toBool(); }

QString CallCenterAgentHandler::getCurrentACDStatus() const
{
    return confirmed(kAgentDetails).toMap().value(QStringLiteral("state")).toString();
}

// The code belongs to the last confirmed state, since publishing a state replaces both.
QString CallCenterAgentHandler::getCurrentACDUnavailableCode() const
{
    return confirmed(kAgentDetails).toMap().value(QStringLiteral("code")).toString();
}

// Maps each code to its text, ordered by code. The map is empty when the agent data lists none.
QMap<QString, QString> CallCenterAgentHandler::getACDUnavailableCodes() const
{
    QMap<QString, QString> codes;
    const QVariantMap seed = m_Agent.value(QStringLiteral("unavailableCodes")).toMap();
    for (auto it = seed.cbegin(); it != seed.cend(); ++it)
        codes.insert(it.key(), it.value().toString());
    return codes;
}

bool CallCenterAgentHandler::getAgentUnavailableCodesRequired() const
{
    return m_Agent.value(QStringLiteral("codesRequired")).toBool();
}

QString CallCenterAgentHandler::getDefaultUnavailableReason() const
{
    return m_Agent.value(QStringLiteral("defaultReason")).toString();
}

} // namespace Services
} // namespace Zelq
