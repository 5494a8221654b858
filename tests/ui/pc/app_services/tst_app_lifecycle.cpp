#include <message_boxes.h>

#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/ContactNotification/contact_online_player.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/eula_dialog.h"
#include "libqml/components/login_window.h"
#include "libqml/components/main_window.h"
#include "session_scope.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/LoginHandler.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Setting/SettingsNotifier.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <app_arguments.h>
#include <event_drain.h>
#include <log_capture.h>
#include <menu_bar_view.h>
#include <sim_part.h>
#include <test_main.h>
#include <test_sandbox.h>

#include <memory>

using TestSupport::messageBoxes;
using TestSupport::ShownBoxes;
using Providers::MenuActionId;
using Zelq::Simulation::Service;

namespace {

// One full-client start in the current sandbox; quitting is cut off from the event loop
// (a real quit would end every later loop of the test).
struct App
{
    ZULKApplication app{TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv()};
    // False: the application goes while signed in, as when the desktop ends the program.
    bool signOutFirst = true;

    // A quit from the menu signs out first, as this does.
    ~App()
    {
        if (!signOutFirst)
            return;
        TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The agreement was accepted on an earlier start unless this is the first.
    bool start(bool agreementAccepted = true)
    {
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, agreementAccepted);
        if (!app.initialize())
            return false;
        QObject::disconnect(app.getClient(), &Zelq::Client::quit, &app, nullptr);
        return true;
    }
    QAction* action(int id) const { return app.getMenuActionProvider()->getAction(id); }
};

Dialogs::MessageWindow* boxTitled(const QString& title)
{
    const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes(TestSupport::ShownBoxes, title);
    return boxes.isEmpty() ? nullptr : boxes.first();
}

const QString kRoom = QStringLiteral("ada@example.test");

// How the signed-in application closes.
enum class CloseBy { Exit, SignOut, Server, ProgramEnd };

} // namespace

Q_DECLARE_METATYPE(CloseBy)

class TestAppLifecycle : public QObject
{
    Q_OBJECT

private:
    // A signed-in start with one group conversation the user owns, whose own share may be
    // running; confirmation is the user's wish to be asked before ending it (user setting 38,
    // in the test's sandbox).
    static std::unique_ptr<App> signedIn(bool activeShare, bool confirmation)
    {
        auto app = std::make_unique<App>();
        if (!app->start())
            return nullptr;
        Service::instance()->openTestSession();
        Zelq::Sessions::SessionManagerBase* session = app->app.getCurrentSession();
        Utils::CommunicationsWindowManager* manager = app->app.commsWindowManager();
        if (!session || !manager)
            return nullptr;
        Zelq::Setting::Settings(0, session->userLocalData())
            .setValue(Zelq::Setting::AskBeforeEndingCommunication, confirmation);
        if (!openConversation(*manager, activeShare))
            return nullptr;
        return app;
    }

    // The core reports the group conversation; the manager makes its state object.
    static bool openConversation(Utils::CommunicationsWindowManager& manager, bool activeShare)
    {
        const QVariantMap opts{{QStringLiteral("kind"), QStringLiteral("group")},
                               {QStringLiteral("chat"), true},
                               {QStringLiteral("owner"), true}};
        if (TestSupport::simConversations().createConversation(kRoom, opts).isEmpty() || manager.getUiDatas().size() != 1)
            return false;
        if (activeShare)
            TestSupport::simConversations().startBrixShare(kRoom, true);
        return true;
    }

private slots:
    void init()
    {
        m_Sandbox.reset(new TestSupport::Sandbox);
        Service::instance()->reset();
    }

    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
        TestSupport::simSession().closeSession();
        m_Sandbox.reset();
    }

    void firstStartShowsAgreementLaterStartsSignIn()
    {
        {
            App first;
            QVERIFY(first.start(false));
            QML::EulaDialog* eula = QML::EulaDialog::Instance();
            QTRY_VERIFY(eula->isVisible());
            QVERIFY(first.app.loginWindow());
            // Held back while the agreement waits, even after the proxy set-up.
            TestSupport::drainEvents();
            QVERIFY(!first.app.loginWindow()->isVisible());
            first.app.onLicenseAccepted(true);
            QVERIFY(Zelq::Setting::Settings(1).value(Zelq::Setting::AgreementAccepted, false).toBool());
            QTRY_VERIFY(first.app.loginWindow()->isVisible());
        }
        App later;
        QVERIFY(later.start());
        QTRY_VERIFY(later.app.loginWindow() && later.app.loginWindow()->isVisible());
        QVERIFY(!QML::EulaDialog::Instance()->isVisible());
        delete QML::EulaDialog::Instance();
    }

    void signInReplacesSignInWindowByMainWindow()
    {
        App a;
        QVERIFY(a.start());
        QTRY_VERIFY(a.app.loginWindow() && a.app.loginWindow()->isVisible());
        TestSupport::simSignIn().setSignInOutcome(QStringLiteral("success"));
        Zelq::LoginHandler* handler = a.app.getClient()->getLoginHandler();
        handler->setUsername(QStringLiteral("alice@kestrov.invalid"));
        handler->setPassword(QStringLiteral("secret"));
        handler->beginSignin();
        QTRY_VERIFY(a.app.mainWindow());
        QTRY_VERIFY(a.app.mainWindow()->isVisible());
        QVERIFY(!a.app.loginWindow());
        QVERIFY(a.app.presenceRequestDialog());
    }

    // A start after a sign-in with Remember password and Sign in automatically: the sign-in
    // window shows, then the sign-in begins by itself, once. The sign-in window after a
    // sign-out waits for the user.
    void rememberedStartSignsInAlone()
    {
        {
            App first;
            QVERIFY(first.start());
            QTRY_VERIFY(first.app.loginWindow() && first.app.loginWindow()->isVisible());
            TestSupport::simSignIn().setSignInOutcome(QStringLiteral("success"));
            Zelq::LoginHandler* handler = first.app.getClient()->getLoginHandler();
            handler->setUsername(QStringLiteral("alice@kestrov.invalid"));
            handler->setPassword(QStringLiteral("secret"));
            handler->setProperty("rememberPassword", true);
            handler->setAutoLogin(true);
            handler->beginSignin();
            QTRY_VERIFY(first.app.mainWindow());
        }
        App next;
        QVERIFY(next.start());
        Zelq::LoginHandler* handler = next.app.getClient()->getLoginHandler();
        int signIns = 0;
        bool windowShownFirst = false;
        QObject::connect(handler, &Zelq::LoginHandler::loginStateChanged, &next.app,
                         [&](Zelq::LoginHandler::LoginState state) {
                             if (state != Zelq::LoginHandler::SigningIn)
                                 return;
                             ++signIns;
                             windowShownFirst = next.app.loginWindow() && next.app.loginWindow()->isVisible();
                         });
        QTRY_VERIFY(next.app.mainWindow() && next.app.mainWindow()->isVisible());
        QVERIFY(windowShownFirst);
        TestSupport::drainEvents();
        QCOMPARE(signIns, 1);

        next.action(MenuActionId::ActionSignOut)->trigger();
        QTRY_VERIFY(next.app.loginWindow() && next.app.loginWindow()->isVisible());
        TestSupport::drainEvents();
        QCOMPARE(handler->getLoginState(), Zelq::LoginHandler::SignedOut);
        QCOMPARE(handler->getPassword(), QStringLiteral("secret")); // it could have signed in
        QCOMPARE(signIns, 1);
    }

    // Sign Out and Exit ask only while a call or share runs and the user wants to be asked;
    // a sign-out after the server ended the session never asks.
    void signOutQuitMatrix_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::addColumn<bool>("activeShare");
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("asks");
        for (bool quit : {false, true})
            for (bool share : {false, true})
                for (bool confirmation : {false, true})
                    for (bool forced : {false, true}) {
                        const bool asks = share && confirmation && (quit || !forced);
                        QTest::addRow("%s%s%s%s", quit ? "exit" : "sign out",
                                      share ? ", share" : "", confirmation ? ", confirm" : "",
                                      forced ? ", forced" : "")
                            << quit << share << confirmation << forced << asks;
                    }
    }

    void signOutQuitMatrix()
    {
        QFETCH(bool, quit);
        QFETCH(bool, activeShare);
        QFETCH(bool, confirmation);
        QFETCH(bool, forced);
        QFETCH(bool, asks);
        std::unique_ptr<App> a = signedIn(activeShare, confirmation);
        QVERIFY(a);
        if (forced) {
            TestSupport::simSession().forceLogout(false);
            QVERIFY(a->app.getCurrentSession()->isForcedLogoutOrSessionExpired());
        }
        QVERIFY(a->app.mainWindow());
        QSignalSpy loggingOut(&a->app, &Application::loggingOut);
        QSignalSpy quitting(&a->app, &Application::quitting);
        QSignalSpy& done = quit ? quitting : loggingOut;
        // What the user sees when the request goes out; the quit itself is cut off here.
        bool signInShownAtQuit = true;
        QObject::connect(&a->app, &Application::quitting, &a->app, [&] {
            signInShownAtQuit = a->app.loginWindow() && a->app.loginWindow()->isVisible();
        });
        const QString title = quit ? QStringLiteral("Exit") : QStringLiteral("Sign Out");

        a->action(quit ? MenuActionId::ActionQuit : MenuActionId::ActionSignOut)->trigger();
        // Queued: nothing happens before the event loop runs.
        QCOMPARE(done.count(), 0);
        QVERIFY(!boxTitled(title));

        if (asks) {
            QTRY_VERIFY(boxTitled(title));
            Dialogs::MessageWindow* box = boxTitled(title);
            QCOMPARE(box->text(),
                     quit ? QStringLiteral("Are you sure you want to exit? All active communications will stop on this device.")
                          : QStringLiteral("Are you sure you want to sign out? All active communications will stop on this device."));
            QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), (QStringList{"Close", title}));
            QCOMPARE(loggingOut.count() + quitting.count(), 0);
            QVERIFY(a->app.mainWindow());
            QVERIFY(TestSupport::clickButton(box, title));
        }
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(loggingOut.count() + quitting.count(), 1);
        QVERIFY(!a->app.mainWindow());
        QVERIFY(a->app.loginWindow());
        // A sign-out shows the sign-in window; a quit leaves it made but hidden.
        if (quit)
            QVERIFY(!signInShownAtQuit);
        else
            QTRY_VERIFY(a->app.loginWindow()->isVisible());
    }

    void closeKeepsSession()
    {
        std::unique_ptr<App> a = signedIn(true, true);
        QVERIFY(a);
        QSignalSpy loggingOut(&a->app, &Application::loggingOut);
        a->action(MenuActionId::ActionSignOut)->trigger();
        QTRY_VERIFY(boxTitled(QStringLiteral("Sign Out")));
        QVERIFY(TestSupport::clickButton(boxTitled(QStringLiteral("Sign Out")), QStringLiteral("Close")));
        QTRY_VERIFY(!a->app.activeCommsDialog());
        QCoreApplication::processEvents();
        QCOMPARE(loggingOut.count(), 0);
        QVERIFY(a->app.mainWindow());
        QVERIFY(a->app.getCurrentSession());
    }

    // Sign Out, then Exit while the first box is open: one box, still worded for signing out.
    void secondRequestRaisesFirstBox()
    {
        std::unique_ptr<App> a = signedIn(true, true);
        QVERIFY(a);
        QSignalSpy loggingOut(&a->app, &Application::loggingOut);
        QSignalSpy quitting(&a->app, &Application::quitting);
        TestSupport::LogCapture log;
        a->action(MenuActionId::ActionSignOut)->trigger();
        QTRY_VERIFY(a->app.activeCommsDialog());
        Dialogs::MessageWindow* first = a->app.activeCommsDialog();
        a->action(MenuActionId::ActionQuit)->trigger();
        QTRY_COMPARE(log.count("Showing dialog about active comms sessions on logout when quitting"), 1);
        QCOMPARE(a->app.activeCommsDialog(), first);
        QCOMPARE(messageBoxes(ShownBoxes).size(), 1);
        QCOMPARE(first->windowTitle(), QStringLiteral("Sign Out"));
        QVERIFY(TestSupport::clickButton(first, QStringLiteral("Sign Out")));
        QCOMPARE(loggingOut.count(), 1);
        QCOMPARE(quitting.count(), 0);
    }

    // A forced quit asks nothing and quits once, although the Quit action follows it.
    void forceQuitEmitsQuittingOnce()
    {
        std::unique_ptr<App> a = signedIn(true, true);
        QVERIFY(a);
        QSignalSpy quitting(&a->app, &Application::quitting);
        QSignalSpy loggingOut(&a->app, &Application::loggingOut);
        QSignalSpy quitTriggered(a->action(MenuActionId::ActionQuit), &QAction::triggered);
        a->app.forceQuit();
        QCOMPARE(quitting.count(), 1);
        QCOMPARE(quitTriggered.count(), 1);
        QVERIFY(!a->app.activeCommsDialog());
        // The queued Quit and a later Sign Out find the quit started.
        a->action(MenuActionId::ActionSignOut)->trigger();
        TestSupport::drainEvents();
        QCOMPARE(quitting.count(), 1);
        QCOMPARE(loggingOut.count(), 0);
        QCOMPARE(messageBoxes(ShownBoxes).size(), 0);
    }

    // The core's close request goes the same way.
    void closeApplicationForcesQuit()
    {
        std::unique_ptr<App> a = signedIn(true, true);
        QVERIFY(a);
        QSignalSpy quitting(&a->app, &Application::quitting);
        TestSupport::LogCapture log;
        emit a->app.getClient()->closeApplication();
        QCOMPARE(quitting.count(), 1);
        QVERIFY(log.contains("2|AppLogger|Close application signal received"));
        QVERIFY(log.contains("2|AppLogger|Force quitting the application"));
    }

    // A conversation's quit question answered with its accepting button sends the
    // application's Quit action by a zero-delay shot; a close question ends the conversation only.
    void conversationQuestionAnswers_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("quit") << true;
        QTest::newRow("close") << false;
    }
    void conversationQuestionAnswers()
    {
        QFETCH(bool, quit);
        std::unique_ptr<App> a = signedIn(true, true);
        QVERIFY(a);
        Utils::CommunicationSessionUiData* data = a->app.commsWindowManager()->getUiDatas().first();
        QPointer<Zelq::Controllers::CommunicationSession> conversation = data->getSession();
        QSignalSpy quitTriggered(a->action(MenuActionId::ActionQuit), &QAction::triggered);
        if (quit)
            data->quit();
        else
            QVERIFY(!data->closeUi());
        const QString title = QStringLiteral("Ending Communication");
        QTRY_VERIFY(boxTitled(title));
        QVERIFY(TestSupport::clickButton(boxTitled(title), QStringLiteral("Leave Group")));
        QCOMPARE(quitTriggered.count(), 0);
        if (quit) {
            QTRY_COMPARE(quitTriggered.count(), 1);
            QVERIFY(conversation);
        } else {
            QTRY_VERIFY(!conversation);
            QCOMPARE(quitTriggered.count(), 0);
        }
    }

    void signOutWithoutSessionDoesNothing()
    {
        App a;
        QVERIFY(a.start());
        QSignalSpy loggingOut(&a.app, &Application::loggingOut);
        TestSupport::LogCapture log;
        a.action(MenuActionId::ActionSignOut)->trigger();
        QTRY_VERIFY(log.contains("Sign out requested without a session: nothing to do"));
        QCOMPARE(loggingOut.count(), 0);
        QCOMPARE(messageBoxes(ShownBoxes).size(), 0);
    }

    // A confirmation still open when the program ends is closed with it.
    void destructionClosesOpenBox()
    {
        std::unique_ptr<App> a = signedIn(true, true);
        QVERIFY(a);
        a->action(MenuActionId::ActionQuit)->trigger();
        QTRY_VERIFY(a->app.activeCommsDialog());
        QPointer<Dialogs::MessageWindow> box = a->app.activeCommsDialog();
        a.reset();
        QVERIFY(box.isNull());
    }

    // The application going while signed in (the desktop ending the program) takes the
    // session's objects with it, while the session they work on still exists; the core client
    // deletes the session afterwards.
    void quitWhileSignedInDeletesSessionObjects()
    {
        auto a = std::make_unique<App>();
        QVERIFY(a->start());
        Service::instance()->openTestSession();
        QPointer<Zelq::Sessions::SessionManagerBase> session = a->app.getCurrentSession();
        SessionScope* scope = a->app.getSessionScope();
        QVERIFY(session && scope);
        const QList<QObject*> watched{scope->commWindowManager(), scope->providersFactory(),
                                      scope->contactOnlinePlayer()};
        QVERIFY(!watched.contains(nullptr));
        QSignalSpy managerGone(watched.at(0), &QObject::destroyed);
        QSignalSpy factoryGone(watched.at(1), &QObject::destroyed);
        QSignalSpy playerGone(watched.at(2), &QObject::destroyed);
        int goneWithSessionAlive = 0;
        QObject context;
        for (QObject* object : watched)
            connect(object, &QObject::destroyed, &context, [&] { goneWithSessionAlive += session ? 1 : 0; });

        a->signOutFirst = false;
        a.reset();

        QCOMPARE(managerGone.count(), 1);
        QCOMPARE(factoryGone.count(), 1);
        QCOMPARE(playerGone.count(), 1);
        QCOMPARE(goneWithSessionAlive, 3);
        QVERIFY(!session);
    }

    // Exit and Sign Out chosen on the main window's File menu, the session ending on the
    // server's side and the program ended while signed in (the desktop or a termination signal)
    // each store once, while the application announces that it is about to close: the main
    // window's width, the last left-pane view, a conversation window's geometry, the share
    // control panel's size and the address dialog's hotspot choice put back. Destroying the
    // application afterwards writes them no more.
    void closeStoresSettingsOnceFromTheSignal_data()
    {
        QTest::addColumn<CloseBy>("by");
        QTest::newRow("File, Exit") << CloseBy::Exit;
        QTest::newRow("File, Sign Out") << CloseBy::SignOut;
        QTest::newRow("session closed by the server") << CloseBy::Server;
        QTest::newRow("program ended while signed in") << CloseBy::ProgramEnd;
    }

    void closeStoresSettingsOnceFromTheSignal()
    {
        QFETCH(CloseBy, by);
        struct Write { int type; int key; bool announcing; };
        QObject context;
        bool announcing = false;
        QList<Write> writes;
        auto a = std::make_unique<App>();
        QVERIFY(a->start());
        // Before the session's objects connect: set when the announcement starts.
        connect(&a->app, &Application::aboutToClose, &context, [&announcing] { announcing = true; });
        // Conversations open windows of their own (configuration 5).
        TestSupport::simSession().setConfigValue(5, QStringLiteral("always"));
        Service::instance()->openTestSession();
        QML::MainWindow* window = a->app.mainWindow();
        QVERIFY(window);
        Zelq::Sessions::SessionManagerBase* session = a->app.getCurrentSession();
        QVERIFY(session);
        Zelq::Setting::Settings(0, session->userLocalData()).setValue(Zelq::Setting::AskBeforeEndingCommunication, false);
        // A conversation in a window of its own, with its share control panel open.
        Utils::CommunicationsWindowManager* manager = a->app.commsWindowManager();
        QVERIFY(manager && openConversation(*manager, false));
        Utils::CommunicationSessionUiData* data = manager->getUiDatas().first();
        manager->showCommsUi(data->getSession(), true);
        QTRY_VERIFY(manager->getWindow(data->getSession()));
        data->openShareControlPanel();
        QVERIFY(data->getShareControlPanel());
        // After them: cleared when it has reached every object.
        connect(&a->app, &Application::aboutToClose, &context, [&announcing] { announcing = false; });
        connect(Zelq::Setting::Settings::getNotifier(), &Zelq::Setting::SettingsNotifier::settingsChanged,
                &context, [&](int type, int key) { writes.append({type, key, announcing}); });

        switch (by) {
        case CloseBy::Exit:
        case CloseBy::SignOut: {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QSignalSpy done(&a->app, by == CloseBy::Exit ? &Application::quitting : &Application::loggingOut);
            TestSupport::MenuBarView bar(window);
            const QString entry = by == CloseBy::Exit
                                      ? QStringLiteral("Exit %1").arg(QCoreApplication::applicationName())
                                      : QStringLiteral("Sign Out");
            QVERIFY2(bar.choose({QStringLiteral("File")}, entry), qPrintable(bar.shownTexts().join('|')));
            QTRY_COMPARE(done.count(), 1);
            break;
        }
        case CloseBy::Server:
            TestSupport::simSession().closeSession();
            break;
        case CloseBy::ProgramEnd:
            a->signOutFirst = false;
            break;
        }
        a.reset();

        // Application store 1: main window width 42, conversation window x 13; user store 0:
        // left-pane view 7, share control panel size 79, hotspot choice 86.
        for (const auto& watched : {std::make_pair(1, 42), std::make_pair(0, 7), std::make_pair(1, 13),
                                    std::make_pair(0, 79), std::make_pair(0, 86)}) {
            int count = 0;
            for (const Write& write : qAsConst(writes)) {
                if (write.type != watched.first || write.key != watched.second)
                    continue;
                ++count;
                QVERIFY2(write.announcing, qPrintable(QString::number(write.key)));
            }
            QVERIFY2(count == 1, qPrintable(QStringLiteral("key %1: %2 writes").arg(watched.second).arg(count)));
        }
    }

    // A session reported open again without its close: what the first opening made goes, the
    // windows built on it included, and the second opening makes its own.
    void sessionOpenedAgainReplacesSessionObjects()
    {
        App a;
        QVERIFY(a.start());
        Service::instance()->openTestSession();
        Zelq::Sessions::SessionManagerBase* session = a.app.getCurrentSession();
        SessionScope* first = a.app.getSessionScope();
        QVERIFY(session && first);
        QList<QPointer<QObject>> made{first->commWindowManager(), first->providersFactory(),
                                     first->contactOnlinePlayer(), first->defaultCallProvider(),
                                     a.app.mainWindow()};
        for (const QPointer<QObject>& object : made)
            QVERIFY(object);
        QSignalSpy firstGone(first, &QObject::destroyed);

        a.app.cbSessionOpened(*session);

        QCOMPARE(firstGone.count(), 1);
        for (const QPointer<QObject>& object : made)
            QVERIFY(!object);
        SessionScope* second = a.app.getSessionScope();
        QVERIFY(second);
        QVERIFY(second->commWindowManager() && second->providersFactory() && second->contactOnlinePlayer()
                && second->defaultCallProvider());
        QVERIFY(a.app.mainWindow());
    }

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
};

int main(int argc, char** argv)
{
    TestSupport::OffscreenRun run;
    TestAppLifecycle test;
    // QTest needs an application object for its own parsing; each case makes its own.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_lifecycle.moc"
