/*
 * Declares a contact source that supplies just a type and a title. Results, sorting and grouping
 * are inherited, so its hits become contacts in the base class's own list.
 */
#pragma once

#include "Utils/Search/search.h"

namespace Utils {
namespace Search {

// The cloud service's directory (type 10).
class SearchPluvoContacts : public Search
{
    Q_OBJECT
public:
    SearchPluvoContacts(Zelq::Sessions::SessionManagerBase* session,
                        Zelq::Controllers::Search::SearchController* searchController,
                        const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                        QObject* parent);

    int getType() const override;
    QString getName() const override;
};

} // namespace Search
} // namespace Utils
