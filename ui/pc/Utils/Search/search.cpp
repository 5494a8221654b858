/*
 * Runs one search source from the typed text to rows in the page's result list. createSearch picks
 * the subclass, insertGroup adds its model to the list as a group, and search then starts queries.
 * Results come back through the SearchResult2 signals to processResults, while setSearching tells
 * the group and the limit filter whether a query is running. createFilterAndSort has to come
 * before insertGroup, because the model is handed to the list only once. Sources with message hits
 * override processResults, resetResults and getModel to use their own model instead of m_Results.
 */
#include "Utils/Search/search.h"

#include "Utils/Search/outlook/search_outlook.h"
#include "Utils/Search/pluvo/search_pluvo.h"
#include "Utils/Search/pluvo/search_pluvo_contacts.h"
#include "Utils/Search/search_chat_messages.h"
#include "Utils/Search/search_ldap.h"
#include "Utils/Search/search_log.h"
#include "Utils/Search/search_qorx.h"
#include "Utils/Search/search_qorx_enterprise.h"
#include "Utils/connect_check.h"
#include "Utils/language_change_helper.h"

#include <Zelq/Configuration/Config.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/ContactsImpl.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/Search/ContactSearchResultPtr.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Controllers/Search/SearchData.h>
#include <Zelq/Controllers/Search/SearchResult2.h>
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Models/ItemCountLimitFilter.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/UserInputValidation.h>

#include <QEvent>

#include <limits>

namespace Utils {
namespace Search {

using Zelq::Contacts::IContact;
using Zelq::Contacts::Properties;
using Zelq::Controllers::Search::ContactSearchResultPtr;
using Zelq::Controllers::Search::FieldKey;
using Zelq::Controllers::Search::SearchData;
using Zelq::Controllers::Search::SearchResult2;

namespace {
// The type createSearch maps to SearchLdap. Two rules depend on it: the input check in search and
// the display name test in keepDisplayName.
const int kLdapType = 7;

// Result fields that carry a contact property, stored when not empty.
const struct
{
    // Both columns are plain key numbers: {4, 9} copies result field 4 into contact property 9.
    int field;
    int property;
} kFieldProperties[] = {
    {0, 21},  {1, 22},  {3, 24},  {4, 9},   {5, 45},  {6, 10},  {7, 11},  {8, 12},  {9, 17},
    {10, 18}, {11, 19}, {15, 4},  {16, 49}, {17, 50}, {18, 51}, {19, 14}, {20, 15}, {21, 13},
};
} // namespace

Search::Search(Zelq::Sessions::SessionManagerBase* session,
               Zelq::Controllers::Search::SearchController* searchController,
               const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
               bool initialLoad, QObject* parent)
    : QObject(parent), m_SearchController(searchController), m_Config(config), m_InitialLoadPending(initialLoad),
      m_Results(new Zelq::Contacts::ContactsImpl(config, session)), m_SearchGroups(searchGroups)
{
    if (Zelq::Setting::Settings::isUCaaSVariant()) {
        Zelq::MyRoom::Controller* myRoom = session ? session->myroomController() : nullptr;
        CHECKED_CONNECT(m_Results, &Zelq::Contacts::ContactsImpl::syncContactMyRoomAction, myRoom,
                        &Zelq::MyRoom::Controller::syncContactMyRoomAction);
    }
    LanguageChangeHelper::Subscribe(this);
}

Search::~Search()
{
    // Must run while m_Results still exists. In a destructor the virtual call reaches Search's own
    // resetResults, not a subclass's override.
    cancel();
    // The group shows our model, which goes with us: it leaves a list that outlives us first.
    if (m_SearchGroups && m_Group && m_SearchGroups->hasGroup(m_Group))
        m_SearchGroups->removeGroup(m_Group);
    delete m_Results;
    m_Results = nullptr;
}

Search* Search::createSearch(Zelq::Sessions::SessionManagerBase* session,
                             Zelq::Controllers::Search::SearchController* searchController, int type,
                             const Zelq::Configuration::Config* config, Zelq::Models::SearchGroups* searchGroups,
                             QObject* parent)
{
    switch (type) {
    case 1:
        return new SearchQorx(session, searchController, config, searchGroups, false, parent);
    case 2:
        return new SearchQorxEnterprise(session, searchController, config, searchGroups, parent);
    case 6:
        return new SearchOutlook(session, searchController, config, searchGroups, parent);
    case 7:
        return new SearchLdap(session, searchController, config, searchGroups, parent);
    case 9:
        return new SearchChatMessages(session, searchController, config, searchGroups, parent);
    case 10:
        return new SearchPluvoContacts(session, searchController, config, searchGroups, parent);
    // One class serves these three, so it is the only one that needs the type passed on.
    case 11:
    case 12:
    case 13:
        return new SearchPluvo(session, searchController, type, config, searchGroups, parent);
    default:
        return nullptr;
    }
}

// These four ask the controller about this source's own type. The controller is held weakly, so
// once it is deleted the answer is no.
bool Search::isEnabled() const { return m_SearchController && m_SearchController->isEnabled(getType()); }
bool Search::isAvailable() const { return m_SearchController && m_SearchController->isAvailable(getType()); }
bool Search::isVisible() const { return m_SearchController && m_SearchController->isVisible(getType()); }
bool Search::isSearchable() const { return m_SearchController && m_SearchController->isSearchable(getType()); }

void Search::loadInitialResults() { m_InitialLoadPending = false; }

void Search::updatePrimarySortField()
{
    if (m_Results)
        m_Results->updatePrimarySortField();
}

void Search::updateFuriganaSelected()
{
    if (m_Results)
        m_Results->updateFuriganaSelected();
}

// Goes through the virtual resetResults, so a message source empties its own model.
void Search::clearResults() { resetResults(); }

bool Search::keepDisplayName(const ContactSearchResultPtr& result) const
{
    if (getType() != kLdapType)
        return true;
    // A directory that only repeats the names makes no display name of its own.
    const QString displayName = result.displayName();
    // For first name "Ann" and last name "Lee", the display name "Ann Lee" is dropped and "Dr. Ann
    // Lee" is kept.
    return !displayName.isEmpty() && displayName != QStringLiteral("%1 %2").arg(result.firstName(), result.lastName());
}

// Collects the properties in a map first, because a later value may replace an earlier one and the
// required-field test has to see the final state. Returns null when the hit is unusable, lacks a
// required field or is refused by the list; processResults then simply goes on to the next hit.
IContact* Search::addContactFromResult(ContactSearchResultPtr* result)
{
    if (!result || !m_Results)
        return nullptr;
    QMap<Properties::Key, QVariant> properties;
    auto put = [&properties](int key, const QString& value) { properties.insert(Properties::Key(key), value); };
    if (!result->uri().isEmpty())
        put(2, result->uri());
    if (keepDisplayName(*result))
        put(1, result->displayName());
    put(5, result->firstName());
    put(7, result->lastName());
    put(6, result->hiraganafirstName());
    put(8, result->hiraganalastName());
    // Lower case gives an identifier the same spelling in whichever source stores it here;
    // onAdditionalSearchFinished compares two sources by the cloud identifier.
    put(34, result->jid().toLower());
    put(78, result->pluvoGuid().toLower());
    put(79, result->pluvoEmail());
    put(20, result->phone());
    put(47, result->varnholtuid());
    for (const auto& entry : kFieldProperties) {
        const QString value = result->getValue(FieldKey(entry.field));
        if (!value.isEmpty())
            put(entry.property, value);
    }
    // Trimming removes the stray space when only one of the two fields is filled, and leaves
    // nothing when both are empty. A non-empty result replaces what field 19 may have stored under
    // property 14.
    const QString joined =
        (result->getValue(FieldKey(23)) + QLatin1Char(' ') + result->getValue(FieldKey(24))).trimmed();
    if (!joined.isEmpty())
        put(14, joined);
    put(23, result->getValue(FieldKey(14)));
    put(52, result->getValue(FieldKey(12)));
    put(54, result->getValue(FieldKey(13)));

    // Tested before the contact is created, so a rejected hit leaves nothing to delete. With no
    // required fields set, this test stops no hit.
    for (int key : qAsConst(m_RequiredFields))
        if (properties.value(Properties::Key(key)).toString().isEmpty())
            return nullptr;

    IContact* contact = m_Results->createContact(-1);
    if (!properties.value(Properties::PluvoGuid).toString().isEmpty()
        || !properties.value(Properties::Jid).toString().isEmpty())
        contact->enableImCapabilities();
    // The short circuit keeps a contact whose properties were refused away from addContact.
    // Whichever of the two calls fails, the contact is still this method's to delete.
    const bool added = contact->setProperties(properties, {}, false) && m_Results->addContact(contact, false, true, true);
    if (!added) {
        delete contact;
        return nullptr;
    }
    // A cloud-only contact's presence is asked for by its cloud identifier.
    if (!contact->getPluvoGuid().isEmpty() && contact->getJid().isEmpty())
        contact->presence()->setAddress(contact->getPluvoGuid());
    contact->setPresenceWatching(true);
    emit updateContactHitString(contact);
    return contact;
}

void Search::processResults(QList<SearchResultBase> results)
{
    if (!m_Results)
        return;
    // Batches replace each other and do not add up: a partial batch of 5 hits followed by a final
    // one of 8 leaves only contacts from the 8.
    clearResults();
    if (m_Group)
        m_Group->setOpen(true);
    for (const SearchResultBase& result : qAsConst(results)) {
        ContactSearchResultPtr hit(result);
        if (!hit.isNull())
            addContactFromResult(&hit);
    }
}

void Search::resetResults()
{
    if (m_Results)
        m_Results->reset();
}

QAbstractItemModel* Search::getModel()
{
    SEARCH_GUARD_RETURN_VALUE(m_Results, nullptr);
    return m_Results->getModel(3);
}

int Search::configuredMinimumLength() const
{
    return m_Config ? m_Config->value(Zelq::Configuration::KSearchMinimumLength).toInt() : 0;
}

void Search::search(const QString& text)
{
    const bool valid = getType() != kLdapType || Zelq::Utils::UserInputValidation::validateInput(text);
    // Stars do not count towards the minimum: with a minimum of 3, "ab*" counts as 2 and cancels,
    // while "abc*" passes. A lone "*" counts as 0 and fails even the default minimum of 1.
    const int length = text.length() - text.count(QLatin1Char('*'));
    if (length < m_MinimumSearchLength) {
        // Cancelling also empties the results, so rows found for a longer text do not stay once it
        // is shortened.
        cancel();
        return;
    }
    // A source that has a result list but no group in it does not query. Without any list the
    // search goes ahead.
    if (m_SearchGroups && !isGroupInserted()) {
        cancel();
        return;
    }
    if (!m_SearchController || !valid) {
        cancel();
        return;
    }
    // "ann" becomes "ann*", while "ann*" stays as it is and gets no second star.
    QString query = text;
    if (!query.endsWith(QLatin1Char('*')))
        query.append(QLatin1Char('*'));
    startSearch(SearchData(query, std::numeric_limits<quint64>::max()));
}

void Search::cancel()
{
    stopSearch();
    resetResults();
}

void Search::startSearch(const SearchData& data)
{
    if (!isAvailable())
        return;
    m_Result = m_SearchController->search(getType(), data);
    // No result object means no query was started, so the searching flag is not raised.
    if (!m_Result)
        return;
    setSearching(true);
    CHECKED_CONNECT(m_Result.data(), &SearchResult2::partialResult, this, &Search::onPartialResult);
    CHECKED_CONNECT(m_Result.data(), &SearchResult2::searchDone, this, &Search::onSearchDone);
    CHECKED_CONNECT(m_Result.data(), &SearchResult2::searchError, this, &Search::onSearchError);
}

void Search::stopSearch()
{
    // Both pointers are weak: if the controller or the result object is already gone, only the
    // flag is lowered.
    if (m_SearchController && m_Result)
        m_SearchController->cancel(m_Result);
    setSearching(false);
}

void Search::setSearching(bool searching)
{
    // Listeners hear of real changes only; setting the same state twice emits nothing.
    if (m_Searching == searching)
        return;
    m_Searching = searching;
    // The parameter hides the signal of the same name, so this-> is needed to reach the signal.
    emit this->searching(searching);
}

void Search::onPartialResult(QList<SearchResultBase> results) { processResults(results); }

void Search::onSearchDone(QList<SearchResultBase> results)
{
    // The order matters. onAdditionalSearchFinished does nothing while the flag is up, and
    // searchFinished comes last so that a source listening to it finds these results already
    // filled in.
    setSearching(false);
    processResults(results);
    onAdditionalSearchFinished();
    emit searchFinished();
}

void Search::onSearchError(int, QString)
{
    setSearching(false);
    clearResults();
}

void Search::setSearchForAdditionalResults(Search* search)
{
    m_AdditionalSearch = search;
    // Our own onSearchDone calls the same slot, so the comparison is tried whenever either of the
    // two sources finishes.
    if (search)
        CHECKED_CONNECT(search, &Search::searchFinished, this, &Search::onAdditionalSearchFinished);
}

void Search::onAdditionalSearchFinished()
{
    // Runs once both have finished, whichever was slower.
    if (m_Searching || !m_AdditionalSearch || m_AdditionalSearch->isSearching())
        return;
    Zelq::Contacts::ContactsImpl* theirs = m_AdditionalSearch->getResults();
    if (!theirs || !m_Results)
        return;
    // Walks their contacts but removes from ours, so the list being walked is not the one being
    // changed. If they hold identifiers a and b and we hold b and c, only c stays here.
    const auto contacts = theirs->getContacts();
    for (const Zelq::Utils::SharedPointer<IContact>& contact : contacts) {
        if (!contact)
            continue;
        const Zelq::Utils::SharedPointer<IContact> mine = m_Results->getContactByPluvoUid(contact->getPluvoGuid());
        if (mine)
            m_Results->removeAndDeleteContact(mine.Ptr());
    }
}

// The keys are Properties::Key numbers, and they apply to hits added from then on.
void Search::setRequiredFields(QList<int> keys) { m_RequiredFields = keys; }

Zelq::Models::SearchGroups* Search::getSearchGroups() const { return m_SearchGroups; }

bool Search::isGroupInserted() const { return m_SearchGroups && m_Group && m_SearchGroups->hasGroup(m_Group); }

void Search::insertGroup()
{
    // A disabled or hidden source gets no group here, which in turn keeps search from querying for
    // it.
    if (!m_SearchGroups || !isEnabled() || !isVisible())
        return;
    // removeGroup leaves m_Group set, so a later insert puts the same group back. That keeps its
    // model and name, and avoids connecting the searching signal a second time.
    if (m_Group) {
        if (!m_SearchGroups->hasGroup(m_Group))
            m_SearchGroups->addGroup(m_Group, isContactSearch());
        return;
    }
    m_Group = m_SearchGroups->addSearchModel(getResultsModel(), isContactSearch());
    if (m_Group)
        m_Group->setName(getName());
    CHECKED_CONNECT(this, &Search::searching, m_Group.Ptr(), &Zelq::Contacts::IGroup::setSearching);
}

void Search::removeGroup()
{
    if (!isGroupInserted())
        return;
    // Results that arrive after the removal must not refill a source that is no longer shown.
    if (m_Result) {
        disconnect(m_Result.data(), &SearchResult2::partialResult, this, &Search::onPartialResult);
        disconnect(m_Result.data(), &SearchResult2::searchDone, this, &Search::onSearchDone);
        disconnect(m_Result.data(), &SearchResult2::searchError, this, &Search::onSearchError);
    }
    m_SearchGroups->removeGroup(m_Group);
}

bool Search::event(QEvent* e)
{
    // getName translates on each call, so asking again is enough to update the title. Before the
    // first insertGroup there is no group to rename.
    if (e->type() == QEvent::LanguageChange && m_Group)
        m_Group->setName(getName());
    return QObject::event(e);
}

// Cannot be done in Search's constructor: getType is pure virtual and getModel may be overridden,
// and neither call would reach the subclass there.
void Search::createFilterAndSort(Zelq::Sessions::SessionManagerBase* session, bool withLimit, int limit)
{
    SEARCH_GUARD_RETURN(!m_OverrideModel);
    if (isContactSearch()) {
        auto* sorted = new Zelq::Models::ContactGroupSortProxy(session, this);
        sorted->setSourceModel(getModel());
        sorted->sort(0, Qt::AscendingOrder);
        m_OverrideModel = sorted;
    }
    if (withLimit) {
        // getResultsModel already returns the sort proxy if one was made above, so the limit
        // applies to sorted rows: a limit of 5 keeps the first five in sort order. Message sources
        // have no sort proxy, and their own model is limited directly.
        auto* limited = new Zelq::Models::ItemCountLimitFilter(getResultsModel(), limit, this);
        m_OverrideModel = limited;
        // Every query starts from the filter's first rows.
        CHECKED_CONNECT(this, &Search::searching, limited, [limited](bool searching) {
            if (searching)
                limited->reset();
        });
    }
}

QAbstractItemModel* Search::getResultsModel() { return m_OverrideModel ? m_OverrideModel : getModel(); }

// Decides whether createFilterAndSort adds a sort proxy and which kind of group the list is told
// to add. Types not named here count as contact sources, so a new source without contacts has to
// be added to the cases.
bool Search::isContactSearch() const
{
    switch (getType()) {
    case 9:
    case 11:
    case 12:
    case 13:
        return false;
    default:
        return true;
    }
}

} // namespace Search
} // namespace Utils
