#include "Utils/Search/search_page.h"

#include "Utils/Search/page_selection.h"
#include "Utils/Search/search.h"

#include <Zelq/Models/SearchGroups.h>

namespace Utils {
namespace Search {

SearchPage::SearchPage(SearchPagesModel::Page page, Zelq::Models::SearchGroups* groups, int objectRole,
                       QObject* parent)
    : QObject(parent), m_Page(page), m_Groups(groups), m_Selection(new PageSelection(groups, objectRole, this))
{
    // A new text makes new rows: the old selection means nothing.
    connect(this, &SearchPage::searchTextChanged, m_Selection, &PageSelection::clearSelection);
}

void SearchPage::addSearch(Search* search) { m_Searches.append(search); }

void SearchPage::setSearchText(const QString& text)
{
    if (text == m_SearchText)
        return;
    m_SearchText = text;
    emit searchTextChanged(text);
    for (Search* search : qAsConst(m_Searches)) {
        // Each text starts afresh; a source that is not available leaves the page.
        search->cancel();
        if (!search->isAvailable()) {
            search->removeGroup();
            continue;
        }
        search->insertGroup();
        if (!text.isEmpty() && search->isEnabled() && search->isVisible() && search->isSearchable())
            search->search(text);
    }
}

} // namespace Search
} // namespace Utils
