// The user's requests about one participant of the conversation's call. The service checks
// the user's standing itself: a request the user may not make is refused and changes nothing.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include "ParticipantLookup.h"
#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isYrvSession() const { return d->m_Yrv; }
void CommunicationSession::setYrvSession(bool yrv) { d->m_Yrv = yrv; }

Data::CommsSessionParticipant* CommunicationSession::findParticipantById(int id)
{
    for (Data::CommsSessionParticipant* participant : d->m_Participants.getParticipants())
        if (participant->getId() == id)
            return participant;
    return nullptr;
}

// The request is recorded before any check, so a refused one still shows up in the record. Muting
// asks only for a listed participant and a session owner; the participant need not be in the call.
void CommunicationSession::muteParticipant(const QString& participant, bool mute)
{
    Simulation::recordRequest(QStringLiteral("comms.muteParticipant"), {{QStringLiteral("conversation"), d->m_Jid},
                                                                        {QStringLiteral("participant"), participant},
                                                                        {QStringLiteral("mute"), mute}});
    // The string is a JID, compared without regard to case, or the exact name of a participant
    // that has no contact.
    Data::CommsSessionParticipant* target = findParticipant(&d->m_Participants, participant);
    if (!target || !isSessionOwner()) {
        KWO_LOG(4) << "Zelq: muteParticipant: refused for " << participant;
        return;
    }
    target->setCallMuted(mute);
}

void CommunicationSession::dismissParticipant(const QString& participant)
{
    Simulation::recordRequest(QStringLiteral("comms.dismissParticipant"),
                              {{QStringLiteral("conversation"), d->m_Jid}, {QStringLiteral("participant"), participant}});
    Data::CommsSessionParticipant* target = findParticipant(&d->m_Participants, participant);
    // Unlike muting, dismissing also needs the target to be in the call. The null test has to stay
    // first, since the last test reads the target.
    if (!target || !isSessionOwner() || !target->isInCall()) {
        KWO_LOG(4) << "Zelq: dismissParticipant: refused for " << participant;
        return;
    }
    // The participant's present affiliation is passed back unchanged, so what this reports is the
    // departure and its reason, Dismissed, and no change of standing in the chat.
    d->m_Participants.reportLeft(target, target->getChatAffiliation(), Data::CommsSessionParticipant::Dismissed);
    emit participantUpdated();
}

} // namespace Controllers
} // namespace Zelq
