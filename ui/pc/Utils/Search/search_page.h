#pragma once

#include "Utils/Search/search_pages_model.h"
#include "Utils/selection_handler_base.h"

#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemModel;
class QItemSelectionModel;

namespace Zelq {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
class IContact;
}
namespace Models {
class SearchGroups;
}
}

namespace Utils {
namespace Search {

class Search;

// One page of search results: its groups, the model and selection the result list binds
// to, and the sources whose groups it holds. The page owns its sources.
class SearchPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString tooltip READ getTooltip CONSTANT)
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
public:
    SearchPage(SearchPagesModel::Page page, const Zelq::Configuration::Config* config,
               Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QObject* parent = nullptr);
    ~SearchPage() override;

    SearchPagesModel::Page getPage() const { return m_Page; }
    Zelq::Models::SelectionHandler* getModel() const { return m_Model; }
    SelectionHandlerBase* getSelectionHandler() const { return m_SelectionHandler; }
    Zelq::Models::SearchGroups* getSearchGroups() const { return m_SearchGroups; }
    QList<Search*> getSearches() const { return m_Searches; }
    // The first source of that type, or null.
    Search* getSearch(int type) const;
    // The page's tab text, in the current language.
    QString getTooltip() const;
    bool isSearching() const;
    QString searchText() const { return m_SearchText; }

    // The page takes the source: it shows the source's group and deletes it when it goes.
    void insertSearch(Search* search);

public slots:
    // The page's sources search the text; the local groups filter by it.
    void setSearchText(const QString& text);
    void onUpdateContactHitString(Zelq::Contacts::IContact* contact);

signals:
    void searchTextChanged(const QString& searchText);
    void searchingChanged();

private:
    void restartSearches();

    SearchPagesModel::Page m_Page;
    QString m_SearchText;
    Zelq::Models::SearchGroups* m_SearchGroups;
    Zelq::Models::SelectionHandler* m_Model;
    SelectionHandlerBase* m_SelectionHandler;
    QList<Search*> m_Searches;
};

// The page's row limit over a group's model: outside context 0 the model itself.
QAbstractItemModel* createLimitFilter(int context, QAbstractItemModel* sourceModel, SearchPage* page);
int getItemLimit(SearchPagesModel::Page page);
// The source types a context searches, in the order they are made.
QList<int> getSearchTypes(int context);
SelectionHandlerBase* createSelectionHandler(QAbstractItemModel* model, SearchPagesModel::Page page,
                                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                             QObject* parent);

} // namespace Search
} // namespace Utils
