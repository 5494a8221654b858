// The sign-in handler's answers to the program's sign-in helper and edition, driven by the
// simulation service.
#include <Zelq/LoginHandler.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/OnTheFlyBrandingParser.h>
#include "Simulation/Parts.h"
#include "Simulation/SignInServer.h"

namespace Zelq {

void LoginHandler::followSignInServer()
{
    // Without a server nothing is connected, and the queries below answer with their own defaults.
    Simulation::SignInServer* server = Simulation::signInServer();
    if (!server)
        return;
    connect(server, &Simulation::SignInServer::pivLoginChanged, this,
            [this](bool piv) { setProperty("usePIVLogin", piv); });
    connect(server, &Simulation::SignInServer::bamDiscoveryFailed, this, &LoginHandler::bamDiscoverFailed);
    // A failed discovery also ends the wait for the sign-in window.
    connect(this, &LoginHandler::bamDiscoverFailed, this, &LoginHandler::queueAutoSignIn);
    connect(server, &Simulation::SignInServer::loginTokenFailed, this, &LoginHandler::failedToFetchLoginToken);
    // The lambda may use the server pointer because the connection ends when the server, its
    // sender, is destroyed.
    connect(server, &Simulation::SignInServer::loginHandlerFlagsChanged, this, [this, server] {
        setProperty("authServiceAvailable", server->data().authServiceAvailable);
    });
}

bool LoginHandler::accessCodeBranded() const
{
    return Simulation::signInServer() && Simulation::signInServer()->data().accessCodeBranded;
}

bool LoginHandler::authenticatedByLongLivedToken() const
{
    return Simulation::signInServer() && Simulation::signInServer()->data().longLivedToken;
}

bool LoginHandler::isAutoLoginEnabled() const
{
    // Read from the settings at each call, not from m_AutoLogin. Both switches must be on, and a
    // missing value counts as off, so a fresh installation does not sign in by itself.
    const Setting::Settings application(1);
    return application.value(Setting::AutoSignIn, false).toBool()
           && application.value(Setting::RememberPassword, false).toBool();
}

bool LoginHandler::isUsernameLogin() const
{
    // Without a server the answer is true, unlike the other queries here, so that the user name
    // form stays available.
    return !Simulation::signInServer() || Simulation::signInServer()->data().usernameLogin;
}

// Marks the sign-in UI as in use and returns whether its window can be shown now. False means the
// caller has to wait for a later signal.
bool LoginHandler::initLoginUi(bool atStartup, bool onSessionClosed)
{
    Simulation::recordRequest(QStringLiteral("loginHandler.initLoginUi"),
                              {{QStringLiteral("atStartup"), atStartup},
                               {QStringLiteral("onSessionClosed"), onSessionClosed}});
    m_LoginUiInUse = true;
    const bool ready = !Simulation::signInServer() || !Simulation::signInServer()->data().loginUiWaiting;
    // Only the first sign-in window of a run signs in by itself, never one after a sign-out.
    m_AutoSignInPending = atStartup && !onSessionClosed;
    // When ready, the sign-in is queued at once. Otherwise it waits for the branding images or for
    // a failed discovery, which followSignInServer() connects to the same slot. The unique
    // connection keeps a repeated call from adding a second one.
    if (m_AutoSignInPending) {
        if (ready)
            queueAutoSignIn();
        else if (Utils::OnTheFlyBrandingParser* parser = Utils::OnTheFlyBrandingParser::instance())
            connect(parser, &Utils::OnTheFlyBrandingParser::imageDownloadingFinished, this,
                    &LoginHandler::queueAutoSignIn, Qt::UniqueConnection);
    }
    return ready;
}

void LoginHandler::queueAutoSignIn()
{
    // The flag is used up by the first trigger, so images that finish after a failed discovery do
    // not start a second sign-in.
    if (!m_AutoSignInPending)
        return;
    m_AutoSignInPending = false;
    // One step later: the program shows the sign-in window on the same answer or signal first.
    Simulation::later(0, this, [this] {
        // Checked when the step runs, not when it is queued, since a reset, a quit or a manual
        // sign-in may have come in between. Without a stored password the window simply stays open
        // for the user.
        if (m_LoginUiInUse && m_State == SignedOut && isAutoLoginEnabled() && !m_Password.isEmpty())
            beginSignin();
    });
}

void LoginHandler::startBamDiscovery(bool silent)
{
    // Just noted for the simulation; a failure is reported separately, through the server's
    // bamDiscoveryFailed signal.
    Simulation::recordRequest(QStringLiteral("loginHandler.startBamDiscovery"),
                               {{QStringLiteral("silent"), silent}});
}

void LoginHandler::resetUiData()
{
    // Clearing both flags covers both stages of an automatic sign-in: m_AutoSignInPending stops
    // one that still waits for its trigger, and m_LoginUiInUse stops one that is already queued.
    m_LoginUiInUse = false;
    m_AutoSignInPending = false;
    Simulation::recordRequest(QStringLiteral("loginHandler.resetUiData"), {});
}

void LoginHandler::onActionQuit(bool signInWindowExisted)
{
    // Cleared as in resetUiData(), so that no automatic sign-in starts while the program is
    // quitting.
    m_LoginUiInUse = false;
    m_AutoSignInPending = false;
    Simulation::recordRequest(QStringLiteral("loginHandler.onActionQuit"),
                               {{QStringLiteral("signInWindowExisted"), signInWindowExisted}});
}

void LoginHandler::setReconfigure(bool reconfigure)
{
    // Stored and recorded even when the value is unchanged, and no signal is emitted.
    m_Reconfigure = reconfigure;
    Simulation::recordRequest(QStringLiteral("loginHandler.setReconfigure"),
                               {{QStringLiteral("reconfigure"), reconfigure}});
}

bool LoginHandler::isReconfigure() const { return m_Reconfigure; }
bool LoginHandler::isVRNKAuthEnabled() const
{
    return Simulation::signInServer() && Simulation::signInServer()->data().vrnkAuth;
}
bool LoginHandler::isCiAuthEnabled() const
{
    return Simulation::signInServer() && Simulation::signInServer()->data().ciAuth;
}
bool LoginHandler::getAuthServiceAvailable() const { return m_AuthServiceAvailable; }

void LoginHandler::exitClient()
{
    // Records the request and does not end the process itself.
    Simulation::recordRequest(QStringLiteral("loginHandler.exitClient"), {});
}

} // namespace Zelq
