// The control object's executive-call operations.
#include <Zelq/Simulation/Service.h>

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ExecutiveHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Zelq {
namespace Simulation {

// Applies name and number modes to one executive, given by JID, in the open session. The JID is
// resolved to a contact first, because the handler stores modes under the contact's id.
void Service::setExecutiveModes(const QString& executive, int nameMode, int numberMode)
{
    // Called ahead of the checks, so it also runs when the executive turns out to be unknown.
    applied("setExecutiveModes");
    Sessions::SessionManagerBase* session = client() ? client()->currentSession() : nullptr;
    Controllers::ExecutiveHandler* handler = session ? session->getExecutiveHandler() : nullptr;
    const Utils::SharedPointer<Contacts::Contacts> contacts =
        session ? session->contactsManager() : Utils::SharedPointer<Contacts::Contacts>();
    const Utils::SharedPointer<Contacts::IContact> contact = contacts ? contacts->getContactByJid(executive) : nullptr;
    // A missing client or session leaves both pointers null and ends here as well.
    if (!handler || !contact) {
        KWO_LOG(3) << "Zelq: setExecutiveModes: no executive " << executive;
        return;
    }
    handler->setModes(contact->getId(), Controllers::ExecutiveHandler::NameMode(nameMode),
                      Controllers::ExecutiveHandler::NumberMode(numberMode));
}

} // namespace Simulation
} // namespace Zelq
