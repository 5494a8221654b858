// The history badges, the voicemail failure notices and the main window's search manager.
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"
#include "Utils/badge_handler.h"
#include "Utils/timeline_ui_helper.h"
#include "libqml/utils/style.h"

#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <search_manager_fixture.h>
#include <sim_part.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/Search/SearchController.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QQuickImageProvider>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TestSupport::simService;
using Utils::Search::SearchManager;
using Utils::Search::SearchPagesModel;

namespace {

// The key that pagesOfTheMainWindowSearch() sets to the row's flag. With it off, the Messages
// page, the directory model, the enterprise search and the searches of the contacts page are gone.
const int kSearchSources = 227;
// The style's "SymbolicRed" as shipped.
const char kSymbolicRed[] = "#ff5c4a";
// Both failure texts are compared whole with the box's text, so a change of wording in the helper
// has to be repeated here.
const char kDeleteFailed[] =
    "Unable to delete selected message(s). Please try again later or contact your administrator.";
const char kReadStateFailed[] =
    "Unable to set selected state for message(s). Please try again later or contact your administrator.";
// Switched on in both rows of pagesOfTheMainWindowSearch(), so the row without the directory shows
// that kSearchSources alone is enough to take the enterprise search away.
const int kEnterpriseDirectory = 188;

// Configuration overrides for the sessions of one test; reset() drops them.
struct ConfigGuard
{
    // A destructor, because a failed QVERIFY or QCOMPARE returns from the test at once and a plain
    // call at its end would be skipped. Declare the guard first in a test: it is then destroyed
    // last, after the session and the manager.
    ~ConfigGuard() { simService()->reset(); }
};

// The timeline is given the session and its contacts manager as plain pointers. Callers declare
// the session before it, so that the timeline is destroyed first.
std::unique_ptr<Zelq::Models::Timeline> timelineOf(Zelq::Sessions::SessionManagerBase* session)
{
    return std::make_unique<Zelq::Models::Timeline>(session, session->contactsManager(), 1);
}

} // namespace

// One simulation serves the whole run. Tests that need an account open their own session on it;
// the badge image and failure box tests work on objects built without one.
class TestHistoryHelpers : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase() and dropped in cleanupTestCase(), so it spans all the tests
    // instead of living as long as the test object.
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

    // Calls and chats mirror every change signal; voicemail only a changed count.
    void badgeCountsFollowTheTimeline()
    {
        TestSupport::SignedIn signedIn;
        // Added before the timeline exists, so the unread count starts above zero. With a count of
        // zero, a handler that never read its first value would pass too.
        TestSupport::simCalls().newVoicemail("+1 555 0100", 9, false);
        auto timeline = timelineOf(signedIn.session());
        timeline->startAddingCommsDbMessages();
        // The starting counts are kept and later checks are relative to them, so the test does not
        // depend on how many entries the account already holds.
        const int chats = timeline->newChatsCount();
        const int calls = timeline->newCallsCount();
        const int voicemails = timeline->unreadVoiceMailsCount();
        QVERIFY(voicemails > 0);

        Utils::BadgeHandler badges(timeline.get(), QQmlImageProviderBase::Pixmap);
        QCOMPARE(badges.missedChatCount(), chats);
        QCOMPARE(badges.missedCallCount(), calls);
        // Read at once, not left at 0 until the first voicemail change.
        QCOMPARE(badges.voicemailCount(), voicemails);
        QCOMPARE(badges.badgeCount(), chats + calls + voicemails);

        // The spies are attached after the first reads and therefore count only what the steps
        // below cause.
        QSignalSpy total(&badges, &Utils::BadgeHandler::badgeCountChanged);
        QSignalSpy callSpy(&badges, &Utils::BadgeHandler::missedCallCountChanged);
        QSignalSpy chatSpy(&badges, &Utils::BadgeHandler::missedChatCountChanged);
        QSignalSpy voicemailSpy(&badges, &Utils::BadgeHandler::voiceMailCountChanged);
        // Each entry is waited for before the next is added, so every change reaches the handler
        // on its own. That makes the signal counts below exact: one for each kind and three for
        // the total.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "+1 555 0123"}, {"direction", 1}, {"missed", true}});
        QTRY_COMPARE(badges.missedCallCount(), calls + 1);
        TestSupport::simCalls().addHistoryEntry({{"type", 1}, {"party", "ines@example.invalid"}, {"direction", 1},
                                                 {"missed", true}});
        QTRY_COMPARE(badges.missedChatCount(), chats + 1);
        TestSupport::simCalls().newVoicemail("+1 555 0123", 4, false);
        QTRY_COMPARE(badges.voicemailCount(), voicemails + 1);
        QCOMPARE(badges.badgeCount(), chats + calls + voicemails + 3);
        QCOMPARE(callSpy.count(), 1);
        QCOMPARE(chatSpy.count(), 1);
        QCOMPARE(voicemailSpy.count(), 1);
        QCOMPARE(total.count(), 3);

        // The history model repeating itself.
        emit timeline->newCallsCountChanged();
        // The count is unchanged, yet the signal is passed on: the call spy goes from 1 to 2 and
        // the total from 3 to 4.
        QCOMPARE(callSpy.count(), 2);
        QCOMPARE(total.count(), 4);
        emit timeline->unreadVoiceMailsCountChanged();
        // The unread count is still the one already announced, so nothing is emitted: the
        // voicemail spy stays at 1 and the total at 4.
        QCOMPARE(voicemailSpy.count(), 1);
        QCOMPARE(total.count(), 4);

        timeline->clearMissedCalls();
        // Compared without waiting, so the cleared count must be readable as soon as
        // clearMissedCalls() returns.
        QCOMPARE(badges.missedCallCount(), 0);
    }

    void badgeCountsWithoutHistoryStayZero()
    {
        // On the heap, so that the test can destroy the handler while the spy is still there to be
        // read.
        auto* badges = new Utils::BadgeHandler(nullptr, QQmlImageProviderBase::Pixmap);
        QCOMPARE(badges->badgeCount(), 0);
        QCOMPARE(badges->voicemailCount(), 0);
        QCOMPARE(badges->imageType(), QQmlImageProviderBase::Pixmap);
        QSignalSpy total(badges, &Utils::BadgeHandler::badgeCountChanged);
        delete badges;
        // Deleting the handler emits the total once more, even without a timeline. The spy is a
        // separate object and keeps its record after the sender is gone.
        QCOMPARE(total.count(), 1);
    }

    void badgeImage_data()
    {
        // The same drawing is checked on both objects, since createImageProvider() returns a
        // provider separate from the handler.
        QTest::addColumn<bool>("engineCopy");
        QTest::newRow("the handler") << false;
        QTest::newRow("the engine's provider") << true;
    }
    // A warning triangle in the style's red, apex a sixth of the height below the top.
    void badgeImage()
    {
        QFETCH(bool, engineCopy);
        QML::Style style(true);
        const QColor red(kSymbolicRed);
        Utils::BadgeHandler handler(nullptr, QQmlImageProviderBase::Pixmap);
        // The caller owns the created provider, hence the unique_ptr, which is filled in both
        // rows. The cast gives null if the object is not a QQuickImageProvider, and the check of
        // the pointer below catches that.
        std::unique_ptr<QQmlImageProviderBase> copy(handler.createImageProvider());
        auto* provider = engineCopy ? dynamic_cast<QQuickImageProvider*>(copy.get())
                                    : static_cast<QQuickImageProvider*>(&handler);
        QVERIFY(provider);
        QCOMPARE(provider->imageType(), QQmlImageProviderBase::Pixmap);

        QSize size;
        const QImage image = provider->requestPixmap("infoBadge", &size, QSize(18, 18)).toImage();

        QCOMPARE(size, QSize(18, 18));
        QCOMPARE(image.size(), QSize(18, 18));
        // A sixth of 18 is 3, so the drawing starts at row 3 and the two top rows must be fully
        // transparent over the whole width.
        for (int x = 0; x < 18; ++x) {
            QCOMPARE(image.pixelColor(x, 0).alpha(), 0);
            QCOMPARE(image.pixelColor(x, 1).alpha(), 0);
        }
        // The tip covers its pixel only in part, so some opacity is enough here. The points inside
        // the triangle must be fully opaque and exactly the style's red.
        QVERIFY2(image.pixelColor(9, 3).alpha() > 0, "the apex lies on the fourth row");
        for (const QPoint& inside : {QPoint(9, 6), QPoint(9, 16), QPoint(3, 16), QPoint(14, 16)}) {
            QColor pixel = image.pixelColor(inside);
            QCOMPARE(pixel.alpha(), 255);
            QCOMPARE(pixel.rgb(), red.rgb());
        }
        // At row 6 the triangle is still narrow: column 9 is filled while columns 1 and 16 are
        // clear. A filled square would pass the checks above but not these.
        QCOMPARE(image.pixelColor(1, 6).alpha(), 0);
        QCOMPARE(image.pixelColor(16, 6).alpha(), 0);

        // An id other than the badge's gives a transparent picture of the requested size. The size
        // variable still holds 18 x 18, so the next check also proves that it is written again.
        const QImage other = provider->requestPixmap("other", &size, QSize(10, 12)).toImage();
        QCOMPARE(size, QSize(10, 12));
        QCOMPARE(other.pixelColor(5, 6).alpha(), 0);
    }

    // Failures that come together show one box, after the delay; each kind has its own.
    void oneBoxPerKindOfVoicemailFailure()
    {
        TestSupport::MessageBoxCleaner cleaner;
        Utils::TimelineUiHelper helper;
        QElapsedTimer sinceFailure;
        // Started before the first call, so the measured time can't come out shorter than the real
        // delay.
        sinceFailure.start();
        helper.showDeleteFailedBox(false);
        helper.showDeleteFailedBox(false);
        // The box exists from the first call on but stays hidden during the delay, so the second
        // call finds it and adds none.
        QCOMPARE(TestSupport::messageBoxes().size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes().at(0);
        QVERIFY(!box->isVisible());
        QTRY_VERIFY(box->isVisible());
        QVERIFY2(sinceFailure.elapsed() >= 1000, qPrintable(QString::number(sinceFailure.elapsed())));
        QCOMPARE(box->windowTitle(), QString("Action failed"));
        QCOMPARE(box->text(), QString(kDeleteFailed));
        QCOMPARE(TestSupport::buttonTexts(box), QStringList({"OK"}));

        // Open: raised again, not stacked.
        helper.showDeleteFailedBox(false);
        QCOMPARE(TestSupport::messageBoxes().size(), 1);

        // The other kind gets a second box although the first is still open, and the text of the
        // first must not change.
        helper.showReadStateFailedBox(false);
        QCOMPARE(TestSupport::messageBoxes().size(), 2);
        QTRY_VERIFY(TestSupport::messageBoxes().at(0)->isVisible() && TestSupport::messageBoxes().at(1)->isVisible());
        QCOMPARE(box->text(), QString(kDeleteFailed));

        QVERIFY(TestSupport::clickButton(box, "OK"));
        QTRY_COMPARE(TestSupport::messageBoxes().size(), 1);
        QCOMPARE(TestSupport::messageBoxes().at(0)->text(), QString(kReadStateFailed));
        // The delete box was closed above, so a new failure has to build another one beside the
        // read state box, which makes two again.
        helper.showDeleteFailedBox(true);
        QCOMPARE(TestSupport::messageBoxes().size(), 2);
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
        TestSupport::simSession().setConfigValue(kSearchSources, directory);
        TestSupport::simSession().setConfigValue(kEnterpriseDirectory, true);
        // The values are set before the session is reopened and the session pointer is taken after
        // it, so the manager below works with a session opened under them.
        signedIn.reopen();
        Zelq::Sessions::SessionManagerBase* session = signedIn.session();
        auto timeline = timelineOf(session);
        TestSupport::DebounceGuard quick(0);
        SearchManager manager(session, session->searchController(), timeline.get(), 0, nullptr);

        QVERIFY(manager.getPage(SearchPagesModel::Contacts));
        QVERIFY(manager.getPage(SearchPagesModel::Calls));
        // Chat history, on the Messages page, is one of the sources.
        QCOMPARE(bool(manager.getPage(SearchPagesModel::Messages)), directory);
        // This type has one handler in either row, while the next type gains a second one with the
        // directory search.
        QCOMPARE(manager.getSelectionHandlersOfType(350).size(), 1);
        QCOMPARE(manager.getSelectionHandlersOfType(333).size(), directory ? 2 : 1);
        QCOMPARE(bool(manager.getDirectoryModel()), directory);
        QCOMPARE(bool(manager.getQorxEnterpriseSearch()), directory);
        // The server and the corporate directory.
        QCOMPARE(manager.getContactsPageSearches().size(), directory ? 2 : 0);
        if (!directory)
            return;

        Utils::Search::SearchPage* contacts = manager.getPage(SearchPagesModel::Contacts);
        // Attached before the search so that it watches the rows come and go. In this mode a
        // broken model rule fails the test.
        QAbstractItemModelTester tester(contacts->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        manager.setActive(true);
        manager.onActiveViewChanged(Models::LeftPaneButtonsModel::Contacts);
        QSignalSpy started(&manager, &SearchManager::searchingStarted);
        manager.setSearchText("Nils");
        // wait() notices only signals emitted after it is called, so the search has to start from
        // the event loop and not inside setSearchText().
        QVERIFY(started.wait());
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toString(), QString("Nils"));
        // Rows may arrive from one source while another is still searching, so both conditions are
        // awaited together.
        QTRY_VERIFY(contacts->getModel()->rowCount() > 0 && !manager.isSearching());
        QVERIFY(manager.getPage(SearchPagesModel::Contacts)->getSearchGroups()->hasContacts());
        manager.clearSearches();
        QCOMPARE(contacts->searchText(), QString());
    }

    void currentPageFollowsTheView_data()
    {
        using View = Models::LeftPaneButtonsModel;
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("page");
        QTest::newRow("call history") << int(View::CallHistory) << int(SearchPagesModel::Calls);
        QTest::newRow("dial pad") << int(View::Dialpad) << int(SearchPagesModel::Calls);
        QTest::newRow("contacts") << int(View::Contacts) << int(SearchPagesModel::Contacts);
        // Settings has no search page of its own and falls back to Contacts.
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
        // The repeated call must not announce a change, so the spy stays at 1.
        manager.setActive(true);
        QCOMPARE(active.count(), 1);
        Utils::Search::SearchPage* current = manager.getPage(SearchPagesModel::Page(page));
        QVERIFY(current);
        // The recent searches show until the first search.
        QVERIFY(!manager.getSelectionHandler());
        QCOMPARE(manager.getCurrentPage(), current);
    }
};

QTEST_MAIN(TestHistoryHelpers)
#include "tst_history_helpers.moc"
