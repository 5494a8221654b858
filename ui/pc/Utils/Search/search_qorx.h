/*
 * Declares a concrete Search that overrides only its type and name; initialLoad is passed on to
 * the base, so a subclass can fix it for itself.
 */
#pragma once

#include "Utils/Search/search.h"

namespace Utils {
namespace Search {

// The server directory (type 1).
class SearchQorx : public Search
{
    Q_OBJECT
public:
    SearchQorx(Zelq::Sessions::SessionManagerBase* session,
               Zelq::Controllers::Search::SearchController* searchController,
               const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups, bool initialLoad,
               QObject* parent);

    int getType() const override;
    QString getName() const override;
};

} // namespace Search
} // namespace Utils
