// Inviting further parties into a conversation.
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

void CommunicationSession::addParticipants(const QString& ids, const QString& text)
{
    Simulation::recordRequest(QStringLiteral("comms.addParticipants"),
                              {{QStringLiteral("jid"), jid()},
                               {QStringLiteral("ids"), ids},
                               {QStringLiteral("text"), text}});
}

void CommunicationSession::setCallTransferAssociatedSession(CommunicationSession* other, bool transferring)
{
    m_TransferPartner = other;
    Simulation::recordRequest(QStringLiteral("comms.setCallTransferAssociatedSession"),
                              {{QStringLiteral("jid"), jid()},
                               {QStringLiteral("other"), other ? other->jid() : QString()},
                               {QStringLiteral("transferring"), transferring}});
}

void CommunicationSession::addToConference(CommunicationSession* session)
{
    Simulation::recordRequest(QStringLiteral("comms.addToConference"),
                              {{QStringLiteral("jid"), jid()},
                               {QStringLiteral("session"), session ? session->jid() : QString()}});
}

void CommunicationSession::setAllowedToInvite(bool allowed)
{
    if (m_AllowedToInvite == allowed)
        return;
    m_AllowedToInvite = allowed;
    emit allowedToInviteChanged();
}

bool CommunicationSession::canTransferBySelf() const
{
    const MediaEngine::CallBasePtr* call = getCall();
    return call && !isGroup() && call->getType() != MediaEngine::CallBasePtr::Qorx
           && call->getType() != MediaEngine::CallBasePtr::QorxConference;
}

void CommunicationSession::setBeingAddedToConference(bool adding)
{
    if (m_BeingAddedToConference == adding)
        return;
    m_BeingAddedToConference = adding;
    emit beingAddedToConferenceChanged();
}

void CommunicationSession::callRecordClicked()
{
    Simulation::recordRequest(QStringLiteral("comms.callRecord"), {{QStringLiteral("jid"), jid()}});
}

void CommunicationSession::callRecordStopClicked()
{
    Simulation::recordRequest(QStringLiteral("comms.callRecordStop"), {{QStringLiteral("jid"), jid()}});
}

void CommunicationSession::setCallRecordMode(int mode)
{
    if (m_CallRecordMode == mode)
        return;
    m_CallRecordMode = mode;
    emit callRecordingStateChanged();
}

} // namespace Controllers
} // namespace Zelq
