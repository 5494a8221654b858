#pragma once

#include "Models/left_pane_buttons_model.h"
#include "Utils/Search/search_pages_model.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;
class QItemSelectionModel;
class QTimer;

namespace Zelq {
namespace Controllers {
namespace Search {
class SearchController;
}
}
namespace Models {
class Timeline;
}
namespace Sessions {
class SessionManagerBase;
}
}

namespace Utils {
namespace Search {

class Search;
class SearchPage;

// The search of a window: a text runs the session's searches and filters the history; the
// results are shown on pages (contacts, calls), the current one following the window's view.
class SearchManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
public:
    // mode 0 is the main window's search; a window's contact search (the advanced-presence
    // search, a conversation's) passes its window context, 2 or 4.
    SearchManager(Zelq::Sessions::SessionManagerBase* session,
                  Zelq::Controllers::Search::SearchController* searchController,
                  Zelq::Models::Timeline* timeline, int mode, QItemSelectionModel* selectionModel,
                  QObject* parent = nullptr);
    ~SearchManager() override;

    bool isActive() const { return m_Active; }
    QString searchText() const { return m_SearchText; }
    int pageIndex() const { return m_PageIndex; }

    // The current page's result model and selection handler, or null.
    Q_INVOKABLE QAbstractItemModel* getModel() const;
    Q_INVOKABLE QObject* getSelectionHandler() const;
    SearchPage* getPage(SearchPagesModel::Page page) const;
    // The selection handlers (PageSelection) of the pages whose rows carry that role.
    QList<QObject*> getPageModelsOfType(int type) const;
    // The enterprise directory's results, or null when the window offers no directory
    // search (configuration values 227 and 188, main-window search only).
    QAbstractItemModel* getDirectoryModel() const;
    Search* getQorxEnterpriseSearch() const;
    QList<Search*> getContactsPageSearches() const;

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

signals:
    void activeChanged(bool active);
    void searchTextChanged(const QString& text);
    void pageIndexChanged(int index);
    void searchingStarted(const QString& text);

private:
    SearchPage* currentPage() const;
    SearchPage* makePage(SearchPagesModel::Page page);
    // A source of that type on the page, its group inserted; null for a type without one.
    Search* addSource(SearchPage* page, int type);
    void runSearch();

    static int s_DebounceMs;

    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Zelq::Controllers::Search::SearchController> m_SearchController;
    QPointer<Zelq::Models::Timeline> m_Timeline;
    int m_Mode;
    QTimer* m_Debounce;
    QList<SearchPage*> m_Pages;
    Search* m_EnterpriseSearch = nullptr;
    bool m_Active = false;
    QString m_SearchText;
    int m_PageIndex = 0;
    Models::LeftPaneButtonsModel::ActiveViewType m_ActiveView = Models::LeftPaneButtonsModel::Contacts;
};

} // namespace Search
} // namespace Utils
