/*
 * Checks that a new main window has connected its menu handler's signals to the right receivers,
 * and that some of those signals have their effect. A table pairs each signal name with a function
 * that tries to remove one exact connection, and a data-driven test runs each entry twice,
 * expecting success and then failure. Because that breaks the wiring it examines, each row makes
 * its own window. Two further tests emit the handler's signals and watch the window's signals and
 * the history model's count.
 */
#include "libqml/components/main_window.h"

#include "Utils/Menu/menu_model.h"
#include "Utils/menu_handler.h"

#include <Zelq/Models/Timeline.h>
#include <Zelq/Simulation/Service.h>

#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <main_window_fixture.h>
#include <sim_part.h>

using TestSupport::MainWindowFixture;
using Utils::MenuHandler;
using Zelq::Models::Timeline;

namespace {
// True when the handler's signal was connected to that receiver; undoes the connection.
using Wiring = std::function<bool(MenuHandler*, QML::MainWindow*, Timeline*)>;

// The table is a function-local static, built on the first call, so the data function and the test
// index the same entries and the returned reference stays valid. Each entry needs its own lambda
// because every signal and receiver pair has its own member pointer types.
const QList<QPair<const char*, Wiring>>& wirings()
{
    using W = QML::MainWindow;
    static const QList<QPair<const char*, Wiring>> table = {
        {"aboutToOpenMenu",
         [](MenuHandler* h, W* w, Timeline*) {
             // disconnect returns true only if this signal was connected to this very method of
             // this object. A connection made through a lambda would not match, even if it had the
             // same effect.
             return QObject::disconnect(h, &MenuHandler::aboutToOpenMenu, w, &QML::Window::aboutToOpenMenu);
         }},
        {"openMenu",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::openMenu, w, &QML::Window::openMenu);
         }},
        {"commActionTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::commActionTriggered, w, &W::commActionTriggered);
         }},
        {"startMyRoom",
         [](MenuHandler* h, W* w, Timeline*) {
             // The receiver is the method emitStartMyRoom, so a direct connection to some other
             // member of the window would fail this row.
             return QObject::disconnect(h, &MenuHandler::startMyRoom, w, &W::emitStartMyRoom);
         }},
        {"crossLaunchRoom",
         [](MenuHandler* h, W* w, Timeline*) {
             // The receiving end is itself a signal of the window: Qt lets one signal be connected
             // to another, which then re-emits it.
             return QObject::disconnect(h, &MenuHandler::crossLaunchRoom, w, &W::crossLaunchRoom);
         }},
        {"changeAvatarTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::changeAvatarTriggered, w, &W::changeAvatar);
         }},
        {"clearAvatarTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::clearAvatarTriggered, w, &W::clearAvatar);
         }},
        {"newChatTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::newChatTriggered, w, &W::onNewChatTriggered);
         }},
        {"newSpaceTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::newSpaceTriggered, w, &W::onNewSpaceTriggered);
         }},
        {"newContactTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::newContactTriggered, w, &W::onNewContactTriggered);
         }},
        {"addGroupTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             // The names differ here: addGroupTriggered ends in onNewGroupTriggered, so a search
             // for the signal's name alone misses the receiver.
             return QObject::disconnect(h, &MenuHandler::addGroupTriggered, w, &W::onNewGroupTriggered);
         }},
        {"addContactsToGroup",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::addContactsToGroup, w, &W::addContactsToGroupTriggered);
         }},
        {"removeContactsFromGroup",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::removeContactsFromGroup, w,
                                        &W::removeContactsFromGroupTriggered);
         }},
        {"removeContactsTriggered",
         [](MenuHandler* h, W* w, Timeline*) {
             return QObject::disconnect(h, &MenuHandler::removeContactsTriggered, w, &W::removeContactsTriggered);
         }},
        {"clearMissedCallsAndVoiceMails",
         [](MenuHandler* h, W*, Timeline* t) {
             // The match needs the very Timeline object that getTimelineModel returns; wiring to
             // another instance would fail the row.
             return QObject::disconnect(h, &MenuHandler::clearMissedCallsAndVoiceMails, t,
                                        &Timeline::clearMissedCallsAndVoiceMails);
         }},
        {"clearMissedChats",
         [](MenuHandler* h, W*, Timeline* t) {
             return QObject::disconnect(h, &MenuHandler::clearMissedChats, t, &Timeline::clearMissedChatItems);
         }},
        {"clearMissedCalls",
         [](MenuHandler* h, W*, Timeline* t) {
             return QObject::disconnect(h, &MenuHandler::clearMissedCalls, t, &Timeline::clearMissedCalls);
         }},
        {"clearUnreadVoiceMails",
         [](MenuHandler* h, W*, Timeline* t) {
             return QObject::disconnect(h, &MenuHandler::clearUnreadVoiceMails, t, &Timeline::clearUnreadVoiceMails);
         }},
        {"deleteVoiceMails",
         [](MenuHandler* h, W* w, Timeline*) {
             // Deleting goes to the window, unlike the clearing choices above, which go to the
             // history model.
             return QObject::disconnect(h, &MenuHandler::deleteVoiceMails, w, &W::deleteVoiceMails);
         }},
    };
    return table;
}
} // namespace

class TestMainWindowMenu : public QObject
{
    Q_OBJECT

private slots:

    // Each menu choice is wired to its receiver exactly once; the history choices go to the
    // history model itself, not through the window.
    void everyChoiceReachesItsReceiver_data()
    {
        // Rows carry an index, not the function, since QFETCH handles an int without any type
        // registration. The signal's name becomes the row's name, so a failure tells which
        // connection is absent.
        QTest::addColumn<int>("row");
        for (int row = 0; row < wirings().size(); ++row)
            QTest::newRow(wirings().at(row).first) << row;
    }
    void everyChoiceReachesItsReceiver()
    {
        QFETCH(int, row);
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        // Checked first because disconnect also returns false for a null sender or receiver, which
        // would look like a missing connection.
        QVERIFY(window->getMenuHandler());
        QVERIFY(window->getTimelineModel());
        const Wiring& wiring = wirings().at(row).second;
        QVERIFY(wiring(window->getMenuHandler(), window, window->getTimelineModel()));
        // The connection is gone now, so the same call has to return false. This shows that the
        // true above stood for a real connection.
        QVERIFY(!wiring(window->getMenuHandler(), window, window->getTimelineModel()));
    }

    // A relayed choice arrives as the window's own signal.
    void relayedChoicesArrive()
    {
        MainWindowFixture fixture;
        QML::MainWindow* window = fixture.make();
        // A spy records only from its construction on, so both exist before the handler emits.
        QSignalSpy avatar(window, &QML::MainWindow::changeAvatar);
        QSignalSpy room(window, &QML::MainWindow::crossLaunchRoom);
        emit window->getMenuHandler()->changeAvatarTriggered();
        emit window->getMenuHandler()->crossLaunchRoom();
        // Signals between objects of one thread are delivered before emit returns, so no waiting
        // is needed. A choice relayed twice would give 2.
        QCOMPARE(avatar.count(), 1);
        QCOMPARE(room.count(), 1);
    }

    // Clearing the missed calls from the menu empties the history model's count.
    void clearingMissedCallsReachesTheHistory()
    {
        MainWindowFixture fixture({{154, true}});
        QML::MainWindow* window = fixture.make();
        Timeline* timeline = window->getTimelineModel();
        // The entry goes into the simulated call history, not into the model, so the window still
        // has to fetch it.
        TestSupport::simCalls().addHistoryEntry({{"type", 0},
                                                 {"party", "+15550199"},
                                                 {"direction", 1},
                                                 {"missed", true},
                                                 {"time", QDateTime::currentDateTimeUtc()}});
        emit window->fetchCallLogs();
        // This wait gives the last check its meaning: without a count above 0 first, the final 0
        // would prove nothing. Any positive count will do, so other missed calls in the history do
        // no harm.
        QTRY_VERIFY(timeline->newCallsCount() > 0);
        emit window->getMenuHandler()->clearMissedCalls();
        // Compared without waiting, so the model has to reset its count while the signal is being
        // delivered.
        QCOMPARE(timeline->newCallsCount(), 0);
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowMenu)
#include "tst_main_window_menu.moc"
