#include <Zelq/Controllers/CommunicationSession.h>

#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

namespace Zelq {
namespace Controllers {

bool CommunicationSession::isOwnContactSession() const
{
    const Contacts::IContact* contact = getContact();
    Simulation::Service* service = Simulation::Service::instance();
    Client* client = service ? service->client() : nullptr;
    Sessions::SessionManagerBase* session = client ? client->currentSession() : nullptr;
    Utils::SharedPointer<Contacts::Contacts> contacts =
        session ? session->contactsManager() : Utils::SharedPointer<Contacts::Contacts>();
    // Parties outside the list carry id 0 too, so the object itself decides.
    return contact && contacts && contacts->ownContact().Ptr() == contact;
}

} // namespace Controllers

} // namespace Zelq
