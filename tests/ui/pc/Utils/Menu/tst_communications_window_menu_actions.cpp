#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "libqml/window/window.h"

#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_session.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Utils::Actions::CommunicationsWindowMenuActions;
using Utils::CommunicationSessionUiData;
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
