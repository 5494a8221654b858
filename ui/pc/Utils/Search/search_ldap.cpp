/*
 * Sets up the shared Search base as the source of type 7 with its display name; the searching
 * itself is left to the base.
 */
#include "Utils/Search/search_ldap.h"

namespace Utils {
namespace Search {

SearchLdap::SearchLdap(Zelq::Sessions::SessionManagerBase* session,
                       Zelq::Controllers::Search::SearchController* searchController,
                       const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                       QObject* parent)
    : Search(session, searchController, config, searchGroups, true, parent)
{
    setMinimumSearchLength(configuredMinimumLength());
}

int SearchLdap::getType() const { return 7; }

// Translated at each call, so the name follows the current language.
QString SearchLdap::getName() const { return QObject::tr("Corporate Directory"); }

} // namespace Search
} // namespace Utils
