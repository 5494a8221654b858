// Inviting further parties into a conversation.
#include <Zelq/Controllers/CommunicationSession.h>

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

void CommunicationSession::setCallRecordMode(int mode)
{
    if (m_CallRecordMode == mode)
        return;
    m_CallRecordMode = mode;
    emit callRecordingStateChanged();
}

} // namespace Controllers
} // namespace Zelq
