/*
 * Invites a contact into a session's call and keeps the controller's combined flag for sessions
 * being added to a conference. The flag is a stored OR over the flags of the single sessions, so
 * it is right only once updateAddingSessionsToConference has run after one of them changed.
 */
#include <Zelq/Controllers/CommsSessionController.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

void CommsSessionController::addParticipant(CommunicationSession* session, Contacts::IContact* contact)
{
    if (!session || !contact)
        return;
    Simulation::recordRequest(QStringLiteral("comms.addParticipant"),
                              {{QStringLiteral("session"), session->jid()},
                               {QStringLiteral("contactId"), contact->getId()},
                               {QStringLiteral("jid"), contact->getJid()}});
    session->inviteToCall(contact->getJid());
}

bool CommsSessionController::isSessionBeingAddedToConference(CommunicationSession* session) const
{
    // Membership is tested before the session is asked, so a pointer that is not in the list is
    // never dereferenced.
    return session && getSessions().contains(session) && session->isBeingAddedToConference();
}

void CommsSessionController::updateAddingSessionsToConference()
{
    bool adding = false;
    for (CommunicationSession* session : getSessions())
        adding = adding || session->isBeingAddedToConference();
    // Signals only when the combined value flips: a second session that starts adding while one
    // already does leaves it true.
    if (adding == m_AddingSessionsToConference)
        return;
    m_AddingSessionsToConference = adding;
    emit addingSessionsToConferenceChanged();
}

} // namespace Controllers
} // namespace Zelq
