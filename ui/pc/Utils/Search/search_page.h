#pragma once

#include "Utils/Search/search_pages_model.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Zelq {
namespace Models {
class SearchGroups;
}
}

namespace Utils {
namespace Search {

class PageSelection;
class Search;

// One page of search results: its groups, its sources and its selection.
class SearchPage : public QObject
{
    Q_OBJECT
public:
    SearchPage(SearchPagesModel::Page page, Zelq::Models::SearchGroups* groups, int objectRole,
               QObject* parent = nullptr);

    SearchPagesModel::Page getPage() const { return m_Page; }
    Zelq::Models::SearchGroups* getModel() const { return m_Groups; }
    PageSelection* getSelectionHandler() const { return m_Selection; }
    QList<Search*> getSearches() const { return m_Searches; }
    void addSearch(Search* search);
    QString searchText() const { return m_SearchText; }

public slots:
    // The page's sources search the text; the local groups filter by it.
    void setSearchText(const QString& text);

signals:
    void searchTextChanged(const QString& text);

private:
    SearchPagesModel::Page m_Page;
    Zelq::Models::SearchGroups* m_Groups;
    PageSelection* m_Selection;
    QList<Search*> m_Searches;
    QString m_SearchText;
};

} // namespace Search
} // namespace Utils
