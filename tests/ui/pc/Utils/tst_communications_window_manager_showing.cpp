
/*
 * Checks where the full client puts a conversation: in a window of its own or in a tab of the main
 * window. Each table row starts a complete application on a fresh sandbox, signs in to the
 * simulated service with a given window policy and then creates a conversation or shows one. The
 * result is read from the state object's show mode, the tabbed model, the window lookup and the
 * requests the service recorded. The policy has to be set before the application is initialized,
 * and the session must be closed before the application goes, which the local helper does in its
 * destructor.
 */
#include "Models/tabbed_communications_model.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "zulk_application.h"

#include <Zelq/Client.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QCursor>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <app_arguments.h>
#include <sim_requests.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using Utils::CommsUIDefs;
using Utils::CommunicationSessionUiData;
using Zelq::Simulation::Service;

namespace {
// Key of the setting that holds the policy text, such as "always", "api" or "never" in the tables
// below.
constexpr int kWindowPolicy = 5;
// The session keeps its chat history in step with the server (it has a sync handler).
constexpr int kChatImSync = 173;
const QString kPeer = QStringLiteral("ada@example.test");

// The full client signed in with the window policy of the test; the session ends with it.
struct SignedInApp
{
    // A member is destroyed after the destructor body has run, so the application still exists
    // while the session closes and the pending deletions are carried out.
    ZULKApplication app{TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv()};

    ~SignedInApp()
    {
        TestSupport::simSession().closeSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Stores the accepted agreement and the configuration before initialize(), so that they are in
    // place when the client starts. Returns false if the start fails or if the manager or the main
    // window is absent after the sign-in; callers stop on that.
    bool start(const QString& policy)
    {
        Zelq::Setting::Settings(1).setValue(Zelq::Setting::AgreementAccepted, true);
        TestSupport::simSession().setConfigValue(kWindowPolicy, policy);
        TestSupport::simSession().setConfigValue(kChatImSync, true);
        if (!app.initialize())
            return false;
        // Cuts the client's quit signal off from the application, so that it cannot act on the
        // application while a case is running.
        QObject::disconnect(app.getClient(), &Zelq::Client::quit, &app, nullptr);
        Service::instance()->openTestSession();
        return manager() && app.mainWindow();
    }
    Utils::CommunicationsWindowManager* manager() const { return app.commsWindowManager(); }
    // Gives null while no core session exists, for instance before the sign-in.
    Zelq::Controllers::CommunicationSession* session(const QString& jid) const
    {
        Zelq::Sessions::SessionManagerBase* core = app.getCurrentSession();
        return core ? core->commsSessionController()->getSession(jid) : nullptr;
    }
    CommunicationSessionUiData* uiData(const QString& jid) const { return manager()->getUiData(session(jid)); }
};

// Counts the recorded screen views of the given screen: each comparison adds 1 when the name
// matches and 0 when it does not.
int screenViews(const QString& screen)
{
    int count = 0;
    for (const QVariantMap& request : TestSupport::requestsNamed(QStringLiteral("analytics.screenviewHit")))
        count += request.value(QStringLiteral("screen")).toString() == screen;
    return count;
}
} // namespace

class TestCommunicationsWindowManagerShowing : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new sandbox and a reset service for each row keep settings and requests of one row out
        // of the next.
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        Service::instance()->reset();
    }
    void cleanup()
    {
        TestSupport::simSession().closeSession();
        m_Sandbox.reset();
    }

    void policyChoosesWindowOrTab_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("startedByApi");
        QTest::addColumn<bool>("window");
        // "always" gives a window whoever starts the conversation, and "api" only when the local
        // API started it. Another text gives a tab.
        QTest::newRow("always") << QStringLiteral("always") << false << true;
        QTest::newRow("api, started by the local API") << QStringLiteral("api") << true << true;
        QTest::newRow("api, started by the user") << QStringLiteral("api") << false << false;
        QTest::newRow("other") << QStringLiteral("never") << false << false;
    }

    void policyChoosesWindowOrTab()
    {
        QFETCH(QString, policy);
        QFETCH(bool, startedByApi);
        QFETCH(bool, window);
        SignedInApp a;
        QVERIFY(a.start(policy));
        // Sent before the conversation is created, because the placement is chosen at that point.
        if (startedByApi)
            TestSupport::simHost().apiCommand(QStringLiteral("initiatingCommunication"), {true});
        // Signing in may record requests of its own; the screen views and history fetches below
        // are to come from the conversation alone.
        Service::instance()->clearRequests();

        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, {{QStringLiteral("chat"), true}}).isEmpty());

        CommunicationSessionUiData* uiData = a.uiData(kPeer);
        QVERIFY(uiData);
        QVERIFY(uiData->isUiVisible());
        Models::TabbedCommunicationsModel* tabs = a.manager()->getTabbedCommunicationsModel();
        // The two places exclude each other, so every check is made for both: a window means no
        // tab with this id and no tab screen view, and the other way round.
        QCOMPARE(bool(a.manager()->getWindow(a.session(kPeer))), window);
        QCOMPARE(uiData->getUiShowMode(), window ? CommsUIDefs::ShownInWindow : CommsUIDefs::ShownInTab);
        QCOMPARE(tabs->getTab(uiData->getId()) == uiData, !window);
        QCOMPARE(screenViews(QStringLiteral("Communication Window")) > 0, window);
        QCOMPARE(screenViews(QStringLiteral("Tab Communication")) > 0, !window);
        // A new tab also becomes the active one, and its chat history is requested from the
        // server.
        if (!window) {
            QCOMPARE(tabs->getActiveTab(), uiData);
            QVERIFY(!TestSupport::requestsNamed(QStringLiteral("imSync.fetchChatHistory")).isEmpty());
        }
    }

    // Once placed, a conversation stays where it is, whatever the policy says later.
    void shownConversationKeepsItsPlace_data()
    {
        QTest::addColumn<bool>("firstByApi");
        QTest::addColumn<bool>("window");
        QTest::newRow("a tab stays a tab") << false << false;
        QTest::newRow("a window is reused, never tabbed") << true << true;
    }

    void shownConversationKeepsItsPlace()
    {
        QFETCH(bool, firstByApi);
        QFETCH(bool, window);
        SignedInApp a;
        QVERIFY(a.start(QStringLiteral("api")));
        TestSupport::simHost().apiCommand(QStringLiteral("initiatingCommunication"), {firstByApi});
        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, {{QStringLiteral("chat"), true}}).isEmpty());
        QML::CommunicationsWindow* first = a.manager()->getWindow(a.session(kPeer));
        QCOMPARE(bool(first), window);

        // The flag is turned round, so under the "api" policy a new conversation would now go to
        // the other place. Showing the existing one again must not move it.
        TestSupport::simHost().apiCommand(QStringLiteral("initiatingCommunication"), {!firstByApi});
        Service::instance()->showUiForSession(kPeer, true);

        CommunicationSessionUiData* uiData = a.uiData(kPeer);
        // In the window row this is the very same window; in the tab row both sides are null, so
        // no window was added.
        QCOMPARE(a.manager()->getWindow(a.session(kPeer)), first);
        QCOMPARE(uiData->getUiShowMode(), window ? CommsUIDefs::ShownInWindow : CommsUIDefs::ShownInTab);
        QCOMPARE(a.manager()->getTabbedCommunicationsModel()->getTab(uiData->getId()) == uiData, !window);
    }

    void historyIsFetchedUnlessTheCoreSaysNo_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed") << true;
        QTest::newRow("kept by the core") << false;
    }

    void historyIsFetchedUnlessTheCoreSaysNo()
    {
        QFETCH(bool, allowed);
        SignedInApp a;
        QVERIFY(a.start(QStringLiteral("never")));
        // An incoming conversation waits for the user before it is shown.
        Zelq::Controllers::CommunicationSession session(kPeer);
        // Set before the manager learns of the session. The session is a local declared after the
        // application, so it ends while the manager still exists.
        session.setHistoryFetchAllowed(allowed);
        a.manager()->sessionCreated(&session, true, Zelq::Utils::ContactCardModes::None);
        Service::instance()->clearRequests();

        a.manager()->showCommsUi(&session, false);

        QCOMPARE(a.manager()->getUiData(&session)->getUiShowMode(), CommsUIDefs::ShownInTab);
        // Showing the conversation asks for the history once when that is allowed and not at all
        // otherwise; the tab itself opens in both rows.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("imSync.fetchChatHistory")).size(), allowed ? 1 : 0);
    }

    void detachedTabOpensAtTheCursor_data()
    {
        QTest::addColumn<bool>("offScreen");
        QTest::newRow("fits the screen") << false;
        QTest::newRow("would leave the screen") << true;
    }

    void detachedTabOpensAtTheCursor()
    {
        QFETCH(bool, offScreen);
        SignedInApp a;
        QVERIFY(a.start(QStringLiteral("never")));
        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, {{QStringLiteral("chat"), true}}).isEmpty());
        CommunicationSessionUiData* uiData = a.uiData(kPeer);
        QCOMPARE(uiData->getUiShowMode(), CommsUIDefs::ShownInTab);
        QML::MainWindow* main = a.app.mainWindow();
        const QRect area = Utils::WindowManager::getAvailableGeometry();
        QVERIFY(!area.isEmpty());
        // On an area of 1920 by 1080 at the origin the bottom right pixel is (1919, 1079), so the
        // cursor goes to (1899, 1059). Just 21 pixels are left each way, too few for the window.
        // The other row starts 10 pixels inside the top left corner.
        const QPoint cursor = offScreen ? area.bottomRight() - QPoint(20, 20) : area.topLeft() + QPoint(10, 10);
        QCursor::setPos(cursor);
        // Some platforms do not let a program place the cursor, and without that the expected
        // position means nothing.
        if (QCursor::pos() != cursor)
            QSKIP("The platform does not move the cursor");
        // The detached window takes the width of the main window's communication area and the main
        // window's full height.
        const QSize expected(main->getCommunicationAreaWidth(), main->height());
        // The exact position and size can be expected only if the whole rectangle fits the
        // available area; otherwise the window may be moved or shrunk.
        if (!offScreen && !area.contains(QRect(cursor, expected)))
            QSKIP("The screen is smaller than the main window");

        emit uiData->detachTab();

        QML::CommunicationsWindow* window = a.manager()->getWindow(a.session(kPeer));
        QVERIFY(window);
        QCOMPARE(uiData->getUiShowMode(), CommsUIDefs::ShownInWindow);
        // The conversation must leave the tabs altogether, not merely be shown a second time in a
        // window.
        QVERIFY(!uiData->isActiveTab());
        QVERIFY(!a.manager()->getTabbedCommunicationsModel()->getTab(uiData->getId()));
        if (offScreen) {
            // Near the corner no exact place is demanded, just that the window ends up wholly
            // inside the available area.
            QVERIFY(area.contains(window->geometry()));
        } else {
            QCOMPARE(window->position(), cursor);
            QCOMPARE(window->size(), expected);
        }
    }

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
};

// Written out in place of QTEST_MAIN, which would make an application object itself; Qt allows one
// at a time, and the cases create their own. The provider is declared first, so it outlives the
// test object and lasts for all cases.
int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(false);
    Zelq::KwoProvider provider;
    TestCommunicationsWindowManagerShowing test;
    // QTest needs an application object for its own parsing; each case makes its own.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_communications_window_manager_showing.moc"
