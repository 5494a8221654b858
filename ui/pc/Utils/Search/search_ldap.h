#pragma once

#include "Utils/Search/search.h"

namespace Utils {
namespace Search {

// The corporate LDAP directory (type 7); the base validates its input.
class SearchLdap : public Search
{
    Q_OBJECT
public:
    SearchLdap(Zelq::Sessions::SessionManagerBase* session,
               Zelq::Controllers::Search::SearchController* searchController,
               const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
               QObject* parent);

    int getType() const override;
    QString getName() const override;
};

} // namespace Search
} // namespace Utils
