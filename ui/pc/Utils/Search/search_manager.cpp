#include "Utils/Search/search_manager.h"

#include "Utils/Search/search.h"
#include "Utils/Search/search_page.h"
#include "Utils/selection_handler_base.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/ContactsImpl.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineFilter.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QTimer>

namespace Utils {
namespace Search {

namespace {
const int kServerDirectoryType = 1;
const int kEnterpriseDirectoryType = 2;

SearchPagesModel::Page pageOfView(Models::LeftPaneButtonsModel::ActiveViewType view)
{
    using View = Models::LeftPaneButtonsModel;
    switch (view) {
    case View::PluvoHome:
    case View::ChatHistory:
        return SearchPagesModel::Messages;
    case View::Contacts:
    case View::Directory:
        return SearchPagesModel::Contacts;
    case View::Rooms:
        return SearchPagesModel::Spaces;
    case View::CallHistory:
    case View::Dialpad:
        return SearchPagesModel::Calls;
    default:
        return SearchPagesModel::NoPage;
    }
}
} // namespace

SearchManager::SearchManager(Zelq::Sessions::SessionManagerBase* session,
                             Zelq::Controllers::Search::SearchController* searchController,
                             Zelq::Models::Timeline* timeline, int mode, QItemSelectionModel* selectionModel,
                             QObject* parent)
    : QObject(parent), m_Session(session), m_SearchController(searchController), m_Timeline(timeline),
      m_Mode(mode), m_Debounce(new QTimer(this))
{
    Q_UNUSED(selectionModel)
    using Zelq::Configuration::KSearchSources;
    using Zelq::Configuration::KEnterpriseDirectory;

    m_Debounce->setSingleShot(true);
    m_Debounce->setInterval(s_DebounceMs);
    connect(m_Debounce, &QTimer::timeout, this, &SearchManager::runSearch);

    if (mode != 0) {
        // A window's contact search looks for people in the server directory only.
        SearchPage* page = makePage(SearchPagesModel::Contacts);
        if (searchController && configFlag(session, KSearchSources)
            && searchController->isEnabled(kServerDirectoryType))
            addSource(page, kServerDirectoryType);
        return;
    }

    SearchPage* contacts = makePage(SearchPagesModel::Contacts);
    if (searchController && configFlag(session, KSearchSources) && configFlag(session, KEnterpriseDirectory)
        && searchController->isEnabled(kEnterpriseDirectoryType)) {
        m_EnterpriseSearch = addSource(contacts, kEnterpriseDirectoryType);
    }

    if (timeline && timeline->usesCallHistory()) {
        SearchPage* calls = makePage(SearchPagesModel::Calls);
        auto addHistory = [this, calls, timeline](int type, const QString& name) {
            auto* filter = new Zelq::Models::TimelineFilter(calls);
            filter->resetFilter(type);
            filter->setSourceModel(timeline);
            connect(calls, &SearchPage::searchTextChanged, filter,
                    [filter](const QString& text) { filter->setFilterFixedString(text); });
            calls->getSearchGroups()->addSearchModel(filter, false)->setName(name);
        };
        addHistory(Zelq::Models::TimelineEntry::Call, tr("Recents"));
        if (timeline->usesVoiceMails())
            addHistory(Zelq::Models::TimelineEntry::VoiceMail, tr("Voicemail"));
    }
}

SearchManager::~SearchManager() = default;

SearchPage* SearchManager::makePage(SearchPagesModel::Page page)
{
    auto* made = new SearchPage(page, m_Session ? m_Session->config() : nullptr,
                                m_Session ? m_Session->contactsManager() : nullptr, this);
    m_Pages.append(made);
    return made;
}

Search* SearchManager::addSource(SearchPage* page, int type)
{
    Search* source = Search::createSearch(m_Session, m_SearchController, type,
                                          m_SearchController ? m_SearchController->config() : nullptr,
                                          page->getSearchGroups(), nullptr);
    if (!source)
        return nullptr;
    source->createFilterAndSort(m_Session, false, 0);
    page->insertSearch(source);
    return source;
}

SearchPage* SearchManager::currentPage() const { return m_Pages.value(m_PageIndex); }

QAbstractItemModel* SearchManager::getModel() const
{
    SearchPage* page = currentPage();
    return page ? page->getModel() : nullptr;
}

QObject* SearchManager::getSelectionHandler() const
{
    // The main window's results hold no selection while its search is not in use.
    if (m_Mode == 0 && !m_Active)
        return nullptr;
    SearchPage* page = currentPage();
    return page ? page->getSelectionHandler() : nullptr;
}

SearchPage* SearchManager::getPage(SearchPagesModel::Page page) const
{
    for (SearchPage* p : m_Pages)
        if (p->getPage() == page)
            return p;
    return nullptr;
}

QList<QObject*> SearchManager::getPageModelsOfType(int type) const
{
    QList<QObject*> handlers;
    for (SearchPage* page : m_Pages)
        if (page->getSelectionHandler()->getObjectRole() == type)
            handlers.append(page->getSelectionHandler());
    return handlers;
}

QAbstractItemModel* SearchManager::getDirectoryModel() const
{
    Zelq::Contacts::ContactsImpl* results = m_EnterpriseSearch ? m_EnterpriseSearch->getResults() : nullptr;
    return results ? results->getModel(Zelq::Contacts::ContactsImpl::ListKind) : nullptr;
}

Search* SearchManager::getQorxEnterpriseSearch() const { return m_EnterpriseSearch; }

QList<Search*> SearchManager::getContactsPageSearches() const
{
    SearchPage* page = getPage(SearchPagesModel::Contacts);
    return page ? page->getSearches() : QList<Search*>();
}

void SearchManager::setActive(bool active)
{
    if (m_Active == active)
        return;
    m_Active = active;
    emit activeChanged(active);
    if (active)
        onActiveViewChanged(m_ActiveView);
}

void SearchManager::setSearchText(const QString& text)
{
    if (text == m_SearchText)
        return;
    m_SearchText = text;
    emit searchTextChanged(text);
    if (text.isEmpty()) {
        // Clearing the field resets the results at once.
        m_Debounce->stop();
        runSearch();
        return;
    }
    emit searchingStarted(text);
    // Typing on restarts the wait, so only the text the user paused on is searched.
    m_Debounce->start();
}

void SearchManager::runSearch()
{
    for (SearchPage* page : qAsConst(m_Pages))
        page->setSearchText(m_SearchText);
}

int SearchManager::s_DebounceMs = SearchManager::DefaultDebounceMs;

void SearchManager::setDebounceInterval(int ms) { s_DebounceMs = ms; }

int SearchManager::debounceInterval() { return s_DebounceMs; }

void SearchManager::setPageIndex(int index)
{
    if (index == m_PageIndex || index < 0 || index >= m_Pages.size())
        return;
    m_PageIndex = index;
    emit pageIndexChanged(index);
}

void SearchManager::onActiveViewChanged(Models::LeftPaneButtonsModel::ActiveViewType view)
{
    m_ActiveView = view;
    if (!m_Active)
        return;
    const SearchPagesModel::Page wanted = pageOfView(view);
    int index = 0;
    for (int i = 0; i < m_Pages.size(); ++i)
        if (m_Pages.at(i)->getPage() == wanted)
            index = i;
    setPageIndex(index);
}

} // namespace Search
} // namespace Utils
