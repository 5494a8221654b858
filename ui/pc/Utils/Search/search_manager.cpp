/*
 * Turns typed text into searches: setSearchText stores the text and restarts a single-shot timer,
 * and onSearchTimeout hands it to the current page, records it as a recent search and switches
 * from the recent searches to the results. The active view chooses the page through
 * onActiveViewChanged and setPageIndex, and a page gets text to search only while it is current.
 * An empty text goes through clearSearches instead, which empties the pages. The enterprise
 * directory source lives outside the pages and is owned here directly.
 */
#include "Utils/Search/search_manager.h"

#include "Utils/Search/recent_searhes_model.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_log.h"
#include "Utils/Search/search_page.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"
#include "Utils/selection_handler_base.h"

#include <Kwo/Core/Logging/TraceScope.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/ContactsImpl.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/ContactSelectionModel.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/StringUtils.h>
#include <Zelq/Utils/UserSettingChangeHelper.h>

#include <QHash>

namespace Utils {
namespace Search {

namespace {
// getSearchTypes does not list this type, so no page holds a second source of it.
const int kEnterpriseDirectoryType = 2;

// Views missing from the table give NoPage, which onActiveViewChanged turns into index 0. Outside
// the main window the one page is itself of type NoPage, so a view such as Contacts finds no match
// there and also ends at index 0.
SearchPagesModel::Page pageOfView(int view)
{
    using View = Models::LeftPaneButtonsModel;
    static const QHash<int, SearchPagesModel::Page> pages = {
        {View::PluvoHome, SearchPagesModel::Messages}, {View::Contacts, SearchPagesModel::Contacts},
        {View::Rooms, SearchPagesModel::Spaces},       {View::CallHistory, SearchPagesModel::Calls},
        {View::ChatHistory, SearchPagesModel::Messages}, {View::Dialpad, SearchPagesModel::Calls},
        {View::Directory, SearchPagesModel::Contacts},
    };
    return pages.value(view, SearchPagesModel::NoPage);
}
} // namespace

int SearchManager::s_DebounceMs = SearchManager::DefaultDebounceMs;

// The value is shared by all managers. setSearchText passes it to each start of its timer, so a
// change also reaches existing managers with their next new text.
void SearchManager::setDebounceInterval(int ms) { s_DebounceMs = ms; }

int SearchManager::debounceInterval() { return s_DebounceMs; }

// The main window starts inactive and follows no view until setActive(true); the other contexts
// are active from the start.
SearchManager::SearchManager(Zelq::Sessions::SessionManagerBase* session,
                             Zelq::Controllers::Search::SearchController* searchController,
                             Zelq::Models::Timeline* timeline, int context,
                             Zelq::Models::ContactSelectionModel* contactSelectionModel, QObject* parent)
    : QObject(parent), m_Context(context), m_Active(context != 0)
{
    using Zelq::Configuration::configFlag;
    using Zelq::Configuration::KEnterpriseDirectory;
    using Zelq::Configuration::KSearchSources;

    m_SearchTimer.setSingleShot(true);
    m_SearchTimer.setInterval(s_DebounceMs);

    const Zelq::Configuration::Config* searchConfig = searchController ? searchController->config() : nullptr;
    // Only the main window gets this source, and only with both flags on. It is given neither
    // groups nor a parent, so the destructor has to delete it.
    if (session && context == 0 && configFlag(searchConfig, KSearchSources)
        && configFlag(searchConfig, KEnterpriseDirectory)) {
        m_EnterpriseSearch = Search::createSearch(session, searchController, kEnterpriseDirectoryType, searchConfig,
                                                  nullptr, nullptr);
        if (m_EnterpriseSearch)
            m_EnterpriseSearch->loadInitialResults();
    }

    // The pages model guards a null session itself and stays empty.
    m_PagesModel = new SearchPagesModel(context, session, searchController, timeline, contactSelectionModel, nullptr);

    if (!session) {
        SEARCH_LOG(4) << "session failed. continue with failed assertion";
    } else if (context == 0) {
        // Both stay null outside the main window or without a session; later code tests them to
        // learn whether there are recent searches to show.
        m_RecentSearches = new RecentSearhesModel(session->userLocalData(), this);
        m_RecentSearchesGroups = new Zelq::Models::SearchGroups(session->config(), this);
    }

    CHECKED_CONNECT(&m_SearchTimer, &QTimer::timeout, this, &SearchManager::onSearchTimeout);

    if (m_RecentSearchesGroups) {
        m_RecentSearchesGroup = m_RecentSearchesGroups->addSearchModel(m_RecentSearches, false);
        if (Zelq::Contacts::IGroup* group = m_RecentSearchesGroup.Ptr()) {
            LanguageChangeHelper::connectAndExec(group, [group]() { group->setName(tr("Recent Searches")); });
        }
    }
    if (context == 0)
        CHECKED_CONNECT(this, &SearchManager::clearRecentSearches, m_RecentSearches, &RecentSearhesModel::clear);

    if (Zelq::Utils::UserSettingChangeHelper* settings = Zelq::Utils::UserSettingChangeHelper::Instance())
        CHECKED_CONNECT(settings, &Zelq::Utils::UserSettingChangeHelper::contactSortOrderChanged, this,
                        &SearchManager::updatePrimarySortField);
    if (session) {
        if (Zelq::Contacts::Contacts* contacts = session->contactsManager().Ptr())
            CHECKED_CONNECT(contacts, &Zelq::Contacts::Contacts::furiganaSelectedChanged, this,
                            &SearchManager::onFuriganaSelectedChanged);
    }

    // Without recent searches to fall back on, results show from the start.
    if (!m_RecentSearchesGroups)
        setShowingResults(true);

    // setPageIndex connects a page only when the index changes, so the page at the initial index 0
    // is connected here.
    if (SearchPage* page = m_PagesModel->getPage(m_PageIndex))
        connectPageSearching(page);
}

SearchManager::~SearchManager()
{
    // The pages stop their sources as they go; the page loop of clearSearches then finds none.
    delete m_PagesModel;
    // clearSearches and getCurrentPage test this pointer; left as it was, they would reach into
    // deleted pages.
    m_PagesModel = nullptr;
    clearSearches();
    if (m_EnterpriseSearch) {
        m_EnterpriseSearch->cancel();
        delete m_EnterpriseSearch;
        m_EnterpriseSearch = nullptr;
    }
}

QAbstractItemModel* SearchManager::getPagesModel() const { return m_PagesModel; }

bool SearchManager::isValidEmailId() const { return Zelq::Utils::StringUtils::isValidEmail(m_SearchText); }

// Null when no page has the current index, as with an empty pages model, so callers check the
// result.
SearchPage* SearchManager::getCurrentPage() const { return m_PagesModel ? m_PagesModel->getPage(m_PageIndex) : nullptr; }

SearchPage* SearchManager::getPage(SearchPagesModel::Page page) const
{
    // The enum argument selects the lookup by page type; getCurrentPage passes an int and gets the
    // lookup by row.
    return m_PagesModel ? m_PagesModel->getPage(page) : nullptr;
}

// The wait for the typing pause counts as searching too, so a new text reads as busy before a
// source has started.
bool SearchManager::isSearching() const
{
    SearchPage* page = getCurrentPage();
    SEARCH_GUARD_RETURN_VALUE(page, false);
    return m_SearchTimer.isActive() || page->isSearching();
}

QAbstractItemModel* SearchManager::getModel() const
{
    QAbstractItemModel* model = nullptr;
    if (m_ShowingResults) {
        SearchPage* page = getCurrentPage();
        SEARCH_GUARD_RETURN_VALUE(page, nullptr);
        model = page->getModel();
    } else {
        model = m_RecentSearchesGroups;
    }
    SEARCH_GUARD_RETURN_VALUE(model, nullptr);
    return model;
}

QObject* SearchManager::getSelectionHandler() const
{
    if (!m_ShowingResults)
        return nullptr;
    SearchPage* page = getCurrentPage();
    SEARCH_GUARD_RETURN_VALUE(page, nullptr);
    return page->getSelectionHandler();
}

QList<Search*> SearchManager::getContactsPageSearches() const
{
    // Only the main window has a Contacts page; the untabbed page of the others is not one.
    SearchPage* page = getPage(SearchPagesModel::Contacts);
    return page ? page->getSearches() : QList<Search*>();
}

QList<QObject*> SearchManager::getSelectionHandlersOfType(int role) const
{
    QList<QObject*> handlers;
    if (!m_PagesModel)
        return handlers;
    for (SearchPage* page : m_PagesModel->getPages()) {
        SelectionHandlerBase* handler = page ? page->getSelectionHandler() : nullptr;
        if (handler && handler->getObjectRole() == role)
            handlers.append(handler);
    }
    return handlers;
}

Search* SearchManager::getQorxEnterpriseSearch() const { return m_EnterpriseSearch; }

QAbstractItemModel* SearchManager::getDirectoryModel() const
{
    Zelq::Contacts::ContactsImpl* results = m_EnterpriseSearch ? m_EnterpriseSearch->getResults() : nullptr;
    return results ? results->getModel(Zelq::Contacts::ContactsImpl::ListKind) : nullptr;
}

QObject* SearchManager::getRecentSearchesGroup() const { return m_RecentSearchesGroup.Ptr(); }

// While inactive, onActiveViewChanged only stores the view; activation applies the last stored
// one.
void SearchManager::setActive(bool active)
{
    if (m_Active == active)
        return;
    m_Active = active;
    emit activeChanged(active);
    if (active)
        onActiveViewChanged(Models::LeftPaneButtonsModel::ActiveViewType(m_ActiveView));
}

// With a wait of 1000 ms, "a" at 0 ms and "ab" at 400 ms lead to one search, for "ab", at 1400 ms.
void SearchManager::setSearchText(const QString& text)
{
    KWO_TRACE_SCOPE();
    if (text == m_SearchText)
        return;
    // Typing on restarts the wait, so only the text the user paused on is searched; an
    // emptied field waits too and is cleared when the wait ends.
    m_SearchTimer.start(s_DebounceMs);
    // The timer already runs when the signal goes out, so a listener that asks isSearching gets
    // the state for the new text.
    m_SearchText = text;
    emit searchTextChanged(text);
}

bool SearchManager::applyPendingSearch()
{
    if (!m_SearchTimer.isActive())
        return false;
    // Stopped before the direct call, otherwise the timeout would handle the same text a second
    // time.
    m_SearchTimer.stop();
    onSearchTimeout();
    return true;
}

void SearchManager::onSearchTimeout()
{
    if (m_SearchText.isEmpty()) {
        clearSearches();
        return;
    }
    emit searchingStarted(m_SearchText);
    if (m_RecentSearches)
        m_RecentSearches->addSearch(m_SearchText);
    SearchPage* page = getCurrentPage();
    SEARCH_GUARD_RETURN(page);
    // A page that already holds this text does nothing: after a search for "ab", typing "abc" and
    // going back to "ab" within the wait starts no new search. The page has the text before
    // setShowingResults announces its model.
    page->setSearchText(m_SearchText);
    setShowingResults(true);
}

void SearchManager::setShowingResults(bool show)
{
    // Without recent searches there is nothing to show in place of the results, so hiding them is
    // refused.
    SEARCH_GUARD_RETURN(m_RecentSearchesGroups || show);
    if (show == m_ShowingResults)
        return;
    // Set before the signals, because getModel and getSelectionHandler read it to pick what is
    // announced.
    m_ShowingResults = show;
    emit showingResultsChanged(show);
    emit modelChanged(getModel());
    emit selectionHandlerChanged(getSelectionHandler());
}

// Passes the page's signal on as the manager's own. Each page left behind has to be disconnected,
// or its sources would still report as the current ones.
void SearchManager::connectPageSearching(SearchPage* page)
{
    if (page)
        CHECKED_CONNECT(page, &SearchPage::searchingChanged, this, &SearchManager::searchingChanged);
}

void SearchManager::disconnectPageSearching(SearchPage* page)
{
    if (page)
        disconnect(page, &SearchPage::searchingChanged, this, &SearchManager::searchingChanged);
}

void SearchManager::setPageIndex(int index)
{
    if (index == m_PageIndex)
        return;
    // Must come before the index changes, while getCurrentPage still gives the old page.
    disconnectPageSearching(getCurrentPage());
    m_PageIndex = index;
    emit pageIndexChanged(index);
    // The recent searches show no page, so its busy mark is not followed then.
    if (!m_ShowingResults)
        return;
    if (!m_Active)
        SEARCH_LOG(4) << "isActive() failed";
    SearchPage* page = getCurrentPage();
    SEARCH_GUARD_RETURN(page);
    // The new page catches up with the text here, at once even if the timer still waits; when the
    // timer then fires, the page finds the text unchanged.
    page->setSearchText(m_SearchText);
    emit modelChanged(page->getModel());
    emit selectionHandlerChanged(page->getSelectionHandler());
    connectPageSearching(page);
}

void SearchManager::onActiveViewChanged(Models::LeftPaneButtonsModel::ActiveViewType view)
{
    m_ActiveView = view;
    if (!m_Active)
        return;
    setPageIndex(m_PagesModel ? m_PagesModel->indexOfPage(pageOfView(view), 0) : 0);
}

// The empty text makes each page cancel its sources. A timer still running is left alone: it finds
// no text and merely clears again.
void SearchManager::clearSearches()
{
    if (m_PagesModel) {
        for (SearchPage* page : m_PagesModel->getPages())
            if (page)
                page->setSearchText(QString());
    }
    if (m_RecentSearchesGroups)
        setShowingResults(false);
    m_SearchText.clear();
    // Emitted even if the text was empty before, so listeners must cope with a repeated empty
    // text.
    emit searchTextChanged(m_SearchText);
}

// Besides clearing, this goes back to the page of the active view, in case setPageIndex had chosen
// another; an inactive manager keeps its page.
void SearchManager::resetSearches()
{
    clearSearches();
    onActiveViewChanged(Models::LeftPaneButtonsModel::ActiveViewType(m_ActiveView));
}

// Only the enterprise directory source is told here; the sources on the pages are not reached
// through the manager.
void SearchManager::updatePrimarySortField()
{
    if (m_EnterpriseSearch)
        m_EnterpriseSearch->updatePrimarySortField();
}

void SearchManager::onFuriganaSelectedChanged()
{
    if (m_EnterpriseSearch)
        m_EnterpriseSearch->updateFuriganaSelected();
}

} // namespace Search
} // namespace Utils
