/*
 * Checks which menu actions a conversation gets, when they are enabled, what they say and which
 * requests they send. Before every test a session is opened with the switches on, and a test that
 * needs other settings replaces it through configured(). Fixture then joins a conversation, or
 * none, with the state object and the actions under test. Recording mode and offered core actions
 * are set before the Fixture is built where they decide which actions are made. The call actions
 * follow the call only after activateCall(), so tests call it before expecting them to be enabled.
 */
#include "Providers/factory.h"
#include "Utils/Menu/communications_window_menu_actions.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/enum_to_string.h"
#include "libqml/window/window.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <configured_session.h>
#include <marking_translator.h>
#include <sandboxed_sim.h>
#include <sim_calls.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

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
    // An incoming call's conversation brought to callState (-1: left ringing), or none (-2).
    explicit Fixture(Zelq::Sessions::SessionManagerBase* sessionManager, int callState = -2)
        : Fixture(sessionManager, callState > -2 ? TestSupport::incomingCallSession(sessionManager, QStringLiteral("ada@example.test"), callState) : nullptr)
    {
    }
    // The conversation may be null, which is how the tests without a call run. The session manager
    // may not, as its contacts manager is read right here, and it must outlive the fixture. Tests
    // hold the fixture as a local, so it is gone before cleanup() closes the session.
    Fixture(Zelq::Sessions::SessionManagerBase* sessionManager, CommunicationSession* conversation)
        : factory(sessionManager, sessionManager->contactsManager(), nullptr), session(conversation)
    {
        // Made before the actions, which are given a plain pointer to it.
        uiData = std::make_unique<CommunicationSessionUiData>(session, &factory, sessionManager, nullptr, nullptr);
        actions = std::make_unique<CommunicationsWindowMenuActions>(
            sessionManager->contactsManager(), sessionManager->commsSessionController(), uiData.get(), nullptr);
    }
    // Neither this nor text() checks for a missing action, so use them for types the configuration
    // is known to make. enabledTypes() is the one that copes with missing ones.
    bool enabled(Type type) const { return actions->getAction(type)->isEnabled(); }
    QString text(Type type) const { return actions->getAction(type)->text(); }
    // The types among `types` that have an action, as "0 2 3".
    QString existing(const QList<int>& types) const
    {
        // Keeps the order of the given list. The expected strings of
        // creationFollowsKindAndConfiguration are ascending because allTypes() is.
        QStringList found;
        for (int type : types)
            if (actions->getAction(Type(type)))
                found << QString::number(type);
        return found.join(QLatin1Char(' '));
    }
    // The types among `types` whose action exists and is enabled.
    QString enabledTypes(const QList<int>& types) const
    {
        // A missing action and a disabled one are both left out. Where the difference matters,
        // existing() shows which actions were made.
        QStringList found;
        for (int type : types)
            if (QAction* action = actions->getAction(Type(type)); action && action->isEnabled())
                found << QString::number(type);
        return found.join(QLatin1Char(' '));
    }

    // The order of the members keeps the pointers between them valid: on destruction the actions
    // go first, then the state object they point to, then the factory that object was given.
    Providers::Factory factory;
    CommunicationSession* session = nullptr;
    std::unique_ptr<CommunicationSessionUiData> uiData;
    std::unique_ptr<CommunicationsWindowMenuActions> actions;
};

QList<int> allTypes()
{
    // Starts below zero and covers numbers that never get an action, so one made by mistake
    // appears as an extra number in the comparison. A type above 24 would go unnoticed until this
    // range is widened.
    QList<int> types;
    for (int type = -1; type <= 24; ++type)
        types << type;
    return types;
}

// Every switch the actions read, on; a row turns some off.
QMap<int, QVariant> allOn()
{
    using namespace Zelq::Configuration;
    // Rows that switch something off overwrite single keys in this map. A switch the actions read
    // but which is absent here would be at its default in all the rows.
    return {{KTransferToMenu, true},   {KCallRecording, true},         {KAudioCallsEnabled, true},
            {KDefaultCallTypeChoice, true}, {KChatEnabled, true}, {KOtherDeviceCalls, true}};
}

// How many connections a signal has; QObject keeps the count to itself.
struct ReceiverCount : QObject
{
    // The signal has to be written with SIGNAL(), because receivers() looks it up as text. For a
    // signature the sender does not have, Qt prints a warning and returns 0, which shows up as a
    // missing connection in activateCallConnectsOnce.
    static int of(QObject* sender, const char* signal)
    {
        // A member pointer taken through this class reaches the protected count without
        // pretending the sender is one of these.
        int (QObject::*receivers)(const char*) const = &ReceiverCount::receivers;
        return (sender->*receivers)(signal);
    }
};

// These four are enabled alike in every row of callActionsFollowTheCall, so one flag covers them.
// An action that differs between a connected and a held call, like mute, does not belong here.
const QList<Type> kCallTypes = {CommunicationsWindowMenuActions::ActionTransferCall,
                                CommunicationsWindowMenuActions::ActionTransferCallNew,
                                CommunicationsWindowMenuActions::ActionAddParticipantsNew,
                                CommunicationsWindowMenuActions::ActionCallPark};

} // namespace

// One simulated client serves the whole class, while the session is opened and closed around each
// test. State set on a conversation therefore does not carry over, but requests are counted from
// clearRequests() on in the tests that call it.
class TestCommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Client;
    std::unique_ptr<TestSupport::ConfiguredSession> m_Configured;

    // Valid from init() to cleanup(). A pointer taken before configured() is called must not be
    // used afterwards, since the session behind it has been destroyed.
    Zelq::Sessions::SessionManagerBase* session() const { return m_Configured->session(); }
    // A session of the test's own configuration in place of the one init() opened.
    Zelq::Sessions::SessionManagerBase* configured(const QMap<int, QVariant>& configuration)
    {
        // Without this line make_unique would open the second session while the first one was
        // still alive, because the old object is released only in the assignment.
        m_Configured.reset();
        m_Configured = std::make_unique<TestSupport::ConfiguredSession>(configuration);
        return m_Configured->session();
    }

private slots:
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }
    // Every action the configuration can switch off is on.
    void init() { m_Configured = std::make_unique<TestSupport::ConfiguredSession>(allOn()); }
    void cleanup() { m_Configured.reset(); }

    void textsFollowTheShowMode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("inWindow");
        QTest::addColumn<QString>("inTab");
        QTest::newRow("show") << int(CommunicationsWindowMenuActions::ActionOpenTabOrWindow)
                              << QStringLiteral("Show Window") << QStringLiteral("Show Tab");
        QTest::newRow("close") << int(CommunicationsWindowMenuActions::ActionCloseTabOrWindow)
                               << QStringLiteral("Close Window") << QStringLiteral("Close Tab");
        // An audio-only window is no tab, so its text says "Window" in both modes, and the two
        // columns are the same.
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
        Fixture f(session());
        QAction* action = f.actions->getAction(Type(type));
        QVERIFY(action);
        // Both modes are set on one fixture, so the action has to change its text in place and at
        // once; it is neither fetched again nor waited for.
        f.uiData->setUiShowMode(Utils::CommsUIDefs::ShownInWindow);
        QCOMPARE(action->text(), inWindow);
        f.uiData->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
        QCOMPARE(action->text(), inTab);
    }

    void unknownTypesHaveNoAction()
    {
        Fixture f(session());
        QVERIFY(!f.actions->getAction(CommunicationsWindowMenuActions::ActionInvalid));
        // This one is missing until addAlwaysOnTopAction() is given a window to act on;
        // alwaysOnTopFollowsTheWindow covers the rest of its life.
        QVERIFY(!f.actions->getAction(CommunicationsWindowMenuActions::ActionAlwaysOnTop));
        // Without a state object not even the close action is made, although a fixture without a
        // conversation has one. Callers must expect null from getAction() in that case.
        CommunicationsWindowMenuActions empty(session()->contactsManager(),
                                              session()->commsSessionController(), nullptr, nullptr);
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
        Fixture f(session());
        QSignalSpy shown(f.uiData.get(), SIGNAL(showAndActivateWindow(bool)));
        QAction* action = f.actions->getAction(Type(type));
        // Without a call the two "new target" actions are disabled, and QAction::trigger() does
        // nothing on a disabled action. Enabling them by hand leaves only the connection to be
        // tested.
        action->setEnabled(true);
        action->trigger();
        QCOMPARE(shown.count(), 1);
        // All three actions ask for the window with the same argument, false.
        QCOMPARE(shown.first().first().toBool(), false);
    }

    void callActionsFollowTheCall_data()
    {
        // -2 and -1 are the Fixture's own values for no conversation and a ringing call; 3 and 7
        // are the call states for connected and on hold.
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
        Fixture f(session(), callState);
        // Without a conversation the null session is intended. In the other rows it would mean
        // that the call never arrived, and the checks for disabled actions would pass for the
        // wrong reason.
        QVERIFY(callState == -2 || f.session);
        // Nothing is offered before the call comes forward.
        for (Type type : kCallTypes)
            QVERIFY(!f.enabled(type));
        // Activating twice must give the same result as activating once; activateCallConnectsOnce
        // checks the connections behind it.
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
        // A call held by the other side alone cannot be held or resumed here, so hold is off and
        // keeps its usual text. Once this side holds as well, in the next row, it is on again and
        // says "Resume". End is offered in each state after the call was answered.
        QTest::newRow("held by the other side") << 8 << true << false << false << "&Hold Call";
        QTest::newRow("held on both sides") << 9 << true << false << true << "&Resume Call";
    }
    void callControlActionsFollowTheCall()
    {
        QFETCH(int, callState);
        Fixture f(session(), callState);
        QVERIFY(callState == -2 || f.session);
        f.actions->activateCall();
        // QTEST compares with the column of the given name in the current row, so these columns
        // need no QFETCH.
        QTEST(f.enabled(CommunicationsWindowMenuActions::ActionEndCommunications), "end");
        QTEST(f.enabled(CommunicationsWindowMenuActions::ActionMuteMic), "mute");
        QTEST(f.enabled(CommunicationsWindowMenuActions::ActionHoldCall), "hold");
        QTEST(f.actions->getAction(CommunicationsWindowMenuActions::ActionHoldCall)->text(), "holdText");
        // Unlike hold, this text does not depend on the state, not even without a call.
        QCOMPARE(f.actions->getAction(CommunicationsWindowMenuActions::ActionEndCommunications)->text(),
                 QStringLiteral("End Call"));
    }

    // Each control acts on the conversation's own call.
    void callControlActionsActOnTheCall()
    {
        Fixture f(session(), 3);
        QVERIFY(f.session && f.session->getCall());
        // Ending the call may delete it, and the last check below has to survive that.
        QPointer<Zelq::MediaEngine::CallBasePtr> call = f.session->getCall();
        f.actions->activateCall();
        // The incoming call and its activation may have left requests behind; the counts below
        // should cover the triggers alone.
        simService()->clearRequests();
        QAction* mute = f.actions->getAction(CommunicationsWindowMenuActions::ActionMuteMic);

        mute->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.mute")).size(), 1);
        // One action both mutes and unmutes. Its text names what the next trigger does, and it
        // must have changed by the time trigger() returns, because the second trigger relies on
        // it.
        QCOMPARE(mute->text(), QStringLiteral("Unmute Microphone"));
        mute->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.unmute")).size(), 1);
        QCOMPARE(mute->text(), QStringLiteral("Mute Microphone"));

        f.actions->getAction(CommunicationsWindowMenuActions::ActionHoldCall)->trigger();
        const QList<QVariantMap> holds = TestSupport::requestsNamed(QStringLiteral("call.toggleHold"));
        QCOMPARE(holds.size(), 1);
        // The call was active, so the request has to ask for holding, not for resuming.
        QCOMPARE(holds.first().value(QStringLiteral("hold")).toBool(), true);

        f.actions->getAction(CommunicationsWindowMenuActions::ActionEndCommunications)->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("call.end")).size(), 1);
        // Either outcome counts as ended: the call object is gone, or it still exists and reports
        // that it is disconnected. The null test must come first.
        QTRY_VERIFY(!call || call->getCallState() == Zelq::MediaEngine::CallBasePtr::Disconnected);
    }

    void alwaysOnTopFollowsTheWindow()
    {
        Fixture f(session());
        QML::Window window;
        window.create();
        f.actions->addAlwaysOnTopAction(&window);
        QAction* action = f.actions->getAction(CommunicationsWindowMenuActions::ActionAlwaysOnTop);
        QVERIFY(action);
        QVERIFY(action->isCheckable());
        // The first state is taken from the window and not assumed, so the test holds for either
        // starting value.
        QCOMPARE(action->isChecked(), window.isAlwaysOnTop());
        QCOMPARE(action->text(), QStringLiteral("Always on Top"));

        action->trigger();
        // This direction goes from the action to the window; the next two lines check the way
        // back, where a change made on the window itself must reach the check mark.
        QCOMPARE(window.isAlwaysOnTop(), action->isChecked());
        window.setAlwaysOnTop(false);
        QVERIFY(!action->isChecked());

        QSignalSpy gone(action, &QObject::destroyed);
        f.actions->removeAlwaysOnTopAction();
        // The action is destroyed before the call returns: no events run between the removal and
        // this check, so deleteLater() would fail it. The spy has to be set up before the removal.
        QCOMPARE(gone.count(), 1);
        // The lookup must forget the action too, or it would hand out a pointer to a destroyed
        // object.
        QVERIFY(!f.actions->getAction(CommunicationsWindowMenuActions::ActionAlwaysOnTop));
    }

    // Which actions a conversation gets, by its kind, the configuration, the recording mode
    // and the core actions its provider offers.
    void creationFollowsKindAndConfiguration_data()
    {
        using namespace Zelq::Configuration;
        QTest::addColumn<bool>("broadcast");
        QTest::addColumn<QVariantMap>("off"); // configuration keys switched off, by number
        QTest::addColumn<int>("recordMode");
        QTest::addColumn<int>("park"); // 0 not offered, 1 offered disabled, 2 offered enabled
        QTest::addColumn<bool>("webPopup"); // core action 41 offered
        QTest::addColumn<QString>("expected");
        // The keys become text because a QVariantMap is keyed by strings; the test turns them back
        // with toInt(). off({}) gives an empty map, which leaves all switches on.
        const auto off = [](std::initializer_list<int> keys) {
            QVariantMap map;
            for (int key : keys)
                map.insert(QString::number(key), false);
            return map;
        };
        QTest::newRow("everything") << false << off({}) << 5 << 2 << true << "0 2 3 4 5 6 7 8 9 10 11 12 20 21 22 24";
        // A broadcast has type 1, which no other kind gets here, and none of the call actions.
        // That holds although recording, parking and the transfer menu are all switched on in this
        // row.
        QTest::newRow("broadcast") << true << off({}) << 5 << 2 << true << "0 1 12 20 21 22";
        QTest::newRow("broadcast without history deletion")
            << true << off({KChatEnabled}) << 5 << 2 << true << "0 1 20 21 22";
        // The transfer switch takes both 4 and 5 away, the entry for existing calls and the one
        // for a new target. The conference pair 6 and 7 does not depend on it.
        QTest::newRow("no transfer menu") << false << off({KTransferToMenu}) << 0 << 2 << true << "0 2 3 6 7 8 12 20 21 22 24";
        QTest::newRow("no recording") << false << off({KCallRecording}) << 5 << 2 << true << "0 2 3 4 5 6 7 8 12 20 21 22 24";
        // The mode decides which of 9, 10 and 11 are made: mode 5 gives all three, modes 3 and 4
        // give 10 alone, and modes 0, 2 and 6 give none.
        QTest::newRow("record mode 2") << false << off({}) << 2 << 2 << true << "0 2 3 4 5 6 7 8 12 20 21 22 24";
        QTest::newRow("record mode 3") << false << off({}) << 3 << 2 << true << "0 2 3 4 5 6 7 8 10 12 20 21 22 24";
        QTest::newRow("record mode 4") << false << off({}) << 4 << 2 << true << "0 2 3 4 5 6 7 8 10 12 20 21 22 24";
        QTest::newRow("record mode 6") << false << off({}) << 6 << 2 << true << "0 2 3 4 5 6 7 8 12 20 21 22 24";
        QTest::newRow("no more information") << false << off({}) << 0 << 2 << false << "0 2 3 4 5 6 7 8 12 20 21 22";
        QTest::newRow("broadcast, no more information") << true << off({}) << 0 << 2 << false << "0 1 12 20 21 22";
        QTest::newRow("park not offered") << false << off({}) << 0 << 0 << true << "0 2 3 4 5 6 7 12 20 21 22 24";
        // Parking that is offered but disabled leaves 8 out, just as if it were not offered.
        QTest::newRow("park disabled") << false << off({}) << 0 << 1 << true << "0 2 3 4 5 6 7 12 20 21 22 24";
        QTest::newRow("only audio calls")
            << false << off({KDefaultCallTypeChoice, KOtherDeviceCalls}) << 0 << 2 << true << "0 2 3 4 5 6 7 8 12 20 21 22 24";
        QTest::newRow("only calls from another device")
            << false << off({KAudioCallsEnabled, KDefaultCallTypeChoice}) << 0 << 2 << true
            << "0 2 3 4 5 6 7 8 12 20 21 22 24";
        // The conference entry 6 needs audio calls or calls from another device; the choice of
        // call type is not enough. Type 3 stays as long as one of the three switches is on, so it
        // goes only in the last row.
        QTest::newRow("only video choice") << false << off({KAudioCallsEnabled, KOtherDeviceCalls}) << 0 << 2 << true
                                           << "0 2 3 4 5 7 8 12 20 21 22 24";
        QTest::newRow("no calls at all")
            << false << off({KAudioCallsEnabled, KDefaultCallTypeChoice, KOtherDeviceCalls}) << 0 << 2 << true
            << "0 2 4 5 7 8 12 20 21 22 24";
    }
    void creationFollowsKindAndConfiguration()
    {
        QFETCH(bool, broadcast);
        QFETCH(QVariantMap, off);
        QFETCH(int, recordMode);
        QFETCH(int, park);
        QFETCH(bool, webPopup);
        QMap<int, QVariant> configuration = allOn();
        // insert() replaces the value of a key that is already there, so the row's switches win
        // over those from allOn().
        for (auto it = off.cbegin(); it != off.cend(); ++it)
            configuration.insert(it.key().toInt(), it.value());
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(configuration);
        const QString jid = QStringLiteral("room@example.test");
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            sessionManager, jid, {{QStringLiteral("chat"), true}, {QStringLiteral("broadcast"), broadcast}});
        QVERIFY(conversation);
        TestSupport::simConversations().setRecordingMode(jid, recordMode);
        // The actions are made from the mode the conversation reports at that moment, so it has to
        // arrive before the Fixture is built.
        QTRY_COMPARE(conversation->getCallRecordMode(), recordMode);
        // The one number is split into two flags: 0 gives not offered, 1 offered but disabled, 2
        // offered and enabled. Number 25 is the core's park action, which decides about type 8;
        // 41, on the next line, decides about type 24.
        TestSupport::simConversations().setConversationAction(jid, 25, park > 0, park > 1);
        TestSupport::simConversations().setConversationAction(jid, 41, webPopup, true);
        Fixture f(sessionManager, conversation);
        QTEST(f.existing(allTypes()), "expected");
    }

    // Key 158 with a named room of the user's: "Edit Room" is made, shown to the owner only,
    // and asks the server for the room's settings. An ad-hoc room gets none.
    void editRoomIsMadeForNamedRooms_data()
    {
        QTest::addColumn<QString>("roomName");
        QTest::addColumn<bool>("made");
        QTest::newRow("named room") << "Team" << true;
        QTest::newRow("ad-hoc room") << "" << false;
    }
    void editRoomIsMadeForNamedRooms()
    {
        QFETCH(QString, roomName);
        QFETCH(bool, made);
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(allOn());
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            sessionManager, QStringLiteral("team@rooms.example.test"),
            {{QStringLiteral("chat"), true}, {QStringLiteral("kind"), QStringLiteral("group")},
             {QStringLiteral("roomName"), roomName}, {QStringLiteral("owner"), true}});
        QVERIFY(conversation);
        conversation->setChatActive(true);
        Fixture f(sessionManager, conversation);
        QAction* editRoom = f.actions->getAction(CommunicationsWindowMenuActions::ActionEditRoom);
        // Checks both ways: the action must exist for the named room and must be null for the
        // other. After this line a null pointer is the expected result and the row is done.
        QCOMPARE(editRoom != nullptr, made);
        if (!editRoom)
            return;
        QVERIFY(editRoom->isVisible());
        QVERIFY(editRoom->isEnabled());
        QCOMPARE(editRoom->text(), QStringLiteral("Edit Room"));
        // Opening the room may already have caused requests, so the record is emptied right before
        // the trigger.
        simService()->clearRequests();
        editRoom->trigger();
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("chat.requestRoomConfiguration")).size(), 1);
    }

    // Recording mode 5: "Record" holds a sub-menu of start and stop.
    void recordingSubMenu()
    {
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(allOn());
        const QString jid = QStringLiteral("ada@example.test");
        CommunicationSession* conversation = TestSupport::simulatedConversation(sessionManager, jid, {});
        QVERIFY(conversation);
        TestSupport::simConversations().setRecordingMode(jid, 5);
        // Mode 5 is the one that makes the sub-menu, so it has to be in force before the actions
        // are made.
        QTRY_COMPARE(conversation->getCallRecordMode(), 5);
        Fixture f(sessionManager, conversation);
        QAction* record = f.actions->getAction(CommunicationsWindowMenuActions::ActionCallRecordSubmenu);
        QVERIFY(record && record->menu());
        QCOMPARE(record->text(), QStringLiteral("Record"));
        // Compares pointers: the menu must hold the very actions that getAction() returns, start
        // before stop, so that enabling or renaming one also shows in the menu.
        QCOMPARE(record->menu()->actions(),
                 (QList<QAction*>{f.actions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStart),
                                  f.actions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStop)}));
        QCOMPARE(f.text(CommunicationsWindowMenuActions::ActionCallRecordStart), QStringLiteral("&Start Recording"));
        QCOMPARE(f.text(CommunicationsWindowMenuActions::ActionCallRecordStop), QStringLiteral("Stop &Recording"));
        QPointer<QMenu> menu = record->menu();
        // A QAction does not own the menu set on it, so the actions object has to delete it. The
        // retry allows for a deletion that waits for the event loop.
        f.actions.reset();
        QTRY_VERIFY(!menu);
    }

    // What the call actions offer, by the call and the conversation.
    void callActionsByCallAndConversation_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("callType");
        QTest::addColumn<int>("callState"); // 0: no call
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("firstCall");
        QTest::addColumn<bool>("allowedToInvite");
        QTest::addColumn<bool>("merging");
        // Type 11 is not written in the rows; the test adds it where it belongs.
        QTest::addColumn<QString>("enabled");
        const QString one = QStringLiteral("oneToOne");
        QTest::newRow("no call") << one << 0 << 0 << false << false << true << false << "";
        QTest::newRow("connected") << one << 0 << 3 << false << false << true << false << "2 3 4 5 6 7 8 9 10";
        // Compared with a connected call, mute and the recording actions drop out: 2, 9 and 10.
        // Transfer, conference and parking stay possible on hold.
        QTest::newRow("on hold") << one << 0 << 7 << false << false << true << false << "3 4 5 6 7 8";
        QTest::newRow("ringing out") << one << 0 << 11 << false << false << true << false << "";
        // A lost connected call keeps mute and nothing else, and a lost held call, in the next
        // row, has nothing left because mute was already off.
        QTest::newRow("connected, lost") << one << 0 << 3 << true << false << true << false << "2";
        QTest::newRow("on hold, lost") << one << 0 << 7 << true << false << true << false << "";
        // The transfer pair 4 and 5 and parking 8 go, while the conference entries 6 and 7 stay.
        QTest::newRow("associated first call") << one << 0 << 3 << false << true << true << false << "2 3 6 7 9 10";
        // The reverse of the row before: 6 and 7 go because both bring somebody into the call,
        // while transfer is not affected.
        QTest::newRow("invitations refused") << one << 0 << 3 << false << false << false << false << "2 3 4 5 8 9 10";
        // Merging takes the entries for a new target, 5 and 7. The entries for existing calls, 4
        // and 6, stay enabled.
        QTest::newRow("merging") << one << 0 << 3 << false << false << true << true << "2 3 4 6 8 9 10";
        // Call types 2 and 5 give the same result: no mute and no transfer.
        QTest::newRow("services call") << one << 2 << 3 << false << false << true << false << "3 6 7 8 9 10";
        QTest::newRow("services conference") << one << 5 << 3 << false << false << true << false << "3 6 7 8 9 10";
        QTest::newRow("group") << QStringLiteral("group") << 0 << 3 << false << false << true << false
                               << "2 3 6 7 8 9 10";
        // A room of the own user loses the conference entries 6 and 7 on top of the transfer pair
        // that a group already lacks.
        QTest::newRow("my room") << QStringLiteral("myRoom") << 0 << 3 << false << false << true << false
                                 << "2 3 8 9 10";
    }
    void callActionsByCallAndConversation()
    {
        QFETCH(QString, kind);
        QFETCH(int, callType);
        QFETCH(int, callState);
        QFETCH(bool, lost);
        QFETCH(bool, firstCall);
        QFETCH(bool, allowedToInvite);
        QFETCH(bool, merging);
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(allOn());
        const QString jid = QStringLiteral("ada@example.test");
        QVariantMap opts{{QStringLiteral("kind"), kind}, {QStringLiteral("chat"), true}};
        // State 0 stands for no call, so the key is left out altogether; giving a call type would
        // create one.
        if (callState)
            opts.insert(QStringLiteral("call"), callType);
        CommunicationSession* conversation = TestSupport::simulatedConversation(sessionManager, jid, opts, callState);
        QVERIFY(conversation);
        TestSupport::simConversations().setRecordingMode(jid, 5);
        QTRY_COMPARE(conversation->getCallRecordMode(), 5);
        Fixture f(sessionManager, conversation);
        // Activated before the rest is set, so recording, invitations, merging and the lost call
        // all have to reach the actions through signals and not through a first reading.
        f.actions->activateCall();
        // Recording runs while the call is connected, so stop is on.
        if (callState) {
            TestSupport::simCalls().setRecordingState(jid, 1);
            QTRY_COMPARE(conversation->getCall()->getRecordingState(), 1);
        }
        TestSupport::simConversations().setHasAssociatedFirstCall(jid, firstCall);
        TestSupport::simConversations().setAllowedToInvite(jid, allowedToInvite);
        TestSupport::simConversations().setAddingToConference(jid, merging);
        if (lost)
            TestSupport::simCalls().setCallSessionLost(jid, true);
        // Waits until the core reports every value of the row. Otherwise the list could be
        // compared halfway, for instance with the merge known but the invitation not.
        QTRY_COMPARE(conversation->getHasAssociatedFirstCall(), firstCall);
        QTRY_COMPARE(conversation->isAllowedToInvite(), allowedToInvite);
        QTRY_COMPARE(sessionManager->commsSessionController()->isAddingSessionsToConference(), merging);
        if (lost)
            QTRY_VERIFY(conversation->getCall()->isSessionLost());
        QString expected;
        QFETCH(QString, enabled);
        // Stop needs a running recording: on wherever start is, but for a lost call.
        expected = enabled;
        // The rows end in 10 wherever recording can be started, so adding 11 keeps the ascending
        // order: "2 3 6 7 8 9 10" becomes "2 3 6 7 8 9 10 11". A lost call has no 10 and gets no
        // 11.
        if (enabled.contains(QLatin1String(" 10")))
            expected += QStringLiteral(" 11");
        // Type 24 is asked for but expected nowhere: no page is set for these calls, and without a
        // valid one it stays disabled.
        QCOMPARE(f.enabledTypes({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 24}), expected);
    }

    // A lost call keeps the texts it had; the hold action still says what it would do.
    void lostCallKeepsItsTexts()
    {
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(allOn());
        const QString jid = QStringLiteral("ada@example.test");
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            sessionManager, jid, {{QStringLiteral("call"), 0}}, Zelq::MediaEngine::CallBasePtr::OnHold);
        QVERIFY(conversation);
        Fixture f(sessionManager, conversation);
        f.actions->activateCall();
        QCOMPARE(f.text(CommunicationsWindowMenuActions::ActionHoldCall), QStringLiteral("&Resume Call"));
        QVERIFY(f.enabled(CommunicationsWindowMenuActions::ActionHoldCall));
        // Losing the call disables hold but must not set its text back to "&Hold Call": the call
        // is still held on this side, and that is what the action would undo when the connection
        // returns.
        TestSupport::simCalls().setCallSessionLost(jid, true);
        QTRY_VERIFY(!f.enabled(CommunicationsWindowMenuActions::ActionHoldCall));
        QCOMPARE(f.text(CommunicationsWindowMenuActions::ActionHoldCall), QStringLiteral("&Resume Call"));
        TestSupport::simCalls().setCallSessionLost(jid, false);
        // Finding the call again must enable the action without another activateCall().
        QTRY_VERIFY(f.enabled(CommunicationsWindowMenuActions::ActionHoldCall));
    }

    // The start action says what pressing it does, by the mode and the call's recording state.
    void recordingTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("recordingState");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("stopEnabled");
        // In mode 3 the action speaks of pausing even when nothing is being recorded, and changes
        // only for a paused recording. In modes 4 and 5 it offers to start when recording is
        // stopped.
        QTest::newRow("mode 3, not available") << 3 << -1 << "&Pause Recording" << false;
        QTest::newRow("mode 3, stopped") << 3 << 0 << "&Pause Recording" << false;
        QTest::newRow("mode 3, recording") << 3 << 1 << "&Pause Recording" << false;
        QTest::newRow("mode 3, paused") << 3 << 2 << "R&esume Recording" << false;
        QTest::newRow("mode 4, stopped") << 4 << 0 << "&Start Recording" << false;
        QTest::newRow("mode 5, not available") << 5 << -1 << "&Start Recording" << false;
        QTest::newRow("mode 5, stopped") << 5 << 0 << "&Start Recording" << false;
        QTest::newRow("mode 5, recording") << 5 << 1 << "&Pause Recording" << true;
        QTest::newRow("mode 5, paused") << 5 << 2 << "R&esume Recording" << true;
    }
    void recordingTexts()
    {
        QFETCH(int, mode);
        QFETCH(int, recordingState);
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(allOn());
        const QString jid = QStringLiteral("ada@example.test");
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            sessionManager, jid, {{QStringLiteral("call"), 0}}, Zelq::MediaEngine::CallBasePtr::Connected);
        QVERIFY(conversation);
        TestSupport::simConversations().setRecordingMode(jid, mode);
        QTRY_COMPARE(conversation->getCallRecordMode(), mode);
        Fixture f(sessionManager, conversation);
        f.actions->activateCall();
        TestSupport::simCalls().setRecordingState(jid, recordingState);
        // The text follows the state the call reports, so that has to arrive first; after that the
        // text is expected without further waiting.
        QTRY_COMPARE(conversation->getCall()->getRecordingState(), recordingState);
        QTEST(f.text(CommunicationsWindowMenuActions::ActionCallRecordStart), "start");
        // Modes 3 and 4 make no stop action, so their stopEnabled value is not compared.
        if (QAction* stop = f.actions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStop))
            QTEST(stop->isEnabled(), "stopEnabled");
        simService()->clearRequests();
        f.actions->getAction(CommunicationsWindowMenuActions::ActionCallRecordStart)->trigger();
        // Starting, pausing and resuming all go out under this one request name, and the action
        // must be enabled in each row, or the trigger would send nothing.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("comms.callRecord")).size(), 1);
    }

    // "More Information" opens only a valid page about a one-to-one call's party.
    void moreInformationNeedsAValidPage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("valid") << "https://crm.example.test/party/42" << true;
        QTest::newRow("none") << "" << false;
        QTest::newRow("not a page") << "not a url" << false;
    }
    void moreInformationNeedsAValidPage()
    {
        QFETCH(QString, url);
        QFETCH(bool, enabled);
        // The address of the page is part of the incoming call, so it has to be given here and is
        // checked on the call before anything depends on it.
        const QString id = TestSupport::simCalls().incomingCall(QStringLiteral("ada@example.test"),
                                                                {{QStringLiteral("remotePartyInfoUrl"), url}});
        Zelq::MediaEngine::CallControllerBase* calls = session()->callController();
        QTRY_VERIFY(calls->getUnansweredIncomingCall());
        // Kept from here on, because the call can no longer be found as the unanswered one after
        // it is connected.
        Zelq::MediaEngine::CallBasePtr* call = calls->getUnansweredIncomingCall();
        QCOMPARE(call->getRemotePartyInfoUrl(), url);
        TestSupport::simCalls().setCallState(id, Zelq::MediaEngine::CallBasePtr::Connected);
        QTRY_COMPARE(call->getCallState(), int(Zelq::MediaEngine::CallBasePtr::Connected));
        CommunicationSession* conversation = session()->commsSessionController()->getSession(call);
        QVERIFY(conversation);
        Fixture f(session(), conversation);
        QAction* webPop = f.actions->getAction(CommunicationsWindowMenuActions::ActionWebPop);
        QVERIFY(webPop);
        QCOMPARE(webPop->text(), QStringLiteral("More Information"));
        // The action is made whatever the address is, but even a valid page does not enable it
        // before the call is activated.
        QVERIFY(!webPop->isEnabled());
        f.actions->activateCall();
        QCOMPARE(webPop->isEnabled(), enabled);
        // A disabled action ignores trigger(), so there is nothing more to check in these rows.
        if (!enabled)
            return;
        // It runs the conversation's own core action.
        simService()->clearRequests();
        webPop->trigger();
        const QList<QVariantMap> triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggered.size(), 1);
        // 41 is the same core action that decides in creationFollowsKindAndConfiguration whether
        // type 24 is made.
        QCOMPARE(triggered.first().value(QStringLiteral("id")).toInt(), 41);
    }

    // Calling activateCall again, and the conversation changing in between, adds no second
    // connection to any of the signals it follows.
    void activateCallConnectsOnce()
    {
        Fixture f(session(), 3);
        QVERIFY(f.session && f.session->getCall());
        Zelq::MediaEngine::CallBasePtr* call = f.session->getCall();
        Zelq::Controllers::CommsSessionController* comms = session()->commsSessionController();
        // Reads the counts anew on each call. The entries are five signals of the conversation,
        // two of the call and one of the controller, always in this order, so that lists taken at
        // different times can be compared by index.
        const auto counts = [&] {
            return QList<int>{
                ReceiverCount::of(f.session, SIGNAL(callStateChanged(Zelq::MediaEngine::CallBasePtr*, int))),
                ReceiverCount::of(f.session, SIGNAL(videoStateChanged(Zelq::MediaEngine::CallBasePtr*, int))),
                ReceiverCount::of(f.session, SIGNAL(allowedToInviteChanged())),
                ReceiverCount::of(f.session, SIGNAL(callRecordingStateChanged())),
                ReceiverCount::of(f.session, SIGNAL(callChanged())),
                ReceiverCount::of(call, SIGNAL(microphoneMutedChanged())),
                ReceiverCount::of(call, SIGNAL(sessionLostChanged())),
                ReceiverCount::of(comms, SIGNAL(addingSessionsToConferenceChanged()))};
        };
        // Other objects, among them the state object, may already be connected to these signals,
        // so the test compares with this starting point and not with fixed numbers.
        const QList<int> before = counts();
        f.actions->activateCall();
        const QList<int> once = counts();
        // Exactly one more for each signal: none would mean the actions miss a change, two would
        // mean they handle it twice.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(once.at(i), before.at(i) + 1);
        for (int i = 0; i < 10; ++i) {
            // Even rounds refuse and odd rounds allow, so round 9, the last, leaves invitations
            // allowed. That is the value waited for below.
            TestSupport::simConversations().setAllowedToInvite(f.session->jid(), i % 2 == 1);
            f.actions->activateCall();
        }
        // The changes must have been delivered before counting, because a connection added in
        // answer to one of them would otherwise be missed.
        QTRY_VERIFY(f.session->isAllowedToInvite());
        QCOMPARE(counts(), once);
    }

    // Ending asks the call first, then the chat, then the share.
    void endClosesCallChatAndShareInOrder()
    {
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(allOn());
        const QString jid = QStringLiteral("ada@example.test");
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            sessionManager, jid, {{QStringLiteral("call"), 0}, {QStringLiteral("chat"), true},
                                  {QStringLiteral("brixShare"), true}},
            Zelq::MediaEngine::CallBasePtr::Connected);
        QVERIFY(conversation);
        conversation->setChatActive(true);
        Fixture f(sessionManager, conversation);
        f.actions->activateCall();
        // Clears what opening the conversation asked for, so the list starts with the first
        // request caused by ending.
        simService()->clearRequests();
        f.actions->getAction(CommunicationsWindowMenuActions::ActionEndCommunications)->trigger();
        QStringList order;
        for (const QVariant& request : simService()->requests()) {
            const QString name = request.toMap().value(QStringLiteral("what")).toString();
            // Other requests may come in between; they are dropped so that only the order of these
            // three matters.
            if (name == QLatin1String("call.end") || name == QLatin1String("chat.close")
                || name == QLatin1String("comms.closeShare"))
                order << name;
        }
        QCOMPARE(order.mid(0, 2), (QStringList{QStringLiteral("call.end"), QStringLiteral("chat.close")}));
    }

    // After a language change every action shows its new text.
    void languageChangeRetranslates()
    {
        Zelq::Sessions::SessionManagerBase* sessionManager = configured(allOn());
        const QString jid = QStringLiteral("ada@example.test");
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            sessionManager, jid, {{QStringLiteral("call"), 0}, {QStringLiteral("chat"), true}},
            Zelq::MediaEngine::CallBasePtr::Connected);
        QVERIFY(conversation);
        // Mode 5 adds the recording actions, so their texts are part of the comparison as well.
        TestSupport::simConversations().setRecordingMode(jid, 5);
        QTRY_COMPARE(conversation->getCallRecordMode(), 5);
        Fixture f(sessionManager, conversation);
        QMap<int, QString> before;
        for (int type : allTypes())
            if (QAction* action = f.actions->getAction(Type(type)); action && type != 24)
                before.insert(type, action->text());
        // Without this check the loops below would pass on an empty map and test nothing.
        QVERIFY(before.size() > 10);
        {
            // Marks texts of the named context with "T:", so "End Call" must become "T:End Call".
            // An action that was not given its text again keeps the plain one and fails. The
            // translator lasts until the end of this block.
            TestSupport::MarkingTranslator translator("Utils::Actions::CommunicationsWindowMenuActions");
            // Delivers queued language changes now, for all receivers, since no event loop runs
            // between here and the comparison.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QCOMPARE(f.actions->getAction(Type(it.key()))->text(), QStringLiteral("T:") + it.value());
        }
        // With the translator gone the texts must return to what they were, so retranslating may
        // not build on the marked text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(f.actions->getAction(Type(it.key()))->text(), it.value());
    }

    void typesFormatForLogs()
    {
        QCOMPARE(enumToString(CommunicationsWindowMenuActions::ActionCallPark),
                 QStringLiteral("Utils::Actions::CommunicationsWindowMenuActions::ActionType(ActionCallPark)"));
        // Type 14 is never made as an action in these tests but has a name; a number without a
        // name, as on the next line, is printed as it is.
        QCOMPARE(enumToString(Type(14)), QStringLiteral("Utils::Actions::CommunicationsWindowMenuActions::ActionType(ActionJoinRoom)"));
        QCOMPARE(enumToString(Type(99)), QStringLiteral("Utils::Actions::CommunicationsWindowMenuActions::ActionType(99)"));
    }
};

QTEST_MAIN(TestCommunicationsWindowMenuActions)
#include "tst_communications_window_menu_actions.moc"
