/*
 * Drives the search manager against a simulated service and checks what the interface sees of it:
 * pages, current model, selection handler, busy state and recent searches. A test builds a
 * SearchManagerFixture from a context and configuration keys, and in some cases a wait and a
 * history switch, then sets texts and follows them through the signals of the manager and its
 * pages. A main window manager starts inactive on the recent searches and is activated first; the
 * other contexts are active and show results from the start. To change what a manager loads, the
 * tests destroy it, store the new data and remake it.
 */
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"

#include <log_capture.h>
#include <sandboxed_sim.h>
#include <search_manager_fixture.h>
#include <sim_requests.h>

#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Utils/UserSettingChangeHelper.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::SearchManagerFixture;
using Utils::Search::SearchManager;
using Utils::Search::SearchPage;
using Utils::Search::SearchPagesModel;
using View = Models::LeftPaneButtonsModel;
using Config = QMap<int, QVariant>;

namespace {
const int kSearchSources = SearchManagerFixture::kSearchSources;
const int kEnterpriseDirectory = SearchManagerFixture::kEnterpriseDirectory;
const int kAudioCalls = SearchManagerFixture::kAudioCalls;
// The contexts a manager can be built for in these tests. The value decides which pages exist and
// whether the manager starts out active.
const int kMainWindow = 0;
const int kNewContactGroup = 1;
const int kGroupConversation = 2;
const int kConversation = 4;
// Long enough that it never ends while a test looks.
const int kNeverEnds = 3600 * 1000;

// The main window's search with call history, voicemail and the directory sources.
const Config kMainConfig{{kSearchSources, true}, {kAudioCalls, true}};

// The page types in row order, which is also the order that page indexes refer to. A row without a
// SearchPage is not expected and would be a null access.
QList<int> pageTypes(SearchManager* manager)
{
    QList<int> types;
    QAbstractItemModel* pages = manager->getPagesModel();
    for (int row = 0; row < pages->rowCount(); ++row)
        types << qobject_cast<SearchPage*>(pages->index(row, 0).data(SearchPagesModel::PageRole).value<QObject*>())->getPage();
    return types;
}

// The texts of the recent searches, newest first.
QStringList recentTexts(SearchManager* manager)
{
    // Reads the manager's current model, so it is meant for the time when the recent searches
    // show; the tests leave the results first. Role 332 gives the entry object and role 323 its
    // type. The type check skips the group heading, which is an entry in the same model.
    QStringList texts;
    QAbstractItemModel* groups = manager->getModel();
    for (int row = 0; row < groups->rowCount(); ++row)
        if (QObject* entry = groups->index(row, 0).data(332).value<QObject*>())
            if (groups->index(row, 0).data(323).toInt() == Zelq::Models::SearchGroups::RecentSearch)
                texts << entry->property("text").toString();
    return texts;
}

// Rows shift with the configuration, so the tests look a page up by type instead of fixing its
// index. -1 means that the page does not exist.
int rowOf(SearchManager* manager, SearchPagesModel::Page type)
{
    QAbstractItemModel* pages = manager->getPagesModel();
    for (int row = 0; row < pages->rowCount(); ++row)
        if (qobject_cast<SearchPage*>(pages->index(row, 0).data(SearchPagesModel::PageRole).value<QObject*>())->getPage() == type)
            return row;
    return -1;
}
} // namespace

class TestSearchManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // No fixture is built here, so this is the built-in value and not a wait passed in by a test.
    void waitsASecondByDefault() { QCOMPARE(SearchManager::debounceInterval(), 1000); }

    // Typing on restarts the wait: only the last text is searched, once; the manager is
    // busy from the first key.
    void typingIsSearchedOnceItPauses()
    {
        // Even with a wait of 0 the search starts from the event loop. The three texts below are
        // set without returning to the loop, so they all arrive before it can start.
        SearchManagerFixture fixture(kConversation, {{kSearchSources, true}}, 0, false);
        SearchManager* manager = fixture.manager();
        SearchPage* page = manager->getCurrentPage();
        QVERIFY(page);
        QSignalSpy searched(page, &SearchPage::searchTextChanged);
        QSignalSpy started(manager, &SearchManager::searchingStarted);
        QSignalSpy texts(manager, &SearchManager::searchTextChanged);
        QVERIFY(!manager->isSearching());

        manager->setSearchText(QStringLiteral("a"));
        QVERIFY(manager->isSearching());
        manager->setSearchText(QStringLiteral("ab"));
        manager->setSearchText(QStringLiteral("abc"));
        // The manager announces each text as it is typed, while the page has not been given one
        // yet.
        QCOMPARE(texts.count(), 3);
        QCOMPARE(searched.count(), 0);
        QCOMPARE(started.count(), 0);

        // Runs the event loop, which lets the wait end and the page receive the last text.
        QVERIFY(searched.wait());
        QCOMPARE(searched.count(), 1);
        QCOMPARE(searched.first().first().toString(), QStringLiteral("abc"));
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.first().first().toString(), QStringLiteral("abc"));
        QCOMPARE(page->searchText(), QStringLiteral("abc"));
        // One query per source of the page (server and corporate directory), not one per key.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("search.search")).size(), 2);
    }

    // The same text again neither restarts nor repeats the search.
    void sameTextKeepsTheWait()
    {
        // In this context the page has no sources to query, so the manager stops being busy as
        // soon as the wait is over. That makes a restarted wait visible in isSearching().
        SearchManagerFixture fixture(kNewContactGroup, {}, 0, false);
        SearchManager* manager = fixture.manager();
        QSignalSpy started(manager, &SearchManager::searchingStarted);
        QSignalSpy texts(manager, &SearchManager::searchTextChanged);
        manager->setSearchText(QStringLiteral("abc"));
        QVERIFY(started.wait());
        QVERIFY(!manager->isSearching());

        manager->setSearchText(QStringLiteral("abc"));
        QVERIFY(!manager->isSearching());
        QCOMPARE(texts.count(), 1);
        // With a wait of 0, a search started by mistake would run here and raise the count to 2.
        QCoreApplication::processEvents();
        QCOMPARE(started.count(), 1);
    }

    // An emptied field waits like any text, then clears every page and goes back to the
    // recent searches without recording anything.
    void emptiedFieldClearsAfterTheWait()
    {
        SearchManagerFixture fixture(kMainWindow, kMainConfig);
        SearchManager* manager = fixture.manager();
        // The main window's manager is inactive after construction, unlike those of the other
        // contexts.
        manager->setActive(true);
        QSignalSpy showing(manager, &SearchManager::showingResultsChanged);
        manager->setSearchText(QStringLiteral("abc"));
        QVERIFY(showing.wait());
        SearchPage* page = manager->getCurrentPage();
        QCOMPARE(page->searchText(), QStringLiteral("abc"));

        manager->setSearchText(QString());
        // Until the wait ends nothing visible changes: the old results stay, the page keeps "abc",
        // and the manager is busy again.
        QVERIFY(manager->isShowingResults());
        QCOMPARE(page->searchText(), QStringLiteral("abc"));
        QVERIFY(manager->isSearching());

        QVERIFY(showing.wait());
        QCOMPARE(showing.last().first().toBool(), false);
        QCOMPARE(page->searchText(), QString());
        // The recent group's parent is the model that lists it, so this proves that the manager is
        // back on the recent searches model.
        QCOMPARE(static_cast<QObject*>(manager->getModel()), manager->getRecentSearchesGroup()->parent());
        // The searched "abc" is recorded, while the empty text that ended the search adds no
        // entry.
        QCOMPARE(recentTexts(manager), QStringList{QStringLiteral("abc")});
    }

    // Escape while the wait runs: everything clears now, the wait goes on and finds nothing
    // to search.
    void clearSearchesLeavesTheWaitRunning()
    {
        SearchManagerFixture fixture(kMainWindow, kMainConfig);
        SearchManager* manager = fixture.manager();
        manager->setActive(true);
        QSignalSpy started(manager, &SearchManager::searchingStarted);
        QSignalSpy texts(manager, &SearchManager::searchTextChanged);
        QSignalSpy showing(manager, &SearchManager::showingResultsChanged);
        manager->setSearchText(QStringLiteral("abc"));

        // Called before the event loop runs, so "abc" has been typed but not yet searched.
        manager->clearSearches();
        QCOMPARE(manager->searchText(), QString());
        // One announcement for "abc" and one for the text becoming empty.
        QCOMPARE(texts.count(), 2);
        QCOMPARE(texts.last().first().toString(), QString());
        QVERIFY(manager->isSearching());

        // Once the wait ends with an empty text, no search was started and the results were not
        // shown. "abc" is missing from the recent searches too, since a text is recorded when it
        // is searched and not when it is typed.
        QTRY_VERIFY(!manager->isSearching());
        QCOMPARE(started.count(), 0);
        QCOMPARE(showing.count(), 0);
        QCOMPARE(recentTexts(manager), QStringList());
    }

    // What QML binds to, before and after the first search of the main window.
    void resultsReplaceTheRecentSearches()
    {
        SearchManagerFixture fixture(kMainWindow, kMainConfig);
        SearchManager* manager = fixture.manager();
        manager->setActive(true);
        QObject* recentGroup = manager->getRecentSearchesGroup();
        QVERIFY(recentGroup);
        QAbstractItemModel* recent = manager->getModel();
        QVERIFY(recent);
        // Stays attached to the recent searches model for the whole test, and so also checks the
        // rows added when the text is recorded.
        QAbstractItemModelTester tester(recent, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The recent searches have no selection handler; one appears together with the results.
        QVERIFY(!manager->getSelectionHandler());
        // Row 0 is the group's heading, and its entry object is the group itself.
        QCOMPARE(recent->index(0, 0).data(332).value<QObject*>(), recentGroup);

        QSignalSpy models(manager, &SearchManager::modelChanged);
        QSignalSpy handlers(manager, &SearchManager::selectionHandlerChanged);
        manager->setSearchText(QStringLiteral("abc"));
        QVERIFY(models.wait());
        SearchPage* page = manager->getCurrentPage();
        QVERIFY(manager->isShowingResults());
        QCOMPARE(manager->getModel(), static_cast<QAbstractItemModel*>(page->getModel()));
        // The signal carries the new model, and it must be the same one that getModel() returns
        // from then on.
        QCOMPARE(models.last().first().value<QAbstractItemModel*>(), manager->getModel());
        QCOMPARE(handlers.count(), 1);
        QVERIFY(manager->getSelectionHandler());
        QCOMPARE(manager->getSelectionHandler(), static_cast<QObject*>(page->getSelectionHandler()));

        // Takes effect at once, without a wait. The model from before the search comes back as the
        // same object, and the handler signal carries null.
        manager->resetSearches();
        QVERIFY(!manager->isShowingResults());
        QCOMPARE(manager->getModel(), recent);
        QCOMPARE(handlers.last().first().value<QObject*>(), nullptr);
        QCOMPARE(recentTexts(manager), QStringList{QStringLiteral("abc")});
    }

    void pagesPerContext_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("sources");
        QTest::addColumn<bool>("timeline");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<int>("contactSources");
        QTest::addColumn<int>("untabbedSources");
        using P = SearchPagesModel;
        // The simulated service offers the server directory, the corporate directory and
        // chat history, and in the cloud context the cloud contacts. Only the main window
        // has a Contacts page; the others search on one untabbed page.
        QTest::newRow("main window") << kMainWindow << true << true << QList<int>{P::Messages, P::Contacts, P::Calls} << 2 << 0;
        // The Messages page goes away with the sources, whereas the Contacts page remains and
        // merely has nothing to query.
        QTest::newRow("main window, no sources") << kMainWindow << false << true << QList<int>{P::Contacts, P::Calls} << 0 << 0;
        QTest::newRow("main window, no history") << kMainWindow << true << false << QList<int>{P::Messages, P::Contacts} << 2 << 0;
        // The sources key is set, yet this context gets none, unlike the two conversation
        // contexts.
        QTest::newRow("new contact group") << kNewContactGroup << true << false << QList<int>{P::NoPage} << 0 << 0;
        QTest::newRow("group conversation") << kGroupConversation << true << false << QList<int>{P::NoPage} << 0 << 2;
        QTest::newRow("conversation") << kConversation << true << false << QList<int>{P::NoPage} << 0 << 2;
        QTest::newRow("conversation, no sources") << kConversation << false << false << QList<int>{P::NoPage} << 0 << 0;
    }
    void pagesPerContext()
    {
        QFETCH(int, context);
        QFETCH(bool, sources);
        QFETCH(bool, timeline);
        QFETCH(QList<int>, pages);
        QFETCH(int, contactSources);
        QFETCH(int, untabbedSources);
        // The call key is set in each row, so whether the main window gets a Calls page depends on
        // the timeline column alone.
        SearchManagerFixture fixture(context, {{kSearchSources, sources}, {kAudioCalls, true}}, 0, timeline);
        SearchManager* manager = fixture.manager();
        QAbstractItemModelTester tester(manager->getPagesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(pageTypes(manager), pages);
        QCOMPARE(manager->getContactsPageSearches().size(), contactSources);
        // Null when the context has tabbed pages, which then counts as 0 sources.
        SearchPage* untabbed = manager->getPage(SearchPagesModel::NoPage);
        QCOMPARE(untabbed ? untabbed->getSearches().size() : 0, untabbedSources);

        // The main window alone starts inactive, on the recent searches and without a handler. The
        // others show their single page from the start, and have no recent searches group.
        const bool main = context == kMainWindow;
        QCOMPARE(manager->isActive(), !main);
        QCOMPARE(manager->isShowingResults(), !main);
        QCOMPARE(bool(manager->getRecentSearchesGroup()), main);
        QCOMPARE(bool(manager->getSelectionHandler()), !main);
        if (!main)
            QCOMPARE(manager->getModel(), static_cast<QAbstractItemModel*>(manager->getCurrentPage()->getModel()));
        // The handlers of the two types together make one per page. Type 350 belongs to the Calls
        // page, so the full main window has two of type 333 and one of type 350.
        QCOMPARE(manager->getSelectionHandlersOfType(333).size() + manager->getSelectionHandlersOfType(350).size(),
                 pages.size());
        QCOMPARE(manager->getSelectionHandlersOfType(350).size(), int(pages.contains(SearchPagesModel::Calls)));
    }

    // The enterprise directory belongs to the main window alone and needs both keys.
    void enterpriseDirectoryNeedsBothKeys_data()
    {
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("sources");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<bool>("expected");
        QTest::newRow("main window, both") << kMainWindow << true << true << true;
        QTest::newRow("main window, no directory key") << kMainWindow << true << false << false;
        QTest::newRow("main window, no sources key") << kMainWindow << false << true << false;
        QTest::newRow("conversation, both") << kConversation << true << true << false;
    }
    void enterpriseDirectoryNeedsBothKeys()
    {
        QFETCH(int, context);
        QFETCH(bool, sources);
        QFETCH(bool, directory);
        QFETCH(bool, expected);
        SearchManagerFixture fixture(context, {{kSearchSources, sources}, {kEnterpriseDirectory, directory}}, 0, false);
        SearchManager* manager = fixture.manager();
        // The search and its model exist together or not at all.
        QCOMPARE(bool(manager->getQorxEnterpriseSearch()), expected);
        QCOMPARE(bool(manager->getDirectoryModel()), expected);
        if (!expected)
            return;
        // It is on no page: the typed text does not reach it.
        for (SearchPage* page : {manager->getPage(SearchPagesModel::Contacts), manager->getPage(SearchPagesModel::Messages)})
            QVERIFY(!page->getSearches().contains(manager->getQorxEnterpriseSearch()));
        // Its one load with empty criteria fills the directory view.
        QTRY_VERIFY(!manager->getQorxEnterpriseSearch()->isSearching());
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("search.search")).size(), 1);
    }

    // A new sort order or furigana choice redraws the enterprise directory's entries; the
    // pages' own sources are left alone.
    void directoryFollowsSortAndFurigana_data()
    {
        QTest::addColumn<bool>("furigana");
        QTest::newRow("sort order") << false;
        QTest::newRow("furigana") << true;
    }
    void directoryFollowsSortAndFurigana()
    {
        QFETCH(bool, furigana);
        SearchManagerFixture fixture(kMainWindow, {{kSearchSources, true}, {kEnterpriseDirectory, true}});
        // The directory's first load, made by the next manager, finds one entry.
        fixture.destroyManager();
        // Set up before the manager is remade and kept to the end of the test, because the sort
        // order signal below is sent through the helper's Instance().
        TestSupport::UserSettingChangeHelperScope settingChanges(fixture.session());
        TestSupport::simSearch().setSearchResults(
            2, QString(), {}, {QVariantMap{{"displayName", QStringLiteral("Ada Vell")}, {"jid", QStringLiteral("ada@kestrov.invalid")}}});
        fixture.remakeManager();
        SearchManager* manager = fixture.manager();
        QAbstractItemModel* directory = manager->getDirectoryModel();
        QVERIFY(directory);
        // The rows arrive asynchronously. The spy is created after this, so that changes made
        // while loading are not counted.
        QTRY_COMPARE(directory->rowCount(), 1);
        QSignalSpy redrawn(directory, &QAbstractItemModel::dataChanged);
        if (furigana) {
            // The signal is sent by hand and no setting changes. The redraw is counted straight
            // afterwards without running the event loop, so it has to happen within the emit.
            emit fixture.session()->contactsManager()->furiganaSelectedChanged();
        } else {
            emit Zelq::Utils::UserSettingChangeHelper::Instance()->contactSortOrderChanged(Zelq::Models::Helper::LastName);
        }
        QCOMPARE(redrawn.count(), 1);
    }

    // A tab write: while results show, the new page searches the text at once; the busy mark
    // follows the current page in both states.
    void pageIndexInBothStates_data()
    {
        QTest::addColumn<bool>("showingResults");
        QTest::newRow("recent searches shown") << false;
        QTest::newRow("results shown") << true;
    }
    void pageIndexInBothStates()
    {
        QFETCH(bool, showingResults);
        SearchManagerFixture fixture(kMainWindow, kMainConfig);
        SearchManager* manager = fixture.manager();
        manager->setActive(true);
        // Puts the Contacts page in front, so that the later move to Calls is a real change in
        // both rows.
        manager->onActiveViewChanged(View::Contacts);
        SearchPage* contacts = manager->getPage(SearchPagesModel::Contacts);
        SearchPage* calls = manager->getPage(SearchPagesModel::Calls);
        QCOMPARE(manager->getCurrentPage(), contacts);
        if (showingResults) {
            QSignalSpy searched(contacts, &SearchPage::searchTextChanged);
            manager->setSearchText(QStringLiteral("abc"));
            QVERIFY(searched.wait());
        }
        // These spies start after the first search, so they count just what the tab change causes.
        QSignalSpy index(manager, &SearchManager::pageIndexChanged);
        QSignalSpy models(manager, &SearchManager::modelChanged);
        QSignalSpy handlers(manager, &SearchManager::selectionHandlerChanged);
        QSignalSpy searching(manager, &SearchManager::searchingChanged);

        // Setting the same index twice must be announced once.
        manager->setPageIndex(rowOf(manager, SearchPagesModel::Calls));
        manager->setPageIndex(rowOf(manager, SearchPagesModel::Calls));
        QCOMPARE(index.count(), 1);
        QCOMPARE(manager->getCurrentPage(), calls);
        // With results showing, the new page has the text right after the index is set, with no
        // wait in between. Under the recent searches it stays empty until something is typed.
        QCOMPARE(calls->searchText(), showingResults ? QStringLiteral("abc") : QString());
        // As a number the flag gives the expected count: one change when results show, none
        // otherwise, since the recent searches model stays in place.
        QCOMPARE(models.count(), int(showingResults));
        QCOMPARE(handlers.count(), int(showingResults));
        if (showingResults) {
            QCOMPARE(models.first().first().value<QAbstractItemModel*>(), static_cast<QAbstractItemModel*>(calls->getModel()));
            QCOMPARE(handlers.first().first().value<QObject*>(), static_cast<QObject*>(calls->getSelectionHandler()));
        }

        // The pages' signals are sent by hand to see which of them the manager passes on. The page
        // that was left must be silent in both rows.
        emit contacts->searchingChanged();
        QCOMPARE(searching.count(), 0);
        emit calls->searchingChanged();
        QCOMPARE(searching.count(), int(showingResults));
        if (showingResults)
            return;
        // The page chosen under the recent searches stays unfollowed once it searches.
        QSignalSpy searched(calls, &SearchPage::searchTextChanged);
        manager->setSearchText(QStringLiteral("abc"));
        QVERIFY(searched.wait());
        QVERIFY(manager->isShowingResults());
        emit calls->searchingChanged();
        QCOMPARE(searching.count(), 0);
    }

    // Entering the search, and leaving the results, pick the page of the last view.
    void activationSelectsTheViewsPage_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("page");
        QTest::newRow("dial pad") << int(View::Dialpad) << int(SearchPagesModel::Calls);
        QTest::newRow("call history") << int(View::CallHistory) << int(SearchPagesModel::Calls);
        QTest::newRow("directory") << int(View::Directory) << int(SearchPagesModel::Contacts);
        QTest::newRow("chat history") << int(View::ChatHistory) << int(SearchPagesModel::Messages);
        // This view has no page of its own, so the first row is taken, which is Messages in this
        // configuration.
        QTest::newRow("Vesto: row 0") << int(View::Vesto) << int(SearchPagesModel::Messages);
        QTest::newRow("rooms without spaces: row 0") << int(View::Rooms) << int(SearchPagesModel::Messages);
    }
    void activationSelectsTheViewsPage()
    {
        QFETCH(int, view);
        QFETCH(int, page);
        SearchManagerFixture fixture(kMainWindow, kMainConfig);
        SearchManager* manager = fixture.manager();
        // The two "row 0" cases rely on Messages being the first page.
        QCOMPARE(pageTypes(manager).first(), int(SearchPagesModel::Messages));
        // Starts from a page that differs from the expected one, except in the directory case, so
        // that activation has something to change.
        manager->setPageIndex(rowOf(manager, SearchPagesModel::Contacts));
        QSignalSpy active(manager, &SearchManager::activeChanged);

        // Inactive, the view is only remembered.
        manager->onActiveViewChanged(View::ActiveViewType(view));
        QCOMPARE(manager->getCurrentPage()->getPage(), SearchPagesModel::Contacts);
        manager->setActive(true);
        // Activating an active manager must not be announced again.
        manager->setActive(true);
        QCOMPARE(active.count(), 1);
        QCOMPARE(int(manager->getCurrentPage()->getPage()), page);

        // Leaving the results goes back to the page of the remembered view, although the user's
        // tab choice was Contacts and no new view was reported.
        manager->setPageIndex(rowOf(manager, SearchPagesModel::Contacts));
        manager->resetSearches();
        QCOMPARE(int(manager->getCurrentPage()->getPage()), page);
    }

    // The searched texts reach the stored recent searches; the group's Clear empties them.
    void searchedTextsAreRemembered()
    {
        SearchManagerFixture fixture(kMainWindow, kMainConfig);
        SearchManager* manager = fixture.manager();
        manager->setActive(true);
        QSignalSpy started(manager, &SearchManager::searchingStarted);
        // The loop waits for each search to start, as that is when a text is recorded, and then
        // resets so that the next text is a new search.
        for (const char* text : {"abc", "x"}) {
            manager->setSearchText(QString::fromLatin1(text));
            QVERIFY(started.wait());
            manager->resetSearches();
        }
        QCOMPARE(recentTexts(manager), (QStringList{QStringLiteral("x"), QStringLiteral("abc")}));
        // The value is read once the manager is gone, so writes made while it closes are covered
        // too. "x" was searched last and comes first.
        fixture.destroyManager();
        QCOMPARE(fixture.recentSearchesSetting().value().toByteArray(), QByteArray("eA==|YWJj"));
    }

    // What was stored is listed after a restart; the group's Clear empties the list, and
    // the empty list is what the next start finds.
    void clearRecentSearchesEmptiesTheList()
    {
        SearchManagerFixture fixture(kMainWindow, kMainConfig);
        // The first manager writes its empty list as it goes.
        fixture.destroyManager();
        fixture.recentSearchesSetting().set(QByteArray("eA==|YWJj"));
        // The stored list is read when a manager is built, so the value has to be in place before
        // this call.
        fixture.remakeManager();
        SearchManager* manager = fixture.manager();
        QCOMPARE(recentTexts(manager), (QStringList{QStringLiteral("x"), QStringLiteral("abc")}));
        // Sent from outside, as the interface would do it; the manager reacts to its own signal
        // and clears the list within the emit.
        emit manager->clearRecentSearches();
        QCOMPARE(recentTexts(manager), QStringList());
        // The group outlives its entries, so the heading can still be shown over an empty list.
        QVERIFY(manager->getRecentSearchesGroup());
        fixture.destroyManager();
        QCOMPARE(fixture.recentSearchesSetting().value().toByteArray(), QByteArray());
    }

    // Without a session the manager stays empty and says why.
    void withoutSessionStaysEmpty()
    {
        // The capture has to exist before the manager, which reports the failed session while it
        // is being built.
        TestSupport::LogCapture log;
        SearchManager manager(nullptr, nullptr, nullptr, kMainWindow, nullptr);
        // The pages model exists even now, just without rows, so a view can bind to it; the other
        // getters return null or an empty list.
        QVERIFY(manager.getPagesModel());
        QCOMPARE(manager.getPagesModel()->rowCount(), 0);
        QVERIFY(!manager.getRecentSearchesGroup());
        QVERIFY(!manager.getQorxEnterpriseSearch());
        QVERIFY(!manager.getCurrentPage());
        QVERIFY(!manager.getModel());
        QVERIFY(!manager.getSelectionHandler());
        QVERIFY(manager.getContactsPageSearches().isEmpty());
        QVERIFY(log.count(QStringLiteral("session failed")) > 0);
        // The usual calls must also work with no page at all. The typed text is accepted and then
        // emptied by the clearing calls.
        manager.setActive(true);
        manager.setSearchText(QStringLiteral("abc"));
        manager.clearSearches();
        manager.resetSearches();
        QCOMPARE(manager.searchText(), QString());
    }

    // The manager goes while its page searches: the sources stop before the pages go.
    void teardownWhileSearching()
    {
        SearchManagerFixture fixture(kConversation, {{kSearchSources, true}}, 0, false);
        SearchManager* manager = fixture.manager();
        // A QPointer turns null when its object is deleted, which lets the test see that the
        // sources went with the manager.
        QList<QPointer<Utils::Search::Search>> sources;
        for (Utils::Search::Search* source : manager->getCurrentPage()->getSearches())
            sources << source;
        QVERIFY(!sources.isEmpty());
        QSignalSpy searched(manager->getCurrentPage(), &SearchPage::searchTextChanged);
        manager->setSearchText(QStringLiteral("abc"));
        // Waits until the page has the text, so the manager is destroyed after the sources were
        // asked rather than during the wait.
        QVERIFY(searched.wait());
        fixture.destroyManager();
        for (const QPointer<Utils::Search::Search>& source : qAsConst(sources))
            QVERIFY(!source);
        // Late answers find no one.
        QCoreApplication::processEvents();
    }

    // The check follows the typed text and needs no search to have run.
    void emailTextIsRecognised_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("email");
        QTest::newRow("address") << QStringLiteral("nils@kestrov.invalid") << true;
        QTest::newRow("name") << QStringLiteral("nils") << false;
    }
    void emailTextIsRecognised()
    {
        QFETCH(QString, text);
        QFETCH(bool, email);
        // The endless wait keeps the search from starting, so the result can come from the typed
        // text alone.
        SearchManagerFixture fixture(kConversation, {}, kNeverEnds, false);
        SearchManager* manager = fixture.manager();
        manager->setSearchText(text);
        QCOMPARE(manager->isValidEmailId(), email);
        // Read by name as well, the way QML reaches it, so renaming the property would fail here.
        QCOMPARE(manager->property("isValidEmailId").toBool(), email);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_MAIN(TestSearchManager)
#include "tst_search_manager.moc"
