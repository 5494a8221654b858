#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"

#include <configured_session.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>

#include <Zelq/Sessions/SessionManagerBase.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::Search::SearchManager;
using Utils::Search::SearchPagesModel;

namespace {
const int kSearchSources = 227;
// A window's contact search (the conversation window's context).
const int kCommsWindow = 4;

// Puts the debounce interval back, also when a check fails half-way.
struct DebounceGuard
{
    explicit DebounceGuard(int ms) { SearchManager::setDebounceInterval(ms); }
    ~DebounceGuard() { SearchManager::setDebounceInterval(m_Saved); }
    int m_Saved = SearchManager::debounceInterval();
};
} // namespace

class TestSearchManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    void waitsASecondByDefault() { QCOMPARE(SearchManager::debounceInterval(), 1000); }

    // Typing on restarts the wait: only the last text is searched, once.
    void typingIsSearchedOnceItPauses()
    {
        DebounceGuard quick(0);
        TestSupport::ConfiguredSession configured({{kSearchSources, true}});
        Zelq::Sessions::SessionManagerBase* session = configured.session();
        SearchManager manager(session, session->searchController(), nullptr, kCommsWindow, nullptr);
        Utils::Search::SearchPage* contacts = manager.getPage(SearchPagesModel::Contacts);
        QVERIFY(contacts);
        QCOMPARE(manager.getContactsPageSearches().size(), 1);
        QSignalSpy searched(contacts, &Utils::Search::SearchPage::searchTextChanged);
        QSignalSpy started(&manager, &SearchManager::searchingStarted);

        manager.setSearchText(QStringLiteral("N"));
        manager.setSearchText(QStringLiteral("Ni"));
        manager.setSearchText(QStringLiteral("Nils"));
        QCOMPARE(searched.count(), 0);

        QVERIFY(searched.wait());
        QCOMPARE(searched.count(), 1);
        QCOMPARE(searched.first().first().toString(), QStringLiteral("Nils"));
        QCOMPARE(started.count(), 3);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("search.search")).size(), 1);
    }

    // Clearing the field resets the results without waiting and drops the pending search.
    void clearingResetsAtOnce()
    {
        TestSupport::ConfiguredSession configured({{kSearchSources, true}});
        Zelq::Sessions::SessionManagerBase* session = configured.session();
        SearchManager slow(session, session->searchController(), nullptr, kCommsWindow, nullptr);
        slow.setSearchText(QStringLiteral("Nils"));
        QCOMPARE(slow.getPage(SearchPagesModel::Contacts)->searchText(), QString());

        DebounceGuard quick(0);
        SearchManager manager(session, session->searchController(), nullptr, kCommsWindow, nullptr);
        Utils::Search::SearchPage* contacts = manager.getPage(SearchPagesModel::Contacts);
        QSignalSpy searched(contacts, &Utils::Search::SearchPage::searchTextChanged);
        manager.setSearchText(QStringLiteral("Nils"));
        QVERIFY(searched.wait());
        manager.setSearchText(QStringLiteral("Nilsson"));
        manager.setSearchText(QString());
        QCOMPARE(contacts->searchText(), QString());
        QCoreApplication::processEvents();
        QCOMPARE(searched.count(), 2);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("search.search")).size(), 1);
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

QTEST_MAIN(TestSearchManager)
#include "tst_search_manager.moc"
