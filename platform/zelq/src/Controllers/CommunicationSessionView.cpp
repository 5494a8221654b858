// What a conversation's view follows: its kinds, its share controllers and its events.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Actions/Provider.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Share/ShareExternal.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isCrossLaunchSession() const { return d->m_CrossLaunch; }
bool CommunicationSession::isPluvoSession() const { return d->m_Pluvo; }
// External counts only together with Pluvo: a session marked external alone gives false.
bool CommunicationSession::isExternalPluvoSpace() const { return d->m_Pluvo && d->m_External; }

int CommunicationSession::getSessionKind() const
{
    // The system flag is tested first, so a system conversation that is also a Pluvo group is
    // KindSystem. A Pluvo conversation that is not a group falls through to KindOther.
    return d->m_System ? KindSystem : d->m_Pluvo && isGroup() ? KindCloudSpace : KindOther;
}

bool CommunicationSession::getHasAssociatedFirstCall() const { return d->m_HasAssociatedFirstCall; }
bool CommunicationSession::hasApiDisabledAction(int actionId) const { return d->m_ApiDisabledActions.contains(actionId); }
bool CommunicationSession::isShareRestricted() const { return d->m_ShareRestricted; }
// This setter and the four after it only store their value and emit no signal, so a reader has to
// ask again to notice a change.
void CommunicationSession::setPluvoSession(bool pluvo) { d->m_Pluvo = pluvo; }
void CommunicationSession::setExternalSession(bool external) { d->m_External = external; }
void CommunicationSession::setSystemSession(bool system) { d->m_System = system; }
void CommunicationSession::setApiDisabledActions(const QList<int>& actionIds) { d->m_ApiDisabledActions = actionIds; }
void CommunicationSession::setShareRestricted(bool restricted) { d->m_ShareRestricted = restricted; }

ShareHandler* CommunicationSession::getShareHandler() const { return d->m_ShareHandler; }

Share::ShareExternal* CommunicationSession::getExternalShare() const { return d->m_ExternalShare; }

void CommunicationSession::setActionsProvider(Actions::Provider* provider)
{
    // The states set so far are applied at once, so setActionState may be called before there is a
    // provider. The conversation does not take ownership of it; null just detaches.
    d->m_ActionsProvider = provider;
    applyActionStates();
}

void CommunicationSession::setActionState(int actionId, bool offered, bool enabled)
{
    d->m_ActionStates.insert(actionId, qMakePair(offered, enabled));
    applyActionStates();
}

// Runs through the whole table at every change, not just the entry that was set. The enabled flag
// matters only for an offered action: (false, true) withdraws it just as (false, false) does. An
// offered id the provider does not know is skipped.
void CommunicationSession::applyActionStates()
{
    if (!d->m_ActionsProvider)
        return;
    for (auto it = d->m_ActionStates.cbegin(); it != d->m_ActionStates.cend(); ++it) {
        const auto id = Actions::Action::Id(it.key());
        if (!it.value().first)
            d->m_ActionsProvider->withdrawAction(id);
        else if (Actions::Action* action = d->m_ActionsProvider->getActionById(id))
            action->setEnabled(it.value().second);
    }
}

Actions::Provider* CommunicationSession::getActionsProvider() const { return d->m_ActionsProvider; }

void CommunicationSession::setHasAssociatedFirstCall(bool associated)
{
    // An unchanged value emits nothing, so listeners hear of real changes only.
    if (associated == d->m_HasAssociatedFirstCall)
        return;
    d->m_HasAssociatedFirstCall = associated;
    emit hasAssociatedFirstCallChanged();
}

void CommunicationSession::setShareHandler(ShareHandler* handler)
{
    // Setting the current handler again must stop here, or the delete below would destroy the very
    // object being kept.
    if (d->m_ShareHandler == handler)
        return;
    // The conversation owns its handler: the old one is deleted here and the new one becomes a
    // child. Null leaves the conversation without a handler. The signal comes last, so a slot
    // reading getShareHandler sees the new one.
    delete d->m_ShareHandler.data();
    if (handler)
        handler->setParent(this);
    d->m_ShareHandler = handler;
    emit sharePartsChanged();
}

void CommunicationSession::setExternalShare(Share::ShareExternal* share)
{
    // Same ownership as in setShareHandler: a replaced share is deleted, so the current one must
    // not pass this check.
    if (d->m_ExternalShare == share)
        return;
    delete d->m_ExternalShare.data();
    if (share)
        share->setParent(this);
    d->m_ExternalShare = share;
    emit sharePartsChanged();
}

void CommunicationSession::acceptExternalShareInvitation()
{
    // The request is recorded in any case; the join follows only if there is an external share and
    // it is ready.
    Simulation::recordRequest(QStringLiteral("comms.acceptExternalShareInvitation"),
                              {{QStringLiteral("jid"), d->m_Jid}});
    if (d->m_ExternalShare && d->m_ExternalShare->getReadyToJoin())
        d->m_ExternalShare->join();
}

void CommunicationSession::ignoreChat()
{
    Simulation::recordRequest(QStringLiteral("comms.ignoreChat"), {{QStringLiteral("jid"), d->m_Jid}});
    setChatActive(false);
}

void CommunicationSession::onCallTypeChanged() { emit callTypeChanged(); }

} // namespace Controllers
} // namespace Zelq
