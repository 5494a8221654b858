#include <Zelq/Presence/PresenceData.h>

#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Timing.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Presence {

PresenceData::PresenceData(QObject* parent) : QObject(parent) {}

void PresenceData::setReceived(int state, const QString& statusText)
{
    if (!PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: presence state " << state << " out of range";
        return;
    }
    const auto newState = PresenceState::IMPState(state);
    const bool stateChanged = newState != m_State;
    const bool textChanged = statusText != m_StatusText;
    const bool first = !m_InitialReceived;
    m_State = newState;
    m_StatusText = statusText;
    m_InitialReceived = true;
    if (stateChanged)
        emit internalPresenceChanged(newState);
    if (textChanged)
        emit statusTextChanged(statusText);
    if (first)
        emit initialPresenceReceivedChanged();
}

// The server holds the own presence; the account model is the receiver so that a publish
// in flight survives the session that sent it.
void PresenceData::publishInternalPresence(PresenceState::IMPState state, bool manual, int duration)
{
    if (!PresenceState::isValid(state)) {
        KWO_LOG(4) << "Zelq: publishInternalPresence: state " << int(state) << " out of range";
        return;
    }
    Simulation::recordRequest(QStringLiteral("presence.publish"),
                              {{QStringLiteral("state"), int(state)},
                               {QStringLiteral("manual"), manual},
                               {QStringLiteral("duration"), duration}});
    Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    Simulation::later(Simulation::timing().serverRoundTrip, account, [account, state] {
        account->setOwnPresence(int(state), account->account().statusText);
    });
}

void PresenceData::setStatusText(const QString& text, bool manual)
{
    Simulation::recordRequest(QStringLiteral("presence.statusText"),
                              {{QStringLiteral("text"), text},
                               {QStringLiteral("manual"), manual}});
    Simulation::AccountModel* account = Simulation::account();
    if (!account)
        return;
    Simulation::later(Simulation::timing().serverRoundTrip, account, [account, text] {
        account->setOwnPresence(account->account().presence, text);
    });
}

} // namespace Presence
} // namespace Zelq
