#include "Utils/Search/search.h"

#include "Utils/Search/search_result_contacts.h"

#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Controllers/Search/SearchData.h>
#include <Zelq/Controllers/Search/SearchResult2.h>
#include <Zelq/Models/SearchGroups.h>

namespace Utils {
namespace Search {

using Zelq::Controllers::Search::SearchResult2;
using Zelq::Controllers::Search::SearchResultBase;

Search::Search(Zelq::Controllers::Search::SearchController* controller, int type,
               Zelq::Models::SearchGroups* groups, QObject* parent)
    : QObject(parent), m_Controller(controller), m_Type(type), m_Groups(groups),
      m_Results(new SearchResultContacts(this))
{
    if (groups)
        m_Group = groups->addSearchModel(m_Results, false);
}

Search::~Search()
{
    cancel();
    if (m_Groups && m_Group)
        m_Groups->removeGroup(m_Group);
}

Zelq::Models::SearchGroups* Search::getSearchGroups() const { return m_Groups; }

QAbstractItemModel* Search::getResultModel() const { return m_Results; }

void Search::search(const QString& text)
{
    cancel();
    if (text.isEmpty() || !m_Controller || !m_Controller->isSearchable(m_Type))
        return;
    SearchResult2* result = m_Controller->search(m_Type, Zelq::Controllers::Search::SearchData(text, 0));
    if (!result)
        return;
    m_Running = result;
    connect(result, &SearchResult2::partialResult, this,
            [this](const QList<SearchResultBase>& results) { onResults(results, false); });
    connect(result, &SearchResult2::searchDone, this,
            [this](const QList<SearchResultBase>& results) { onResults(results, true); });
    connect(result, &SearchResult2::searchError, this, [this] {
        m_Running.clear();
        setSearching(false);
    });
    setSearching(true);
}

void Search::cancel()
{
    if (m_Running && m_Controller) {
        m_Running->disconnect(this);
        m_Controller->cancel(m_Running);
    }
    m_Running.clear();
    m_Results->clear();
    setSearching(false);
}

void Search::onResults(const QList<SearchResultBase>& results, bool done)
{
    m_Results->append(results);
    if (done) {
        m_Running.clear();
        setSearching(false);
    }
}

void Search::setSearching(bool searching)
{
    if (m_Searching == searching)
        return;
    m_Searching = searching;
    emit this->searching(searching);
}

} // namespace Search
} // namespace Utils
