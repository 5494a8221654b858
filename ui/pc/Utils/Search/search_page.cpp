/*
 * Runs one page of results: setSearchText announces a new text by signal, which the local filters
 * and the selection follow, and then restarts the sources. The groups, the model over them and the
 * selection handler are built on one another in the constructor. insertSearch takes over a source,
 * and the destructor stops and deletes it. The free functions choose, by context or page type, the
 * source types, the row limit and the selection handler.
 */
#include "Utils/Search/search_page.h"

#include "Utils/Search/search.h"
#include "Utils/connect_check.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/ItemCountLimitFilter.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Setting/Settings.h>

#include <QItemSelectionModel>

#include <functional>

namespace Utils {
namespace Search {

namespace {
// Cloud-service sources come after the directories; chat history last.
const QList<int> kPageDirectoryTypes{1, 6, 7};
const QList<int> kPageCloudTypes{11, 12, 13, 10};
const int kPageChatHistoryType = 9;
} // namespace

// The initializers use one another, so the members must stay declared in this order: groups,
// model, selection handler.
SearchPage::SearchPage(SearchPagesModel::Page page, const Zelq::Configuration::Config* config,
                       Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts, QObject* parent)
    : QObject(parent), m_Page(page), m_SearchGroups(new Zelq::Models::SearchGroups(config, this)),
      m_Model(new Zelq::Models::SelectionHandler(m_SearchGroups, this)),
      m_SelectionHandler(createSelectionHandler(m_Model, page, contacts, this))
{
    m_Model->setSelectionModel(m_SelectionHandler->getSelectionModel());
    // A new text makes new rows: the old selection means nothing.
    CHECKED_CONNECT(this, &SearchPage::searchTextChanged, m_SelectionHandler, &SelectionHandlerBase::clearSelection);
}

SearchPage::~SearchPage()
{
    // Every source stops; none starts again for the empty text.
    m_SearchText.clear();
    restartSearches();
    const QList<Search*> searches = m_Searches;
    // Emptied before the deletions, so a call into the page meanwhile, such as isSearching, meets
    // no deleted source.
    m_Searches.clear();
    for (Search* search : searches) {
        disconnect(search, nullptr, this, nullptr);
        // The groups object is a child of the page and goes only after this body, so it still
        // exists here.
        search->removeGroup();
        delete search;
    }
}

Search* SearchPage::getSearch(int type) const
{
    for (Search* search : m_Searches)
        if (search->getType() == type)
            return search;
    return nullptr;
}

QString SearchPage::getTooltip() const
{
    using Producer = std::function<QString()>;
    // The table is built once, but it holds functions rather than texts, so tr runs at each call
    // and follows a language change. The untabbed page, of type NoPage, has no entry and gets an
    // empty text.
    static const QHash<int, Producer> producers{
        {SearchPagesModel::Messages, [] { return tr("Messages"); }},
        {SearchPagesModel::Spaces, [] { return tr("Spaces"); }},
        {SearchPagesModel::Contacts, [] { return tr("Contacts"); }},
        {SearchPagesModel::Calls, [] { return tr("Calls"); }},
        {SearchPagesModel::Files, [] { return tr("Files"); }},
    };
    const auto producer = producers.constFind(m_Page);
    if (producer == producers.constEnd()) {
        KWO_LOG(4) << "false" << " failed";
        return QString();
    }
    return (*producer)();
}

bool SearchPage::isSearching() const
{
    for (Search* search : m_Searches)
        if (search->isSearching())
            return true;
    return false;
}

// The source does not search the page's present text on joining; it starts with the next change of
// text.
void SearchPage::insertSearch(Search* search)
{
    GUARD_RETURN(search);
    m_Searches.append(search);
    search->insertGroup();
    CHECKED_CONNECT(search, &Search::updateContactHitString, this, &SearchPage::onUpdateContactHitString);
    CHECKED_CONNECT(search, &Search::searching, this, &SearchPage::searchingChanged);
}

void SearchPage::setSearchText(const QString& text)
{
    if (text == m_SearchText)
        return;
    // Stored before the signal and the restart, since restartSearches and onUpdateContactHitString
    // read the member.
    m_SearchText = text;
    emit searchTextChanged(text);
    restartSearches();
}

void SearchPage::restartSearches()
{
    for (Search* search : qAsConst(m_Searches)) {
        // Each text starts afresh; a source that is not available leaves the page.
        search->cancel();
        if (!search->isAvailable()) {
            search->removeGroup();
            continue;
        }
        // Asked for on each restart, so a source that has become available again gets its group
        // back.
        search->insertGroup();
        // An empty text stops here, after the cancel above, and so only ends running searches. A
        // disabled or hidden source keeps its group but does not search.
        if (!m_SearchText.isEmpty() && search->isEnabled() && search->isVisible() && search->isSearchable())
            search->search(m_SearchText);
    }
}

void SearchPage::onUpdateContactHitString(Zelq::Contacts::IContact* contact)
{
    GUARD_RETURN(contact);
    contact->setHitString(m_SearchText);
}

QAbstractItemModel* createLimitFilter(int context, QAbstractItemModel* sourceModel, SearchPage* page)
{
    if (context != 0)
        return sourceModel;
    auto* filter = new Zelq::Models::ItemCountLimitFilter(sourceModel, getItemLimit(page->getPage()), page);
    // A new text collapses a group the user expanded.
    CHECKED_CONNECT(page, &SearchPage::searchTextChanged, filter, &Zelq::Models::ItemCountLimitFilter::reset);
    return filter;
}

int getItemLimit(SearchPagesModel::Page page)
{
    switch (page) {
    case SearchPagesModel::Messages:
    case SearchPagesModel::Spaces:
    case SearchPagesModel::Files:
        return 10;
    default:
        return 5;
    }
}

// Context 0 gives 1, 6, 7, 9, or in the Pluvo variant 1, 6, 7, 11, 12, 13, 10, 9. Context 1
// searches no sources, and contexts 3 and 4 take the directories alone.
QList<int> getSearchTypes(int context)
{
    switch (context) {
    case 0: {
        QList<int> types = kPageDirectoryTypes;
        if (Zelq::Setting::Settings::isPluvoVariant())
            types << kPageCloudTypes;
        types << kPageChatHistoryType;
        return types;
    }
    case 1:
        return {};
    case 2:
        return {1, 10};
    default:
        return kPageDirectoryTypes;
    }
}

SelectionHandlerBase* createSelectionHandler(QAbstractItemModel* model, SearchPagesModel::Page page,
                                             Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                             QObject* parent)
{
    auto* selection = new QItemSelectionModel(model, parent);
    // Only the tabbed Calls page matches. Outside context 0 call groups sit on the NoPage page and
    // get the contact handler.
    if (page == SearchPagesModel::Calls)
        return new TimelineSelectionHandler(model, selection, parent);
    return new ContactSelectionHandler(model, selection, contacts, parent);
}

} // namespace Search
} // namespace Utils
