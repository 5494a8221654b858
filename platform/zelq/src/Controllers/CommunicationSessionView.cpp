// What a conversation's view follows: its kinds, its share controllers and its events.
#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Actions/Provider.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Share/ShareExternal.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

ShareHandler* CommunicationSession::getShareHandler() const { return m_ShareHandler; }

Share::ShareExternal* CommunicationSession::getExternalShare() const { return m_ExternalShare; }

void CommunicationSession::setActionsProvider(Actions::Provider* provider)
{
    m_ActionsProvider = provider;
    applyActionStates();
}

void CommunicationSession::setActionState(int actionId, bool offered, bool enabled)
{
    m_ActionStates.insert(actionId, qMakePair(offered, enabled));
    applyActionStates();
}

void CommunicationSession::applyActionStates()
{
    if (!m_ActionsProvider)
        return;
    for (auto it = m_ActionStates.cbegin(); it != m_ActionStates.cend(); ++it) {
        const auto id = Actions::Action::Id(it.key());
        if (!it.value().first)
            m_ActionsProvider->withdrawAction(id);
        else if (Actions::Action* action = m_ActionsProvider->getActionById(id))
            action->setEnabled(it.value().second);
    }
}

Actions::Provider* CommunicationSession::getActionsProvider() const { return m_ActionsProvider; }

void CommunicationSession::setHasAssociatedFirstCall(bool associated)
{
    if (associated == m_HasAssociatedFirstCall)
        return;
    m_HasAssociatedFirstCall = associated;
    emit hasAssociatedFirstCallChanged();
}

void CommunicationSession::setShareHandler(ShareHandler* handler)
{
    if (m_ShareHandler == handler)
        return;
    delete m_ShareHandler.data();
    if (handler)
        handler->setParent(this);
    m_ShareHandler = handler;
    emit sharePartsChanged();
}

void CommunicationSession::setExternalShare(Share::ShareExternal* share)
{
    if (m_ExternalShare == share)
        return;
    delete m_ExternalShare.data();
    if (share)
        share->setParent(this);
    m_ExternalShare = share;
    emit sharePartsChanged();
}

void CommunicationSession::acceptExternalShareInvitation()
{
    Simulation::recordRequest(QStringLiteral("comms.acceptExternalShareInvitation"),
                              {{QStringLiteral("jid"), m_Jid}});
    if (m_ExternalShare && m_ExternalShare->getReadyToJoin())
        m_ExternalShare->join();
}

void CommunicationSession::ignoreChat()
{
    Simulation::recordRequest(QStringLiteral("comms.ignoreChat"), {{QStringLiteral("jid"), m_Jid}});
    setChatActive(false);
}

void CommunicationSession::onCallTypeChanged() { emit callTypeChanged(); }

} // namespace Controllers
} // namespace Zelq
