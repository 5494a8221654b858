#include <main_window_fixture.h>

#include "Models/left_pane_buttons_model.h"
#include "Providers/menu_action_id.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"

#include <env_guard.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <user_setting_guard.h>
#include <wheel_scroll.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Sessions/BlfHolder.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QDateTime>
#include <QScreen>
#include <QTest>

namespace MB = Utils::MenuBar;
using Utils::Menu::MenuItem;
using TestSupport::MainWindowFixture;
using TestSupport::simService;
using View = Models::LeftPaneButtonsModel::ActiveViewType;
using Config = QMap<int, QVariant>;
namespace K = Zelq::Configuration;

namespace {

const int kLastLeftPaneView = 7;

// An account with calls, chats, visual voicemail, the call-history menus, the enterprise
// directory, busy-lamp lines and contact-list actions.
Config fullAccount()
{
    return {{K::KAudioCallsEnabled, true}, {K::KChatEnabled, true},        {K::KVisualVoiceMail, true},
            {K::KCallHistoryMenu, true},   {K::KEnterpriseDirectory, true}, {K::KTeamTelephony, true},
            {K::KContactListActions, true}};
}

Models::LeftPaneButtonsModel* leftPane(QML::MainWindow* window)
{
    return qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
}

MenuItem* barItem(QML::MainWindow* window, MB::ActionId::Value id)
{
    return window->getMenuBarHandler()->getMenuItem(id);
}

// The desktop main window of the full account; the left pane's last view is put back after.
struct DesktopWindow
{
    MainWindowFixture fixture{fullAccount(), {}, true, QStringLiteral("desktop")};
    TestSupport::UserSettingGuard lastView{fixture.session(), kLastLeftPaneView, [this] { fixture.destroy(); }};
    QML::MainWindow* window = fixture.make();
};

// A missed call in the service's history, fetched by the window.
void addMissedCall(QML::MainWindow* window)
{
    TestSupport::simCalls().addHistoryEntry({{"type", 0},
                                             {"party", "+15550142"},
                                             {"direction", 1},
                                             {"missed", true},
                                             {"time", QDateTime::currentDateTimeUtc()}});
    emit window->fetchCallLogs();
}

} // namespace

// The main window's view items of its Window menu: they bring the window forward and switch
// its view, apply the history filter, mark history as viewed and open Team Telephony.
class TestMainWindowViewItems : public QObject
{
    Q_OBJECT

    // The busy-lamp seed: the session has a busy-lamp holder.
    TestSupport::EnvGuard m_Seed{"ZELQ_SIM_SEED", KC_SEED};

private slots:
    void initTestCase() { qRegisterMetaType<View>(); }

    void viewItems_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("view");
        // The history filter afterwards; -1 where the item leaves it.
        QTest::addColumn<int>("filter");
        QTest::newRow("contacts") << int(MB::ActionId::EOpenContacts) << int(View::Contacts) << -1;
        QTest::newRow("directory") << int(MB::ActionId::EOpenEnterpriseDirectory) << int(View::Directory) << -1;
        QTest::newRow("dial pad") << int(MB::ActionId::EShowDialpad) << int(View::Dialpad) << -1;
        QTest::newRow("calls") << int(MB::ActionId::EShowCalls) << int(View::CallHistory) << 0;
        QTest::newRow("voicemail") << int(MB::ActionId::EShowVoiceMails) << int(View::CallHistory) << 2;
        QTest::newRow("messages") << int(MB::ActionId::EShowMessages) << int(View::ChatHistory) << 1;
    }
    // Each shows the window and its view; Calls and Voicemail share the history view and differ
    // by the filter their item carries.
    void viewItems()
    {
        QFETCH(int, id);
        QFETCH(int, view);
        QFETCH(int, filter);
        TestSupport::QtWarningCollector warnings;
        DesktopWindow desktop;
        QML::MainWindow* window = desktop.window;
        QVERIFY(window->activate());
        // Somewhere else first: the chats with their filter, or the contacts.
        if (view == int(View::ChatHistory))
            window->showContactList();
        else
            window->showMessages();
        QVERIFY(!window->isVisible());
        MenuItem* item = barItem(window, MB::ActionId::Value(id));
        QVERIFY(item);
        item->trigger();
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(int(leftPane(window)->activeView()), view);
        if (filter >= 0)
            QCOMPARE(window->getTimelineFilterFlag(), filter);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The same items chosen with the mouse on the window's own bar, in the Window menu and
    // its sub-menus.
    void viewItemsOnTheBar_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("filter");
        QTest::newRow("contacts") << QStringList{"Window"} << "Contacts" << int(View::Contacts) << -1;
        QTest::newRow("dial pad") << QStringList{"Window"} << "Dialpad" << int(View::Dialpad) << -1;
        QTest::newRow("calls") << QStringList{"Window", "Calls"} << "Show Calls" << int(View::CallHistory) << 0;
        QTest::newRow("voicemail") << QStringList{"Window", "Voicemails"} << "Show Voicemail"
                                   << int(View::CallHistory) << 2;
    }
    void viewItemsOnTheBar()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, text);
        QFETCH(int, view);
        QFETCH(int, filter);
        DesktopWindow desktop;
        QML::MainWindow* window = desktop.window;
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->showMessages();
        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.choose(path, text));
        QTRY_COMPARE(int(leftPane(window)->activeView()), view);
        if (filter >= 0)
            QCOMPARE(window->getTimelineFilterFlag(), filter);
    }

    // Calls → Mark as Viewed on the bar clears the missed calls.
    void markCallsOnTheBar()
    {
        DesktopWindow desktop;
        QML::MainWindow* window = desktop.window;
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->showContactList();
        Zelq::Models::Timeline* timeline = window->getTimelineModel();
        addMissedCall(window);
        QTRY_VERIFY(timeline->newCallsCount() > 0);
        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.choose({"Window", "Calls"}, "Mark as Viewed"));
        QTRY_COMPARE(timeline->newCallsCount(), 0);
    }

    // The mark items clear the counts of their kind of history, and only those.
    void markItems_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("callsCleared");
        QTest::addColumn<bool>("voicemailCleared");
        QTest::newRow("calls") << int(MB::ActionId::EMarkCallAsViewed) << true << false;
        QTest::newRow("voicemail") << int(MB::ActionId::EMarkVoiceMailAsViewed) << false << true;
        QTest::newRow("all history") << int(MB::ActionId::EMarkAllHistoryAsViewed) << true << false;
        QTest::newRow("chats") << int(MB::ActionId::EMarkChatAsViewed) << false << false;
    }
    void markItems()
    {
        QFETCH(int, id);
        QFETCH(bool, callsCleared);
        QFETCH(bool, voicemailCleared);
        DesktopWindow desktop;
        QML::MainWindow* window = desktop.window;
        QVERIFY(window->activate());
        Zelq::Models::Timeline* timeline = window->getTimelineModel();
        // A missed call and an unheard voicemail, while the history is not on screen.
        window->showContactList();
        addMissedCall(window);
        TestSupport::simCalls().newVoicemail(QStringLiteral("+15550143"), 12, false);
        timeline->fetchVoiceMails();
        QTRY_VERIFY(timeline->newCallsCount() > 0);
        QTRY_VERIFY(timeline->unreadVoiceMailsCount() > 0);
        const int calls = timeline->newCallsCount();
        const int voicemails = timeline->unreadVoiceMailsCount();
        simService()->clearRequests();

        MenuItem* item = barItem(window, MB::ActionId::Value(id));
        QVERIFY(item);
        item->trigger();
        // Voicemails are marked read on the server: the count follows its answer.
        QTRY_COMPARE(timeline->newCallsCount(), callsCleared ? 0 : calls);
        QTRY_COMPARE(timeline->unreadVoiceMailsCount(), voicemailCleared ? 0 : voicemails);
        if (!voicemailCleared)
            QVERIFY(TestSupport::requestsNamed(QStringLiteral("timeline.setVoicemailsRead")).isEmpty());
    }

    // The window's My Room enabler enables My Room only while chat is connected and the
    // personal room is ready; chosen, it starts the personal room.
    void myRoomFollowsThePersonalRoom()
    {
        Config account = fullAccount();
        account.insert(K::KMyRoomEnabled, true);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(account, {}, true, QStringLiteral("desktop"));
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        // The personal room's readiness reaches the window as the application connects it.
        connect(fixture.session()->myroomController(), &Zelq::MyRoom::Controller::myRoomReady, window,
                &QML::MainWindow::onMyRoomReady);
        MenuItem* item = barItem(window, MB::ActionId::EOpenMyRoom);
        QVERIFY(item);
        QTRY_VERIFY(window->isXmppConnected());
        TestSupport::simSession().setMyRoomReady(true);
        QTRY_VERIFY(item->isEnabled());
        TestSupport::simSession().setMyRoomReady(false);
        QTRY_VERIFY(!item->isEnabled());
        TestSupport::simSession().setMyRoomReady(true);
        QTRY_VERIFY(item->isEnabled());
        simService()->clearRequests();
        item->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("myroom.start")).size(), 1);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // With the personal room on the cloud meeting service, My Room and the meeting-link
    // actions follow the room's address instead; Invite to My Room goes.
    void myRoomOnTheMeetingService()
    {
        Config account = fullAccount();
        account.insert(K::KMyRoomEnabled, true);
        account.insert(K::KCrossLaunchRoom, true);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(account, {}, true, QStringLiteral("desktop"));
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        Utils::MenuBarHandler* bar = window->getMenuBarHandler();
        MenuItem* myRoom = barItem(window, MB::ActionId::EOpenMyRoom);
        QVERIFY(myRoom);
        auto* copyLink = qobject_cast<MenuItem*>(bar->getMenuItem(int(Providers::MenuActionId::ActionCopyMeetingLink)));
        QVERIFY(copyLink);
        QVERIFY(!copyLink->isVisible());
        // The personal room is not ready: My Room is off until the room moves.
        QTRY_VERIFY(!myRoom->isEnabled());

        QObject* people = simService()->part(QStringLiteral("people"));
        const auto moveRoom = [people](const QString& url) {
            return QMetaObject::invokeMethod(people, "setOwnMeetingRoom", Q_ARG(int, 2), Q_ARG(QString, url));
        };
        QVERIFY(moveRoom(QStringLiteral("https://meet.kestrov.invalid/alice")));
        QTRY_VERIFY(myRoom->isEnabled());
        QVERIFY(copyLink->isVisible());
        QVERIFY(copyLink->isEnabled());
        QVERIFY(moveRoom(QString()));
        QTRY_VERIFY(!myRoom->isEnabled());
        QVERIFY(copyLink->isVisible());
        QVERIFY(!copyLink->isEnabled());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Team Telephony stays enabled until the busy-lamp holder reports; it follows the
    // holder's reports and opens the busy-lamp window.
    void teamTelephony()
    {
        MainWindowFixture fixture(fullAccount(), {}, true, QStringLiteral("desktop"));
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        MenuItem* item = barItem(window, MB::ActionId::ETeamTelephony);
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        QPointer<Zelq::Sessions::Sip::Utils::BlfHolder> blf = fixture.session()->getBlf();
        QVERIFY(blf);
        QTRY_VERIFY(blf->isControllerAvailable());
        QVERIFY(item->isEnabled());
        // The busy-lamp window comes as the application makes it.
        connect(blf, &Zelq::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable, window,
                &QML::MainWindow::createBlfWindow);
        TestSupport::simSession().setBlfControllerAvailable(false);
        QTRY_VERIFY(!item->isEnabled());
        TestSupport::simSession().setBlfControllerAvailable(true);
        QTRY_VERIFY(item->isEnabled());
        QTRY_VERIFY(window->getBlfWindow());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.open({"Window"}));
        // The Window menu is taller than a window on a small screen (the offscreen one): the
        // wheel brings its last entries into sight.
        QVERIFY(TestSupport::wheelIntoSight(bar.entry("Team Telephony")));
        QVERIFY(bar.click("Team Telephony"));
        QTRY_VERIFY(window->getBlfWindow()->isVisible());
    }

    // On a window shorter than a menu, the menu still lies inside the screen and the wheel
    // brings each entry, the last one too, into sight; the menu is no taller than its entries.
    void longMenuReachesItsLastEntry_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("Window") << QStringLiteral("Window");
        QTest::newRow("Contacts") << QStringLiteral("Contacts");
    }
    void longMenuReachesItsLastEntry()
    {
        QFETCH(QString, menu);
        MainWindowFixture fixture{fullAccount(), {}, true, QStringLiteral("desktop")};
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->resize(452, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.open({menu}));
        QStringList entries = bar.shownTexts();
        entries.removeAll(QStringLiteral("-"));
        QVERIFY(entries.size() >= 8);
        QQuickItem* last = bar.entry(entries.last());
        QVERIFY(last);
        QQuickItem* list = TestSupport::scrollingViewOf(last);
        QVERIFY(list);
        // The menu lies in a window of its own: inside the screen, not cut by the window.
        const QRect screen = window->screen()->availableGeometry();
        const QRect onScreen = QRectF(list->mapToGlobal(QPointF()), list->size()).toRect();
        QVERIFY2(screen.contains(onScreen), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(onScreen.x()).arg(onScreen.y())
                                                           .arg(onScreen.width()).arg(onScreen.height())));
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        QVERIFY2(TestSupport::wheelIntoSight(last), qPrintable(entries.last()));
        // Scrolled to the end, no blank space below the last entry: less than another entry
        // would take.
        QVERIFY(TestSupport::wheelToEnd(list));
        const QRectF lastShown = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
        QVERIFY2(shown.bottom() - lastShown.bottom() < last->height(),
                 qPrintable(QStringLiteral("%1 below, entries %2 high").arg(shown.bottom() - lastShown.bottom()).arg(last->height())));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowViewItems)
#include "tst_main_window_view_items.moc"
