/*
 * Turns the directory search into a list that is loaded once without a query and then kept. The
 * constructor asks for an initial load, loadInitialResults() starts it with an empty SearchData,
 * and the empty clearResults() override keeps the rows when a clear is requested.
 */
#include "Utils/Search/search_qorx_enterprise.h"

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/SearchData.h>

namespace Utils {
namespace Search {

SearchQorxEnterprise::SearchQorxEnterprise(Zelq::Sessions::SessionManagerBase* session,
                                           Zelq::Controllers::Search::SearchController* searchController,
                                           const Zelq::Configuration::Config* config,
                                           Zelq::Models::SearchGroups* searchGroups, QObject* parent)
    : SearchQorx(session, searchController, config, searchGroups, true, parent)
{
    // Replaces the configured length that the SearchQorx constructor has just set.
    setMinimumSearchLength(0);
}

int SearchQorxEnterprise::getType() const { return 2; }

void SearchQorxEnterprise::loadInitialResults()
{
    // The flag drops only after startSearch() returns, so code run by that call still sees it set;
    // a second call here starts nothing.
    if (m_InitialLoadPending)
        startSearch(Zelq::Controllers::Search::SearchData());
    m_InitialLoadPending = false;
}

// Only cancel() empties the directory.
void SearchQorxEnterprise::clearResults() {}

Zelq::Contacts::IContact*
SearchQorxEnterprise::addContactFromResult(Zelq::Controllers::Search::ContactSearchResultPtr* result)
{
    Zelq::Contacts::IContact* contact = SearchQorx::addContactFromResult(result);
    // The directory view asks presence for a limited number of its rows itself.
    if (contact)
        contact->setPresenceWatching(false);
    return contact;
}

void SearchQorxEnterprise::onPartialResult(QList<Zelq::Controllers::Search::SearchResultBase> results)
{
    SearchQorx::onPartialResult(results);
}

void SearchQorxEnterprise::onSearchDone(QList<Zelq::Controllers::Search::SearchResultBase> results)
{
    SearchQorx::onSearchDone(results);
}

} // namespace Search
} // namespace Utils
