/*
 * Requests a contact's first and last name through requestContactSync, and so returns null for a
 * null contact as that method does.
 */
#include <Zelq/Controllers/Search/SearchController.h>

namespace Zelq {
namespace Controllers {
namespace Search {

ContactSyncResult* SearchController::syncContact(Contacts::IContact* contact)
{
    return requestContactSync(false, contact, false,
                              {Contacts::Properties::FirstName, Contacts::Properties::LastName}, 0, 0, 0);
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
