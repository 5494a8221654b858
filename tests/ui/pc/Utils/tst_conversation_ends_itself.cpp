// A call ended from inside its own conversation: a slot of the conversation's state object or
// a handler in its window is still running when the conversation goes, so neither object may
// be deleted under it. Run under the sanitizer build, a deletion too early is also a
// use after free.
#include "zulk_application.h"
#include <test_main.h>

#include <app_call_session.h>
#include <deletion_watch.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <manual_time.h>
#include <visual_items.h>

#include "Utils/communication_session_ui_data.h"
#include "Providers/menu_action_provider.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/login_window.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QPointer>
#include <QAction>
#include <QSignalSpy>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <memory>

using TestSupport::AppCallSession;
using TestSupport::DeletionWatch;
using TestSupport::simService;
using Zelq::Actions::Action;
using Zelq::MediaEngine::CallBasePtr;
using Session = Zelq::Controllers::CommunicationSession;
using UiData = Utils::CommunicationSessionUiData;

namespace {
const QString kAda = QStringLiteral("ada@example.test");
// Configuration: conversations open windows of their own ("always"), audio calls, and a
// one-to-one audio call gets its conversation view.
constexpr int kWindowPolicy = Zelq::Configuration::KWindowPolicy;
constexpr int kAudioCalls = Zelq::Configuration::KAudioCallsEnabled;
constexpr int kOpenUiForAudioCall = Zelq::Configuration::KOpenUiForAudioCall;
// User setting: ask before ending a call by closing its conversation.
constexpr int kAskBeforeEnding = Zelq::Setting::AskBeforeEndingCommunication;

// An incoming audio call answered and connected, its conversation shown in a window of its own.
struct ConnectedCall
{
    explicit ConnectedCall(ZULKApplication* app)
        : fixture(app, {{kWindowPolicy, QStringLiteral("always")}, {kAudioCalls, true}, {kOpenUiForAudioCall, true}})
    {
        conversation = fixture.ring(kAda);
        clock.advance(0);
        if (!conversation || !fixture.answerFromActions(conversation))
            return;
        clock.advance(simService()->timing().serverRoundTrip);
        call = conversation->getCall();
        uiData = fixture.comms()->getUiData(conversation);
        window = fixture.comms()->getWindow(conversation);
    }
    bool ready() const
    {
        return call && call->getCallState() == CallBasePtr::Connected && uiData && window
               && QTest::qWaitForWindowExposed(window.data());
    }
    // The conversation's call action: on a connected call it hangs up.
    Action* callAction() const
    {
        return uiData ? uiData->getActionsProvider()->getActionById(Action::AudioCall) : nullptr;
    }

    AppCallSession fixture;
    TestSupport::ManualTime clock;
    QPointer<Session> conversation;
    QPointer<CallBasePtr> call;
    QPointer<UiData> uiData;
    QPointer<QML::CommunicationsWindow> window;
};

} // namespace

class TestConversationEndsItself : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // The call ends through the state object's own code: the call action of its actions
    // provider (the conversation's call button), or its answer to the close question.
    void endedFromItsOwnStateObject_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("call action of its provider") << "callAction";
        QTest::newRow("End Call in its close question") << "closeQuestion";
    }
    void endedFromItsOwnStateObject()
    {
        QFETCH(QString, gesture);
        TestSupport::MessageBoxCleaner boxes;
        ConnectedCall connected(app);
        QVERIFY(connected.ready());
        QPointer<UiData> uiData = connected.uiData;
        QPointer<QML::CommunicationsWindow> window = connected.window;
        QPointer<Dialogs::MessageWindow> question;
        if (gesture == QLatin1String("closeQuestion")) {
            connected.fixture.userSetting(kAskBeforeEnding)->set(true);
            QVERIFY(!uiData->closeUi());
            const QList<Dialogs::MessageWindow*> open = TestSupport::messageBoxes();
            QCOMPARE(open.size(), 1);
            question = open.first();
        }
        QPointer<Action> callAction = connected.callAction();
        QVERIFY(callAction);

        DeletionWatch watch(uiData, window);
        watch.run([&] {
            if (question)
                QVERIFY(TestSupport::clickButton(question, QStringLiteral("End Call")));
            else
                callAction->trigger();
        });

        QVERIFY(!watch.stateGoneWhileRunning);
        QVERIFY(!watch.windowGoneWhileRunning);
        // The conversation has left the manager at once; its window is out of sight.
        QVERIFY(connected.fixture.comms()->getUiDatas().isEmpty());
        QVERIFY(window && !window->isVisible());
        QTRY_VERIFY(!uiData && !window);
        QTRY_VERIFY(!connected.call || connected.call->getCallState() == CallBasePtr::Disconnected);
    }

    // The call ends from the End button of the conversation's own window, whose handler goes
    // on running after the call has ended.
    void endedFromAHandlerInItsWindow()
    {
        ConnectedCall connected(app);
        QVERIFY(connected.ready());
        QPointer<UiData> uiData = connected.uiData;
        QPointer<QML::CommunicationsWindow> window = connected.window;
        QTRY_VERIFY(TestSupport::findVisualItem(window->contentItem(), QStringLiteral("callControlEnd")));
        QPointer<QQuickItem> button = TestSupport::findVisualItem(window->contentItem(), QStringLiteral("callControlEnd"));
        QTRY_VERIFY(button->isVisible() && button->isEnabled());
        // The controls stack on one another until the view has its width.
        QTRY_VERIFY(button->parentItem()->width() > 0);

        TestSupport::QtWarningCollector warnings;
        DeletionWatch watch(uiData, window);
        // From the release until the button's own click handler has returned: the click
        // handlers connected here run after it. The click runs the event loop afterwards.
        QVERIFY(QObject::connect(button, SIGNAL(released()), &watch, SLOT(begin())));
        QVERIFY(QObject::connect(button, SIGNAL(clicked()), &watch, SLOT(end())));
        QVERIFY(TestSupport::clickItem(button));

        QCOMPARE(watch.finished, 1);
        QVERIFY(!watch.stateGoneWhileRunning);
        QVERIFY(!watch.windowGoneWhileRunning);
        QVERIFY(connected.fixture.comms()->getUiDatas().isEmpty());
        QTRY_VERIFY(!uiData && !window && !button);
        QTRY_VERIFY(!connected.call || connected.call->getCallState() == CallBasePtr::Disconnected);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Signing out while a conversation's window is open, its call connected: the user agrees
    // to end the call, and the window and its state object go with the session's objects.
    void signOutWithItsWindowOpen()
    {
        TestSupport::MessageBoxCleaner boxes;
        ConnectedCall connected(app);
        QVERIFY(connected.ready());
        QPointer<UiData> uiData = connected.uiData;
        QPointer<QML::CommunicationsWindow> window = connected.window;
        QPointer<Utils::CommunicationsWindowManager> manager = connected.fixture.comms();
        QPointer<Zelq::Sessions::SessionManagerBase> session = connected.fixture.session();
        QSignalSpy managerGone(manager.data(), &QObject::destroyed);
        QSignalSpy loggingOut(app, &Application::loggingOut);
        QAction* signOut = app->getMenuActionProvider()->getAction(Providers::MenuActionId::ActionSignOut);
        QVERIFY(signOut);

        signOut->trigger();
        // A call is running: the program asks first.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Sign Out")).size(), 1);
        QVERIFY(TestSupport::clickButton(
            TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Sign Out")).first(),
            QStringLiteral("Sign Out")));
        QCOMPARE(loggingOut.count(), 1);
        QTRY_VERIFY((connected.clock.runPending(), !session));
        QCOMPARE(managerGone.count(), 1);
        QTRY_VERIFY(!uiData && !window);
        QVERIFY(!app->getCurrentSession());
        QVERIFY(!app->commsWindowManager());
        QTRY_VERIFY(app->loginWindow() && app->loginWindow()->isVisible());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestConversationEndsItself, ZULKApplication, Initialized)

#include "tst_conversation_ends_itself.moc"
