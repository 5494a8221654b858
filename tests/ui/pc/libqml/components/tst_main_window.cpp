/*
 * Tests the main window against a simulated service: its construction, context names, calls,
 * stored settings, left pane views, search, contact list and connection state. A MainWindowFixture
 * holds configuration and session, and make() builds the window from them, so settings the window
 * reads at construction must be written between the two. Tests then drive the window through its
 * own methods, the left pane model or the simulator parts, and observe it with signal spies, its
 * models and the requests or log lines recorded. Tests that change the stored last view or other
 * user settings hold a UserSettingGuard whose callback destroys the fixture's window.
 */
#include "libqml/components/main_window.h"

#include "Providers/menu_action_id.h"
#include "Utils/Search/search_manager.h"
#include "Utils/selection_handler_base.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/web_button_ui_helper.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/creation_view_selection.h"
#include "register_types.h"

#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Configuration/Config.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Models/ContactGroupSortProxy.h>
#include <Zelq/Models/SearchGroups.h>
#include <Zelq/Models/SelectionHandler.h>
#include <Zelq/Models/Timeline.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>
#include <event_drain.h>
#include <main_window_fixture.h>
#include <menu_bar_view.h>
#include <pinned_now.h>
#include <search_groups.h>
#include <search_manager_fixture.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <sim_part.h>

using TestSupport::MainWindowFixture;
using TestSupport::simService;
using Config = QMap<int, QVariant>;

namespace {
// The tail of the line logged for a connection without a receiver. The test puts the receiver's
// name in front of it.
const char kNullReceiver[] = "failed. \"Signal receiver must not be NULL because it causes a crash.\"";

// The user setting of single-click mode of the session's user.
bool storedSingleClickMode(Zelq::Sessions::SessionManagerBase* session)
{
    // Reads through a new Settings object, so it reports what was really written for the user and
    // not the window's own flag. A setting that was never written reads as false.
    return Zelq::Setting::Settings(0, session->userLocalData())
        .value(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode), false)
        .toBool();
}

using View = Models::LeftPaneButtonsModel::ActiveViewType;
const int kLastLeftPaneView = 7;
const int kSingleClickMode = 41;
const int kShowOfflineContacts = 0;
// The search type of the enterprise directory.
const int kDirectorySearch = 2;
const int kXmppSubSession = 1;
// Configuration value of an account with XMPP.
const int kXmpp = 390;

// Whether a row of the list, or of a group in it, shows that name.
bool hasRowNamed(const QAbstractItemModel* model, const QString& name, const QModelIndex& parent = {})
{
    // Depth first over column 0. A group's own title is compared as well as its members, so a name
    // looked for must not also be the title of a group.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data(Qt::DisplayRole).toString() == name || hasRowNamed(model, name, index))
            return true;
    }
    return false;
}

// The kind of list the base model shows.
enum class Source { Contacts, Directory, None };

// Contacts and directory both sit behind a ContactGroupSortProxy, so the class of the base model's
// source isn't enough to tell them apart. The proxy's own source decides: SearchGroups means the
// directory, another model means contacts. A source that isn't such a proxy counts as None.
Source sourceKind(QML::MainWindow* window)
{
    QAbstractItemModel* source = window->getBaseModel()->sourceModel();
    if (!source)
        return Source::None;
    auto* proxy = qobject_cast<Zelq::Models::ContactGroupSortProxy*>(source);
    if (proxy && qobject_cast<Zelq::Models::SearchGroups*>(proxy->sourceModel()))
        return Source::Directory;
    return proxy ? Source::Contacts : Source::None;
}

Models::LeftPaneButtonsModel* leftPane(QML::MainWindow* window)
{
    // The window hands the model out under a more general type. Tests need the concrete one to
    // read and set the active view.
    return qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
}

// A missed call on the server, fetched into the window's history.
bool addMissedCall(QML::MainWindow* window)
{
    // Entries arriving while the history shows count as seen.
    leftPane(window)->setActiveView(View::Contacts, 0);
    TestSupport::simCalls().addHistoryEntry({{"type", 0},
                                             {"party", "+15550142"},
                                             {"direction", 1},
                                             {"missed", true},
                                             {"time", QDateTime::currentDateTimeUtc()}});
    // Emitting the window's signal is how the test asks for the server's call log. The entry
    // arrives later, so the function then waits for it.
    emit window->fetchCallLogs();
    // Runs the event loop until the count rises and returns false on a timeout. The Contacts view
    // is left active, so callers choose their own view afterwards.
    return QTest::qWaitFor([window] { return window->getTimelineModel()->newCallsCount() > 0; });
}
} // namespace

// The environment is shared by the whole class, while each test makes its own fixture and window.
// User settings can outlive a fixture, which is why tests that change them hold guards.
class TestMainWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
    TestSupport::QtWarningCollector* m_Warnings = nullptr;

private slots:
    void initTestCase()
    {
        // Resources linked in from a static library aren't registered by themselves; this call
        // makes them available before the first window loads its QML.
        Q_INIT_RESOURCE(resources);
        // Lets QSignalSpy record the view argument of activeViewReady, which tests read back with
        // value<View>().
        qRegisterMetaType<View>();
        m_Environment = std::make_unique<TestSupport::WindowEnvironment>();
    }
    void cleanupTestCase() { m_Environment.reset(); }

    // The popups exist but stay hidden; the window holds what the constructor made.
    void constructionMakesHiddenPopups()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->getContactMouseOver());
        QVERIFY(!window->getContactMouseOver()->isVisible());
        QVERIFY(window->getCreationViewSelection());
        QVERIFY(!window->getCreationViewSelection()->isVisible());
        QVERIFY(window->getMenuBarHandler());
        QVERIFY(window->getStatusBarActionsProvider());
        QVERIFY(window->getTimelineModel());
        // From here on the values a window has before activation: no default call action, empty
        // title property, no recent numbers model and the application's name as the title.
        QCOMPARE(window->getDefaultCallActionId(), 0);
        QCOMPARE(window->property("formCommunicationTitleChangeProperty").toString(), QString());
        QCOMPARE(window->property("recentNumbersModel").value<QObject*>(), nullptr);
        QCOMPARE(window->title(), QCoreApplication::applicationName());
    }

    // Without a communications window manager the two relays are skipped and named.
    void missingCommsWindowManagerIsLogged()
    {
        // Created before the fixture, since the lines are logged while the window is being made.
        TestSupport::LogCapture log;
        MainWindowFixture fixture({}, {}, false);
        fixture.make();
        // One line for each of the two skipped relays.
        QCOMPARE(log.count(QStringLiteral("(commsWin) ") + kNullReceiver, 4), 2);
    }

    void singleClickModeIsForced_data()
    {
        // The expected column follows three cases. The cloud variant turns the mode on whatever
        // was stored; a desktop account lacking XMPP or chat turns it off; a desktop account with
        // both keeps the stored value.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("xmpp");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("cloud, off") << "pluvo" << true << true << false << true;
        QTest::newRow("cloud, on") << "pluvo" << true << true << true << true;
        QTest::newRow("desktop, no xmpp, on") << "desktop" << false << true << true << false;
        QTest::newRow("desktop, no chat, on") << "desktop" << true << false << true << false;
        QTest::newRow("desktop, both, on") << "desktop" << true << true << true << true;
        QTest::newRow("desktop, no xmpp, off") << "desktop" << false << true << false << false;
    }

    void singleClickModeIsForced()
    {
        QFETCH(QString, variant);
        QFETCH(bool, xmpp);
        QFETCH(bool, chat);
        QFETCH(bool, stored);
        QFETCH(bool, expected);
        MainWindowFixture fixture({{390, xmpp}, {158, chat}}, {}, true, variant);
        // Stored before make(), because the window settles the mode while it is constructed.
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode), stored);
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->isSingleClickMode(), expected);
        // The forced value is also written back. In the row "cloud, off", false is stored before
        // and true is read here.
        QCOMPARE(storedSingleClickMode(fixture.session()), expected);
        // Later changes are announced.
        QSignalSpy announced(window, &QML::MainWindow::singleClickModeChanged);
        // The opposite of the present value, so it is a real change in each data row. It is
        // written through a separate Settings object, and the window must notice it by itself.
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::SingleClickMode), !expected);
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toBool(), !expected);
    }

    // Only the enabled web buttons get a handler and a helper, and only they relay links.
    void webButtonsFollowConfiguration()
    {
        // Buttons 0 and 2 are on, 1 and 3 are not, so an enabled button follows a gap and an index
        // shifted by one would show.
        MainWindowFixture fixture({{Zelq::Configuration::Config::getWebButtonEnabledKey(0), true},
                                   {Zelq::Configuration::Config::getWebButtonEnabledKey(2), true}});
        QML::MainWindow* window = fixture.make();
        QSignalSpy links(window, &QML::MainWindow::zulkLinkClicked);
        for (int index : {0, 1, 2, 3}) {
            const bool enabled = index == 0 || index == 2;
            QCOMPARE(window->getWebButtonHandler(index) != nullptr, enabled);
            QCOMPARE(window->getWebButtonUiHelper(index) != nullptr, enabled);
        }
        // Indexes just outside the range, 4 and -1, must give null like a disabled button.
        QCOMPARE(window->getWebButtonHandler(4), nullptr);
        QCOMPARE(window->getWebButtonHandler(-1), nullptr);
        // Emitting the helper's signal stands for a clicked link. The window must pass it on once
        // with the address unchanged.
        emit window->getWebButtonUiHelper(2)->zulkLinkClicked(QStringLiteral("https://example.invalid/x"));
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.first().first().toString(), QStringLiteral("https://example.invalid/x"));
    }

    // After activation the view's names are all defined, null where the object is missing.
    void activationDefinesContextNames()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        // Started after the window is made, so the failure message holds the lines of the
        // activation alone.
        TestSupport::LogCapture log;
        QVERIFY2(window->activate(), qPrintable(log.texts(4).join('\n')));
        // The names are looked up in the context the root object was created in, which is where
        // the view's bindings resolve them.
        QQmlContext* context = QQmlEngine::contextForObject(window->getRootObject());
        QVERIFY(context);
        const QStringList names{"menuBarHandler", "activeModel", "activeSelectionHandler", "mainWindowBaseModel",
                                "contactSelectionHandler", "mainWindowSearchManager", "actionsProvider",
                                "timelineSelectionHandler", "conversationSelectionHandler", "timelineModel",
                                "proxyTimelineModel", "badgeHandler", "errorInfoModel", "menuHandler",
                                "profilePictureHelper", "mediaAudioHelper", "guestHelper", "pluvoConversationModel",
                                "pluvoModelMentions", "pluvoModelFlagged", "pluvoConversationsFilter",
                                "commsDragDropHandler", "presenceHelper", "focusHelper"};
        // Guards the list itself: a name dropped from it would otherwise go unchecked without a
        // failure.
        QCOMPARE(names.size(), 24);
        // An undefined name gives an invalid QVariant, while a name set to a null object gives a
        // valid one. isValid() therefore accepts missing objects but not missing names.
        for (const QString& name : names)
            QVERIFY2(context->contextProperty(name).isValid(), qPrintable(name));
        // The example of a name that is defined but null: this default configuration has no such
        // model.
        QCOMPARE(context->contextProperty("pluvoConversationModel").value<QObject*>(), nullptr);
        QVERIFY(context->contextProperty("menuBarHandler").value<QObject*>());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The incoming-call flag stays up while any call still rings.
    void incomingCallFollowsRingingCalls()
    {
        MainWindowFixture fixture({{125, true}});
        QML::MainWindow* window = fixture.make();
        QSignalSpy changed(window, &QML::MainWindow::incomingCallChanged);
        TestSupport::simCalls().incomingCall(QStringLiteral("bob@kestrov.invalid"));
        QTRY_VERIFY(window->isIncomingCall());
        // A second call rings before the first is answered. The flag is already up, so this must
        // not announce another change.
        TestSupport::simCalls().incomingCall(QStringLiteral("carol@kestrov.invalid"));
        Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();
        QTRY_COMPARE(calls->countCallsInState(12), 2);
        // The user answers the first, then the second.
        calls->getCalls().at(0)->accept();
        QTRY_COMPARE(calls->countCallsInState(12), 1);
        QVERIFY(window->isIncomingCall());
        // Index 1 is still the second call, as the answered one stays in the list.
        calls->getCalls().at(1)->accept();
        QTRY_VERIFY(!window->isIncomingCall());
        // Two changes for the whole sequence: up with the first ring, down when the last ringing
        // call is answered.
        QCOMPARE(changed.count(), 2);
    }

    // Ctrl+Space toggles the open call's microphone once a press: through the Calls menu's
    // Mute while the window is active, and in full screen too, where the window's own key
    // stands beside the menu's without acting a second time.
    void muteShortcut()
    {
        MainWindowFixture fixture({{125, true}});
        QML::MainWindow* window = fixture.make();
        window->activate();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The shortcut belongs to the active window, so exposure alone isn't enough before the key
        // is sent.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window));
        Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();
        TestSupport::simCalls().incomingCall(QStringLiteral("bob@kestrov.invalid"));
        QTRY_COMPARE(calls->countCallsInState(12), 1);
        Zelq::MediaEngine::CallBasePtr* call = calls->getCalls().first();
        call->accept();
        // The shortcut acts on the active call, and an accepted call becomes active only after
        // some event processing.
        QTRY_VERIFY(calls->getActiveCall() == call);

        QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(call->isMicrophoneMuted());
        // A second handler for the same key press would switch the microphone back. Draining the
        // events gives such a toggle time to arrive, and the repeated check would then see false.
        TestSupport::drainEvents();
        QVERIFY(call->isMicrophoneMuted());
        // Muted before, so the same key must now unmute. If two handlers acted here, the state
        // would flip twice and end up muted.
        window->setFullscreen(true);
        QTRY_VERIFY(window->isFullscreen());
        QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(!call->isMicrophoneMuted());
        TestSupport::drainEvents();
        QVERIFY(!call->isMicrophoneMuted());
    }

    // Without XMPP in the account there is no roster to wait for, so the window reports it as
    // received right after construction.
    void rosterReceivedWithoutChat()
    {
        MainWindowFixture fixture({{390, false}});
        QVERIFY(fixture.make()->isRosterReceived());
    }

    // Writable properties announce a change once and stay quiet on the same value.
    void writablePropertiesAnnounceChanges_data()
    {
        // Property names travel as QByteArray because the meta-object functions take const char
        // pointers, to which it converts.
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("left area") << QByteArray("leftAreaWidth") << QVariant(500);
        QTest::newRow("communication area") << QByteArray("communicationAreaWidth") << QVariant(700);
        QTest::newRow("presence dialog") << QByteArray("showVidizaPresenceDialog") << QVariant(true);
        QTest::newRow("incoming call") << QByteArray("incomingCall") << QVariant(true);
    }

    void writablePropertiesAnnounceChanges()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        // A misspelt name gives index -1 and an invalid property, which the notify check below
        // then rejects.
        const QMetaProperty meta = window->metaObject()->property(window->metaObject()->indexOfProperty(property));
        QVERIFY(meta.hasNotifySignal());
        // The string form of QSignalSpy expects what the SIGNAL() macro produces, the signature
        // with a leading "2". A notify signal changed(int) becomes "2changed(int)". This lets one
        // test cover properties with different signals.
        QSignalSpy spy(window, QByteArray("2" + meta.notifySignal().methodSignature()).constData());
        // Set twice with the same value: the first call must change and announce it, the second
        // must stay silent, so the spy ends at 1. The values in the table therefore have to differ
        // from the defaults.
        QVERIFY(window->setProperty(property, value));
        QVERIFY(window->setProperty(property, value));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(window->property(property), value);
    }

    // The history filter: voicemail fetches go out each time, the flag changes once.
    void timelineFilterAnnouncesOnce()
    {
        MainWindowFixture fixture({{154, true}});
        QML::MainWindow* window = fixture.make();
        QSignalSpy flag(window, &QML::MainWindow::timelineFilterFlagChanged);
        QSignalSpy refresh(window, &QML::MainWindow::refreshVoiceMails);
        QSignalSpy fetch(window, &QML::MainWindow::fetchVoiceMails);
        // Filter 2 is voicemail; the other tests use 0 for calls and 1 for chats. The repeated
        // call changes nothing in the flag but still asks for the voicemails again, hence 1
        // against 2 and 2.
        window->setTimelineFilter(2);
        window->setTimelineFilter(2);
        QCOMPARE(flag.count(), 1);
        QCOMPARE(refresh.count(), 2);
        QCOMPARE(fetch.count(), 2);
        QCOMPARE(window->getTimelineFilterFlag(), 2);
    }

    // Dark mode reaches the style and is announced.
    void darkModeFollowsTheSetting()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QSignalSpy dark(window, &QML::MainWindow::darkModeChanged);
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::DarkMode), true);
        QTRY_COMPARE(dark.count(), 1);
        QVERIFY(window->isDarkModeEnabled());
        // Switched back as well, since a handler that reacts only to "on" would pass the first
        // half. The spy isn't cleared, so the count goes from 1 to 2.
        Zelq::Setting::Settings(0, fixture.session()->userLocalData())
            .setValue(Zelq::Setting::SettingKey(Zelq::Setting::DarkMode), false);
        QTRY_COMPARE(dark.count(), 2);
    }

    // The always-on-top switch is stored and mirrored in the menu.
    void alwaysOnTopIsStoredAndChecked()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        QAction* action = fixture.menuActions()->getAction(Providers::MenuActionId::ActionAlwaysOnTop);
        QVERIFY(action);
        // Called by name through the meta-object, which also requires the method to stay invokable
        // under that name.
        QVERIFY(QMetaObject::invokeMethod(window, "setAlwaysOnTop"));
        // Read from Settings(1), which takes no user data here, unlike the per-user settings read
        // with Settings(0, userLocalData()).
        QVERIFY(Zelq::Setting::Settings(1).value(Zelq::Setting::SettingKey(Zelq::Setting::AlwaysOnTop)).toBool());
        QVERIFY(action->isChecked());
    }

    // A view change: selections cleared, the base model's source, the history's missed calls
    // and the signals, for the previous and the new view, the history filter and the
    // single-click mode.
    void viewChange_data()
    {
        // In the table, missedCleared is true just for leaving the call history with filter 0.
        // Leaving it with voicemail or chats, or leaving the chat history with filter 0, keeps the
        // missed calls. leftSettings is true just for the row that starts in the settings.
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("missedCleared");
        QTest::addColumn<bool>("leftSettings");
        const int contacts = int(Source::Contacts);
        const int directory = int(Source::Directory);
        QTest::newRow("contacts to history") << int(View::Contacts) << int(View::CallHistory) << 1 << false
                                             << contacts << false << false;
        QTest::newRow("history, calls, to contacts") << int(View::CallHistory) << int(View::Contacts) << 0 << false
                                                     << contacts << true << false;
        QTest::newRow("history, voicemail, to contacts") << int(View::CallHistory) << int(View::Contacts) << 2
                                                         << false << contacts << false << false;
        QTest::newRow("history, chats, to contacts") << int(View::CallHistory) << int(View::Contacts) << 1
                                                     << false << contacts << false << false;
        QTest::newRow("history, calls, to directory") << int(View::CallHistory) << int(View::Directory) << 0
                                                      << false << directory << true << false;
        QTest::newRow("history, calls, to chats") << int(View::CallHistory) << int(View::ChatHistory) << 0
                                                  << true << contacts << true << false;
        QTest::newRow("chats, calls, to contacts") << int(View::ChatHistory) << int(View::Contacts) << 0 << false
                                                   << contacts << false << false;
        QTest::newRow("settings to contacts") << int(View::Settings) << int(View::Contacts) << 1 << false
                                              << contacts << false << true;
        QTest::newRow("contacts to settings, single click") << int(View::Contacts) << int(View::Settings) << 1
                                                            << true << contacts << false << false;
        QTest::newRow("directory to dial pad") << int(View::Directory) << int(View::Dialpad) << 1 << true
                                               << contacts << false << false;
        // The cloud home shows no list, so the base model ends without a contact or directory
        // source.
        QTest::newRow("contacts to home") << int(View::Contacts) << int(View::PluvoHome) << 1 << false
                                          << int(Source::None) << false << false;
    }
    void viewChange()
    {
        QFETCH(int, previous);
        QFETCH(int, next);
        QFETCH(int, filter);
        QFETCH(bool, singleClick);
        QFETCH(int, source);
        QFETCH(bool, missedCleared);
        QFETCH(bool, leftSettings);
        // The settings are guarded between the fixture and make(): they need the session, and the
        // window reads them when it is constructed.
        MainWindowFixture fixture({{154, true}, {158, true}, {390, true}, {227, true}, {188, true}}, {}, true,
                                  QStringLiteral("desktop"));
        // The window stores its last view when it goes.
        TestSupport::UserSettingGuard lastView(fixture.session(), kLastLeftPaneView, [&fixture] { fixture.destroy(); });
        TestSupport::UserSettingGuard singleClickMode(fixture.session(), kSingleClickMode);
        singleClickMode.set(singleClick);
        QML::MainWindow* window = fixture.make();
        QCOMPARE(window->isSingleClickMode(), singleClick);
        Zelq::Models::Timeline* timeline = window->getTimelineModel();
        QVERIFY(addMissedCall(window));
        // Count and visit time are taken after the missed call has arrived, as the base for the
        // comparisons below.
        const int missed = timeline->newCallsCount();
        const QDateTime visited = timeline->lastCallLogsVisitedTime();

        // Set before the previous view is entered. Changing from calls to voicemail inside the
        // history clears the missed calls by itself and would spoil the count.
        window->setTimelineFilter(filter);
        leftPane(window)->setActiveView(View(previous), 0);
        // Entering the first view must not have touched the missed calls, so a later drop comes
        // from the change under test.
        QCOMPARE(timeline->newCallsCount(), missed);
        // Every view before the change lists rows: one of them is selected.
        QItemSelectionModel* selection = window->getBaseModel()->getSelectionModel();
        QVERIFY(selection);
        QVERIFY(window->getBaseModel()->rowCount() > 0);
        // A real selection is made first, because a cleared selection can't be told from one that
        // never existed.
        selection->select(window->getBaseModel()->index(0, 0), QItemSelectionModel::Select);
        QVERIFY(selection->hasSelection());

        // Requests and spies start here, after the preparation also changed views, so the exact
        // counts below belong to the one change that follows.
        simService()->clearRequests();
        QSignalSpy historyActive(window, &QML::MainWindow::callHistoryViewActiveChanged);
        QSignalSpy ready(window, &QML::MainWindow::activeViewReady);
        QSignalSpy leaving(window, &QML::MainWindow::leavingSettingsTab);
        leftPane(window)->setActiveView(View(next), 0);

        QVERIFY(!selection->hasSelection());
        // For the two history views the base model's source isn't compared, and the source column
        // of those rows has no effect.
        if (next != int(View::CallHistory) && next != int(View::ChatHistory))
            QCOMPARE(int(sourceKind(window)), source);
        // Clearing the count and moving the visit time belong together: both happen or neither
        // does.
        QCOMPARE(timeline->newCallsCount() == 0, missedCleared);
        QCOMPARE(timeline->lastCallLogsVisitedTime() != visited, missedCleared);
        QCOMPARE(leaving.count(), leftSettings ? 1 : 0);
        // Adds 1 for each hit whose screen is "settings" and ignores hits of other screens, so
        // moving between other views may report what it likes.
        int settingsViews = 0;
        for (const QVariantMap& hit : TestSupport::requestsNamed(QStringLiteral("analytics.screenviewHit")))
            settingsViews += hit.value(QStringLiteral("screen")).toString() == QLatin1String("settings");
        QCOMPARE(settingsViews, next == int(View::Settings) ? 1 : 0);
        // The signal comes once for a view change even if neither view is the history; from
        // contacts to settings it carries false.
        QCOMPARE(historyActive.count(), 1);
        QCOMPARE(historyActive.at(0).at(0).toBool(), next == int(View::CallHistory));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).value<View>(), View(next));
    }

    // Choosing voicemail while the calls filter shows in the history clears the missed calls.
    void voicemailFilterInHistoryClearsMissedCalls()
    {
        MainWindowFixture fixture({{154, true}});
        TestSupport::UserSettingGuard lastView(fixture.session(), kLastLeftPaneView, [&fixture] { fixture.destroy(); });
        QML::MainWindow* window = fixture.make();
        QVERIFY(addMissedCall(window));
        window->showCallHistory();
        // The calls filter is in force inside the history now, and looking at the list alone must
        // not clear the count. Moving on to filter 2 is what clears it.
        window->setTimelineFilter(0);
        QVERIFY(window->getTimelineModel()->newCallsCount() > 0);
        window->setTimelineFilter(2);
        QCOMPARE(window->getTimelineModel()->newCallsCount(), 0);
    }

    // The time the calls list was last seen is the program's "now", as the calls' own times
    // are: with the clock pinned, opening the window and leaving the list store the pinned time.
    void callListVisitTimeFollowsTheClock_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("window opened") << "open";
        QTest::newRow("calls list left") << "leave";
        QTest::newRow("voicemail chosen in the calls list") << "voicemail";
    }
    void callListVisitTimeFollowsTheClock()
    {
        QFETCH(QString, step);
        // The pinned moments are 09:26:53 and, 3600 seconds later, 10:26:53 UTC. Both lie far from
        // the real time, so a value taken from the system clock can't match.
        const QDateTime opened(QDate(2001, 5, 6), QTime(9, 26, 53), Qt::UTC);
        const QDateTime later = opened.addSecs(3600);
        MainWindowFixture fixture({{154, true}});
        TestSupport::UserSettingGuard lastView(fixture.session(), kLastLeftPaneView, [&fixture] { fixture.destroy(); });
        QML::MainWindow* window = nullptr;
        {
            // The block ends this pin as soon as the window is made, before the later pin is set.
            const TestSupport::PinnedNow pinned(opened);
            window = fixture.make();
        }
        Zelq::Models::Timeline* timeline = window->getTimelineModel();
        QVERIFY(timeline);
        // The clock is no longer pinned here, so an equal value shows that the time was stored at
        // construction and isn't worked out when read.
        QCOMPARE(timeline->lastCallLogsVisitedTime(), opened);
        if (step == QLatin1String("open"))
            return;

        // Both remaining steps start alike, in the history with the calls filter. They then leave
        // the list in two ways, by changing the view or by choosing voicemail, and must store the
        // same time.
        const TestSupport::PinnedNow pinned(later);
        window->showCallHistory();
        window->setTimelineFilter(0);
        if (step == QLatin1String("leave"))
            leftPane(window)->setActiveView(View::Contacts, 0);
        else
            window->setTimelineFilter(2);
        QCOMPARE(timeline->lastCallLogsVisitedTime(), later);
    }

    // The dial pad: in single-click mode the history view with the pad forced open.
    void dialpadFollowsSingleClickMode_data()
    {
        // The forced column counts the forceToShowDialpad signals: one if the pad has to open
        // inside the history, none if it has a view of its own.
        QTest::addColumn<bool>("singleClick");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("forced");
        QTest::newRow("single click") << true << int(View::CallHistory) << 1;
        QTest::newRow("double click") << false << int(View::Dialpad) << 0;
    }
    void dialpadFollowsSingleClickMode()
    {
        QFETCH(bool, singleClick);
        QFETCH(int, view);
        QFETCH(int, forced);
        MainWindowFixture fixture({{158, true}, {390, true}}, {}, true, QStringLiteral("desktop"));
        // The mode must be stored before make(), as the expected view depends on the mode the
        // window starts with.
        TestSupport::UserSettingGuard singleClickMode(fixture.session(), kSingleClickMode);
        singleClickMode.set(singleClick);
        TestSupport::UserSettingGuard lastView(fixture.session(), kLastLeftPaneView, [&fixture] { fixture.destroy(); });
        QML::MainWindow* window = fixture.make();
        QSignalSpy force(window, &QML::MainWindow::forceToShowDialpad);
        QSignalSpy ready(window, &QML::MainWindow::activeViewReady);
        window->showDialpad();
        // The same call ends in CallHistory with single click and in Dialpad with double click.
        QCOMPARE(int(leftPane(window)->activeView()), view);
        QCOMPARE(force.count(), forced);
        // The one view shown; in single-click mode never the dial pad's own.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.first().first().value<View>(), View(view));
    }

    // Messages: the chat history with the chats filter, else the cloud home, else only a line.
    void showMessagesWithoutViewsLogs()
    {
        MainWindowFixture fixture({{158, false}}, {}, true, QStringLiteral("desktop"));
        TestSupport::UserSettingGuard lastView(fixture.session(), kLastLeftPaneView, [&fixture] { fixture.destroy(); });
        QML::MainWindow* window = fixture.make();
        // Remembered because the window opens with a stored view; the test needs it unchanged,
        // whichever it is.
        const View before = View(leftPane(window)->activeView());
        TestSupport::LogCapture log;
        window->showMessages();
        // With neither view on offer, the request leaves one log line and nothing else.
        QCOMPARE(log.count(QStringLiteral("both chatHistoryView and pluvoHome are unavailable")), 1);
        QCOMPARE(View(leftPane(window)->activeView()), before);
    }
    void showMessagesOpensChats()
    {
        MainWindowFixture fixture({{158, true}}, {}, true, QStringLiteral("desktop"));
        TestSupport::UserSettingGuard lastView(fixture.session(), kLastLeftPaneView, [&fixture] { fixture.destroy(); });
        QML::MainWindow* window = fixture.make();
        window->showMessages();
        QCOMPARE(View(leftPane(window)->activeView()), View::ChatHistory);
        // The chats filter must be set along with the view, or the history would open on another
        // kind of entry.
        QCOMPARE(window->getTimelineFilterFlag(), 1);
    }

    // The history button's sender carries the filter it opens.
    void showCallHistoryTakesTheSendersFilter()
    {
        MainWindowFixture fixture({{154, true}});
        TestSupport::UserSettingGuard lastView(fixture.session(), kLastLeftPaneView, [&fixture] { fixture.destroy(); });
        QML::MainWindow* window = fixture.make();
        // A plain QObject serves as the button. The filter is a dynamic property on it, which the
        // window reads from the sender of the signal.
        QObject button;
        button.setProperty("timelineFilterType", 2);
        // objectNameChanged is merely a signal that a plain QObject can emit. A direct call of
        // showCallHistory() would have no sender to ask for a filter.
        connect(&button, &QObject::objectNameChanged, window, &QML::MainWindow::showCallHistory);
        // Emits the signal, and the slot runs within this call because both objects live in one
        // thread. The checks can follow at once.
        button.setObjectName(QStringLiteral("voicemail"));
        QCOMPARE(View(leftPane(window)->activeView()), View::CallHistory);
        QCOMPARE(window->getTimelineFilterFlag(), 2);
    }

    // A row selected in the search results, after a search typed into the window's manager,
    // becomes a source of the window's actions, through its contact or history selection.
    void searchSelectionReachesTheWindowsSources_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("role");
        // The Contacts page selects through role 333 and the Calls page through role 350. The two
        // rows take the same person through the contact and the history selection.
        QTest::newRow("Contacts page") << int(View::Contacts) << "My Contacts" << 333;
        QTest::newRow("Calls page") << int(View::CallHistory) << "Recents" << 350;
    }
    void searchSelectionReachesTheWindowsSources()
    {
        QFETCH(int, view);
        QFETCH(QString, group);
        QFETCH(int, role);
        TestSupport::DebounceGuard quick(0);
        MainWindowFixture fixture({{125, true}});
        TestSupport::UserSettingGuard recentSearches(fixture.session(), TestSupport::SearchManagerFixture::kRecentSearchesSetting,
                                                     [&fixture] { fixture.destroy(); });
        const QString jid = QStringLiteral("iz@kestrov.invalid");
        TestSupport::simPeople().addContact({{"jid", jid}, {"displayName", QStringLiteral("Ida Zedquist")}});
        // The history entry carries the contact's address but no name. The "Recents" row can
        // therefore show "Ida Zedquist" only by matching the address to the contact.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", jid}, {"direction", 1}});
        QML::MainWindow* window = fixture.make();
        auto* search = window->findChild<Utils::Search::SearchManager*>();
        QVERIFY(search);
        // Called directly, so the search manager works for this page without the left pane
        // changing its view.
        search->onActiveViewChanged(View(view));
        search->setActive(true);
        QSignalSpy showing(search, &Utils::Search::SearchManager::showingResultsChanged);
        search->setSearchText(QStringLiteral("Zedquist"));
        // wait() sees only an emission that happens after it is called, so the results must come
        // through the event loop and not within setSearchText().
        QVERIFY(showing.wait());

        auto* handler = qobject_cast<Utils::SelectionHandlerBase*>(search->getSelectionHandler());
        QVERIFY(handler);
        QCOMPARE(handler->getObjectRole(), role);
        // The handler must be registered under its role exactly once; twice would offer the
        // selected row as a source two times.
        QCOMPARE(search->getSelectionHandlersOfType(role).count(handler), 1);
        QAbstractItemModel* rows = handler->getModel();
        QTRY_COMPARE(TestSupport::rowsOfGroup(rows, group), QStringList{QStringLiteral("Ida Zedquist")});
        // The first result sits directly below its group's heading: with the heading in row 2 the
        // contact is in row 3.
        const int row = TestSupport::groupRow(rows, group) + 1;
        QObject* item = rows->index(row, 0).data(Zelq::Models::SearchGroups::ModelItemRole).value<QObject*>();
        QVERIFY(item);
        // Not a source yet, so finding it after the selection is the effect of select().
        QVERIFY(!window->getContactsSource()->getSources().contains(item));
        handler->select(row, Qt::NoModifier);
        QVERIFY(window->getContactsSource()->getSources().contains(item));
    }

    // Contacts > Show Offline Contacts, pressed once, takes the offline contacts out of the
    // contact list or puts them back, and the choice is kept for the user (user setting 0,
    // on by default); the window opens with the stored choice.
    void showOfflineContactsFromTheMenu_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shownBefore");
        // An invalid QVariant stands for a setting that was never written. The test clears the
        // setting for it, and the default must act like a stored true.
        QTest::newRow("never chosen") << QVariant() << true;
        QTest::newRow("shown") << QVariant(true) << true;
        QTest::newRow("hidden") << QVariant(false) << false;
    }
    void showOfflineContactsFromTheMenu()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shownBefore);
        // In the test account Ines Corriden is offline and Ines Lindqvale is not.
        const QString offline = QStringLiteral("Ines Corriden");
        const QString online = QStringLiteral("Ines Lindqvale");
        // An account with the contact list's commands (key 390).
        MainWindowFixture fixture({{kXmpp, true}});
        TestSupport::UserSettingGuard setting(fixture.session(), kShowOfflineContacts,
                                              [&fixture] { fixture.destroy(); });
        if (stored.isValid())
            setting.set(stored);
        else
            setting.clear();
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        leftPane(window)->setActiveView(View::Contacts, 0);
        QAbstractItemModel* list = window->getBaseModel();
        // The list fills asynchronously. Once the online contact is there, a missing offline
        // contact means it is hidden and not merely late.
        QTRY_VERIFY(hasRowNamed(list, online));
        QCOMPARE(hasRowNamed(list, offline), shownBefore);
        QCOMPARE(window->isShowOfflineContacts(), shownBefore);

        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.open({QStringLiteral("Contacts")}));
        // The check mark, the window's flag and the list itself must agree before the click and
        // again after it.
        QCOMPARE(bar.isChecked(QStringLiteral("Show Offline Contacts")), shownBefore);
        QVERIFY(bar.click(QStringLiteral("Show Offline Contacts")));

        QTRY_COMPARE(hasRowNamed(list, offline), !shownBefore);
        // The switch must take out the offline contact alone, so the online one is checked again.
        QVERIFY(hasRowNamed(list, online));
        QCOMPARE(window->isShowOfflineContacts(), !shownBefore);
        QCOMPARE(setting.value(), QVariant(!shownBefore));
    }

    // The window follows the XMPP connection (connected in state 3 only) and, as it changes,
    // the presence controller's offline mode; the first drop after the window was made counts.
    void xmppConnectionAndOfflineMode_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("offlineMode");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("stateSignals");
        QTest::addColumn<int>("offlineSignals");
        QTest::newRow("reconnecting, offline") << 5 << true << false << 1 << 1;
        QTest::newRow("reconnecting, online") << 5 << false << false << 1 << 0;
        // The controller's offline mode is on here, but the connection state stays at 3. Without a
        // change the window doesn't take the mode over, so neither signal is expected.
        QTest::newRow("still connected, offline") << 3 << true << true << 0 << 0;
    }
    void xmppConnectionAndOfflineMode()
    {
        QFETCH(int, state);
        QFETCH(bool, offlineMode);
        QFETCH(bool, connected);
        QFETCH(int, stateSignals);
        QFETCH(int, offlineSignals);
        MainWindowFixture fixture({{kXmpp, true}});
        // The connection and the presence controller as a session starts, whatever happens.
        struct Restore
        {
            // A destructor runs even when a failing check returns early, so the simulated states
            // are put back in that case too. It is declared after the fixture and therefore runs
            // while the fixture still exists.
            ~Restore()
            {
                TestSupport::simStatus().setOfflineMode(false);
                TestSupport::simSession().setSubSessionState(kXmppSubSession, 3);
            }
        } restore;
        QML::MainWindow* window = fixture.make();
        QTRY_VERIFY(window->isXmppConnected());
        QVERIFY(!window->isOfflineMode());
        QSignalSpy stateChanged(window, &QML::MainWindow::xmppConnectStateChanged);
        QSignalSpy offlineChanged(window, &QML::MainWindow::offlineModeChanged);
        // The mode has to be set first, because the window reads it at the moment the connection
        // changes.
        TestSupport::simStatus().setOfflineMode(offlineMode);
        TestSupport::simSession().setSubSessionState(kXmppSubSession, state);
        QTRY_COMPARE(stateChanged.count(), stateSignals);
        QCOMPARE(window->isXmppConnected(), connected);
        QCOMPARE(offlineChanged.count(), offlineSignals);
        // The mode was off at the start, so it is on now exactly if one change was announced.
        QCOMPARE(window->isOfflineMode(), offlineSignals == 1);
        // Connected again: online, as the controller now says.
        TestSupport::simStatus().setOfflineMode(false);
        // The return to state 3 must also bring the window out of offline mode, since the
        // controller was switched back just before.
        TestSupport::simSession().setSubSessionState(kXmppSubSession, 3);
        QTRY_VERIFY(window->isXmppConnected());
        QVERIFY(!window->isOfflineMode());
    }

    // The enterprise directory's contacts have their presence watched, up to the limit of
    // configuration value 493 for the window's life; the listing arrives in two deliveries (the
    // service sends the first half early), and a contact of both counts once.
    void directoryPresenceUpToTheLimit_data()
    {
        // The limits lie below the seven colleagues of the listing: 0 watches nobody, and with 2
        // and 5 some contacts must be left unwatched.
        QTest::addColumn<int>("limit");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
        QTest::newRow("five") << 5;
    }
    void directoryPresenceUpToTheLimit()
    {
        QFETCH(int, limit);
        // The directory's initial listing (a query of no text): seven colleagues with XMPP addresses.
        QVariantList colleagues;
        for (int n = 1; n <= 7; ++n)
            colleagues << QVariantMap{{"jid", QStringLiteral("colleague%1@kestrov.invalid").arg(n)},
                                      {"displayName", QStringLiteral("Colleague %1").arg(n)}};
        MainWindowFixture fixture({{154, true}, {158, true}, {390, true}, {227, true}, {188, true}, {493, limit}}, {},
                                  true, QStringLiteral("desktop"));
        // Stored for the empty query before the directory view opens, which is when the listing is
        // asked for.
        TestSupport::simSearch().setSearchResults(kDirectorySearch, QString(), {}, colleagues);
        QML::MainWindow* window = fixture.make();
        leftPane(window)->setActiveView(View::Directory, 0);
        QCOMPARE(int(sourceKind(window)), int(Source::Directory));
        // Both casts succeed here, because sourceKind() has just followed the same chain and
        // reported the directory.
        auto* proxy = qobject_cast<Zelq::Models::ContactGroupSortProxy*>(window->getBaseModel()->sourceModel());
        auto* directory = qobject_cast<Zelq::Models::SearchGroups*>(proxy->sourceModel());
        QVERIFY(directory);
        // Waits for both deliveries. Contacts sent twice count once, so the size settles at seven.
        QTRY_COMPARE(directory->getContacts().size(), colleagues.size());
        // Counts anew at each call, so it can be polled. A null entry adds 0 and isn't
        // dereferenced.
        const auto watched = [directory] {
            int count = 0;
            for (const Zelq::Contacts::ContactPtr& contact : directory->getContacts())
                count += contact && contact->isPresenceWatched();
            return count;
        };
        QTRY_COMPARE(watched(), limit);
        // Coming back to the directory watches no more.
        leftPane(window)->setActiveView(View::Contacts, 0);
        leftPane(window)->setActiveView(View::Directory, 0);
        // The limit holds across visits. With a limit of 2 the count stays at 2, where a limit
        // counted per visit could reach 4.
        QCOMPARE(watched(), limit);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
