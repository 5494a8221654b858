/*
 * Holds the scripted health of a simulated session in one Data value. The operations that announce
 * a change store the new values before they emit, so a directly connected slot reading data() or
 * snapshot() already sees them. reset() seeds the emergency-address part from the account, and
 * redSkyAnswer() and takeE911Answer() are the two ends of a first-in, first-out queue.
 */
#include "Simulation/StatusServer.h"

#include <Zelq/Simulation/AccountModel.h>

#include <QJsonObject>

namespace Zelq {
namespace Simulation {

void StatusServer::reset(const AccountModel& account)
{
    // A fresh Data also drops queued answers and earlier failures. No signal is emitted here, so
    // listeners are not told of the reset values.
    d = Data();
    const QJsonObject redSky = account.section(QStringLiteral("redSky")).toObject();
    d.e911LocationState = redSky.value(QStringLiteral("locationState")).toInt();
    d.e911Current = redSky.value(QStringLiteral("current")).toObject();
    d.e911LastKnown = redSky.value(QStringLiteral("lastKnown")).toArray();
    d.e911Candidates = redSky.value(QStringLiteral("candidates")).toArray();
}

void StatusServer::redSkyAnswer(const QString& answer, const QVariantMap& options)
{
    QVariantMap scripted = options;
    // Inserted last, so the answer argument replaces an "answer" key that options may carry.
    scripted.insert(QStringLiteral("answer"), answer);
    d.e911Answers << scripted;
}

QVariantMap StatusServer::takeE911Answer()
{
    // takeFirst() must not be called on an empty list, hence the test.
    return d.e911Answers.isEmpty() ? QVariantMap() : d.e911Answers.takeFirst().toMap();
}

void StatusServer::failLdapAuth(bool network)
{
    d.ldapAuthenticated = false;
    d.ldapNetworkError = network;
    emit ldapAuthFailed(network);
}

void StatusServer::expireTokenIn(int days)
{
    d.tokenDaysLeft = days;
    emit tokenExpiryChanged(days);
    // Zero days still counts as about to expire; a negative value such as -1 withdraws the
    // warning.
    emit tokenAboutToExpireChanged(days >= 0);
}

void StatusServer::setE911State(int locationState, int errorType)
{
    d.e911LocationState = locationState;
    d.e911ErrorType = errorType;
    emit e911StateChanged(locationState, errorType);
}

void StatusServer::setOfflineMode(bool offline)
{
    // Repeating the current mode emits nothing, whereas setSessionState() emits even for an
    // unchanged state.
    if (d.offlineMode == offline)
        return;
    d.offlineMode = offline;
    emit offlineModeChanged(offline);
}

void StatusServer::setSessionState(int state)
{
    d.sessionState = state;
    emit sessionStateChanged(state);
}

void StatusServer::failCallLogs(int code)
{
    d.callLogsError = code;
    emit callLogsFailed(code, Qorx::QorxErrorInfo(code, QString()));
}

QVariantMap StatusServer::snapshot() const
{
    return {{QStringLiteral("ldapAuthenticated"), d.ldapAuthenticated},
            {QStringLiteral("ldapNetworkError"), d.ldapNetworkError},
            {QStringLiteral("tokenDaysLeft"), d.tokenDaysLeft},
            {QStringLiteral("certificateDaysLeft"), d.certificateDaysLeft},
            {QStringLiteral("e911LocationState"), d.e911LocationState},
            {QStringLiteral("e911ErrorType"), d.e911ErrorType},
            {QStringLiteral("e911ScriptedAnswers"), d.e911Answers.size()},
            {QStringLiteral("offlineMode"), d.offlineMode},
            {QStringLiteral("sessionState"), d.sessionState},
            {QStringLiteral("callLogsError"), d.callLogsError}};
}

} // namespace Simulation
} // namespace Zelq
