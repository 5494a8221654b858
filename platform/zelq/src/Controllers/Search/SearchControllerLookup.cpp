/*
 * Finds the contact that has a given phone number by comparing normalised forms, and on request
 * makes a call-only contact if there is none. The contacts come from the session that is this
 * controller's parent; without such a parent the search is skipped and just the creation step
 * remains.
 */
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/PhoneNumberParser.h>

#include "Simulation/Parts.h"

namespace Zelq {
namespace Controllers {
namespace Search {

Contacts::IContact* SearchController::lookupByNumber(const QString& number, bool createCallOnly)
{
    const QString wanted = Utils::PhoneNumberParser::normalizePhoneNumber(number);
    // The number stays out of the request log; its length is enough to follow a look-up.
    Simulation::recordRequest(QStringLiteral("search.lookupByNumber"),
                              {{QStringLiteral("length"), wanted.size()}, {QStringLiteral("create"), createCallOnly}});
    // An empty number must stop here, or it would match any contact entry that also normalises to
    // nothing. The request has been logged by then, with length 0.
    if (wanted.isEmpty())
        return nullptr;
    auto* session = qobject_cast<Sessions::SessionManagerBase*>(parent());
    Utils::SharedPointer<Contacts::Contacts> contacts = session ? session->contactsManager()
                                                                : Utils::SharedPointer<Contacts::Contacts>();
    if (contacts) {
        for (const Utils::SharedPointer<Contacts::IContact>& contact : contacts->getContacts()) {
            if (!contact)
                continue;
            // Both sides are normalised, so the same number matches however it was typed. The
            // first match in list order wins.
            for (const auto& entry : contact->getPhoneEntries())
                if (Utils::PhoneNumberParser::normalizePhoneNumber(entry.second) == wanted)
                    return contact.Ptr();
        }
    }
    if (!createCallOnly)
        return nullptr;
    // The new contact keeps the number as it was passed in, not the normalised form. It is not
    // added to the contacts manager, so a second call for the same number makes another one.
    auto* callOnly = new Contacts::IContact;
    callOnly->setId(-1);
    callOnly->setNumber(number);
    callOnly->setCallOnly(true);
    callOnly->setNotStored(true);
    callOnly->setOutsideList(true);
    return callOnly;
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
