/*
 * Checks whether the main window goes out of sight again after a call that was requested or
 * answered while it was minimised. The two tests that play a whole call set the windowing model,
 * put the window into its state, announce the call, bring the window forward, let a call come in
 * and hang up. The plan is made at the announcement, so the window state must be set before it.
 * Without the windowing model the plan is the needsToMinimize() flag, which some user actions
 * drop; with it the flag stays false and the end of the call sends comms.closeAllSessions.
 */
#include "libqml/components/main_window.h"

#include "Models/left_pane_buttons_model.h"

#include <Zelq/Controllers/LyncController.h>
#include <Zelq/Simulation/Service.h>

#include <QSignalSpy>
#include <QTest>

#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_requests.h>
#include <sim_part.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
// The calls come from kCaller; kOther only serves as a chat partner who is not in the call.
const QString kCaller = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kOther = QStringLiteral("ines.lindqvale@kestrov.invalid");

// Closing the window hides it, or minimises it where nothing could show it again.
bool isOutOfSight(QML::MainWindow* window)
{
    return window->windowState() == Qt::WindowMinimized || !window->isVisible();
}

// What the user does between the call request and the end of the call.
void act(QML::MainWindow* window, const QString& event)
{
    if (event == QLatin1String("view")) {
        auto* views = qobject_cast<Models::LeftPaneButtonsModel*>(window->getLeftpaneButtonsModel());
        // Picks the view that is not active, so that the view really changes.
        if (views->activeView() == Models::LeftPaneButtonsModel::Contacts)
            window->showCallHistory();
        else
            window->showContactList();
    } else if (event == QLatin1String("onTop")) {
        window->setAlwaysOnTop();
    } else if (event == QLatin1String("onTopOff")) {
        // The cast reaches the base class's version that takes a bool; the call above uses the one
        // without an argument.
        static_cast<QML::Window*>(window)->setAlwaysOnTop(false);
    } else if (event == QLatin1String("fullScreen")) {
        window->setFullscreen(true);
        // On failure the macro leaves the function with a plain return, so act() must return void.
        QTRY_VERIFY(window->isFullscreen());
    } else if (event == QLatin1String("chatSame")) {
        window->handleChatChangedActivityToDisableMinimize(kCaller);
    } else if (event == QLatin1String("chatOther")) {
        window->handleChatChangedActivityToDisableMinimize(kOther);
    } else if (event == QLatin1String("callAdded")) {
        window->onHandleCallAddedToDisableMinimize(kCaller);
    }
}
} // namespace

class TestMainWindowMinimize : public QObject
{
    Q_OBJECT

private slots:

    void afterTheCall_data()
    {
        // The first three columns set the scene and the last two give the result: outOfSight for
        // the window, background for one comms.closeAllSessions request.
        QTest::addColumn<bool>("windowing");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("outOfSight");
        QTest::addColumn<bool>("background");
        QTest::newRow("visible") << false << false << "" << false << false;
        QTest::newRow("minimised") << false << true << "" << true << false;
        QTest::newRow("minimised, view change") << false << true << "view" << false << false;
        QTest::newRow("minimised, always on top") << false << true << "onTop" << false << false;
        QTest::newRow("minimised, always on top off") << false << true << "onTopOff" << true << false;
        QTest::newRow("minimised, full screen") << false << true << "fullScreen" << false << false;
        // A chat with the caller keeps the plan, a chat with someone else drops it, and an added
        // call drops it even for the caller.
        QTest::newRow("minimised, chat with the caller") << false << true << "chatSame" << true << false;
        QTest::newRow("minimised, chat with another") << false << true << "chatOther" << false << false;
        QTest::newRow("minimised, call added for the caller") << false << true << "callAdded" << false << false;
        QTest::newRow("windowing, visible") << true << false << "" << false << false;
        QTest::newRow("windowing, minimised") << true << true << "" << true << true;
        // With the windowing model the view change cancels nothing: the same action that leaves
        // the window visible above ends out of sight here, with one request.
        QTest::newRow("windowing, minimised, view change") << true << true << "view" << true << true;
        QTest::newRow("windowing, minimised, always on top") << true << true << "onTop" << true << true;
    }

    // A call requested from outside: the window state when it was asked for, what the user
    // did meanwhile, and what the end of the last communication does to the window.
    void afterTheCall()
    {
        QFETCH(bool, windowing);
        QFETCH(bool, minimized);
        QFETCH(QString, event);
        QFETCH(bool, outOfSight);
        QFETCH(bool, background);
        MainWindowFixture fixture({{125, true}}, {QStringLiteral("lync")}, false);
        TestSupport::simSession().setSfbWindowingModel(windowing);
        QML::MainWindow* window = fixture.make(event == QLatin1String("onTopOff"));
        QVERIFY(window->activate());
        connect(fixture.session()->lyncController(), &Zelq::Controllers::LyncController::aboutToCreateCall, window,
                &QML::MainWindow::handleAboutToMakeLyncCall);
        window->show();
        // Must come before the request, because the window state at that moment decides the plan.
        if (minimized)
            window->showMinimized();

        QVERIFY(simService()->requestLyncCall(kCaller));
        // The conversation brings the window forward.
        window->showNormal();
        QSignalSpy count(window, &QML::MainWindow::numberOfActiveCommunicationsChanged);
        const QString call = TestSupport::simCalls().incomingCall(kCaller);
        // The count is also 0 before the call, so without this wait the later wait for 0 could
        // pass at once. The user's action also has to fall within the call.
        QTRY_COMPARE(window->getNumberOfActiveCommunications(), 1);
        act(window, event);
        TestSupport::simCalls().remoteHangUp(call);
        QTRY_COMPARE(window->getNumberOfActiveCommunications(), 0);

        // These checks do not retry, so the window must have acted by the time the count reads 0.
        QCOMPARE(isOutOfSight(window), outOfSight);
        QCOMPARE(requestsNamed(QStringLiteral("comms.closeAllSessions")).size(), background ? 1 : 0);
        // Used up or dropped, the plan must not outlive the call in any row.
        QVERIFY(!window->needsToMinimize());
    }

    // Without the windowing model the request always succeeds and remembers the state.
    void requestWithoutWindowingModel()
    {
        MainWindowFixture fixture({{125, true}}, {QStringLiteral("lync")}, false);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        window->showMinimized();
        // Starts false, so a true afterwards can only come from the handler.
        bool canSucceed = false;
        TestSupport::LogCapture log;
        window->handleAboutToMakeLyncCall(kCaller, canSucceed);
        QVERIFY(canSucceed);
        QVERIFY(window->needsToMinimize());
        QCOMPARE(log.texts().filter(QStringLiteral("Needs to minimize: ")).size(), 1);
    }

    // With the windowing model, answering from the main window plans the background too;
    // without it answering plans nothing.
    void answeringPlansTheBackground_data()
    {
        QTest::addColumn<bool>("windowing");
        QTest::newRow("windowing") << true;
        QTest::newRow("no windowing") << false;
    }

    void answeringPlansTheBackground()
    {
        QFETCH(bool, windowing);
        MainWindowFixture fixture({{125, true}}, {}, false);
        TestSupport::simSession().setSfbWindowingModel(windowing);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        window->showMinimized();
        // Called while the window is still minimised; only then is it brought forward, as in a
        // real answer.
        window->handleAboutToAnswerCall();
        window->showNormal();
        const QString call = TestSupport::simCalls().incomingCall(kCaller);
        QTRY_COMPARE(window->getNumberOfActiveCommunications(), 1);
        TestSupport::simCalls().remoteHangUp(call);
        QTRY_COMPARE(window->getNumberOfActiveCommunications(), 0);
        // The model decides both results: with it one request and a window out of sight, without
        // it no request and a visible window.
        QCOMPARE(requestsNamed(QStringLiteral("comms.closeAllSessions")).size(), windowing ? 1 : 0);
        QCOMPARE(isOutOfSight(window), windowing);
    }

    // The windowing model keeps the application's flag untouched.
    void setNeedsToMinimize_data()
    {
        QTest::addColumn<bool>("windowing");
        QTest::newRow("windowing") << true;
        QTest::newRow("no windowing") << false;
    }

    void setNeedsToMinimize()
    {
        QFETCH(bool, windowing);
        MainWindowFixture fixture({{125, true}}, {}, false);
        TestSupport::simSession().setSfbWindowingModel(windowing);
        QML::MainWindow* window = fixture.make();
        window->setNeedsToMinimize(true);
        // After true was set, the getter reads false with the windowing model and true without it.
        QCOMPARE(window->needsToMinimize(), !windowing);
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowMinimize)
#include "tst_main_window_minimize.moc"
