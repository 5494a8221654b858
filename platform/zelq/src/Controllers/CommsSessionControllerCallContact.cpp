// The contact made for an incoming call from an unknown address.
#include <Zelq/Controllers/CommsSessionController.h>
#include "SessionAbove.h"

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Controllers {

// Runs only for a session that has no contact yet. When the call gives no address, or the contacts
// manager already finds one for it, the session is left unchanged: a known contact is not attached
// here.
void CommsSessionController::makeContactForCall(CommunicationSession* session, MediaEngine::CallBasePtr* call)
{
    if (!session || !call || session->getContact())
        return;
    Sessions::SessionManagerBase* owner = sessionAbove(this);
    Utils::SharedPointer<Contacts::Contacts> contacts = owner ? owner->contactsManager() : nullptr;
    const QString address = call->getPhoneNumber();
    if (!contacts || address.isEmpty() || contacts->lookupByAddress(address, false, true))
        return;
    Contacts::IContact* contact = contacts->createContact(-1).Ptr();
    contact->setAdHoc(true);
    contact->setMadeForCall(true);
    // A number such as 5550100 has no @ and is stored under WorkPhone; an address with @ goes
    // under Jid.
    contact->setProperty(address.contains(QLatin1Char('@')) ? Contacts::Properties::Jid : Contacts::Properties::WorkPhone,
                         address);
    // As a Qt child of the session, the contact lives no longer than the session does.
    contact->setParent(session);
    session->setContact(contact);
}

} // namespace Controllers
} // namespace Zelq
