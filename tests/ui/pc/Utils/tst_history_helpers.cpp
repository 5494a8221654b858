// The history badges, the voicemail failure notices and the main window's search manager.
#include "Utils/Search/page_selection.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"
#include "Utils/badge_handler.h"
#include "Utils/timeline_ui_helper.h"

#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QQuickImageProvider>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::simService;
using Utils::Search::SearchManager;
using Utils::Search::SearchPagesModel;

namespace {

const int kSearchSources = 227;
const int kEnterpriseDirectory = 188;

// Configuration overrides for the sessions of one test; reset() drops them.
struct ConfigGuard
{
    ~ConfigGuard() { simService()->reset(); }
};

std::unique_ptr<Zelq::Models::Timeline> timelineOf(Zelq::Sessions::SessionManagerBase* session)
{
    return std::make_unique<Zelq::Models::Timeline>(session, session->contactsManager(), 1);
}

} // namespace

class TestHistoryHelpers : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;

private slots:
    void initTestCase()
    {
        m_Sim = std::make_unique<TestSupport::SandboxedSim>();
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }

    void badgeCountsFollowTheTimeline()
    {
        TestSupport::SignedIn signedIn;
        auto timeline = timelineOf(signedIn.session());
        Utils::BadgeHandler badges(timeline.get(), QQmlImageProviderBase::Image);
        Utils::BadgeHandler bare(nullptr, QQmlImageProviderBase::Image);
        const int unread = timeline->unreadVoiceMailsCount();
        QCOMPARE(badges.unreadVoiceMailsCount(), unread);
        QCOMPARE(bare.unreadVoiceMailsCount(), 0);

        QSignalSpy calls(&badges, &Utils::BadgeHandler::missedCallsCountChanged);
        QSignalSpy voicemails(&badges, &Utils::BadgeHandler::unreadVoiceMailsCountChanged);
        const int missed = badges.missedCallsCount();
        simService()->addHistoryEntry({{"type", 0}, {"party", "+1 555 0123"}, {"direction", 1}, {"missed", true}});
        simService()->newVoicemail("+1 555 0123", 4, false);
        QCOMPARE(badges.missedCallsCount(), missed + 1);
        QCOMPARE(badges.unreadVoiceMailsCount(), unread + 1);
        QCOMPARE(calls.count(), 1);
        QCOMPARE(voicemails.count(), 1);
        timeline->clearMissedCalls();
        QCOMPARE(badges.missedCallsCount(), 0);
        QCOMPARE(bare.missedCallsCount(), 0);
    }

    void badgeImages_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("count") << "infoBadge/3" << true;
        QTest::newRow("large count") << "infoBadge/250" << true;
        QTest::newRow("unknown image") << "other/3" << false;
    }
    void badgeImages()
    {
        QFETCH(QString, id);
        QFETCH(bool, drawn);
        auto* handler = new Utils::BadgeHandler(nullptr, QQmlImageProviderBase::Image);
        std::unique_ptr<QQmlImageProviderBase> base(handler->createImageProvider());
        auto* provider = dynamic_cast<QQuickImageProvider*>(base.get());
        QVERIFY(provider);
        QCOMPARE(provider->imageType(), QQmlImageProviderBase::Image);
        // The engine may keep the provider after the handler is gone.
        delete handler;
        QSize size;
        const QImage image = provider->requestImage(id, &size, QSize(20, 20));
        QCOMPARE(!image.isNull(), drawn);
        if (!drawn)
            return;
        QCOMPARE(size, QSize(20, 20));
        const QColor edge = image.pixelColor(10, 2);
        QVERIFY2(edge.red() > 150 && edge.green() < 80, qPrintable(edge.name()));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    void oneVoicemailNoticeAtATime()
    {
        TestSupport::MessageBoxCleaner cleaner;
        Utils::TimelineUiHelper helper;
        helper.deleteVoicemailsFailed(false);
        QTRY_COMPARE(TestSupport::messageBoxes().size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes().at(0);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QString("Action failed"));
        QCOMPARE(box->text(), QString("Unable to delete selected message(s). Please try again later or contact your administrator."));
        QCOMPARE(TestSupport::buttonTexts(box), QStringList({"OK"}));

        helper.settingVoicemailsReadStatusFailed(false);
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        QCOMPARE(box->text(), QString("Unable to set selected state for message(s). Please try again later or contact your administrator."));

        QVERIFY(TestSupport::clickButton(box, "OK"));
        QTRY_COMPARE(TestSupport::messageBoxes().size(), 0);
        helper.deleteVoicemailsFailed(true);
        QTRY_COMPARE(TestSupport::messageBoxes().size(), 1);
    }

    void pagesOfTheMainWindowSearch_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::newRow("with the directory search") << true;
        QTest::newRow("without") << false;
    }
    void pagesOfTheMainWindowSearch()
    {
        QFETCH(bool, directory);
        ConfigGuard config;
        TestSupport::SignedIn signedIn;
        simService()->setConfigValue(kSearchSources, directory);
        simService()->setConfigValue(kEnterpriseDirectory, true);
        signedIn.reopen();
        Zelq::Sessions::SessionManagerBase* session = signedIn.session();
        auto timeline = timelineOf(session);
        SearchManager manager(session, session->searchController(), timeline.get(), 0, nullptr);

        QVERIFY(manager.getPage(SearchPagesModel::Contacts));
        QVERIFY(manager.getPage(SearchPagesModel::Calls));
        QVERIFY(!manager.getPage(SearchPagesModel::Messages));
        QCOMPARE(manager.getPageModelsOfType(350).size(), 1);
        QCOMPARE(manager.getPageModelsOfType(333).size(), 1);
        QCOMPARE(bool(manager.getDirectoryModel()), directory);
        QCOMPARE(bool(manager.getQorxEnterpriseSearch()), directory);
        QCOMPARE(manager.getContactsPageSearches().size(), directory ? 1 : 0);
        if (!directory)
            return;

        QAbstractItemModelTester tester(manager.getPage(SearchPagesModel::Contacts)->getModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy started(&manager, &SearchManager::searchingStarted);
        QSignalSpy searching(manager.getQorxEnterpriseSearch(), &Utils::Search::Search::searching);
        manager.setSearchText("Nils");
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toString(), QString("Nils"));
        QTRY_VERIFY(manager.getDirectoryModel()->rowCount() > 0);
        QTRY_VERIFY(!manager.getQorxEnterpriseSearch()->isSearching());
        QCOMPARE(searching.first().at(0).toBool(), true);
        QCOMPARE(manager.getDirectoryModel()->index(0, 0).data().toString(), QString("Nils Jorvane"));
        QVERIFY(manager.getPage(SearchPagesModel::Contacts)->getModel()->hasContacts());
        manager.setSearchText(QString());
        QCOMPARE(manager.getDirectoryModel()->rowCount(), 0);
    }

    void currentPageFollowsTheView_data()
    {
        using View = Models::LeftPaneButtonsModel;
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("page");
        QTest::newRow("call history") << int(View::CallHistory) << int(SearchPagesModel::Calls);
        QTest::newRow("dial pad") << int(View::Dialpad) << int(SearchPagesModel::Calls);
        QTest::newRow("contacts") << int(View::Contacts) << int(SearchPagesModel::Contacts);
        QTest::newRow("settings: the first page") << int(View::Settings) << int(SearchPagesModel::Contacts);
    }
    void currentPageFollowsTheView()
    {
        QFETCH(int, view);
        QFETCH(int, page);
        TestSupport::SignedIn signedIn;
        auto timeline = timelineOf(signedIn.session());
        SearchManager manager(signedIn.session(), signedIn.session()->searchController(), timeline.get(), 0, nullptr);
        QSignalSpy active(&manager, &SearchManager::activeChanged);
        manager.onActiveViewChanged(Models::LeftPaneButtonsModel::ActiveViewType(view));
        // Inactive, the page stays; entering the search picks the view's page.
        QCOMPARE(manager.pageIndex(), 0);
        manager.setActive(true);
        manager.setActive(true);
        QCOMPARE(active.count(), 1);
        Utils::Search::SearchPage* current = manager.getPage(SearchPagesModel::Page(page));
        QVERIFY(current);
        QCOMPARE(manager.getModel(), current->getModel());
        QCOMPARE(manager.getSelectionHandler(), static_cast<QObject*>(current->getSelectionHandler()));
    }
};

QTEST_MAIN(TestHistoryHelpers)
#include "tst_history_helpers.moc"
