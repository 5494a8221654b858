#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isOwnContactSession() const
{
    const Contacts::IContact* contact = getContact();
    // Its session owns it, through the conversation controller; one outside a session has no list.
    Sessions::SessionManagerBase* session = nullptr;
    for (QObject* up = parent(); up && !session; up = up->parent())
        session = qobject_cast<Sessions::SessionManagerBase*>(up);
    Utils::SharedPointer<Contacts::Contacts> contacts =
        session ? session->contactsManager() : Utils::SharedPointer<Contacts::Contacts>();
    // Parties outside the list carry id 0 too, so the object itself decides.
    return contact && contacts && contacts->ownContact().Ptr() == contact;
}

} // namespace Controllers

} // namespace Zelq
