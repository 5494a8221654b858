/*
 * Turns the answers to one search into signals, unless the search has been cancelled.
 * SearchController::cancel sets m_Cancelled and deletes the result later, so each deliver method
 * checks the flag in case a scheduled answer arrives in between.
 */
#include <Zelq/Controllers/Search/SearchResult2.h>
#include <Zelq/Controllers/Search/SearchController.h>

namespace Zelq {
namespace Controllers {
namespace Search {

SearchResult2::SearchResult2(int type, SearchController* parent) : QObject(parent), m_Type(type) {}

void SearchResult2::deliverPartial(const QList<SearchResultBase>& results)
{
    if (!m_Cancelled)
        emit partialResult(results);
}

void SearchResult2::deliverDone(const QList<SearchResultBase>& results)
{
    if (!m_Cancelled)
        emit searchDone(results);
}

void SearchResult2::deliverError(int code, const QString& text)
{
    if (!m_Cancelled)
        emit searchError(code, text);
}

} // namespace Search
} // namespace Controllers
} // namespace Zelq
