// What a session does on the server's word: its sub-sessions' states, reconnections, a forced
// sign-out and the XMPP roster. The session builder connects the simulated service's parts to
// these; each changes the session's own state and emits the session's own signals.
#include <Zelq/Sessions/SessionManagerBase.h>
#include "SessionManagerBase_p.h"
#include "Simulation/Parts.h"
#include "Simulation/SessionServer.h"
#include "Simulation/UpdateServer.h"

#include <Kwo/Core/Logging/Logger.h>

#include <Zelq/Client.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Simulation/Timing.h>

namespace Zelq {
namespace Sessions {

void SessionManagerBase::followSubSession(SubSession* subSession)
{
    connect(subSession, &SubSession::stateChanged, this,
            [this](const SubSession* from, SubSession::State state) { emit subSessionStateChanged(this, from, state); });
}

void SessionManagerBase::setReconnecting(bool reconnecting)
{
    // Repeats change nothing.
    if (d->m_Online == !reconnecting)
        return;
    d->m_Online = !reconnecting;
    emit reconnectionStateChanged(this, reconnecting);
    if (!reconnecting)
        emit reconnectingFinished();
}

void SessionManagerBase::logOutForced(bool expired)
{
    d->m_ForcedLogoutOrExpired = true;
    emit forceLogout(!expired);
}

void SessionManagerBase::setXmppRosterReceived(bool received)
{
    if (d->m_XmppRosterReceived == received)
        return;
    d->m_XmppRosterReceived = received;
    // The client's property is its current session's roster; the client has no hook of its
    // own for it, so its session tells it.
    auto* client = qobject_cast<Client*>(parent());
    if (client && client->currentSession() == this)
        emit client->xmppRosterReceivedChanged();
}

void SessionManagerBase::replaceConfiguration(const QMap<int, QVariant>& values)
{
    // The same object, so that the client and every holder of config() read the new values.
    if (d->m_Config)
        d->m_Config->replaceValues(values);
    emit configUpdated();
}

void SessionManagerBase::setUpgradeEnabledForNonAdmin(bool enabled) { d->m_UpgradeEnabledForNonAdmin = enabled; }

Configuration::Config* SessionManagerBase::getConfigManager() const { return d->m_Config; }

void SessionManagerBase::fetchConfigTriggeredByMenu()
{
    Simulation::recordRequest(QStringLiteral("session.fetchConfigTriggeredByMenu"));
    KWO_LOG(2) << "Zelq: checking for a new version, asked from the menu";
    // The server answers after a round trip with the configuration it holds now, and the
    // update server with the version it offers, if any.
    Simulation::later(Simulation::timing().serverRoundTrip, this, [] {
        if (Simulation::SessionServer* server = Simulation::sessionServer())
            server->reloadConfiguration();
        if (Simulation::UpdateServer* updates = Simulation::updateServer())
            updates->answerVersionCheck(true);
    });
}

void SessionManagerBase::followCalls()
{
    if (d->m_CallController)
        connect(d->m_CallController, &MediaEngine::CallControllerBase::activeCalls, this,
                &SessionManagerBase::activeCallsChanged);
}

} // namespace Sessions
} // namespace Zelq
