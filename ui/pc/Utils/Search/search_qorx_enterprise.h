#pragma once

#include "Utils/Search/search_qorx.h"

namespace Utils {
namespace Search {

// The enterprise directory (type 2): filled once by its initial load; deliveries add to what
// is there and an error keeps it.
class SearchQorxEnterprise : public SearchQorx
{
    Q_OBJECT
public:
    SearchQorxEnterprise(Zelq::Sessions::SessionManagerBase* session,
                         Zelq::Controllers::Search::SearchController* searchController,
                         const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                         QObject* parent);

    int getType() const override;
    void loadInitialResults() override;
    void clearResults() override;
    Zelq::Contacts::IContact* addContactFromResult(Zelq::Controllers::Search::ContactSearchResultPtr* result) override;

protected slots:
    void onPartialResult(QList<Zelq::Controllers::Search::SearchResultBase> results) override;
    void onSearchDone(QList<Zelq::Controllers::Search::SearchResultBase> results) override;
};

} // namespace Search
} // namespace Utils
