/*
 * Searches the cloud directory using the base class's whole contact path, from query to contact
 * rows. It adds only its type number, title and minimum length.
 */
#include "Utils/Search/pluvo/search_pluvo_contacts.h"

namespace Utils {
namespace Search {

SearchPluvoContacts::SearchPluvoContacts(Zelq::Sessions::SessionManagerBase* session,
                                         Zelq::Controllers::Search::SearchController* searchController,
                                         const Zelq::Configuration::Config* config,
                                         Zelq::Models::SearchGroups* searchGroups, QObject* parent)
    : Search(session, searchController, config, searchGroups, true, parent)
{
    // Shorter texts make Search::search cancel, which also empties the rows.
    setMinimumSearchLength(3);
}

int SearchPluvoContacts::getType() const { return 10; }

QString SearchPluvoContacts::getName() const { return tr("Pluvo Directory"); }

} // namespace Search
} // namespace Utils
