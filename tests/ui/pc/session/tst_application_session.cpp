// Session opened / closed / errors / quit of the application object over the simulated core.
#include "application.h"
#include "Dialogs/message_window.h"
#include "Models/error_info_model.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/communications_window_manager.h"
#include "Utils/login_ui_helper.h"
#include "Utils/preferences_watcher.h"
#include "Utils/presence_helper.h"
#include "Dialogs/location_publish.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "register_types.h"
#include "session_scope.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/ApiProvider/Controller.h>
#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Utils/GoogleAnalyticsHelper.h>

#include <app_arguments.h>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMetaMethod>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <log_capture.h>
#include <marking_translator.h>
#include <message_boxes.h>
#include <sim_requests.h>
#include <qt_warnings.h>
#include <test_main.h>
#include <sim_part.h>

using Zelq::Simulation::Service;
using Session = Zelq::Sessions::SessionManagerBase;
using ApiController = Zelq::ApiProvider::Controller;

namespace {

// Failure lines (level 4 and above) logged while it exists.
struct FailureLog : TestSupport::LogCapture
{
    // Filters whatever has been captured up to the moment of the call, so a test can read it while
    // logging still goes on.
    QStringList lines() const
    {
        QStringList out;
        for (const TestSupport::LogEntry& e : entries)
            if (e.level >= 4)
                out << e.text;
        return out;
    }
};
// Whether the local API's "show the client" command reaches the sign-in window; the
// connection is left as found.
bool showCommandReaches(ApiController* api, QML::LoginWindow* window)
{
    // Qt has no public query for a single connection, so disconnect serves as the probe: it
    // returns true just when it removed something. A false result has changed nothing.
    if (!QObject::disconnect(api, &ApiController::showClientWindowCommand, window,
                             &QML::Window::showAndActivate))
        return false;
    // The probe took the connection away. It is made again so that a later sign-in still has
    // something to remove; without this, the check after that sign-in would pass whatever the
    // application did.
    QObject::connect(api, &ApiController::showClientWindowCommand, window,
                     &QML::Window::showAndActivate);
    return true;
}

} // namespace

// The base application with the edition hooks left empty; members are reachable by the test.
class TestApplication : public Application
{
public:
    // The using-declarations that follow make inherited members public. This compiles only while
    // Application lets derived classes reach them; making one private there breaks this test
    // program.
    TestApplication(int& argc, char** argv) : Application(argc, argv, false) {}
    using Application::createClient;
    using Application::m_ApiProviderController;
    using Application::m_ConnectorNotification;
    using Application::m_CurrentSession;
    using Application::m_LoginUiHelper;
    using Application::m_LoginWindow;
    using Application::m_MainWindow;
    using Application::m_MenuActionProvider;
    using Application::m_PreferencesWatcher;
    using Application::m_SessionScope;
    // Runs on through the whole program and is not reset between tests, so a test must note the
    // value first and compare against that plus one.
    int returnedToLogin = 0;
    // The always-on-top answer is read once by each run of the always-on-top handler.
    mutable int onTopAsked = 0;
    // Counts the question and then gives the base class's answer, so the handler behaves as it
    // would without the counter. The override is const, hence the mutable counter.
    bool isWindowAlwaysOnTop() const override
    {
        ++onTopAsked;
        return Application::isWindowAlwaysOnTop();
    }

    // Null has two meanings here: there is no session scope, or the scope has no player. A session
    // of type 2 is expected to give null even while it is open.
    Utils::ContactNotification::ContactOnlinePlayer* contactOnlinePlayer() const
    {
        return m_SessionScope ? m_SessionScope->contactOnlinePlayer() : nullptr;
    }
    MediaEngineConfigurator* mediaEngineConfigurator() const
    {
        return m_SessionScope ? m_SessionScope->mediaEngineConfigurator() : nullptr;
    }

protected:
    // Reports success without making a window. Tests that need one make it themselves, so the
    // tests can cover both a present and a missing window.
    bool createInitialWindow() override { return true; }
    void applicationActivated() override {}
    // Counts the return to sign-in instead of showing anything; sign-out is expected to add
    // exactly one.
    void returnToLoginWindow() override { ++returnedToLogin; }
    void initLoginWindow() override {}
};

// Qt Test runs initTestCase once, then init and cleanup around each test function and each data
// row. One application object and its client serve the whole run, so whatever a test leaves behind
// must be undone in init or cleanup. The _data functions supply the rows for the test of the same
// name.
class TestApplicationSession : public QObject
{
    Q_OBJECT
public:
    explicit TestApplicationSession(TestApplication* app) : m_App(app) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sessionOpenedBuildsPerSessionObjects_data();
    void sessionOpenedBuildsPerSessionObjects();
    void settingsOnlySessionStopsEarly_data();
    void settingsOnlySessionStopsEarly();
    void localApiInitializeFailureSkipsWiring();
    void localApiLeavesSignInWindow_data();
    void localApiLeavesSignInWindow();
    void openApplicationFollowsLocalApiOncePerRun();
    void sessionClosedLeavesNothingBehind();
    void sessionConnectionsEndWithTheSession();
    void sessionClosedReturnsLocalApiToSignInWindow_data();
    void sessionClosedReturnsLocalApiToSignInWindow();

    void sessionErrorShowsBox_data();
    void sessionErrorShowsBox();
    void boxesCloseAtNextStateChange();
    void otherSessionsReportIsIgnored();

    void keyStorageLossIsToldOnce_data();
    void keyStorageLossIsToldOnce();
    void quitWaitsForAnalytics_data();
    void quitWaitsForAnalytics();

    void errorInfoModelIsConsistent();
    void mainWindowViewLoadsAndKeepsItsSize();
    void ownLocationAsksFirstThenPublishes();
    void languageChangeRetranslatesDialingServiceMenu();

private:
    Session* openSession();
    // Every message box not yet deleted; with visibleOnly those already on screen (boxes
    // appear one event-loop pass after they are made).
    QList<Dialogs::MessageWindow*> boxes(bool visibleOnly = false) const;
    QML::LoginWindow* makeSignInWindow();

    // Borrowed from main, which keeps the application alive longer than this object.
    TestApplication* m_App;
};

Session* TestApplicationSession::openSession()
{
    // The lambda writes to this local by reference, so the connection has to be gone before the
    // function returns; otherwise a later session would write to a dead stack variable.
    int opened = 0;
    const QMetaObject::Connection counter = connect(
        m_App->getClient(), &Zelq::Client::sessionOpened, this, [&opened] { ++opened; });
    // The count is read straight after this call without running an event loop, so sessionOpened
    // has to be emitted before it returns.
    Service::instance()->openTestSession();
    disconnect(counter);
    // Null stands for no announcement as well as for a repeated one: with a count of 0 or 2 the
    // caller's QVERIFY fails, and only 1 yields the session.
    return opened == 1 ? m_App->getClient()->currentSession() : nullptr;
}

QList<Dialogs::MessageWindow*> TestApplicationSession::boxes(bool visibleOnly) const
{
    return TestSupport::messageBoxes(visibleOnly ? TestSupport::ShownBoxes : TestSupport::AllBoxes);
}

QML::LoginWindow* TestApplicationSession::makeSignInWindow()
{
    auto* window = new QML::LoginWindow(m_App->getClient()->getLoginHandler(), nullptr, nullptr);
    // Stored in the application's member so that the application finds the window during sign-in
    // and sign-out, and so that cleanup can delete it. Call it once per test, as a second window
    // would replace the first in that member.
    m_App->m_LoginWindow = window;
    return window;
}

void TestApplicationSession::initTestCase()
{
    // Has to come first: the login helper below and all tests go through getClient().
    QVERIFY(m_App->createClient());
    // What the application's initialise step makes around the client.
    m_App->m_PreferencesWatcher = Preferences::Watcher::Instance(m_App);
    m_App->m_LoginUiHelper = new Utils::LoginUiHelper(m_App->getClient()->getLoginHandler(), m_App);
    QML::registerTypes();
    Service::instance()->setTimeScale(0);
}

void TestApplicationSession::init()
{
    // Simulated settings are cleared before each row, so features, config values and outcomes must
    // be set inside the test, ahead of openSession.
    Service::instance()->reset();
    // Each row starts without a local API controller; a test that wants one makes it before
    // signing in. The member is set to null as well because the rows without an API branch on it,
    // and a stale pointer would send them down the wrong path.
    delete m_App->m_ApiProviderController;
    m_App->m_ApiProviderController = nullptr;
}

void TestApplicationSession::cleanup()
{
    // A failed QVERIFY returns from the test at once, possibly with the session open, so closing
    // it is done here. It comes before the windows are deleted because sign-out works with them:
    // it connects the local API to the sign-in window, for instance.
    if (Session* session = m_App->getClient()->currentSession()) {
        TestSupport::simSession().closeSession();
        Q_UNUSED(session)
    }
    // Includes boxes not yet on screen. Left alone, such a box would appear during the next test
    // and upset its count. The loop runs over a returned list, so deleting boxes does not disturb
    // it.
    for (Dialogs::MessageWindow* box : boxes())
        delete box;
    // Tests that made no window leave null here, and deleting null does nothing.
    delete m_App->m_LoginWindow.data();
    delete m_App->m_ConnectorNotification.data();
}

void TestApplicationSession::sessionOpenedBuildsPerSessionObjects_data()
{
    // The expectations are worked out from the row. The third row, for example, has type 2 and no
    // "media", so neither the online player nor the media configurator may exist, although
    // "presence" is enabled.
    QTest::addColumn<bool>("withApi");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<int>("sessionType");
    QTest::newRow("plain, no API") << false << QStringList() << 1;
    QTest::newRow("API and media") << true << QStringList{"media"} << 1;
    QTest::newRow("not a full session") << true << QStringList{"presence", "location"} << 2;
}

void TestApplicationSession::sessionOpenedBuildsPerSessionObjects()
{
    QFETCH(bool, withApi);
    QFETCH(QStringList, features);
    QFETCH(int, sessionType);
    for (const QString& feature : features)
        TestSupport::simSession().enableFeature(feature, true);
    // Features and type must be set before the session opens, because the objects checked below
    // are built while it opens.
    TestSupport::simSession().setSessionType(sessionType);
    if (withApi)
        m_App->m_ApiProviderController = new Zelq::ApiProvider::Controller();

    Session* session = openSession();
    QVERIFY(session);
    // The application must already hold the new session when openSession returns; no event loop
    // runs in between.
    QCOMPARE(m_App->m_CurrentSession.data(), session);
    QVERIFY(m_App->getProvidersFactory());
    QVERIFY(m_App->getDefaultCallActionProvider());
    QCOMPARE(m_App->contactOnlinePlayer() != nullptr, sessionType == 1);
    QCOMPARE(m_App->mediaEngineConfigurator() != nullptr, features.contains("media"));
    QVERIFY(Zelq::Utils::GoogleAnalyticsHelper::getInstance().isStarted());

    // Local-API wiring exists only with a controller.
    if (Zelq::ApiProvider::Controller* api = m_App->m_ApiProviderController) {
        QVERIFY(api->isInitialized());
        // Succeeds only if the application had made this connection. The probe also removes it,
        // which does no harm as nothing below uses it.
        QVERIFY(QObject::disconnect(session, &Session::guestJoinLinkReceived, api,
                                    &Zelq::ApiProvider::Controller::guestJoinLinkReceived));
    }
    // The application's shut-down notice reaches the session before emit returns. The
    // notice also triggers Exit; held back here so the test run goes on.
    QAction* exit = m_App->m_MenuActionProvider->getAction(Providers::MenuActionId::ActionQuit);
    QVERIFY(exit);
    {
        // Blocks the signals of the Exit action for this scope only. Triggering it then reaches no
        // slot, while the signal of the application itself still goes out to the session.
        const QSignalBlocker holdExit(exit);
        emit m_App->aboutToShutdown();
    }
    // Checked without running the event loop, so a queued connection to the session would fail
    // here.
    QVERIFY(session->isShuttingDown());
}

void TestApplicationSession::settingsOnlySessionStopsEarly_data()
{
    QTest::addColumn<bool>("signInWindow");
    QTest::newRow("sign-in window gone") << false;
    QTest::newRow("sign-in window still there") << true;
}

void TestApplicationSession::settingsOnlySessionStopsEarly()
{
    QFETCH(bool, signInWindow);
    // Must be set before the session opens, since the application decides during sessionOpened
    // whether to go on building.
    TestSupport::simSession().setConfigValue(0, true);
    // A controller is supplied on purpose: that it is still uninitialized below then shows that
    // the step was skipped, not that there was nothing to initialize.
    m_App->m_ApiProviderController = new Zelq::ApiProvider::Controller();
    QML::LoginWindow* window = signInWindow ? makeSignInWindow() : nullptr;
    Session* session = openSession();
    QVERIFY(session);
    // Only a window that still exists can be told about the mode. The row without one checks that
    // sign-in also gets through with no window to tell.
    if (window)
        QVERIFY(window->isSettingsOnlyMode());
    // The session is recorded even though the providers are not built, so the early stop comes
    // after this assignment.
    QCOMPARE(m_App->m_CurrentSession.data(), session);
    QVERIFY(!m_App->getProvidersFactory());
    QVERIFY(!m_App->getCommWindowManager());
    QVERIFY(!m_App->getDefaultCallActionProvider());
    QVERIFY(!m_App->m_ApiProviderController->isInitialized());
    // Connections made before the stop: forced sign-out reaches the application.
    QVERIFY(QObject::disconnect(session, &Session::forceLogout, m_App,
                                &Application::showForcedLogoutDialog));
}

void TestApplicationSession::localApiInitializeFailureSkipsWiring()
{
    // The controller exists but its initialization is made to fail, which separates this case from
    // having no controller at all.
    TestSupport::simHost().setApiInitializeResult(false);
    TestSupport::simHost().setApiAddInListOffered(true);
    m_App->m_ApiProviderController = new Zelq::ApiProvider::Controller();
    Session* session = openSession();
    QVERIFY(session);
    // A false result from disconnect means that there was no such connection to remove.
    QVERIFY(!QObject::disconnect(session, &Session::guestJoinLinkReceived,
                                 m_App->m_ApiProviderController,
                                 &Zelq::ApiProvider::Controller::guestJoinLinkReceived));
}

void TestApplicationSession::localApiLeavesSignInWindow_data()
{
    QTest::addColumn<bool>("initializeSucceeds");
    QTest::newRow("Initialize succeeds") << true;
    QTest::newRow("Initialize fails") << false;
}

void TestApplicationSession::localApiLeavesSignInWindow()
{
    QFETCH(bool, initializeSucceeds);
    TestSupport::simHost().setApiInitializeResult(initializeSucceeds);
    // Offered in both rows, so the result of Initialize alone decides whether the notification
    // appears below.
    TestSupport::simHost().setApiAddInListOffered(true);
    auto* api = new ApiController();
    m_App->m_ApiProviderController = api;
    // As the full client wires a new sign-in window, plus one more connection of the API's.
    QML::LoginWindow* window = makeSignInWindow();
    connect(api, &ApiController::showClientWindowCommand, window, &QML::Window::showAndActivate);
    // A second signal to the same window shows that sign-in cuts the window off from the
    // controller altogether, not just from the show command.
    connect(api, &ApiController::communicationAttempt, window, &QML::Window::showAndActivate);

    Session* session = openSession();
    QVERIFY(session);
    // Expected in both rows: the sign-in window is let go even when Initialize fails.
    QVERIFY(!showCommandReaches(api, window));
    QVERIFY(!QObject::disconnect(api, &ApiController::communicationAttempt, window,
                                 &QML::Window::showAndActivate));
    // The rest of the API wiring and the add-in notice follow only a successful Initialize.
    QCOMPARE(bool(m_App->m_ConnectorNotification), initializeSucceeds);
    // Compares the probe's result with the row, so one line checks both that the connection exists
    // after success and that it is missing after failure.
    QCOMPARE(QObject::disconnect(session, &Session::guestJoinLinkReceived, api,
                                 &ApiController::guestJoinLinkReceived),
             initializeSucceeds);
}

void TestApplicationSession::openApplicationFollowsLocalApiOncePerRun()
{
    QAction* open = m_App->m_MenuActionProvider->getAction(
        Providers::MenuActionId::ActionOpenApplication);
    QVERIFY(open);
    QSignalSpy triggered(open, &QAction::triggered);
    // Starts before the first sign-in, so complaints about repeated connections in any of the
    // rounds below would be caught.
    FailureLog failures;

    auto* api = new ApiController();
    m_App->m_ApiProviderController = api;
    // Three full rounds with the same controller, then a fourth session that stays open. If each
    // sign-in added its own connection, one command would trigger the action four times instead of
    // once.
    for (int signIn = 0; signIn < 3; ++signIn) {
        QVERIFY(openSession());
        TestSupport::simSession().closeSession();
    }
    QVERIFY(openSession());
    emit api->showClientWindowCommand(true);
    QCOMPARE(triggered.count(), 1);

    // A controller made later (the first one gone) is connected in its turn.
    TestSupport::simSession().closeSession();
    // Deleted while no session is open, and the member is pointed at the new controller before the
    // next sign-in. Otherwise that sign-in would work with a deleted object.
    delete api;
    api = new ApiController();
    m_App->m_ApiProviderController = api;
    QVERIFY(openSession());
    // Drops the trigger counted for the first controller, so the 1 expected below belongs to the
    // new one.
    triggered.clear();
    // Sent with false here and with true above: the action must be triggered for either value.
    emit api->showClientWindowCommand(false);
    QCOMPARE(triggered.count(), 1);
    // Refusals of the repeated connection are expected, not failures.
    QVERIFY2(failures.lines().isEmpty(), qPrintable(failures.lines().join('\n')));
}

void TestApplicationSession::sessionClosedLeavesNothingBehind()
{
    m_App->m_ApiProviderController = new Zelq::ApiProvider::Controller();
    QVERIFY(openSession());
    // Taken after signing in, because the counter may already stand above zero from earlier tests.
    const int returned = m_App->returnedToLogin;
    // A QPointer becomes null when its object is destroyed, so the check below proves that the
    // factory is gone and not merely that the application forgot it.
    QPointer<Providers::Factory> factory = m_App->getProvidersFactory();
    TestSupport::simSession().closeSession();
    QVERIFY(!factory);
    QVERIFY(!m_App->getCommWindowManager());
    QVERIFY(!m_App->getDefaultCallActionProvider());
    QVERIFY(!m_App->contactOnlinePlayer());
    QVERIFY(!m_App->m_CurrentSession);
    // The controller itself outlives the session; sign-out only takes it back to its uninitialized
    // state.
    QVERIFY(!m_App->m_ApiProviderController->isInitialized());
    QCOMPARE(m_App->returnedToLogin, returned + 1);
}

// A connection a sign-in makes between two objects that outlive the session (here the
// Always on Top action and the application) is made once per sign-in and ends at sign-out.
void TestApplicationSession::sessionConnectionsEndWithTheSession()
{
    QAction* onTop = m_App->m_MenuActionProvider->getAction(Providers::MenuActionId::ActionAlwaysOnTop);
    QVERIFY(onTop);
    // Repeats the sign-in so that connections left over from earlier sessions would add up and
    // show in the counts below.
    for (int signIn = 0; signIn < 3; ++signIn) {
        QVERIFY(openSession());
        TestSupport::simSession().closeSession();
    }
    // Signing in may have asked for the value too, so counting starts just before the trigger.
    m_App->onTopAsked = 0;
    onTop->trigger();
    // Signed out, the action must run no handler at all; a single leftover connection would make
    // this 1 or more.
    QCOMPARE(m_App->onTopAsked, 0);

    QVERIFY(openSession());
    m_App->onTopAsked = 0;
    onTop->trigger();
    // One answer means one connection. Had the three earlier sign-ins left theirs in place, the
    // count would be 4.
    QCOMPARE(m_App->onTopAsked, 1);
}

void TestApplicationSession::sessionClosedReturnsLocalApiToSignInWindow_data()
{
    QTest::addColumn<bool>("signInWindow");
    QTest::newRow("sign-in window still there") << true;
    QTest::newRow("sign-in window gone") << false;
}

void TestApplicationSession::sessionClosedReturnsLocalApiToSignInWindow()
{
    QFETCH(bool, signInWindow);
    auto* api = new ApiController();
    m_App->m_ApiProviderController = api;
    QML::LoginWindow* window = signInWindow ? makeSignInWindow() : nullptr;
    QVERIFY(openSession());

    // Created after signing in, so only failure lines from the sign-out are counted.
    FailureLog failures;
    TestSupport::simSession().closeSession();
    QVERIFY(!api->isInitialized());
    // Skipping the connection without a window is no failure.
    QCOMPARE(failures.lines(), QStringList());
    if (!window)
        return;
    // The probe restores the connection it finds, which leaves the next sign-in something real to
    // take away.
    QVERIFY(showCommandReaches(api, window));
    // The next sign-in takes it away again.
    QVERIFY(openSession());
    QVERIFY(!showCommandReaches(api, window));
}

void TestApplicationSession::sessionErrorShowsBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("piv");
    QTest::addColumn<bool>("longLivedToken");
    QTest::addColumn<bool>("usernameLogin");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString connection = "Connection to server failed. Try again later. If the problem "
                               "persists please contact your service provider.";
    const QString configuration = "Configuration error, please contact your service provider.";
    QTest::newRow("1") << 1 << false << false << true << "Connection Error"
                       << "Client is unable to connect to the server. Check your internet "
                          "connection. If the problem persists please contact your service provider.";
    QTest::newRow("4") << 4 << false << false << true << "Connection Error" << connection;
    QTest::newRow("5") << 5 << false << false << true << "Connection Error" << connection;
    QTest::newRow("0") << 0 << false << false << true << "Login Failed" << configuration;
    QTest::newRow("6") << 6 << false << false << true << "Login Failed" << configuration;
    QTest::newRow("8") << 8 << false << false << true << "Login Failed" << configuration;
    QTest::newRow("12") << 12 << false << false << true << "Login Failed" << configuration;
    // The four rows for kind 2 fix the order of precedence. With token and user name both set, the
    // token text wins; with PIV set as well, the PIV text wins. Only without either does the
    // user-name flag choose between the remaining two texts.
    QTest::newRow("2 user name") << 2 << false << false << true << "Unable to login"
                                 << "You've entered an incorrect username or password.";
    QTest::newRow("2 other") << 2 << false << false << false << "Unable to login"
                             << "Authentication failed, please sign in again.";
    QTest::newRow("2 token") << 2 << false << true << true << "Unable to login"
                             << "Your session has expired. Sign in again to continue.";
    QTest::newRow("2 PIV") << 2 << true << true << true << "Sign in Failed"
                           << "Could not authenticate your PIV Card. Contact your administrator.";
    QTest::newRow("3") << 3 << false << false << true << "Unable to login"
                       << "Your account has been disabled. Please check with your System Administrator.";
    // Has the token flag set as the "2 token" row does, yet expects the account text: the flag
    // must not change the message for this kind.
    QTest::newRow("7") << 7 << false << true << true << "Unable to login"
                       << "Your account has expired. Please contact your service provider.";
}

void TestApplicationSession::sessionErrorShowsBox()
{
    QFETCH(int, kind);
    QFETCH(bool, piv);
    QFETCH(bool, longLivedToken);
    QFETCH(bool, usernameLogin);
    QFETCH(QString, title);
    QFETCH(QString, text);
    TestSupport::simSignIn().setPivLogin(piv);
    TestSupport::simSignIn().setLongLivedToken(longLivedToken);
    TestSupport::simSignIn().setUsernameLogin(usernameLogin);
    Zelq::LoginHandler* handler = m_App->getClient()->getLoginHandler();
    // The password and the two settings below start out filled, so that the checks at the end can
    // tell clearing from never having been set.
    handler->setPassword(QStringLiteral("secret"));
    Zelq::Setting::Settings application(1);
    application.setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(27)), true);
    application.setValue(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(29)), true);

    TestSupport::simSignIn().setSignInOutcome(QStringLiteral("error"), kind);
    // The spy must exist before the sign-in starts, or an early error would go uncounted.
    QSignalSpy error(m_App->getClient(), &Zelq::Client::sessionError);
    TestSupport::LogCapture log;
    handler->beginSignin();
    // wait() only sees signals that arrive after it is called, so this relies on the simulated
    // sign-in failing from the event loop and not inside beginSignin.
    QVERIFY(error.wait());
    QTRY_COMPARE(boxes(true).size(), 1);
    // The state and the error, each with its label.
    QCOMPARE(log.count(QStringLiteral("4|AppLogger|state: Authenticating error: "), 4), 1);
    // Takes hidden boxes too, so a second box still waiting to appear would fail the size check.
    const QList<Dialogs::MessageWindow*> shown = boxes();
    QCOMPARE(shown.size(), 1);
    // Only part of the window title is compared, which leaves room for other text around it; the
    // message itself must match exactly.
    QVERIFY(shown.first()->windowTitle().contains(title));
    QCOMPARE(shown.first()->text(), text);

    // Kinds 2, 3 and 7 must wipe the stored sign-in data, the others must keep it. Kind 3 leaves
    // an empty password and both settings false; kind 4 leaves the password and both settings
    // true.
    const bool authentication = kind == 2 || kind == 3 || kind == 7;
    QCOMPARE(handler->getPassword().isEmpty(), authentication);
    QCOMPARE(application.value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(27))).toBool(),
             !authentication);
    QCOMPARE(application.value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey(29))).toBool(),
             !authentication);
}

void TestApplicationSession::boxesCloseAtNextStateChange()
{
    Zelq::Client* client = m_App->getClient();
    // No session is open here, and a report carrying a null session is acted on in that state.
    emit client->sessionError(nullptr, Session::Authenticating, Session::ErrServerUnreachable);
    emit client->sessionError(nullptr, Session::Authenticating, Session::ErrConfiguration);
    // The second error adds a box and does not replace the first.
    QTRY_COMPARE(boxes(true).size(), 2);
    emit client->sessionStateChange(nullptr, Session::SigningIn);
    // Counts hidden boxes as well, so the boxes must be deleted and not just hidden. Polling
    // allows the deletion to be deferred.
    QTRY_COMPARE(boxes().size(), 0);
}

void TestApplicationSession::otherSessionsReportIsIgnored()
{
    QVERIFY(openSession());
    // A session object the client does not hold; it serves only as a different sender for the
    // report.
    Session other;
    TestSupport::LogCapture log;
    emit m_App->getClient()->sessionError(&other, Session::Operating, Session::ErrConnectionLost);
    // Can be checked at once, since the count includes boxes made but not yet shown.
    QCOMPARE(boxes().size(), 0);
    QCOMPARE(log.count(QStringLiteral("state: ")), 0);
    // The same state and error from the current session do produce a box and a log line, so it is
    // the sender that made the difference above.
    emit m_App->getClient()->sessionError(m_App->getClient()->currentSession(), Session::Operating,
                                          Session::ErrConnectionLost);
    QCOMPARE(log.texts(4).count(QStringLiteral("state: Operating error: ErrConnectionLost")), 1);
    QTRY_COMPARE(boxes(true).size(), 1);
}

void TestApplicationSession::keyStorageLossIsToldOnce_data()
{
    QTest::addColumn<int>("keyType");
    QTest::addColumn<QString>("text");
    QTest::newRow("extension") << 1 << "Extension configuration data lost, please go to Options to re-configure.";
    QTest::newRow("chat") << 2 << "Chat history lost, due to \"key storage\" corruption.";
    QTest::newRow("options") << 3 << "Saved options lost, please re-configure.";
    // An empty text marks a key type for which no box is expected.
    QTest::newRow("other") << 4 << QString();
}

void TestApplicationSession::keyStorageLossIsToldOnce()
{
    QFETCH(int, keyType);
    QFETCH(QString, text);
    // Several sign-ins must not stack up connections to the process-wide key storage.
    for (int signIn = 0; signIn < 2; ++signIn) {
        QVERIFY(openSession());
        TestSupport::simSession().closeSession();
    }
    QVERIFY(openSession());
    TestSupport::simHost().failKeyStorage(keyType);
    if (text.isEmpty()) {
        // Gives a box made through a queued call the chance to turn up before its absence is
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(boxes().size(), 0);
        return;
    }
    // This is the third sign-in of the test. One connection per sign-in left in place would give
    // three boxes for a single loss.
    QTRY_COMPARE(boxes(true).size(), 1);
    QCOMPARE(boxes().constFirst()->text(), text);
}

void TestApplicationSession::quitWaitsForAnalytics_data()
{
    // "pending" is the number of posts outstanding at the start and "finishing" how many of them
    // the test completes while the quit is waiting.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("pending");
    QTest::addColumn<int>("finishing");
    QTest::newRow("disabled with posts") << false << 3 << 0;
    QTest::newRow("enabled, none pending") << true << 0 << 0;
    QTest::newRow("two posts finish") << true << 2 << 2;
    QTest::newRow("posts never finish") << true << 1 << 0;
}

void TestApplicationSession::quitWaitsForAnalytics()
{
    QFETCH(bool, enabled);
    QFETCH(int, pending);
    QFETCH(int, finishing);
    TestSupport::simHost().setAnalyticsEnabled(enabled);
    TestSupport::simHost().setPendingAnalyticsPosts(pending);
    auto& analytics = Zelq::Utils::GoogleAnalyticsHelper::getInstance();

    // cbQuit ends the application's own loop; a loop of the test's would only see it once.
    // The guard only stops a loop that never ends; it is far beyond the quit deadline.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, m_App, [] { QCoreApplication::exit(1); });
    guard.start(60000);
    TestSupport::LogCapture log;
    // Queued so that it runs inside exec() below: asking a loop to exit before it has started has
    // no effect.
    QTimer::singleShot(0, m_App, [this] { m_App->cbQuit(); });
    // The posts finish one after another once the quit waits for them.
    for (int i = 1; i <= finishing; ++i)
        QTimer::singleShot(0, &analytics, [] { TestSupport::simHost().finishAnalyticsPost(); });
    // Started ahead of exec(), so the measured time covers the whole wait.
    QElapsedTimer elapsed;
    elapsed.start();
    // A normal quit returns 0 and the guard exits with 1, so a quit that never comes shows up as a
    // failed comparison and not as a hang.
    QCOMPARE(QCoreApplication::exec(), 0);
    // Only posts that never finish hold the quit up to the deadline, and never less.
    const bool byDeadline = enabled && pending > finishing;
    // With 1 pending and 0 finishing the deadline is reached; with 2 and 2 it is not. The disabled
    // row has 3 pending posts, yet must quit without this line because analytics is off.
    QCOMPARE(log.contains(QStringLiteral("Usage-analytics posts still pending; quitting anyway")), byDeadline);
    if (byDeadline)
        QVERIFY2(elapsed.elapsed() >= 4900, qPrintable(QString::number(elapsed.elapsed())));
    // After quitting nothing is left listening for posts.
    QVERIFY(!QObject::disconnect(&analytics, &Zelq::Utils::GoogleAnalyticsHelper::postingFinished,
                                 m_App, &Application::cbQuit));
}

void TestApplicationSession::errorInfoModelIsConsistent()
{
    using Model = Models::ErrorInfoModel;
    {
        // Without a session the model stays empty and says why.
        TestSupport::LogCapture log;
        // The model must cope with a null session: it logs the failed assertion and offers no
        // rows.
        Model empty(nullptr);
        QCOMPARE(empty.rowCount(), 0);
        QVERIFY(log.contains(QStringLiteral("m_Session failed. Returning from failed assertion")));
    }
    QVERIFY(openSession());
    Model model(m_App->getClient()->currentSession());
    // Attached before the first change so that it can check the model's signals and row counts
    // through each insertion and removal below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addDataById(Model::SIP, false);
    model.addDataById(Model::LongLiveTokenPermanentSaveFailed, true);
    // SIP is already listed, so this must neither add a row nor change the stored flag: two rows
    // remain and row 0 still reports false.
    model.addDataById(Model::SIP, true);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("Calls unavailable"));
    QCOMPARE(model.data(model.index(0), Model::AllowIgnoreRole).toBool(), false);
    QCOMPARE(model.data(model.index(1), Model::AllowIgnoreRole).toBool(), true);
    // The role is written as a number here, so renumbering it in the model fails this check.
    QCOMPARE(model.roleNames().value(367), QByteArray("allowIgnore"));
    model.removeData(Model::SIP);
    // This id was never added. Removing it must change nothing, which leaves 2 - 1 = 1 row.
    model.removeData(Model::EmergencyCalls);
    QCOMPARE(model.rowCount(), 1);
    // Takes a row, not an id. After SIP is gone, row 0 is the entry added with the ignore flag
    // true, and ignoring it empties the model.
    model.infoIgnored(0);
    QCOMPARE(model.rowCount(), 0);
}

void TestApplicationSession::mainWindowViewLoadsAndKeepsItsSize()
{
    QVERIFY(openSession());
    // Collects from before the window is made, so warnings given while its view loads count too.
    TestSupport::QtWarningCollector warnings;
    auto* window = new QML::MainWindow(m_App->getClient(), m_App->getProvidersFactory(),
                                       m_App->m_MenuActionProvider, nullptr, nullptr, false);
    QVERIFY(window->activate());
    // An entry is present when the window first shows and is removed afterwards, so the view
    // passes through both states while warnings are being collected.
    window->getErrorInfoModel()->addDataById(Models::ErrorInfoModel::QorxCallLogs, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->getErrorInfoModel()->removeData(Models::ErrorInfoModel::QorxCallLogs);
    window->resize(420, 560);
    // The window system may apply the new size later, hence the polling.
    QTRY_COMPARE(window->size(), QSize(420, 560));
    // Deliberately different from the window width of 420, so the stored value shows which of the
    // two was saved.
    window->setLeftAreaWidth(410);
    QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));

    // The session's close has the application's window store its size, then go.
    m_App->m_MainWindow = window;
    QPointer<QML::MainWindow> closing = window;
    TestSupport::simSession().closeSession();
    // No event loop runs after closeSession, so the window must be deleted during the close
    // itself.
    QVERIFY(!closing);
    // The width kept is the left area's, not the window's: tabs widen the window only.
    Zelq::Setting::Settings application(1);
    // 410 is the left area's width; a stored 420 would mean that the window's own width had been
    // saved. The height of 560 does come from the window.
    QCOMPARE(application.value(Zelq::Setting::SettingKey(Zelq::Setting::MainWindowWidth)).toInt(), 410);
    QCOMPARE(application.value(Zelq::Setting::SettingKey(Zelq::Setting::MainWindowHeight)).toInt(), 560);
}

// The session's location service reaches the presence helper; nothing is published before
// the user agrees in "My Location".
void TestApplicationSession::ownLocationAsksFirstThenPublishes()
{
    // Both features and the config value below have to be in place before sign-in, when the
    // session's services are set up.
    for (const char* feature : {"presence", "location"})
        TestSupport::simSession().enableFeature(QLatin1String(feature), true);
    TestSupport::simSession().setConfigValue(12, true); // presence
    QVERIFY(openSession());
    Utils::PresenceHelper* helper = m_App->getProvidersFactory()->getPresenceHelper();
    QVERIFY(helper);
    Dialogs::LocationPublish* dialog = helper->getLocationPublishDialog();
    QVERIFY(dialog);
    // Forgets the requests made while signing in, so the counts below belong to the location
    // alone.
    Service::instance()->clearRequests();

    TestSupport::simSession().locationDetected({{"source", "soap"}, {"city", "Bergen"},
                                                {"country", "Norway"}, {"addressPart", "Kai 2"}});
    QTRY_VERIFY(dialog->isVisible());
    // Checked once the dialog is visible: showing the question must not already have sent the
    // location.
    QVERIFY(TestSupport::requestsNamed(QStringLiteral("presence.setLocation")).isEmpty());

    // Stands in for the user's agreement; this call is what sends the detected location.
    dialog->setLocation();
    const QList<QVariantMap> published = TestSupport::requestsNamed(QStringLiteral("presence.setLocation"));
    QCOMPARE(published.size(), 1);
    QCOMPARE(published.first().value("city").toString(), QStringLiteral("Bergen"));
    // The XMPP presence controller hears the new own location.
    QCOMPARE(TestSupport::requestsNamed(QStringLiteral("presence.ownLocationChanged")).size(), 1);
}

// A language change reaches the session's "Dialing Service" menu.
void TestApplicationSession::languageChangeRetranslatesDialingServiceMenu()
{
    // Config and feature must be set before the session opens, since the call provider and its
    // menu are built with it.
    TestSupport::simSession().setConfigValue(125, true);
    TestSupport::simSession().setConfigValue(132, true);
    TestSupport::simSession().setConfigValue(418, false);
    TestSupport::simSession().enableFeature(QStringLiteral("media"), true);
    QVERIFY(openSession());
    Providers::DefaultCallActionProvider* provider = m_App->getDefaultCallActionProvider();
    QVERIFY(provider);
    QMenu* menu = provider->getMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Dialing Service"));
    {
        // The translator is bound to this one translation context and lives for this scope; its
        // end brings back the original texts. Renaming the provider class changes the context and
        // must be followed here.
        TestSupport::MarkingTranslator marking("Providers::DefaultCallActionProvider");
        QTRY_COMPARE(menu->title(), QStringLiteral("T:Dialing Service"));
    }
    // The menu has to be translated again from its source text. If it kept only the translated
    // title, the "T:" prefix would remain.
    QTRY_COMPARE(menu->title(), QStringLiteral("Dialing Service"));
}

int main(int argc, char** argv)
{
    // Made before the application because Qt picks its platform plugin while the application
    // object is constructed, and it outlives the application as locals are destroyed in reverse
    // order.
    TestSupport::OffscreenRun run;
    // The application gets its own argument list; the real command line goes to Qt Test below, so
    // test options do not reach the application's parser.
    TestApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    TestApplicationSession test(&app);
    // The result is non-zero if a test failed, and so becomes the exit code that tells the caller.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application_session.moc"
