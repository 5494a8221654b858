// The control object's sign-in operations: each a delegation to the sign-in server.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SignInServer.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Simulation {

void Service::setSignInOutcome(const QString& outcome, int errorKind)
{
    if (!m_SignInServer->setOutcome(outcome, errorKind))
        KWO_LOG(4) << "Zelq: setSignInOutcome: unknown outcome " << outcome;
}
void Service::setPivLogin(bool piv) { m_SignInServer->setPivLogin(piv); }
void Service::setUsernameLogin(bool usernameLogin) { m_SignInServer->setUsernameLogin(usernameLogin); }
void Service::setAccessCodeBranded(bool branded) { m_SignInServer->setAccessCodeBranded(branded); }
void Service::setLongLivedToken(bool token) { m_SignInServer->setLongLivedToken(token); }
void Service::setLoginUiWaiting(bool waiting) { m_SignInServer->setLoginUiWaiting(waiting); }
void Service::setBrandingColors(const QMap<QString, QString>& colors)
{
    m_SignInServer->setBrandingColors(colors);
}
void Service::failBamDiscovery(bool isCodeIncorrect) { m_SignInServer->failBamDiscovery(isCodeIncorrect); }
void Service::failLoginToken(int errorCode) { m_SignInServer->failLoginToken(errorCode); }
void Service::requireProxyAuth(const QString& host, int port) { m_SignInServer->requireProxyAuth(host, port); }
void Service::requireDisclaimer() { m_SignInServer->requireDisclaimer(); }
void Service::offerConfigurationUpdate() { m_SignInServer->offerConfigurationUpdate(); }
void Service::passwordExpiresIn(int days, bool onlyNotify)
{
    m_SignInServer->passwordExpiresIn(days, onlyNotify);
}

} // namespace Simulation
} // namespace Zelq
