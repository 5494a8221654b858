// The sign-in handler's answers to the program's sign-in helper and edition, driven by the
// simulation service.
#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

namespace Zelq {

bool LoginHandler::accessCodeBranded() const
{
    auto* service = Simulation::Service::instance();
    return service && service->isAccessCodeBranded();
}

bool LoginHandler::authenticatedByLongLivedToken() const
{
    auto* service = Simulation::Service::instance();
    return service && service->hasLongLivedToken();
}

bool LoginHandler::isAutoLoginEnabled() const
{
    const Setting::Settings application(1);
    return application.value(Setting::AutoSignIn, false).toBool()
           && application.value(Setting::RememberPassword, false).toBool();
}

bool LoginHandler::isUsernameLogin() const
{
    auto* service = Simulation::Service::instance();
    return !service || service->isUsernameLogin();
}

bool LoginHandler::initLoginUi(bool atStartup, bool onSessionClosed)
{
    auto* service = Simulation::Service::instance();
    if (service)
        service->recordRequest(QStringLiteral("initLoginUi"),
                               {{QStringLiteral("atStartup"), atStartup},
                                {QStringLiteral("onSessionClosed"), onSessionClosed}});
    m_LoginUiInUse = true;
    return !service || !service->isLoginUiWaiting();
}

void LoginHandler::startBamDiscovery(bool silent)
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("startBamDiscovery"),
                               {{QStringLiteral("silent"), silent}});
}

void LoginHandler::resetUiData()
{
    m_LoginUiInUse = false;
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("resetUiData"), {});
}

void LoginHandler::onActionQuit(bool signInWindowExisted)
{
    m_LoginUiInUse = false;
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("onActionQuit"),
                               {{QStringLiteral("signInWindowExisted"), signInWindowExisted}});
}

void LoginHandler::setReconfigure(bool reconfigure)
{
    m_Reconfigure = reconfigure;
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("setReconfigure"),
                               {{QStringLiteral("reconfigure"), reconfigure}});
}

bool LoginHandler::isReconfigure() const { return m_Reconfigure; }
bool LoginHandler::isVRNKAuthEnabled() const { return false; }
bool LoginHandler::isCiAuthEnabled() const { return false; }

void LoginHandler::exitClient()
{
    if (auto* service = Simulation::Service::instance())
        service->recordRequest(QStringLiteral("exitClient"), {});
}

} // namespace Zelq
