#pragma once

#include "Models/left_pane_buttons_model.h"
#include "Utils/Search/search_pages_model.h"

#include <Zelq/Contacts/IGroup.h>
#include <Zelq/Utils/SharedPointer.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAbstractItemModel;

namespace Zelq {
namespace Controllers {
namespace Search {
class SearchController;
}
}
namespace Models {
class ContactSelectionModel;
class SearchGroups;
class Timeline;
}
namespace Sessions {
class SessionManagerBase;
}
}

namespace Utils {
namespace Search {

class RecentSearhesModel;
class Search;
class SearchPage;

// The search of a window or panel: waits until the typing pauses, hands the text to the
// current result page and, in the main window, remembers it as a recent search.
// context 0 is the main window (tabbed pages, recent searches, the enterprise directory);
// 1 to 4 are the single-page searches of creation tabs and conversations.
class SearchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool showingResults READ isShowingResults NOTIFY showingResultsChanged)
    Q_PROPERTY(bool isValidEmailId READ isValidEmailId NOTIFY searchTextChanged)
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QAbstractItemModel* pagesModel READ getPagesModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* model READ getModel NOTIFY modelChanged)
    Q_PROPERTY(QObject* selectionHandler READ getSelectionHandler NOTIFY selectionHandlerChanged)
public:
    SearchManager(Zelq::Sessions::SessionManagerBase* session,
                  Zelq::Controllers::Search::SearchController* searchController,
                  Zelq::Models::Timeline* timeline, int context,
                  Zelq::Models::ContactSelectionModel* contactSelectionModel, QObject* parent = nullptr);
    ~SearchManager() override;

    bool isActive() const { return m_Active; }
    bool isShowingResults() const { return m_ShowingResults; }
    bool isValidEmailId() const;
    bool isSearching() const;
    int pageIndex() const { return m_PageIndex; }
    QString searchText() const { return m_SearchText; }
    QAbstractItemModel* getPagesModel() const;
    int getContext() const { return m_Context; }

    SearchPage* getCurrentPage() const;
    SearchPage* getPage(SearchPagesModel::Page page) const;
    // The results while they are shown, otherwise the recent searches.
    Q_INVOKABLE QAbstractItemModel* getModel() const;
    // The current page's selection handler while results are shown, otherwise null.
    Q_INVOKABLE QObject* getSelectionHandler() const;
    // The sources whose contacts the window follows for presence: the Contacts page's, or
    // the single page's outside the main window.
    QList<Search*> getContactsPageSearches() const;
    // The selection handlers of the pages whose rows carry their objects under that role
    // (333 contacts, 350 history entries), in page order.
    QList<QObject*> getSelectionHandlersOfType(int role) const;
    Search* getQorxEnterpriseSearch() const;
    // The enterprise directory's results, or null without that source.
    QAbstractItemModel* getDirectoryModel() const;

    Q_INVOKABLE QObject* getRecentSearchesGroup() const;
    Q_INVOKABLE void resetSearches();
    Q_INVOKABLE void clearSearches();
    // Searches the typed text that still waits for its search now; true when there was one.
    Q_INVOKABLE bool applyPendingSearch();

    // How long a typed text waits for more typing before it is searched; managers made
    // afterwards use it.
    static constexpr int DefaultDebounceMs = 1000;
    static void setDebounceInterval(int ms);
    static int debounceInterval();

public slots:
    void setActive(bool active);
    void setSearchText(const QString& text);
    void setPageIndex(int index);
    void onActiveViewChanged(Models::LeftPaneButtonsModel::ActiveViewType view);
    void onSearchTimeout();
    void updatePrimarySortField();
    void onFuriganaSelectedChanged();

signals:
    void activeChanged(bool active);
    void showingResultsChanged(bool showing);
    void searchingChanged();
    void pageIndexChanged(int pageIndex);
    void searchTextChanged(const QString& text);
    void modelChanged(QAbstractItemModel* model);
    void selectionHandlerChanged(QObject* selectionHandler);
    void searchingStarted(const QString& text);
    void clearRecentSearches();

private:
    void setShowingResults(bool show);
    void connectPageSearching(SearchPage* page);
    void disconnectPageSearching(SearchPage* page);

    static int s_DebounceMs;

    int m_Context;
    int m_ActiveView = Models::LeftPaneButtonsModel::Settings;
    bool m_Active;
    bool m_ShowingResults = false;
    QTimer m_SearchTimer;
    QString m_SearchText;
    Search* m_EnterpriseSearch = nullptr;
    int m_PageIndex = 0;
    SearchPagesModel* m_PagesModel = nullptr;
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> m_RecentSearchesGroup;
    RecentSearhesModel* m_RecentSearches = nullptr;
    Zelq::Models::SearchGroups* m_RecentSearchesGroups = nullptr;
};

} // namespace Search
} // namespace Utils
