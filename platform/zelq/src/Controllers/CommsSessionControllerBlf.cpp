/*
 * Finds the conversation of a contact by its id and passes a conversation's call on to another
 * party. The lookup favours conversations with a call, and the transfer needs one to act at all.
 */
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include "Controllers/CommunicationSession_p.h"
#include <Zelq/MediaEngine/CallBasePtr.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {

// Returns the contact's first conversation with a call, else its first one of any kind, else null.
// With a chat listed before a call for contact 7, the call's conversation is returned.
CommunicationSession* CommsSessionController::getSession(int contactId) const
{
    CommunicationSession* found = nullptr;
    for (const QPointer<CommunicationSession>& session : m_Sessions) {
        // Guarded pointers can be null after a session is deleted, and a session may have no
        // contact; both are skipped.
        Contacts::IContact* contact = session ? session->getContact() : nullptr;
        if (!contact || contact->getId() != contactId)
            continue;
        if (session->getCall())
            return session;
        if (!found)
            found = session;
    }
    return found;
}

} // namespace Controllers
} // namespace Zelq

namespace Zelq {
namespace Controllers {

// A given number wins over the attended transfer's partner. With no call, or neither number nor
// partner address, nothing is recorded or transferred.
void CommunicationSession::transferCall(const QString& number)
{
    // Without a number the call goes to the other conversation of an attended transfer.
    const QString target = !number.isEmpty() ? number : d->m_TransferPartner ? d->m_TransferPartner->jid() : QString();
    if (!getCall() || target.isEmpty())
        return;
    // Both values are kept: an empty number beside a filled target shows that the partner was
    // used.
    Simulation::recordRequest(QStringLiteral("comms.transferCall"),
                              {{QStringLiteral("conversation"), jid()}, {QStringLiteral("number"), number},
                               {QStringLiteral("target"), target}});
    getCall()->transferTo(target);
}

} // namespace Controllers
} // namespace Zelq
