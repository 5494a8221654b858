#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <log_capture.h>
#include <shared_screen_guard.h>

#include "Utils/communication_session_ui_data.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"

#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <sim_part.h>

using TestSupport::AppCallSession;
using TestSupport::simService;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;

namespace {
const QString kAda = QStringLiteral("ada@example.test");
const QString kBob = QStringLiteral("bob@example.test");
const QString kCarol = QStringLiteral("carol@example.test");

// The desktop hidden while it lives.
class HiddenDesktop
{
public:
    HiddenDesktop() { TestSupport::simHost().setDesktopVisible(false); }
    ~HiddenDesktop() { show(); }
    void show()
    {
        if (m_Hidden)
            TestSupport::simHost().setDesktopVisible(true);
        m_Hidden = false;
    }

private:
    bool m_Hidden = true;
};

// The user's screen share of that rectangle while it lives.
// The conversations that gain a call toast, in the order they gain it.
class ToastOrder : public QObject
{
public:
    explicit ToastOrder(AppCallSession& fixture) : m_Fixture(fixture)
    {
        connect(fixture.notifications(), &NotificationManager::notificationsCountChanged, this, [this] {
            for (Session* conversation : m_Fixture.session()->commsSessionController()->getSessions())
                if (m_Fixture.hasCallToast(conversation) && !order.contains(conversation->jid()))
                    order << conversation->jid();
        });
    }
    QStringList order;

private:
    AppCallSession& m_Fixture;
};
// Bob's chat conversation shown in a window of its own; null when either does not come.
QML::CommunicationsWindow* chatInWindow(AppCallSession& fixture, Utils::CommunicationSessionUiData** uiData)
{
    if (TestSupport::simConversations().createConversation(kBob, {{"chat", true}}) != kBob)
        return nullptr;
    Session* bob = fixture.session()->commsSessionController()->getSession(kBob);
    *uiData = bob ? fixture.comms()->getUiData(bob) : nullptr;
    if (!*uiData)
        return nullptr;
    QML::CommunicationsWindow* window = fixture.comms()->getWindow(bob);
    return window ? window : fixture.comms()->createAndShowCommsWindow(*uiData, nullptr, false);
}
} // namespace

class TestNotificationDispatch : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // A share of the main window's screen holds the call toast back and flashes the main
    // window only when the share ends, unless the user came to it first; another screen's
    // share changes nothing but the flash.
    void callDuringShare_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("activatedFirst");
        QTest::addColumn<bool>("toast");
        QTest::addColumn<int>("alertsDuringShare");
        QTest::addColumn<int>("alertsAfterShare");
        QTest::newRow("main window's screen") << "main" << false << false << 0 << 1;
        QTest::newRow("main window's screen, activated first") << "main" << true << false << 0 << 0;
        QTest::newRow("touching it in its last column") << "lastColumn" << false << true << 0 << 0;
        QTest::newRow("another screen") << "other" << false << true << 0 << 0;
    }
    void callDuringShare()
    {
        QFETCH(QString, where);
        QFETCH(bool, activatedFirst);
        AppCallSession fixture(app, {});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        bool mainActive = false;
        fixture.comms()->setActiveWindowProbe([&](const QWindow* window) { return mainActive && window == main; });
        const QRect area = Utils::WindowManager::getAvailableGeometry();
        QVERIFY(!area.isEmpty());
        QRect shared = area;
        if (where == QLatin1String("lastColumn"))
            shared.moveLeft(area.right());
        else if (where == QLatin1String("other"))
            shared.moveLeft(area.right() + 1);
        TestSupport::SharedScreenGuard share(shared);
        QCOMPARE(Utils::getSharedScreenOverlap(), where == QLatin1String("main") ? 2 : 1);
        QSignalSpy alerts(fixture.comms(), &Utils::CommunicationsWindowManager::windowAlerted);

        Session* conversation = fixture.ring(kAda);

        QVERIFY(conversation);
        QTEST(fixture.hasCallToast(conversation), "toast");
        QTEST(int(alerts.count()), "alertsDuringShare");
        if (activatedFirst) {
            mainActive = true;
            emit main->activeChanged();
        }
        share.stop();
        QTEST(int(alerts.count()), "alertsAfterShare");
        if (alerts.count())
            QCOMPARE(alerts.first().at(0).value<QWindow*>(), static_cast<QWindow*>(main));
    }

    // A call added to a conversation shown in its window comes forward, unless the share of
    // the main window's screen would show it: then the manager waits for the share's end
    // again on behalf of the window already pending, even after the user activated that one.
    void callAddedDuringShare_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("shownAtOnce");
        QTest::addColumn<int>("alertsAfterShare");
        QTest::newRow("main window's screen") << "main" << false << 1;
        QTest::newRow("another screen") << "other" << true << 0;
    }
    void callAddedDuringShare()
    {
        QFETCH(QString, where);
        AppCallSession fixture(app, {});
        QML::MainWindow* main = app->mainWindow();
        QVERIFY(main);
        bool mainActive = false;
        fixture.comms()->setActiveWindowProbe([&](const QWindow* window) { return mainActive && window == main; });
        Utils::CommunicationSessionUiData* uiData = nullptr;
        QPointer<QML::CommunicationsWindow> window = chatInWindow(fixture, &uiData);
        QVERIFY(window);
        Session* bob = uiData->getSession();
        window->hide();
        const QRect area = Utils::WindowManager::getAvailableGeometry();
        QRect shared = area;
        if (where == QLatin1String("other"))
            shared.moveLeft(area.right() + 1);
        TestSupport::SharedScreenGuard share(shared);
        QCOMPARE(Utils::getSharedScreenOverlap(), where == QLatin1String("main") ? 2 : 1);
        // A call toast held back by the share leaves the main window pending; the user then
        // comes to it, and the manager stops waiting for the share.
        QVERIFY(fixture.ring(kAda));
        mainActive = true;
        emit main->activeChanged();
        QSignalSpy alerts(fixture.comms(), &Utils::CommunicationsWindowManager::windowAlerted);

        TestSupport::simConversations().setSessionState(kBob, Session::Chat | Session::Call);

        QVERIFY(bob->getCall());
        QVERIFY(window);
        QTEST(window->isVisible(), "shownAtOnce");
        QCOMPARE(alerts.count(), 0);
        share.stop();
        QTEST(int(alerts.count()), "alertsAfterShare");
        if (alerts.count())
            QCOMPARE(alerts.first().at(0).value<QWindow*>(), static_cast<QWindow*>(main));
    }

    // A message arriving in a conversation shown in its window while the user shares the main
    // window's screen plays its tone but flashes the window only once the share has ended.
    void messageDuringShareAlertsAfterIt()
    {
        AppCallSession fixture(app, {});
        Utils::CommunicationSessionUiData* uiData = nullptr;
        QPointer<QML::CommunicationsWindow> window = chatInWindow(fixture, &uiData);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        // Settled first: the user coming to the window later would make the alert moot.
        window->requestActivate();
        QTRY_VERIFY(window->isActive());
        TestSupport::SharedScreenGuard share(Utils::WindowManager::getAvailableGeometry());
        QCOMPARE(Utils::getSharedScreenOverlap(), 2);
        QSignalSpy users(uiData, &Utils::CommunicationSessionUiData::alertUser);
        QSignalSpy alerts(uiData, QOverload<int>::of(&Utils::CommunicationSessionUiData::alertWindow));
        QSignalSpy tones(uiData, &Utils::CommunicationSessionUiData::playIncomingMessageSound);

        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("Lunch?"));

        QTRY_COMPARE(tones.count(), 1);
        QCOMPARE(users.count(), 0);
        QCOMPARE(alerts.count(), 0);
        share.stop();
        QCOMPARE(alerts.count(), 1);
    }

    void callAndChatArrivingTogether_data()
    {
        QTest::addColumn<bool>("desktopHidden");
        QTest::addColumn<bool>("answeredMeanwhile");
        QTest::addColumn<bool>("callToast");
        QTest::newRow("desktop shown") << false << false << true;
        QTest::newRow("desktop hidden") << true << false << true;
        QTest::newRow("desktop hidden, the call answered meanwhile") << true << true << false;
    }
    // A conversation that arrives with a call and a chat is toasted once for each, at once or
    // when the desktop shows again; a call answered meanwhile loses its toast, the chat keeps
    // its own. No toast is asked for with both media or none.
    void callAndChatArrivingTogether()
    {
        QFETCH(bool, desktopHidden);
        QFETCH(bool, answeredMeanwhile);
        AppCallSession fixture(app, {});
        TestSupport::LogCapture log;
        std::optional<HiddenDesktop> desktop;
        if (desktopHidden)
            desktop.emplace();

        const QVariantMap callAndChat{
            {"incoming", true}, {"call", 0}, {"chat", true}, {"reason", QStringLiteral("About the budget")}};
        QCOMPARE(TestSupport::simConversations().createConversation(kAda, callAndChat), kAda);

        QPointer<Session> ada = fixture.session()->commsSessionController()->getSession(kAda);
        QVERIFY(ada && ada->getCall() && ada->getChatInterface());
        QCOMPARE(fixture.comms()->getPendingNotifications().size(), desktopHidden ? 2 : 0);
        if (answeredMeanwhile) {
            TestSupport::simCalls().setCallState(kAda, CallBasePtr::Connected);
            QTRY_COMPARE(ada->getCall()->getCallState(), int(CallBasePtr::Connected));
        }
        desktop.reset();
        QTEST(fixture.hasCallToast(ada), "callToast");
        QVERIFY(fixture.notifications()->findNotification(ada, QML::CommunicationNotification::ChatNotification));
        QVERIFY(fixture.comms()->getPendingNotifications().isEmpty());
        QCOMPARE(log.count(QStringLiteral("failed"), 4), 0);
    }

    // A call that ended takes its toast along; the next call gets one of its own.
    void nextCallAfterAnEndedOne()
    {
        AppCallSession fixture(app, {});
        QString first;
        QPointer<Session> ada = fixture.ring(kAda, {}, &first);
        QVERIFY(ada && fixture.hasCallToast(ada));
        TestSupport::simCalls().remoteHangUp(first);
        QTRY_COMPARE(fixture.notifications()->getNotificationsCount(), 0);

        Session* bob = fixture.ring(kBob);

        QVERIFY(bob);
        QVERIFY(fixture.hasCallToast(bob));
        QCOMPARE(fixture.notifications()->getNotificationsCount(), 1);
    }

    // While the desktop is hidden the ringer starts at once and the toasts wait; they appear
    // in arrival order, without the calls answered meanwhile or the conversations gone.
    void toastsWaitForTheDesktop_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("toasted");
        QTest::newRow("nothing") << "" << QStringList{kAda, kBob, kCarol};
        QTest::newRow("the first call answered") << "answer" << QStringList{kBob, kCarol};
        QTest::newRow("the first call ended") << "hangUp" << QStringList{kBob, kCarol};
        QTest::newRow("the first conversation gone") << "end" << QStringList{kBob, kCarol};
    }
    void toastsWaitForTheDesktop()
    {
        QFETCH(QString, meanwhile);
        AppCallSession fixture(app, {});
        ToastOrder toasts(fixture);
        HiddenDesktop desktop;
        QString adaCall;
        QPointer<Session> ada = fixture.ring(kAda, {}, &adaCall);
        QVERIFY(ada);
        QCOMPARE(AppCallSession::ringsPlayed().size(), 1);
        // The conversation made by the service arrives with its call already attached.
        QCOMPARE(TestSupport::simConversations().createConversation(kBob, {{"incoming", true}, {"call", 0}}), kBob);
        QVERIFY(fixture.ring(kCarol));
        QCOMPARE(fixture.comms()->getPendingNotifications().size(), 3);
        QVERIFY(toasts.order.isEmpty());

        if (meanwhile == QLatin1String("answer")) {
            TestSupport::simCalls().setCallState(adaCall, CallBasePtr::Connected);
            QTRY_COMPARE(ada->getCall()->getCallState(), int(CallBasePtr::Connected));
        } else if (meanwhile == QLatin1String("hangUp")) {
            TestSupport::simCalls().remoteHangUp(adaCall);
            QTRY_VERIFY(!ada || !ada->getCall() || ada->getCall()->getCallState() == CallBasePtr::Disconnected);
        } else if (meanwhile == QLatin1String("end")) {
            TestSupport::simConversations().endConversation(kAda);
            QTRY_VERIFY(!ada);
        }
        desktop.show();

        QTEST(toasts.order, "toasted");
        QVERIFY(fixture.comms()->getPendingNotifications().isEmpty());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestNotificationDispatch, ZULKApplication, Initialized)

#include "tst_notification_dispatch.moc"
