/*
 * Keeps the contact chosen for an executive call and records each choice, including the clearing
 * of it.
 */
#include <Zelq/Controllers/ExecutiveHandler.h>

#include "Simulation/Parts.h"

#include <Zelq/Contacts/IContact.h>

namespace Zelq {
namespace Controllers {

void ExecutiveHandler::setExecutiveCallContact(Contacts::IContact* contact)
{
    m_ExecutiveCallContact = contact;
    // Null is a valid choice and is recorded as contact id -1, since there is no contact to ask
    // for its id.
    Simulation::recordRequest(QStringLiteral("executive.setExecutiveCallContact"),
                              {{QStringLiteral("contactId"), contact ? contact->getId() : -1}});
}

Contacts::IContact* ExecutiveHandler::getExecutiveCallContact() const { return m_ExecutiveCallContact.data(); }

} // namespace Controllers
} // namespace Zelq
