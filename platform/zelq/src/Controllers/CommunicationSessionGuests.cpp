// Guests asking to enter the user's room.
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>

#include "Simulation/Parts.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Zelq {
namespace Controllers {

namespace {
// The pending guest with that address, or with that name when it has none.
Data::CommsSessionParticipant* pendingGuest(Models::CommsSessionParticipants* participants, const QString& jid)
{
    // Participants who are already in are passed over, so a guest who has been accepted is not
    // found a second time. If several pending guests match, the first in the list is taken.
    for (Data::CommsSessionParticipant* participant : participants->getParticipants()) {
        if (!participant->isGuestPending())
            continue;
        Contacts::IContact* contact = participant->getContact();
        const QString id = contact ? contact->getJid() : participant->getName();
        // compare gives 0 for equal strings. Case is ignored, so "Guest" and "guest" are the same
        // here.
        if (id.compare(jid, Qt::CaseInsensitive) == 0)
            return participant;
    }
    return nullptr;
}
} // namespace

// Turns one pending guest into a member. When nobody pending matches, this ends with a log line,
// before the request is recorded and without a signal.
void CommunicationSession::acceptGuestRequest(const QString& jid)
{
    Data::CommsSessionParticipant* guest = pendingGuest(&d->m_Participants, jid);
    if (!guest) {
        KWO_LOG(4) << "Zelq: acceptGuestRequest: no pending guest";
        return;
    }
    Simulation::recordRequest(QStringLiteral("comms.acceptGuestRequest"),
                              {{QStringLiteral("conversation"), d->m_Jid}, {QStringLiteral("guest"), jid}});
    // The pending flag and the affiliation are changed before the report, so whoever it reaches
    // already sees a member.
    guest->setGuestPending(false);
    guest->setChatAffiliation(Data::CommsSessionParticipant::Member);
    d->m_Participants.reportGuestAccepted(guest);
    emit participantUpdated();
}

void CommunicationSession::rejectGuestRequest(const QString& jid)
{
    // Looked up as in acceptGuestRequest: an unknown or already accepted guest is neither recorded
    // nor reported as gone.
    Data::CommsSessionParticipant* guest = pendingGuest(&d->m_Participants, jid);
    if (!guest) {
        KWO_LOG(4) << "Zelq: rejectGuestRequest: no pending guest";
        return;
    }
    Simulation::recordRequest(QStringLiteral("comms.rejectGuestRequest"),
                              {{QStringLiteral("conversation"), d->m_Jid}, {QStringLiteral("guest"), jid}});
    // The declined request shows as the guest leaving.
    d->m_Participants.reportLeft(guest, Data::CommsSessionParticipant::Pending, Data::CommsSessionParticipant::Dismissed);
    emit participantUpdated();
}

// Takes the same steps for each pending guest as acceptGuestRequest, but with one record and one
// participantUpdated for the whole batch. Both happen even if nobody was waiting.
void CommunicationSession::handleAllPendingRequestsAccepted()
{
    Simulation::recordRequest(QStringLiteral("comms.acceptAllPendingRequests"), {{QStringLiteral("conversation"), d->m_Jid}});
    for (Data::CommsSessionParticipant* guest : d->m_Participants.getParticipants()) {
        if (!guest->isGuestPending())
            continue;
        guest->setGuestPending(false);
        guest->setChatAffiliation(Data::CommsSessionParticipant::Member);
        d->m_Participants.reportGuestAccepted(guest);
    }
    emit participantUpdated();
}

// Reports each pending guest as rejectGuestRequest does, as leaving from Pending with the reason
// Dismissed. Participants already in are not affected.
void CommunicationSession::handleAllPendingRequestsRejected()
{
    Simulation::recordRequest(QStringLiteral("comms.rejectAllPendingRequests"), {{QStringLiteral("conversation"), d->m_Jid}});
    for (Data::CommsSessionParticipant* guest : d->m_Participants.getParticipants())
        if (guest->isGuestPending())
            d->m_Participants.reportLeft(guest, Data::CommsSessionParticipant::Pending,
                                      Data::CommsSessionParticipant::Dismissed);
    emit participantUpdated();
}

} // namespace Controllers
} // namespace Zelq
