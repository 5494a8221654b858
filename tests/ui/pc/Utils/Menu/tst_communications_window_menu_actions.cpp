#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "libqml/window/window.h"

#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::Actions::CommunicationsWindowMenuActions;
using Utils::CommunicationSessionUiData;
using TestSupport::simService;
using Zelq::Controllers::CommunicationSession;

namespace {

using Type = CommunicationsWindowMenuActions::ActionType;

// A conversation (an incoming call's, or none), its state object and its menu actions.
class Fixture
{
public:
    explicit Fixture(const TestSupport::SignedIn& signedIn, int callState = -2)
        : factory(signedIn.session(), signedIn.session()->contactsManager(), nullptr)
    {
        if (callState > -2)
            session = TestSupport::incomingCallSession(signedIn, QStringLiteral("ada@example.test"),
                                                       callState);
        uiData = std::make_unique<CommunicationSessionUiData>(session, &factory, signedIn.session(),
                                                              nullptr, nullptr);
        actions = std::make_unique<CommunicationsWindowMenuActions>(
            signedIn.session()->contactsManager(), signedIn.session()->commsSessionController(),
            uiData.get(), nullptr);
    }
    bool enabled(Type type) const { return actions->getAction(type)->isEnabled(); }

    Providers::Factory factory;
    CommunicationSession* session = nullptr;
    std::unique_ptr<CommunicationSessionUiData> uiData;
    std::unique_ptr<CommunicationsWindowMenuActions> actions;
};

const QList<Type> kCallTypes = {CommunicationsWindowMenuActions::ActionTransferCall,
                                CommunicationsWindowMenuActions::ActionTransferCallNew,
                                CommunicationsWindowMenuActions::ActionAddParticipantsNew,
                                CommunicationsWindowMenuActions::ActionCallPark};

} // namespace

class TestCommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void textsFollowTheShowMode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("inWindow");
        QTest::addColumn<QString>("inTab");
        QTest::newRow("show") << int(CommunicationsWindowMenuActions::ActionOpenTabOrWindow)
                              << QStringLiteral("Show Window") << QStringLiteral("Show Tab");
        QTest::newRow("close") << int(CommunicationsWindowMenuActions::ActionCloseTabOrWindow)
                               << QStringLiteral("Close Window") << QStringLiteral("Close Tab");
        QTest::newRow("hide") << int(CommunicationsWindowMenuActions::ActionHideAudioOnlyWindow)
                              << QStringLiteral("Hide Window") << QStringLiteral("Hide Window");
        QTest::newRow("delete history") << int(CommunicationsWindowMenuActions::ActionDeleteChatHistory)
                                        << QStringLiteral("Delete Chat History")
                                        << QStringLiteral("Delete Chat History");
        QTest::newRow("park") << int(CommunicationsWindowMenuActions::ActionCallPark)
                              << QStringLiteral("&Park Call") << QStringLiteral("&Park Call");
    }
    void textsFollowTheShowMode()
    {
        QFETCH(int, type);
        QFETCH(QString, inWindow);
        QFETCH(QString, inTab);
        Fixture f(*m_SignedIn);
        QAction* action = f.actions->getAction(Type(type));
        QVERIFY(action);
        f.uiData->setUiShowMode(Utils::CommsUIDefs::ShownInWindow);
        QCOMPARE(action->text(), inWindow);
        f.uiData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
        QCOMPARE(action->text(), inTab);
    }

    void unknownTypesHaveNoAction()
    {
        Fixture f(*m_SignedIn);
        QVERIFY(!f.actions->getAction(CommunicationsWindowMenuActions::ActionInvalid));
        QVERIFY(!f.actions->getAction(CommunicationsWindowMenuActions::ActionAlwaysOnTop));
        CommunicationsWindowMenuActions empty;
        QVERIFY(!empty.getAction(CommunicationsWindowMenuActions::ActionCloseTabOrWindow));
    }

    void showActionsBringTheConversationUp_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("show") << int(CommunicationsWindowMenuActions::ActionOpenTabOrWindow);
        QTest::newRow("new transfer target") << int(CommunicationsWindowMenuActions::ActionTransferCallNew);
        QTest::newRow("new conference target")
            << int(CommunicationsWindowMenuActions::ActionAddParticipantsNew);
    }
    void showActionsBringTheConversationUp()
    {
        QFETCH(int, type);
        Fixture f(*m_SignedIn);
        QSignalSpy shown(f.uiData.get(), SIGNAL(showAndActivateWindow(bool)));
        QAction* action = f.actions->getAction(Type(type));
        action->setEnabled(true);
        action->trigger();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().first().toBool(), false);
    }

    void callActionsFollowTheCall_data()
    {
        QTest::addColumn<int>("callState");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no call") << -2 << false;
        QTest::newRow("ringing") << -1 << false;
        QTest::newRow("connected") << 3 << true;
        QTest::newRow("on hold") << 7 << true;
    }
    void callActionsFollowTheCall()
    {
        QFETCH(int, callState);
        QFETCH(bool, enabled);
        Fixture f(*m_SignedIn, callState);
        QVERIFY(callState == -2 || f.session);
        // Nothing is offered before the call comes forward.
        for (Type type : kCallTypes)
            QVERIFY(!f.enabled(type));
        f.actions->activateCall();
        f.actions->activateCall();
        for (Type type : kCallTypes)
            QCOMPARE(f.enabled(type), enabled);
    }

    // Mute, hold and end, the call controls' actions, by the call's state: whether each is
    // offered and what hold says. A call held on both sides can still be resumed here.
    void callControlActionsFollowTheCall_data()
    {
        QTest::addColumn<int>("callState");
        QTest::addColumn<bool>("end");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("hold");
        QTest::addColumn<QString>("holdText");
        QTest::newRow("no call") << -2 << false << false << false << "&Hold Call";
        QTest::newRow("ringing") << -1 << false << false << false << "&Hold Call";
        QTest::newRow("connected") << 3 << true << true << true << "&Hold Call";
        QTest::newRow("on hold") << 7 << true << false << true << "&Resume Call";
        QTest::newRow("held by the other side") << 8 << true << false << false << "&Hold Call";
        QTest::newRow("held on both sides") << 9 << true << false << true << "&Resume Call";
    }
    void callControlActionsFollowTheCall()
    {
        QFETCH(int, callState);
        Fixture f(*m_SignedIn, callState);
        QVERIFY(callState == -2 || f.session);
        f.actions->activateCall();
        QTEST(f.enabled(CommunicationsWindowMenuActions::ActionEndCommunications), "end");
        QTEST(f.enabled(CommunicationsWindowMenuActions::ActionMuteMic), "mute");
        QTEST(f.enabled(CommunicationsWindowMenuActions::ActionHoldCall), "hold");
        QTEST(f.actions->getAction(CommunicationsWindowMenuActions::ActionHoldCall)->text(), "holdText");
        QCOMPARE(f.actions->getAction(CommunicationsWindowMenuActions::ActionEndCommunications)->text(),
                 QStringLiteral("End Call"));
    }

    // Each control acts on the conversation's own call.
    void callControlActionsActOnTheCall()
    {
        Fixture f(*m_SignedIn, 3);
        QVERIFY(f.session && f.session->getCall());
        QPointer<Zelq::MediaEngine::CallBasePtr> call = f.session->getCall();
        f.actions->activateCall();
        simService()->clearRequests();
        QAction* mute = f.actions->getAction(CommunicationsWindowMenuActions::ActionMuteMic);

        mute->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.mute")).size(), 1);
        QCOMPARE(mute->text(), QStringLiteral("Unmute Microphone"));
        mute->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.unmute")).size(), 1);
        QCOMPARE(mute->text(), QStringLiteral("Mute Microphone"));

        f.actions->getAction(CommunicationsWindowMenuActions::ActionHoldCall)->trigger();
        const QList<QVariantMap> holds = TestSupport::requestsNamed(QStringLiteral("call.toggleHold"));
        QCOMPARE(holds.size(), 1);
        QCOMPARE(holds.first().value(QStringLiteral("hold")).toBool(), true);

        f.actions->getAction(CommunicationsWindowMenuActions::ActionEndCommunications)->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.end")).size(), 1);
        QTRY_VERIFY(!call || call->getCallState() == Zelq::MediaEngine::CallBasePtr::Disconnected);
    }

    void alwaysOnTopFollowsTheWindow()
    {
        Fixture f(*m_SignedIn);
        QML::Window window;
        window.create();
        f.actions->addAlwaysOnTopAction(&window);
        QAction* action = f.actions->getAction(CommunicationsWindowMenuActions::ActionAlwaysOnTop);
        QVERIFY(action);
        QVERIFY(action->isCheckable());
        QCOMPARE(action->isChecked(), window.isAlwaysOnTop());
        QCOMPARE(action->text(), QStringLiteral("Always on Top"));

        action->trigger();
        QCOMPARE(window.isAlwaysOnTop(), action->isChecked());
        window.setAlwaysOnTop(false);
        QVERIFY(!action->isChecked());

        QSignalSpy gone(action, &QObject::destroyed);
        f.actions->removeAlwaysOnTopAction();
        QCOMPARE(gone.count(), 1);
        QVERIFY(!f.actions->getAction(CommunicationsWindowMenuActions::ActionAlwaysOnTop));
    }
};

QTEST_MAIN(TestCommunicationsWindowMenuActions)
#include "tst_communications_window_menu_actions.moc"
