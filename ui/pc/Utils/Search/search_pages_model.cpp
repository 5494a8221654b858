/*
 * Builds the result pages once, in the constructor, and offers them as rows of a list. The local
 * groups come first, contacts and then calls; the sources follow and are linked with one another,
 * and last the pages are sorted. Each step gets its page from getCreatePage, so a page is made
 * only when a group or source asks for it. In context 0 they are spread over tabbed pages; in
 * other contexts they share one page of type NoPage. The pages belong to the model, the sources to
 * their pages.
 */
#include "Utils/Search/search_pages_model.h"

#include "Utils/Search/search.h"
#include "Utils/Search/search_page.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/GroupImpl.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Models/GroupMessagingsModel.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineFilter.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

#include <algorithm>

namespace Utils {
namespace Search {

namespace {
const int kGroupChatsGroupId = 0xFFFFF7;
const int kGroupChatsQValue = -10;
// On the one page of a form the user's own contacts come right after the group chats, before
// the directories' hits; the sources' groups, added later at the top, would push them below.
const int kFormMyContactsQValue = -5;
const int kContactListModelKind = 3;
const int kServerDirectorySource = 1;
const int kCloudContactsSource = 10;
// The contact property of the cloud-service identifier.
const int kCloudIdProperty = 78;

// Types without a case, 2 among them, give NoPage, for which getCreatePage makes no page.
SearchPagesModel::Page pageOfSource(int type)
{
    switch (type) {
    case 1:
    case 6:
    case 7:
    case 10:
        return SearchPagesModel::Contacts;
    case 9:
    case 11:
        return SearchPagesModel::Messages;
    case 12:
        return SearchPagesModel::Files;
    case 13:
        return SearchPagesModel::Spaces;
    default:
        return SearchPagesModel::NoPage;
    }
}

QString imageBaseOf(SearchPagesModel::Page page)
{
    switch (page) {
    case SearchPagesModel::Messages:
        return QStringLiteral("windows/Search/search_tab_messages");
    case SearchPagesModel::Spaces:
        return QStringLiteral("windows/Search/search_tab_spaces");
    case SearchPagesModel::Contacts:
        return QStringLiteral("windows/Search/search_tab_contacts");
    case SearchPagesModel::Calls:
        return QStringLiteral("windows/Search/search_tab_calls");
    case SearchPagesModel::Files:
        return QStringLiteral("windows/Search/search_tab_files");
    default:
        return QString();
    }
}
} // namespace

SearchPagesModel::SearchPagesModel(int context, Zelq::Sessions::SessionManagerBase* session,
                                   Zelq::Controllers::Search::SearchController* searchController,
                                   Zelq::Models::Timeline* timeline,
                                   Zelq::Models::ContactSelectionModel* contactSelectionModel, QObject* parent)
    : QAbstractListModel(parent)
{
    // The model then stays without rows for its whole life, and getPage gives null for every
    // index.
    if (!session) {
        KWO_LOG(4) << "sessionManager failed. Returning from failed assertion";
        return;
    }
    const Zelq::Configuration::Config* config = session->config();
    const Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts = session->contactsManager();

    // Context 2 gets no local contacts; its people come from the sources 1 and 10 alone.
    if (context != 2 && contacts)
        addContactGroups(context, session, config, contacts, contactSelectionModel);
    if (timeline && timeline->usesCallHistory())
        addCallGroups(context, config, contacts, timeline);
    if (searchController && Zelq::Configuration::configFlag(config, Zelq::Configuration::KSearchSources))
        addSources(context, session, searchController, config, contacts);
    // Has to follow addSources, because it looks up finished sources on their page.
    if (Zelq::Setting::Settings::isPluvoVariant())
        chainCloudSources(context);

    // Pages were appended in the order their content was made, such as Contacts before Messages;
    // the tabs follow the order of the enum. No view is attached during construction, so the move
    // needs no model signals, and row numbers can be relied on only from here on.
    std::stable_sort(m_Pages.begin(), m_Pages.end(),
                     [](const SearchPage* a, const SearchPage* b) { return a->getPage() < b->getPage(); });
}

void SearchPagesModel::addContactGroups(int context, Zelq::Sessions::SessionManagerBase* session,
                                        const Zelq::Configuration::Config* config,
                                        Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                        Zelq::Models::ContactSelectionModel* contactSelectionModel)
{
    SearchPage* page = getCreatePage(Contacts, context, config, contacts);
    if (!page) {
        KWO_LOG(4) << "condition: ( getCreatePage( Page::Contacts, context, config, contacts ) ) failed";
        return;
    }

    using Zelq::Configuration::configFlag;
    // Group chats are offered in context 3 alone, and only with a selection model and both flags
    // on.
    if (context == 3 && contactSelectionModel && configFlag(config, Zelq::Configuration::KChatEnabled)
        && configFlag(config, Zelq::Configuration::KGroupMessaging)) {
        auto* conversations = new Zelq::Models::GroupMessagingsModel(session->commsDatabase(), contacts,
                                                                     session->searchController(), this);
        auto* filter = new Zelq::Models::GroupMessagingsFilter(contactSelectionModel, conversations, this);
        filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
        // The typed text is matched as it is: "c++" or "+1 (555)" are no patterns.
        CHECKED_CONNECT(page, &SearchPage::searchTextChanged, filter,
                        [filter](const QString& text) { filter->setFilterFixedString(text); });
        auto* group = new Zelq::Contacts::GroupImpl(kGroupChatsGroupId, config, nullptr, this);
        group->setModel(filter);
        // At -10 the group stands before My Contacts, which gets -5 in a form.
        group->setQValue(kGroupChatsQValue);
        page->getSearchGroups()->addGroup(group, true);
        LanguageChangeHelper::connectAndExec(group, [group] { group->setName(tr("Group Chats")); });
    }

    // The proxy is a child of the page and reacts to its text, so it filters the local contacts
    // without any source taking part.
    auto* proxy = new Zelq::Models::ContactGroupSortProxy(session, page);
    proxy->sort(0, Qt::AscendingOrder);
    // "ines" finds Ines, as the history groups do.
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    CHECKED_CONNECT(page, &SearchPage::searchTextChanged, proxy,
                    [proxy](const QString& text) { proxy->setFilterText(text); });
    // Set after the order, the case rule and the text connection, so the contacts arrive in a
    // proxy that is already configured.
    proxy->setSourceModel(contacts->getContactsModel(kContactListModelKind));
    Zelq::Utils::SharedPointer<Zelq::Contacts::IGroup> myContacts =
        page->getSearchGroups()->addSearchModel(createLimitFilter(context, proxy, page), true);
    Zelq::Contacts::IGroup* group = myContacts.Ptr();
    // The cast passes a null group on as null, and the main window keeps the group's default
    // place.
    if (auto* local = qobject_cast<Zelq::Contacts::GroupImpl*>(group); local && context != 0)
        local->setQValue(kFormMyContactsQValue);
    if (group)
        LanguageChangeHelper::connectAndExec(group, [group] { group->setName(tr("My Contacts")); });
}

void SearchPagesModel::addCallGroups(int context, const Zelq::Configuration::Config* config,
                                     Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts,
                                     Zelq::Models::Timeline* timeline)
{
    SearchPage* page = getCreatePage(Calls, context, config, contacts);
    if (!page) {
        KWO_LOG(4) << "condition: ( getCreatePage( Page::Calls, context, config, contacts ) ) failed";
        return;
    }
    // Each group gets a filter of its own over the one shared timeline, narrowed to a single entry
    // type. The name pointer outlives the call inside the language lambda, so it must be a string
    // literal.
    auto addGroup = [page, context, timeline](int entryType, const char* name) {
        auto* filter = new Zelq::Models::TimelineFilter(page);
        filter->resetFilter(entryType);
        CHECKED_CONNECT(page, &SearchPage::searchTextChanged, filter, &Zelq::Models::TimelineFilter::setSearchText);
        filter->setSourceModel(timeline);
        Zelq::Contacts::IGroup* group =
            page->getSearchGroups()->addSearchModel(createLimitFilter(context, filter, page), true).Ptr();
        if (group)
            LanguageChangeHelper::connectAndExec(group, [group, name] { group->setName(tr(name)); });
    };
    // QT_TR_NOOP only marks the text for translation; the lookup happens in tr(name) when the
    // lambda runs.
    addGroup(Zelq::Models::TimelineEntry::Call, QT_TR_NOOP("Recents"));
    if (timeline->usesVoiceMails())
        addGroup(Zelq::Models::TimelineEntry::VoiceMail, QT_TR_NOOP("Voicemail"));
}

void SearchPagesModel::addSources(int context, Zelq::Sessions::SessionManagerBase* session,
                                  Zelq::Controllers::Search::SearchController* searchController,
                                  const Zelq::Configuration::Config* config,
                                  Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts)
{
    for (int type : getSearchTypes(context)) {
        // Checked before a page is asked for, so a disabled type leaves no empty tab behind.
        if (!searchController->isEnabled(type))
            continue;
        // In context 0, type 12 goes to Files with a limit of 10 rows and type 1 to Contacts with
        // 5. In context 2, types 1 and 10 share the one page, and both get 5.
        SearchPage* page = getCreatePage(pageOfSource(type), context, config, contacts);
        GUARD_CONTINUE(page);
        // The page owns the source, so it has no parent.
        Search* source = Search::createSearch(session, searchController, type, config, page->getSearchGroups(),
                                              nullptr);
        GUARD_CONTINUE(source);
        // Done before insertSearch, which puts the source's group on the page.
        source->createFilterAndSort(session, context == 0, getItemLimit(page->getPage()));
        page->insertSearch(source);
    }
}

void SearchPagesModel::chainCloudSources(int context)
{
    // Only context 0 has a Contacts page; elsewhere the sources are on the NoPage page, which is
    // tried next.
    SearchPage* page = getPage(Contacts);
    if (!page)
        page = getPage(NoPage);
    if (!page)
        return;
    Search* directory = page->getSearch(kServerDirectorySource);
    Search* cloud = page->getSearch(kCloudContactsSource);
    // Needs both sources on the page. Contexts 3 and 4 do not list type 10, so nothing is linked
    // there.
    if (directory && cloud)
        cloud->setSearchForAdditionalResults(directory);
    // Group conversations reach people by their cloud identity only.
    if (context == 2 && directory)
        directory->setRequiredFields({kCloudIdProperty});
}

// NoPage means two things here: as the argument it says that the content belongs nowhere and gives
// null, while as the effective type it is the single page of the contexts other than 0.
SearchPage* SearchPagesModel::getCreatePage(Page page, int context, const Zelq::Configuration::Config* config,
                                            Zelq::Utils::SharedPointer<Zelq::Contacts::Contacts> contacts)
{
    if (page == NoPage)
        return nullptr;
    const Page effective = context == 0 ? page : NoPage;
    // Reuse is what gathers the groups: types 1, 6 and 7 all end up on the Contacts page that the
    // first of them, or the local contacts, made.
    if (SearchPage* existing = getPage(effective))
        return existing;
    auto* made = new SearchPage(effective, config, contacts, this);
    // The row is announced at the end of the list, where append puts it; the two must agree, or
    // attached views lose track of the rows.
    beginInsertRows(QModelIndex(), m_Pages.size(), m_Pages.size());
    m_Pages.append(made);
    endInsertRows();
    return made;
}

// A list has no children, so a valid parent counts zero rows.
int SearchPagesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_Pages.size(); }

QVariant SearchPagesModel::data(const QModelIndex& index, int role) const
{
    // value() gives null for a row out of range, so a stale index ends in the empty answer below.
    SearchPage* page = index.isValid() ? m_Pages.value(index.row()) : nullptr;
    if (!page) {
        KWO_LOG(4) << "page failed. Returning from failed assertion with return value";
        return QVariant();
    }
    switch (role) {
    case PageRole:
        return QVariant::fromValue<QObject*>(page);
    case ImageBaseRole:
        // The untabbed page has no tab and therefore no image.
        if (page->getPage() == NoPage) {
            KWO_LOG(4) << "unsupported page type";
            return QVariant();
        }
        return imageBaseOf(page->getPage());
    default:
        KWO_LOG(4) << "unsupported role";
        return QVariant();
    }
}

QHash<int, QByteArray> SearchPagesModel::roleNames() const
{
    // The names under which a QML delegate reads the two roles.
    return {{PageRole, "page"}, {ImageBaseRole, "imageBase"}};
}

// Looks up by row, and the int argument selects this overload. A row out of range is logged and
// gives null.
SearchPage* SearchPagesModel::getPage(int index) const
{
    SearchPage* page = m_Pages.value(index);
    if (!page)
        KWO_LOG(4) << "condition: ( m_Pages.value( index ) ) failed";
    return page;
}

// Looks up by type and stays silent on a miss, because getCreatePage and chainCloudSources use it
// to ask whether a page exists.
SearchPage* SearchPagesModel::getPage(Page page) const
{
    for (SearchPage* candidate : m_Pages)
        if (candidate->getPage() == page)
            return candidate;
    return nullptr;
}

// With pages Messages, Contacts and Calls in that order, Calls gives 2, while Files is not found
// and gives defaultIndex. The default is returned unchecked, even when there are no pages at all.
int SearchPagesModel::indexOfPage(Page page, int defaultIndex) const
{
    for (int row = 0; row < m_Pages.size(); ++row)
        if (m_Pages.at(row)->getPage() == page)
            return row;
    return defaultIndex;
}

} // namespace Search
} // namespace Utils
