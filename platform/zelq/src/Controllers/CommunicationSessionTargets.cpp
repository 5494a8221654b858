// Which of the user's other conversations this conversation's call can go to or join.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/MediaEngine/CallBasePtr.h>

#include "Simulation/CallServer.h"
#include "Simulation/Parts.h"

#include <QAction>

namespace Zelq {
namespace Controllers {

// An override from setTransferAllowed beats the general rule but not the first checks: with true
// stored for a group, the answer is true while this conversation's call is active and false once
// it is not.
bool CommunicationSession::canTransferWith(CommunicationSession* other) const
{
    if (!other || other == this || !callActive())
        return false;
    const auto set = d->m_TransferAllowed.constFind(other);
    if (set != d->m_TransferAllowed.constEnd())
        return set.value();
    // A call goes over to one party.
    return !other->isGroup() && !other->jid().isEmpty();
}

// Gives 0 when this conversation's own call is not active, even if an override is stored.
// Otherwise a stored value comes back unchanged, and without one the other call decides between 1
// and 0. The string argument is not read.
int CommunicationSession::getConferencingOptions(CommunicationSession* other, const QString&) const
{
    if (!other || other == this || !callActive())
        return 0;
    const auto set = d->m_ConferencingOptions.constFind(other);
    if (set != d->m_ConferencingOptions.constEnd())
        return set.value();
    // Only another running call joins.
    return other->callActive() ? 1 : 0;
}

bool CommunicationSession::hasApiDisabledControlPanel() const { return d->m_ApiDisabledControlPanel; }
void CommunicationSession::setApiDisabledControlPanel(bool disabled) { d->m_ApiDisabledControlPanel = disabled; }

namespace {
// An override goes with the conversation it names: a later one at the same address is another.
void forgetWhenGone(CommunicationSession* self, CommunicationSession* other,
                    QHash<const CommunicationSession*, bool>* allowed, QHash<const CommunicationSession*, int>* options)
{
    // With self as the context object the connection ends when self does. When destroyed is
    // emitted, other is no longer usable as a conversation, so the lambda takes only its address
    // as a key; removing an absent key does nothing.
    QObject::connect(other, &QObject::destroyed, self, [other, allowed, options]() {
        allowed->remove(other);
        options->remove(other);
    });
}
} // namespace

void CommunicationSession::setTransferAllowed(CommunicationSession* other, bool allowed)
{
    // Null drops the transfer overrides alone; those for conferencing stay.
    if (!other) {
        d->m_TransferAllowed.clear();
        return;
    }
    // Has to come before the insert: afterwards the key would be found and no clean-up connected.
    // Looking in both hashes avoids a second connection when setConferencingOptions has already
    // named this conversation.
    if (!d->m_TransferAllowed.contains(other) && !d->m_ConferencingOptions.contains(other))
        forgetWhenGone(this, other, &d->m_TransferAllowed, &d->m_ConferencingOptions);
    d->m_TransferAllowed.insert(other, allowed);
}

void CommunicationSession::setConferencingOptions(CommunicationSession* other, int options)
{
    if (!other) {
        d->m_ConferencingOptions.clear();
        return;
    }
    if (!d->m_TransferAllowed.contains(other) && !d->m_ConferencingOptions.contains(other))
        forgetWhenGone(this, other, &d->m_TransferAllowed, &d->m_ConferencingOptions);
    d->m_ConferencingOptions.insert(other, options);
}

void CommunicationSession::transferToExecutive()
{
    // The executive is the text stored as the action's data. Without a sender, or with one that is
    // not a QAction, nothing is recorded or handed over.
    auto* action = qobject_cast<QAction*>(sender());
    if (action)
        transferToExecutive(action->data().toString());
}

void CommunicationSession::transferToExecutive(const QString& executive)
{
    // Recorded even when there is no call or no server and so nothing to hand over.
    Simulation::recordRequest(QStringLiteral("comms.transferToExecutive"),
                              {{QStringLiteral("jid"), jid()}, {QStringLiteral("executive"), executive}});
    Simulation::CallServer* server = Simulation::callServer();
    if (d->m_Call && server)
        server->handToExecutive(d->m_Call->serverId(), executive);
}

} // namespace Controllers
} // namespace Zelq
