/*
 * Looks up the stored contact that belongs to a call's remote party and announces it by signal.
 * The lookup works with a temporary contact filled from the call's number.
 */
#include <Zelq/MediaEngine/CallControllerBase.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/SipUriParser.h>

namespace Zelq {
namespace MediaEngine {

void CallControllerBase::synchronizeContact(CallBasePtr* call)
{
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    const Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager() : nullptr;
    // Without a session as parent or without a contacts manager nothing is announced.
    if (!call || !contacts)
        return;
    const QString remote = call->getPhoneNumber();
    const QString address = Utils::SipUriParser(session->config()).matchableUri(remote);
    // The party as a contact would hold it: an address, else the number as dialled.
    Contacts::IContact party;
    if (address.contains(QLatin1Char('@')))
        party.setProperty(Contacts::Properties::Jid, address);
    // Set in both cases, so a number without an address can still match.
    party.setProperty(Contacts::Properties::WorkPhone, remote);
    // No match means no signal.
    if (Utils::SharedPointer<Contacts::IContact> stored = contacts->findStoredContact(&party, true))
        emit callContactSynchronized(stored.Ptr());
}

} // namespace MediaEngine
} // namespace Zelq
