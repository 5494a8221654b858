/*
 * Supplies what sets this search apart from its Search base: a type number, a translated name and
 * a minimum length taken from configuration.
 */
#include "Utils/Search/search_qorx.h"

namespace Utils {
namespace Search {

SearchQorx::SearchQorx(Zelq::Sessions::SessionManagerBase* session,
                       Zelq::Controllers::Search::SearchController* searchController,
                       const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                       bool initialLoad, QObject* parent)
    : Search(session, searchController, config, searchGroups, initialLoad, parent)
{
    // A subclass constructor body runs after this one and can replace the length.
    setMinimumSearchLength(configuredMinimumLength());
}

int SearchQorx::getType() const { return 1; }

QString SearchQorx::getName() const { return QObject::tr("Directory"); }

} // namespace Search
} // namespace Utils
