// The call menu and the transfer targets as the user meets them on the running application:
// the call menu of a connected call's row in the main window, and the "Transfer To" menu of a
// conversation's own window.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <changed_seed.h>
#include <main_window_root.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <visual_items.h>

#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sim_part.h>

using TestSupport::shownItems;
using TestSupport::AppCallSession;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;

namespace {

// Contacts of the test account, by the seed's address and display name.
const QString kInes = QStringLiteral("ines.lindqvale@kestrov.invalid");
const QString kHugo = QStringLiteral("hugo.harrowby@kestrov.invalid");
// Matched exactly against the conversation's title and the text of its entry under "Transfer To",
// so it has to equal the display name in the seed letter for letter.
const QString kHugoName = QStringLiteral("Hugo Harrowby");

// The call menu's rows that show, by name.
QStringList shownRows(QQuickItem* menu)
{
    QStringList out;
    // Only direct children of callMenuRows are looked at, in child order, and the prefix is cut
    // off: "callMenuItem_parkCall" comes out as "parkCall". A menu without that item gives an
    // empty list instead of a null access, so a check that expects a row fails normally.
    QQuickItem* rows = findVisualItem(menu, QStringLiteral("callMenuRows"));
    for (QQuickItem* child : rows ? rows->childItems() : QList<QQuickItem*>())
        if (child->objectName().startsWith(QLatin1String("callMenuItem_")))
            out << child->objectName().mid(int(qstrlen("callMenuItem_")));
    return out;
}

// The tests' account with a recording service of the given mode (4: one start, pause and
// resume entry; 5: that entry and stop under "Record"). The seed in force comes back at the end.
struct SeedWithCallRecording : TestSupport::ChangedSeed
{
    explicit SeedWithCallRecording(int mode)
        : ChangedSeed([mode](QJsonObject& seed) {
            // Inserting replaces whatever the seed held under this key, so the mode is the only
            // recording setting the service gets from it.
            seed.insert(QStringLiteral("callRecording"), QJsonObject{{QStringLiteral("mode"), mode}});
        })
    {
    }
};

// The file name of a shown icon, or empty.
QString iconName(QQuickItem* item)
{
    // Only the last part of the URL is kept, so a path ending in "/record_call.png" compares as
    // "record_call.png" and the checks don't depend on the folder of the icons. A null item gives
    // an empty string, which fails a comparison with a file name.
    return item ? item->property("iconSource").toUrl().fileName() : QString();
}

} // namespace

// Drives the call menu and the "Transfer To" menu through real clicks and keys, and checks the
// result in the items, the conversation's UI data and the requests the simulated service received.
// The tests share only the application: each sets up its own session with the configuration it
// needs, then a manual clock, rings or creates its calls and steps the clock for the server's
// answers. Tests of the main window's row mostly start from openRowCallMenu, those of a
// conversation's window from the fixture's answeredInWindow.
class TestCallMenuMainWindow : public QObject
{
    Q_OBJECT
public:
    // Nothing in this class sets it and the tests use it without a null check, so it has to be
    // filled in from outside before the first test runs.
    ZULKApplication* app = nullptr;

private:
    // A call from Ines answered without a view of its own; the main window shown and its row's
    // call-menu button pressed once. menu is left null when a step fails.
    void openRowCallMenu(AppCallSession& fixture, TestSupport::ManualTime& clock, QString* callId, QQuickItem** menu)
    {
        QPointer<Session> conversation = fixture.ring(kInes, {}, callId);
        // A failing check here returns from this helper only, not from the test that called it.
        // That is why callers verify the menu pointer right after the call.
        QVERIFY(conversation);
        clock.advance(0);
        QVERIFY(fixture.answerFromActions(conversation));
        // The answer needs a trip to the simulated server, and simulated time moves only when the
        // test steps it. Taking the length from the service's own timing keeps the step right if
        // that timing changes.
        clock.advance(simService()->timing().serverRoundTrip);

        QML::MainWindow* main = app->mainWindow();
        main->show();
        main->requestActivate();
        // Being exposed would not be enough here: an item gets active focus only in an active
        // window, and the Escape test waits for that focus on a menu entry.
        QVERIFY(QTest::qWaitForWindowActive(main));
        QQuickItem* root = main->contentItem();
        // Waiting for exactly one set of controls also guards the first() below, which must not be
        // called on an empty list.
        QTRY_COMPARE(shownItems(root, QStringLiteral("activeCallControls")).size(), 1);
        QQuickItem* button =
            findVisualItem(shownItems(root, QStringLiteral("activeCallControls")).first(), QStringLiteral("callControlMenu"));
        // The closed menu is found as well, so a non-null result says nothing about it being open;
        // visibility is checked separately after the click.
        QQuickItem* found = findVisualItem(root, QStringLiteral("callMenu"));
        QVERIFY(button && found);
        // The active rows grow with an animation and clip what does not fit yet, so the button can
        // be pressed reliably only once they have their full height.
        QTRY_VERIFY(TestSupport::activeRowsSettled(root));
        bool clicked = false;
        // QTRY_VERIFY evaluates its expression repeatedly, and once more after it has succeeded.
        // The flag makes the first successful click the last one: afterwards the left operand is
        // true and clickItem is not reached. Without it the button would be pressed again, which
        // could undo the opening.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_VERIFY(found->isVisible());
        *menu = found;
    }

private slots:
    // A connected call without a view of its own: its row's call-menu button opens the call
    // menu; "Conference" brings the conversation forward with its add-participants panel, and
    // Escape closes the menu.
    void callMenuOfTheActiveRow()
    {
        // Created before the session so that warnings during its setup count too. The check at the
        // end of the test runs before the session is torn down.
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, false}});
        TestSupport::ManualTime clock;
        QPointer<Session> conversation = fixture.ring(kInes);
        QVERIFY(conversation);
        clock.advance(0);
        QVERIFY(fixture.answerFromActions(conversation));
        clock.advance(simService()->timing().serverRoundTrip);
        QTRY_VERIFY(conversation->getCall() && conversation->getCall()->getCallState() == CallBasePtr::Connected);

        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        main->show();
        main->requestActivate();
        // Exposure is enough in this test, which uses the mouse only and sends no keys.
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QQuickItem* root = main->contentItem();
        QTRY_COMPARE(shownItems(root, QStringLiteral("activeCallControls")).size(), 1);
        QQuickItem* controls = shownItems(root, QStringLiteral("activeCallControls")).first();
        QQuickItem* button = findVisualItem(controls, QStringLiteral("callControlMenu"));
        QVERIFY(button);
        QQuickItem* menu = findVisualItem(root, QStringLiteral("callMenu"));
        QVERIFY(menu);
        // The starting state is pinned down, so that the later wait for a visible menu proves the
        // click opened it.
        QVERIFY(!menu->isVisible());

        QTRY_VERIFY(TestSupport::activeRowsSettled(root));
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QTRY_VERIFY(menu->isVisible());
        // No transfer or recording in this configuration (the service offers park), no dial pad
        // in the left pane.
        QTRY_COMPARE(shownRows(menu), (QStringList{QStringLiteral("conference"), QStringLiteral("parkCall")}));
        // shownRows has just listed this row, which is why the result is used without a null
        // check.
        QQuickItem* conference = findVisualItem(menu, QStringLiteral("callMenuItem_conference"));
        QCOMPARE(conference->property("text").toString(), QStringLiteral("Conference"));
        QVERIFY(findVisualItem(menu, QStringLiteral("callMenuAudioDevice")));
        QVERIFY(findVisualItem(menu, QStringLiteral("callMenuVolume")));
        // The conversation has no window up to this point, so the one found below can only have
        // come from choosing "Conference".
        QVERIFY(!fixture.comms()->getWindow(conversation));

        // The flag is still true from the menu button. Left that way, the next wait would pass at
        // once without pressing the entry, and the menu would stay open.
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(conference)));
        QTRY_VERIFY(!menu->isVisible());
        QML::CommunicationsWindow* window = nullptr;
        QTRY_VERIFY((window = fixture.comms()->getWindow(conversation)) != nullptr);
        QTRY_VERIFY(window->isVisible());
        // Read without waiting: the panel's flag has to be set by the time the window shows.
        QVERIFY(fixture.comms()->getUiData(conversation)->property("addParticipantsVisible").toBool());

        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // A recorded call's recording entry shows the recording as it goes, in the main window's
    // row and in the conversation view: with the menu (or the Record sub-menu) open, the
    // service starting, pausing, resuming and stopping the recording changes its icon at once.
    void recordingIconsFollowTheCall_data()
    {
        // The column names and types have to match the QFETCH lines of the test. The rows pair
        // both places the menu appears in with both recording modes.
        QTest::addColumn<bool>("inConversationView");
        QTest::addColumn<int>("mode");
        QTest::newRow("call strip, sub-menu") << false << 5;
        QTest::newRow("conversation view, sub-menu") << true << 5;
        QTest::newRow("call strip, one entry") << false << 4;
        QTest::newRow("conversation view, one entry") << true << 4;
    }
    void recordingIconsFollowTheCall()
    {
        QFETCH(bool, inConversationView);
        QFETCH(int, mode);
        TestSupport::QtWarningCollector warnings;
        // Has to stand before the session: the session then starts with the changed seed in force,
        // and, as locals are destroyed in reverse order, it is gone before the former seed comes
        // back.
        SeedWithCallRecording seed(mode);
        QVERIFY(seed.loaded());
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KCallRecording, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, inConversationView}});
        TestSupport::ManualTime clock;
        QString callId;
        Session* conversation = nullptr;
        QQuickItem* menu = nullptr;
        if (inConversationView) {
            QML::CommunicationsWindow* window = fixture.answeredInWindow(kInes, clock, &conversation);
            QVERIFY(window && conversation);
            QQuickItem* button = nullptr;
            QTRY_VERIFY((button = findVisualItem(window->contentItem(), QStringLiteral("callControlMenu"))) != nullptr);
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
            // This view's menu has a name of its own and is looked up after the press, with
            // retries, in the conversation's window instead of the main window.
            QTRY_VERIFY((menu = findVisualItem(window->contentItem(), QStringLiteral("conversationCallMenu"))) != nullptr);
            QTRY_VERIFY(menu->isVisible());
        } else {
            openRowCallMenu(fixture, clock, &callId, &menu);
            QVERIFY(menu);
            // The conversation is taken from the menu itself, which also shows that the menu is
            // tied to a session. A missing or foreign object makes the cast null, and the next
            // check catches it.
            conversation = qobject_cast<Session*>(menu->property("session").value<QObject*>());
        }
        QVERIFY(conversation && conversation->getCall());
        // Confirms that the mode from the seed has reached the conversation before the test relies
        // on it to choose between sub-menu and single entry.
        QCOMPARE(conversation->getCallRecordMode(), mode);
        const QString id = conversation->getCall()->serverId();

        QQuickItem* entry = nullptr;
        // Whichever item carries the recording entry, the menu or its sub-menu; it has to stay
        // open through all the steps below.
        QQuickItem* shown = menu;
        if (mode == 5) {
            QQuickItem* record = nullptr;
            QTRY_VERIFY((record = findVisualItem(menu, QStringLiteral("callMenuItem_record_call"))) != nullptr);
            bool clicked = false;
            QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(record)));
            shown = findVisualItem(menu, QStringLiteral("callSubMenu"));
            QTRY_VERIFY(shown && shown->isVisible());
            QList<QQuickItem*> entries;
            // The assignment inside the comparison keeps the list of the last try, so once the
            // size is 2 both at() calls below are in range.
            QTRY_COMPARE((entries = shownItems(shown, QStringLiteral("callSubMenuItem"))).size(), 2);
            QCOMPARE(iconName(entries.at(1)), QStringLiteral("stop_recording.png"));
            // The first entry is the one that changes between start, pause and resume. The test
            // keeps this one pointer through all steps, so the entry has to be updated in place;
            // rebuilding the rows would leave the pointer dangling.
            entry = entries.at(0);
        } else {
            QTRY_VERIFY((entry = findVisualItem(menu, QStringLiteral("callMenuItem_record_call_start"))) != nullptr);
        }
        QCOMPARE(entry->property("text").toString(), QStringLiteral("Start Recording"));
        QCOMPARE(iconName(entry), QStringLiteral("record_call.png"));

        // The entry names what a press would do next, not the present state: state 1, recording,
        // shows "Pause Recording", and state 2, paused, shows "Resume Recording". The sequence 1,
        // 2, 1, 0 therefore stands for start, pause, resume and stop, and ends with the entry as
        // it began.
        const struct
        {
            int state;
            const char* icon;
            const char* text;
        } steps[] = {{1, "pause_recording.png", "Pause Recording"},
                     {2, "resume_recording.png", "Resume Recording"},
                     {1, "pause_recording.png", "Pause Recording"},
                     {0, "record_call.png", "Start Recording"}};
        for (const auto& step : steps) {
            // The change comes from the service and not from a click on the entry, so nothing the
            // user does closes the menu meanwhile.
            TestSupport::simCalls().setRecordingState(id, step.state);
            // Waiting for the call's own state first separates a change that never arrived from an
            // entry that did not follow it. The text is then compared without a wait, so it has to
            // change together with the icon.
            QTRY_COMPARE(conversation->getCall()->getRecordingState(), step.state);
            QTRY_COMPARE(iconName(entry), QString::fromLatin1(step.icon));
            QCOMPARE(entry->property("text").toString(), QString::fromLatin1(step.text));
            QVERIFY(shown->isVisible());
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // Escape closes the call menu of the main window.
    void escapeClosesTheCallMenu()
    {
        AppCallSession fixture(app, {{Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, false}});
        TestSupport::ManualTime clock;
        QQuickItem* menu = nullptr;
        openRowCallMenu(fixture, clock, nullptr, &menu);
        QVERIFY(menu);
        // The key goes to the window and from there to its focus item, so the menu has to hold the
        // focus before Escape is sent.
        QTRY_VERIFY(findVisualItem(menu, QStringLiteral("callMenuItem_conference"))->hasActiveFocus());
        QTest::keyClick(app->mainWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        // Escape must only close the menu; a request here would mean that the focused entry was
        // triggered as well.
        QCOMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 0);
    }

    // A call that ends while its menu is open closes the menu: the next call's controls come
    // without it.
    void anEndedCallClosesItsMenu()
    {
        AppCallSession fixture(app, {{Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, false}});
        TestSupport::ManualTime clock;
        QString firstId;
        QQuickItem* menu = nullptr;
        openRowCallMenu(fixture, clock, &firstId, &menu);
        QVERIFY(menu);

        TestSupport::simCalls().remoteHangUp(firstId);
        QTRY_VERIFY(!menu->isVisible());
        QML::MainWindow* main = app->mainWindow();
        // An item also counts as invisible when a parent is hidden, so the menu could merely have
        // vanished along with the row. The window's own flag has to be off too, or the menu could
        // return with the next call's controls.
        QCOMPARE(main->getRootObject()->property("callMenuVisible").toBool(), false);

        QPointer<Session> second = fixture.ring(kHugo);
        QVERIFY(second);
        clock.advance(0);
        QVERIFY(fixture.answerFromActions(second));
        clock.advance(simService()->timing().serverRoundTrip);
        QTRY_COMPARE(shownItems(main->contentItem(), QStringLiteral("activeCallControls")).size(), 1);
        // The menu is checked only after the new row has finished growing, so that one reopening
        // along with the row would be noticed.
        QTRY_VERIFY(TestSupport::activeRowsSettled(main->contentItem()));
        QVERIFY(!menu->isVisible());
    }

    // In the conversation's own view the call menu has seven rows of room and the dial pad,
    // which opens the conversation's keypad state.
    void callMenuInTheConversationView()
    {
        TestSupport::QtWarningCollector warnings;
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, true}});
        TestSupport::ManualTime clock;
        Session* ines = nullptr;
        QML::CommunicationsWindow* window = fixture.answeredInWindow(kInes, clock, &ines);
        QVERIFY(window);
        Utils::CommunicationSessionUiData* uiData = fixture.comms()->getUiData(ines);
        QVERIFY(uiData);
        // The keypad has to be closed at first, otherwise the check at the end would pass without
        // the menu entry doing anything.
        QVERIFY(!uiData->property("dialpadVisible").toBool());
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = findVisualItem(window->contentItem(), QStringLiteral("callControlMenu"))) != nullptr);

        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(button)));
        QQuickItem* menu = nullptr;
        QTRY_VERIFY((menu = findVisualItem(window->contentItem(), QStringLiteral("conversationCallMenu"))) != nullptr);
        QTRY_VERIFY(menu->isVisible());
        // This is the limit the view gives the menu, 280 for seven rows of 40, not the height it
        // currently has.
        QCOMPARE(menu->property("maxMenuHeight").toInt(), 7 * 40);
        // The wait for the dial pad row comes first because an empty list would also pass the
        // check for a missing "transfer" below.
        QTRY_VERIFY(shownRows(menu).contains(QStringLiteral("dialpad")));
        QVERIFY(!shownRows(menu).contains(QStringLiteral("transfer")));
        QQuickItem* dialpad = findVisualItem(menu, QStringLiteral("callMenuItem_dialpad"));
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(dialpad)));
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(uiData->property("dialpadVisible").toBool());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join(QLatin1Char('\n'))));
    }

    // A conversation's own window lists the user's other call under "Transfer To"; choosing it
    // asks the service to transfer the call there.
    void transferToTheOtherConversation()
    {
        AppCallSession fixture(app, {{Zelq::Configuration::KWindowPolicy, QStringLiteral("always")},
                                     {Zelq::Configuration::KAudioCallsEnabled, true},
                                     {Zelq::Configuration::KTransferToMenu, true},
                                     {Zelq::Configuration::KOpenUiForAudioCall, true}});
        TestSupport::ManualTime clock;
        Session* ines = nullptr;
        QML::CommunicationsWindow* window = fixture.answeredInWindow(kInes, clock, &ines);
        QVERIFY(window);
        // The second call is set up as already connected instead of being rung and answered, so
        // the test needs no further steps of the clock for it.
        Session* hugo = TestSupport::simulatedConversation(
            fixture.session(), kHugo, {{QStringLiteral("call"), int(CallBasePtr::Audio)}}, CallBasePtr::Connected);
        QVERIFY(hugo);
        QTRY_VERIFY(fixture.comms()->getUiData(hugo));
        // The menu entry is found by this text, so the title has to be the display name before the
        // menu is opened.
        QTRY_COMPARE(fixture.comms()->getUiData(hugo)->getTitle(), kHugoName);

        TestSupport::MenuBarView bar(window);
        QVERIFY(bar.open({QStringLiteral("Communications"), QStringLiteral("Transfer To")}));
        QTRY_VERIFY(bar.isShown(kHugoName));
        QVERIFY(bar.click(kHugoName));
        // Exactly one request may arrive; its fields are then read from that single entry.
        QTRY_COMPARE(requestsNamed(QStringLiteral("comms.handleActionWithId")).size(), 1);
        const QVariantMap asked = requestsNamed(QStringLiteral("comms.handleActionWithId")).first();
        QCOMPARE(asked.value(QStringLiteral("id")).toInt(), int(Zelq::Actions::Action::CallTransferTo));
        // The session is the call being handed over, the one whose window holds the menu, and the
        // target is the address of the other party. Mixing up the two would move the wrong call.
        QCOMPARE(asked.value(QStringLiteral("session")).toString(), ines->jid());
        QCOMPARE(asked.value(QStringLiteral("target")).toString(), kHugo);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestCallMenuMainWindow, ZULKApplication, Initialized)

#include "tst_call_menu_main_window.moc"
