/*
 * Declares a search source that serves three result types through one message model. Search drives
 * it through the virtual methods, and m_Type keeps the three apart.
 */
#pragma once

#include "Utils/Search/search.h"

namespace Utils {
namespace Search {

class PluvoMessagesModel;

// The cloud service's messages (11), files (12) or spaces (13).
class SearchPluvo : public Search
{
    Q_OBJECT
public:
    SearchPluvo(Zelq::Sessions::SessionManagerBase* session,
                Zelq::Controllers::Search::SearchController* searchController, int type,
                const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                QObject* parent);

    int getType() const override;
    QString getName() const override;
    void processResults(QList<Zelq::Controllers::Search::SearchResultBase> results) override;
    void resetResults() override;
    QAbstractItemModel* getModel() override;

private:
    int m_Type;
    // Created with this object as its parent, so QObject deletes it; no destructor is needed.
    PluvoMessagesModel* m_MessagesModel;
};

} // namespace Search
} // namespace Utils
