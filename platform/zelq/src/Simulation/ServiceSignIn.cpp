// The control object's sign-in operations: each a delegation to the sign-in server, except
// signIn, which is the user at the sign-in window.
#include <Zelq/Simulation/Service.h>

#include "Simulation/SignInServer.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/LoginHandler.h>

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

// For scripts: types the user name and password into the login handler and begins, as the
// sign-in window does; the sign-in server then answers. Logs no credentials.
void Service::signIn(const QString& user, const QString& password)
{
    if (!m_Client) {
        KWO_LOG(4) << "Zelq: signIn: no client";
        return;
    }
    if (m_Client->currentSession()) {
        KWO_LOG(4) << "Zelq: signIn: a session is open already";
        return;
    }
    LoginHandler* handler = m_Client->getLoginHandler();
    handler->setUsername(user);
    handler->setPassword(password);
    handler->beginSignin();
}

} // namespace Simulation
} // namespace Zelq
