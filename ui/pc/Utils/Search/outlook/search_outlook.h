#pragma once

#include "Utils/Search/search.h"

namespace Utils {
namespace Search {

// The user's Outlook contacts (type 6).
class SearchOutlook : public Search
{
    Q_OBJECT
public:
    SearchOutlook(Zelq::Sessions::SessionManagerBase* session,
                  Zelq::Controllers::Search::SearchController* searchController,
                  const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                  QObject* parent);

    int getType() const override;
    QString getName() const override;

protected slots:
    // Logged only; the list is emptied.
    void onSearchError(int code, QString error) override;
};

} // namespace Search
} // namespace Utils
