#include "Simulation/StatusServer.h"

#include <Zelq/Simulation/AccountModel.h>

#include <QJsonObject>

namespace Zelq {
namespace Simulation {

void StatusServer::reset(const AccountModel& account)
{
    d = Data();
    d.e911LocationState =
        account.section(QStringLiteral("redSky")).toObject().value(QStringLiteral("locationState")).toInt();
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
}

void StatusServer::setE911State(int locationState, int errorType)
{
    d.e911LocationState = locationState;
    d.e911ErrorType = errorType;
    emit e911StateChanged(locationState, errorType);
}

void StatusServer::setOfflineMode(bool offline)
{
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

} // namespace Simulation
} // namespace Zelq
