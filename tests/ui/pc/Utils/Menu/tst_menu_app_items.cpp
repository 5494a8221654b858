/*
 * Drives real menu-bar items against a simulated session and checks their visibility, their
 * enabled state and what choosing them causes. ConfiguredSession sets up configuration keys,
 * features and edition; Bar builds a menu bar holding just the items under test; ConnectedCall and
 * OwnShare switch activity in the simulator on and off. Outcomes are read from the item, from the
 * requests the simulator recorded or from the log. The simulator started in initTestCase() has to
 * exist before any of these helpers, and changes coming from it need a running event loop, hence
 * the many QTRY checks.
 */
#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/participant_menu_actions.h"
#include "Utils/communication_session_ui_data.h"

#include <configured_session.h>
#include <event_drain.h>
#include <log_capture.h>
#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>

#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::MenuBarHandler;
using Utils::MenuBarLayout;
using Utils::MenuBarLayoutItem;
using Utils::Menu::MenuItem;
namespace MB = Utils::MenuBar;
using TestSupport::simService;

namespace {

// This number and the two after it are configuration keys; the last constant is a call state, both
// sent to the simulator and compared with getCallState().
const int kSoftwareUpdateMenu = 213;
const int kUpdatesAllowed = 216;
const int kAudioCalls = 125;
const int kCallConnected = 3;

// A conversation's bar holding only the given items in one menu, on the open session.
class Bar
{
public:
    // Without a conversation the bar belongs to the session alone; the quit test passes one.
    // Wiring happens inside this constructor, so a test that wants its log messages must start
    // capturing earlier.
    Bar(Zelq::Sessions::SessionManagerBase* session, const QList<MB::ActionId::Value>& ids,
        Zelq::Controllers::CommunicationSession* conversation = nullptr)
        : factory(session, session->contactsManager(), nullptr)
        , uiData(conversation, &factory, session, nullptr, nullptr)
        , windowActions(session->contactsManager(), session->commsSessionController(), &uiData, &uiData)
        , participantActions(session, nullptr, &uiData, &uiData)
    {
        const unsigned ctx = MB::WindowContext::ECommsWindow;
        MenuBarLayout layout(ctx, int(MB::Context::EInvalid));
        // Drops the entries the layout would otherwise bring along, so the single menu added below
        // is the whole bar.
        layout.getSubItems().clear();
        MenuBarLayoutItem menu(ctx, MB::ItemType::EMenu, int(MB::MenuId::EFileOrAppName));
        for (MB::ActionId::Value id : ids)
            menu.addSubItem(MenuBarLayoutItem(ctx, MB::ItemType::EMenuBarAction, int(id)));
        layout.addItem(menu);
        bar = new MenuBarHandler(layout, session, nullptr, &factory, &windowActions, &participantActions,
                                 nullptr, nullptr, &uiData);
        // Creates and wires the items, so item() can be used as soon as the constructor returns.
        bar->createActions();
    }
    MenuItem* item(MB::ActionId::Value id) const { return bar->getMenuItem(id); }

    // The order of these members matters: uiData is given the address of factory, and both action
    // objects are given the address of uiData. Members are built in declaration order and
    // destroyed in reverse.
    Providers::Factory factory;
    Utils::CommunicationSessionUiData uiData;
    Utils::Actions::CommunicationsWindowMenuActions windowActions;
    Utils::Actions::ParticipantMenuActions participantActions;
    MenuBarHandler* bar = nullptr;
};

// A call of the session, connected until end().
class ConnectedCall
{
public:
    explicit ConnectedCall(Zelq::Sessions::SessionManagerBase* session) : m_Calls(session->callController()) {}
    ~ConnectedCall() { end(); }
    // Lets the simulator ring, waits until the session sees the call, marks it connected and waits
    // for that state too. It returns false on a timeout, so callers must check the result.
    bool start()
    {
        m_Id = TestSupport::simCalls().incomingCall(QStringLiteral("bob@kestrov.invalid"));
        if (!QTest::qWaitFor([this] { return m_Calls->getUnansweredIncomingCall() != nullptr; }))
            return false;
        // Fetched before the call is connected, because an answered call can no longer be looked
        // up as an unanswered one.
        Zelq::MediaEngine::CallBasePtr* call = m_Calls->getUnansweredIncomingCall();
        TestSupport::simCalls().setCallState(m_Id, kCallConnected);
        return QTest::qWaitFor([call] { return call->getCallState() == kCallConnected; });
    }
    // Gives nullptr when the session has no calls, and otherwise uses the first one, so it suits a
    // session with a single call.
    Zelq::Controllers::CommunicationSession* conversation(Zelq::Sessions::SessionManagerBase* session) const
    {
        const QList<Zelq::MediaEngine::CallBasePtr*> calls = m_Calls->getCalls();
        return calls.isEmpty() ? nullptr : session->commsSessionController()->getSession(calls.first());
    }
    bool hasCalls() const { return !m_Calls->getCalls().isEmpty(); }
    // An empty id means there is nothing to hang up, which holds before start() and after the
    // first end(). An explicit end() followed by the destructor therefore hangs up once. The
    // session notices later, so callers wait on hasCalls().
    void end()
    {
        if (m_Id.isEmpty())
            return;
        TestSupport::simCalls().remoteHangUp(m_Id);
        m_Id.clear();
    }

private:
    Zelq::MediaEngine::CallControllerBase* m_Calls;
    QString m_Id;
};

// The own screen share, running until end().
class OwnShare
{
public:
    // The share starts with the object; m_Running keeps the destructor from stopping it a second
    // time after an explicit end().
    OwnShare() { TestSupport::simShares().setOwnShareOngoing(true); }
    ~OwnShare() { end(); }
    void end()
    {
        if (m_Running)
            TestSupport::simShares().setOwnShareOngoing(false);
        m_Running = false;
    }

private:
    bool m_Running = true;
};

} // namespace

// Check for Updates, My Room and Team Telephony as the store wires them on a session.
class TestMenuAppItems : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that the simulator starts in initTestCase() and is gone after
    // cleanupTestCase(), while the application still exists.
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // Calls and the own share each keep Check for Updates disabled while they run: it is
    // enabled only once neither does. A configuration update turning key 216 off hides it,
    // in the meeting edition too.
    void checkForUpdatesVotes_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("call");
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("updatesAllowedAfterUpdate");
        // Enabled while whatever the row starts runs, and after the call (if any) ended.
        QTest::addColumn<bool>("enabledWhileRunning");
        QTest::addColumn<bool>("enabledAfterCallEnds");
        QTest::addColumn<bool>("visibleAfterUpdate");
        for (const QString& edition : {QStringLiteral("desktop"), QStringLiteral("ondrel")}) {
            const QByteArray e = edition.toLatin1();
            QTest::newRow(e + " idle") << edition << false << false << true << true << true << true;
            // The rows differ in what still runs after the call step. With a call alone the item
            // is off and then on again; with a share it stays off, because ending the call does
            // not end the share.
            QTest::newRow(e + " call") << edition << true << false << true << false << true << true;
            QTest::newRow(e + " share") << edition << false << true << true << false << false << true;
            QTest::newRow(e + " call and share") << edition << true << true << true << false << false << true;
            QTest::newRow(e + " idle, key off") << edition << false << false << false << true << true << false;
            QTest::newRow(e + " call and share, key off")
                << edition << true << true << false << false << false << false;
        }
    }
    void checkForUpdatesVotes()
    {
        QFETCH(QString, edition);
        QFETCH(bool, call);
        QFETCH(bool, share);
        QFETCH(bool, updatesAllowedAfterUpdate);
        QFETCH(bool, enabledWhileRunning);
        QFETCH(bool, enabledAfterCallEnds);
        QFETCH(bool, visibleAfterUpdate);
        // Both update keys start on, so each row begins with a visible, enabled item and the
        // changes below have something to take away.
        TestSupport::ConfiguredSession configured(
            {{kSoftwareUpdateMenu, true}, {kUpdatesAllowed, true}, {kAudioCalls, true}}, {}, edition);
        Bar f(configured.session(), {MB::ActionId::ECheckForUpdates});
        MenuItem* item = f.item(MB::ActionId::ECheckForUpdates);
        QVERIFY(item);
        QVERIFY(item->isVisible());
        QVERIFY(item->isEnabled());

        // Declared after the session and the bar, so a check that fails and returns early still
        // ends the call and the share while the session is alive.
        std::unique_ptr<ConnectedCall> activeCall;
        std::unique_ptr<OwnShare> ownShare;
        if (call) {
            activeCall = std::make_unique<ConnectedCall>(configured.session());
            QVERIFY(activeCall->start());
        }
        if (share)
            ownShare = std::make_unique<OwnShare>();
        QTRY_COMPARE(item->isEnabled(), enabledWhileRunning);
        if (activeCall) {
            activeCall->end();
            // Waits until the call has really gone. Otherwise the row with call and share could
            // see the item disabled because of the call and pass without testing the share's vote.
            QTRY_VERIFY(!activeCall->hasCalls());
        }
        QTRY_COMPARE(item->isEnabled(), enabledAfterCallEnds);
        if (ownShare)
            ownShare->end();
        QTRY_VERIFY(item->isEnabled());

        // Changes the simulator's value; the session learns of it through the reload below. The
        // spy is set up in between, so it counts that one update.
        TestSupport::simSession().setConfigValue(kUpdatesAllowed, updatesAllowedAfterUpdate);
        QSignalSpy updated(configured.session(), &Zelq::Sessions::SessionManagerBase::configUpdated);
        TestSupport::simSession().reloadConfiguration();
        QTRY_COMPARE(updated.count(), 1);
        // Needs no further waiting: once configUpdated has been seen, the visibility must already
        // be settled.
        QCOMPARE(item->isVisible(), visibleAfterUpdate);
    }

    // Shown with both update keys and an account that lets users update; always in the
    // meeting edition until a configuration update says otherwise.
    void checkForUpdatesShown_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("menuKey");
        QTest::addColumn<bool>("upgradeAllowed");
        QTest::addColumn<bool>("visible");
        // On the desktop a missing menu key or a forbidden upgrade is enough to hide the item. The
        // meeting rows repeat each of these cases and expect it to be shown.
        QTest::newRow("desktop") << "desktop" << true << true << true;
        QTest::newRow("desktop, no menu key") << "desktop" << false << true << false;
        QTest::newRow("desktop, upgrade not allowed") << "desktop" << true << false << false;
        QTest::newRow("meeting, no menu key") << "ondrel" << false << true << true;
        QTest::newRow("meeting, upgrade not allowed") << "ondrel" << true << false << true;
    }
    void checkForUpdatesShown()
    {
        QFETCH(QString, edition);
        QFETCH(bool, menuKey);
        QFETCH(bool, upgradeAllowed);
        QFETCH(bool, visible);
        TestSupport::ConfiguredSession configured({{kSoftwareUpdateMenu, menuKey}, {kUpdatesAllowed, true}}, {},
                                                  edition);
        // Comes before the bar is built, because the visibility is read right after construction
        // without waiting for an update.
        TestSupport::simSession().setUpgradeAllowed(upgradeAllowed);
        Bar f(configured.session(), {MB::ActionId::ECheckForUpdates});
        QCOMPARE(f.item(MB::ActionId::ECheckForUpdates)->isVisible(), visible);
    }

    // Choosing it asks the server for a fresh configuration, which then arrives.
    void checkForUpdatesFetchesTheConfiguration()
    {
        TestSupport::ConfiguredSession configured({{kSoftwareUpdateMenu, true}, {kUpdatesAllowed, true}});
        Bar f(configured.session(), {MB::ActionId::ECheckForUpdates});
        QSignalSpy updated(configured.session(), &Zelq::Sessions::SessionManagerBase::configUpdated);
        // Clears what signing in and building the bar requested, so the count of one below belongs
        // to the trigger.
        simService()->clearRequests();
        f.item(MB::ActionId::ECheckForUpdates)->trigger();
        // The request is expected by the time trigger() returns, while its answer arrives through
        // the event loop.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("session.fetchConfigTriggeredByMenu")).size(), 1);
        QTRY_COMPARE(updated.count(), 1);
    }

    // Without a session (a sign-in window's bar) it stays unwired and says why.
    void checkForUpdatesWithoutSession()
    {
        MenuBarLayout layout(MB::WindowContext::ELoginWindow, int(MB::Context::EInvalid));
        layout.getSubItems().clear();
        MenuBarLayoutItem menu(MB::WindowContext::ELoginWindow, MB::ItemType::EMenu, int(MB::MenuId::EFileOrAppName));
        menu.addSubItem(
            MenuBarLayoutItem(MB::WindowContext::ELoginWindow, MB::ItemType::EMenuBarAction, int(MB::ActionId::ECheckForUpdates)));
        layout.addItem(menu);
        QObject window;
        // Has to be in place before the handler is created and wired, since the missing session is
        // reported during that work.
        TestSupport::LogCapture log;
        auto* bar = new MenuBarHandler(layout, nullptr, nullptr, &window);
        bar->createActions();
        QVERIFY(log.contains("m_SessionMgr failed. break with failed assertion", 4));
    }

    // In the meeting edition a conversation's Quit runs that conversation's own quit, on a
    // later turn of the event loop: with its call connected it asks first. Elsewhere Quit
    // goes to the application's action, which this bar has none of.
    void quitOfAConversation_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("asks");
        QTest::newRow("meeting") << "ondrel" << true;
        QTest::newRow("desktop") << "desktop" << false;
    }
    void quitOfAConversation()
    {
        QFETCH(QString, edition);
        QFETCH(bool, asks);
        const QString question = QStringLiteral("We have an ongoing call or share, are you sure you wish to quit?");
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::ConfiguredSession configured({{kAudioCalls, true}}, {}, edition);
        ConnectedCall call(configured.session());
        // Without a connected call there would be no conversation to fetch, nor a reason for Quit
        // to ask.
        QVERIFY(call.start());
        Zelq::Controllers::CommunicationSession* conversation = call.conversation(configured.session());
        QVERIFY(conversation);
        Bar f(configured.session(), {MB::ActionId::EQuit}, conversation);
        TestSupport::LogCapture log;
        f.item(MB::ActionId::EQuit)->trigger();
        // Proves the delay: nothing may be asked inside trigger() itself. The event loop then gets
        // its turn, and the meeting edition must have asked by the end of it.
        QVERIFY(!log.contains(question));
        TestSupport::drainEvents();
        QCOMPARE(log.contains(question), asks);
    }

    // Without a main window (no application runs here) the view items stay unwired and say
    // which object was missing.
    void viewItemsWithoutMainWindow_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("logged");
        QTest::newRow("show main window")
            << int(MB::ActionId::EShowMainWindow) << "(mainWindow) failed. Signal receiver must not be NULL";
        QTest::newRow("show calls") << int(MB::ActionId::EShowCalls) << "(mainWindow) failed. Signal receiver must not be NULL";
        QTest::newRow("mark calls") << int(MB::ActionId::EMarkCallAsViewed)
                                    << "mainWindow failed. break with failed assertion";
    }
    void viewItemsWithoutMainWindow()
    {
        QFETCH(int, id);
        QFETCH(QString, logged);
        TestSupport::ConfiguredSession configured({});
        // Must precede the bar, whose constructor does the wiring and thereby logs the missing
        // object.
        TestSupport::LogCapture log;
        Bar f(configured.session(), {MB::ActionId::Value(id)});
        QVERIFY2(log.contains(logged, 4), qPrintable(log.lines().join('\n')));
        MenuItem* item = f.item(MB::ActionId::Value(id));
        QVERIFY(item);
        // The filter property is expected to be unset, since the wiring gave up for lack of a main
        // window.
        QVERIFY(!item->property("timelineFilterType").isValid());
    }

    // My Room starts the personal room, or hands over to the program hosting it.
    void myRoom_data()
    {
        QTest::addColumn<QStringList>("features");
        QTest::addColumn<QString>("request");
        // The feature list alone decides which of the two requests is sent; the item and the click
        // are the same in both rows.
        QTest::newRow("personal room") << QStringList() << "myroom.start";
        QTest::newRow("cross-launch room") << QStringList{"crossLaunchRoom"} << "myroom.crossLaunch";
    }
    void myRoom()
    {
        QFETCH(QStringList, features);
        QFETCH(QString, request);
        TestSupport::ConfiguredSession configured({}, features);
        Bar f(configured.session(), {MB::ActionId::EOpenMyRoom});
        // Earlier requests are dropped so that exactly one match can be demanded after the click.
        simService()->clearRequests();
        f.item(MB::ActionId::EOpenMyRoom)->trigger();
        QCOMPARE(TestSupport::requestsNamed(request).size(), 1);
    }
};

// Supplies main() with an application object. The moc output is included after it because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMenuAppItems)
#include "tst_menu_app_items.moc"
