/*
 * Checks what the communications window manager does over the life of a conversation: whether it
 * shows, announces or holds back a new one, how it reacts to state changes and handed-over calls,
 * and in which order it lets go of windows and state objects. Most cases build a session with its
 * parts already attached, give it to sessionCreated() and then read the manager's state object for
 * it, the notifications or the requests recorded by the simulated service. Others let the
 * simulation create the conversation, so that the core's own controller owns the session. Cases
 * make their own bound manager, while the window environment is shared by the whole run. Table
 * rows give a call type, a chat type or state bits, and the expected result stands in the last
 * columns.
 */
#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/window_manager_call_helper.h"
#include "Utils/window_manager_chat_helper.h"
#include "Utils/Sounds/incoming_call_player.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/contact_mouse_over.h"
#include "Utils/notification_manager.h"

#include <bound_window_manager.h>
#include <configured_session.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_requests.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::CommunicationSessionUiData;
using Utils::CommunicationsWindowManager;
using Session = Zelq::Controllers::CommunicationSession;
using Mode = Zelq::Utils::ContactCardModes::Mode;
using ConfigValues = QMap<int, QVariant>;

namespace {
constexpr int kOpenUiForAudioCall = 120;
constexpr int kAudioCallsEnabled = 125;
constexpr int kDefaultCallTypeChoice = 132;
constexpr int kOtherDeviceCalls = 418;
constexpr int kKeepPaneOnGroupCall = 500;
// Marks an absent call or chat. It has to lie outside the type numbers, since 0 is already a valid
// type for both in the tables below.
constexpr int kNoPart = -1;

// The bound manager, with the call toasts it shows.
struct BoundManager : TestSupport::BoundWindowManager
{
    using TestSupport::BoundWindowManager::BoundWindowManager;
    // Returns a number and not a bool, so that it can be compared with a table column and
    // subtracted from the count of all notifications.
    int callToasts(Session* session) const
    {
        return notifications->findNotification(session, QML::CommunicationNotification::CallNotification) ? 1 : 0;
    }
};

// A conversation as the core hands it over: its call and chat already attached.
struct Conversation
{
    // Attaches the parts first and gathers a state bit for each, then sets the state in one go.
    // Call type 0 without a chat gives Session::Call alone; call type 0 with chat type 0 gives
    // Call and Chat together. With neither part the state stays None, which some cases use as an
    // empty conversation to start from.
    explicit Conversation(int callType, int chatType = kNoPart, const QString& roomKind = QString(),
                          bool incoming = false)
        : session(std::make_unique<Session>(QStringLiteral("ada@example.test")))
    {
        uint state = Session::None;
        if (callType != kNoPart) {
            session->setCall(new Zelq::MediaEngine::CallBasePtr(QString(), incoming, session->jid(), callType));
            state |= Session::Call;
        }
        if (chatType != kNoPart) {
            auto* chat = new Zelq::Controllers::ChatInterface(session->jid(), chatType);
            // The kind is compared with three different names, so at most one of these flags is
            // set; any other text leaves a chat without a flag.
            chat->setMyRoomChat(roomKind == QLatin1String("myRoom"));
            chat->setBroadcast(roomKind == QLatin1String("broadcast"));
            chat->setProjectRoom(roomKind == QLatin1String("project"));
            // A chat that opens with a text: it is announced.
            chat->setReasonText(QStringLiteral("Have a minute?"));
            session->setChat(chat, incoming);
            state |= Session::Chat;
        }
        // Comes last, so that the call and the chat are already there when the session takes on
        // the state that announces them.
        session->setState(state, incoming);
    }
    // Owned here, so the session ends with the case. Cases declare the conversation after the
    // manager, which therefore still exists when the session goes.
    std::unique_ptr<Session> session;
};
} // namespace

class TestCommunicationsWindowManagerSessions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // The first seven columns are the input, the last five the expected outcome: whether the
    // conversation is shown, then the numbers of call toasts, chat toasts, held notifications and
    // rings.
    void newConversationIsShownOrAnnounced_data()
    {
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("desktopVisible");
        QTest::addColumn<bool>("openAudioUi");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("callType");
        QTest::addColumn<int>("chatType");
        QTest::addColumn<QString>("roomKind");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("callToasts");
        QTest::addColumn<int>("chatToasts");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("rings");

        // Call type 2 is expected to behave like audio: without a request to open the audio UI it
        // stays out of sight, while video is shown.
        const int audio = 0, video = 1, qorx = 2, none = kNoPart;
        const QString plain;
        QTest::newRow("outgoing audio call kept in the main window")
            << false << true << false << 0 << audio << none << plain << false << 0 << 0 << 0 << 0;
        QTest::newRow("outgoing audio call shown when asked")
            << false << true << true << 0 << audio << none << plain << true << 0 << 0 << 0 << 0;
        // The same call as in the first row, but a contact card mode other than 0 is enough to
        // have it shown although the audio option is off.
        QTest::newRow("outgoing audio call with a contact card")
            << false << true << false << int(Mode::ViewMode) << audio << none << plain << true << 0 << 0 << 0 << 0;
        QTest::newRow("server-side call counts as audio")
            << false << true << false << 0 << qorx << none << plain << false << 0 << 0 << 0 << 0;
        QTest::newRow("outgoing video call")
            << false << true << false << 0 << video << none << plain << true << 0 << 0 << 0 << 0;
        QTest::newRow("outgoing one-to-one chat")
            << false << true << false << 0 << none << 0 << plain << true << 0 << 0 << 0 << 0;
        // A chat of type 1 is not shown by itself. The personal room, broadcast and project rows
        // use the same type and differ in one flag, and that flag is what makes them visible.
        QTest::newRow("outgoing room chat")
            << false << true << false << 0 << none << 1 << plain << false << 0 << 0 << 0 << 0;
        QTest::newRow("outgoing personal room chat")
            << false << true << false << 0 << none << 1 << QStringLiteral("myRoom") << true << 0 << 0 << 0 << 0;
        QTest::newRow("outgoing broadcast")
            << false << true << false << 0 << none << 1 << QStringLiteral("broadcast") << true << 0 << 0 << 0 << 0;
        QTest::newRow("outgoing chat of type 5")
            << false << true << false << 0 << none << 5 << plain << true << 0 << 0 << 0 << 0;
        QTest::newRow("outgoing project room")
            << false << true << false << 0 << none << 1 << QStringLiteral("project") << true << 0 << 0 << 0 << 0;
        // Incoming conversations are not shown in any of these four rows. On a visible desktop
        // they give one toast, on a hidden one the notification is held as pending. A call rings
        // in both cases, a chat in neither.
        QTest::newRow("incoming call on a visible desktop")
            << true << true << false << 0 << audio << none << plain << false << 1 << 0 << 0 << 1;
        QTest::newRow("incoming call on a hidden desktop")
            << true << false << false << 0 << audio << none << plain << false << 0 << 0 << 1 << 1;
        QTest::newRow("incoming chat on a visible desktop")
            << true << true << false << 0 << none << 0 << plain << false << 0 << 1 << 0 << 0;
        QTest::newRow("incoming chat on a hidden desktop")
            << true << false << false << 0 << none << 0 << plain << false << 0 << 0 << 1 << 0;
    }

    void newConversationIsShownOrAnnounced()
    {
        QFETCH(bool, incoming);
        QFETCH(bool, desktopVisible);
        QFETCH(bool, openAudioUi);
        QFETCH(int, mode);
        QFETCH(int, callType);
        QFETCH(int, chatType);
        QFETCH(QString, roomKind);
        BoundManager bound({{kOpenUiForAudioCall, openAudioUi}});
        CommunicationsWindowManager& manager = bound.manager;
        // The spy is connected before the session is handed over, because the ring may start
        // within that call.
        QSignalSpy rings(manager.getCallHelper(), &Utils::WindowManagerCallHelper::playingIncomingCallAlert);
        // Set before sessionCreated(), as the visibility at that moment decides between a toast
        // now and a pending notification.
        manager.onDesktopVisibleChanged(desktopVisible);
        Conversation conversation(callType, chatType, roomKind, incoming);

        manager.sessionCreated(conversation.session.get(), incoming, Mode(mode));

        CommunicationSessionUiData* uiData = manager.getUiData(conversation.session.get());
        QVERIFY(uiData);
        QCOMPARE(manager.getCommunicationsModel()->rowCount(), 1);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(uiData->isUiVisible(), "shown");
        const int callToasts = bound.callToasts(conversation.session.get());
        QTEST(callToasts, "callToasts");
        // What is left after taking off the call toast counts as chat toasts. An incoming call on
        // a visible desktop gives 1 - 1 = 0, an incoming chat 1 - 0 = 1.
        QTEST(bound.notifications->getNotificationsCount() - callToasts, "chatToasts");
        QTEST(int(manager.getPendingNotifications().size()), "pending");
        QTEST(int(rings.count()), "rings");
    }

    void heldToastWaitsForTheDesktop_data()
    {
        // Both rows hold back one toast while the desktop is hidden and differ in whether the call
        // is opened before the desktop returns.
        QTest::addColumn<bool>("answeredMeanwhile");
        QTest::addColumn<int>("toasts");
        QTest::newRow("shown when the desktop returns") << false << 1;
        QTest::newRow("dropped when the call was answered") << true << 0;
    }

    void heldToastWaitsForTheDesktop()
    {
        QFETCH(bool, answeredMeanwhile);
        BoundManager bound;
        CommunicationsWindowManager& manager = bound.manager;
        manager.onDesktopVisibleChanged(false);
        Conversation call(0, kNoPart, QString(), true);
        manager.sessionCreated(call.session.get(), true, Mode::None);
        // An entry is a pair that starts with its session. This check makes sure a toast really
        // was held; otherwise the row that expects no toast would pass for the wrong reason.
        QCOMPARE(manager.getPendingNotifications().size(), 1);
        QCOMPARE(manager.getPendingNotifications().first().first, call.session.get());
        // The signal comes while the toast is still held, so the manager must drop the entry or
        // skip it later; a toast for a call already answered must not appear.
        if (answeredMeanwhile)
            emit call.session->callOpened();

        manager.onDesktopVisibleChanged(true);

        QTEST(bound.callToasts(call.session.get()), "toasts");
        // The list is emptied in both rows, so a later change of visibility has nothing left to
        // show twice.
        QVERIFY(manager.getPendingNotifications().isEmpty());
    }

    // Each row gives the state before and after as bits. The conversation is to come forward when
    // it gains a chat, a video call or a group, but not when a part is lost, when only the share
    // bit changes or when the change is incoming.
    void stateChangeBringsConversationForward_data()
    {
        QTest::addColumn<int>("callType");
        QTest::addColumn<uint>("oldState");
        QTest::addColumn<uint>("newState");
        QTest::addColumn<bool>("incoming");
        QTest::addColumn<bool>("transferred");
        QTest::addColumn<bool>("openAudioUi");
        QTest::addColumn<bool>("forward");

        const int video = 1, audio = 0, none = kNoPart;
        const uint chat = Session::Chat, call = Session::Call, share = Session::Share, group = Session::Group;
        QTest::newRow("chat gained") << none << 0u << chat << false << false << false << true;
        QTest::newRow("video call gained") << video << chat << (chat | call) << false << false << false << true;
        // Differs from the video row in the call type alone: with the option to open the audio UI
        // off, a gained audio call stays where it is.
        QTest::newRow("audio call gained") << audio << chat << (chat | call) << false << false << false << false;
        QTest::newRow("group gained") << none << chat << (chat | group) << false << false << false << true;
        QTest::newRow("only the share bit gained") << video << call << (call | share) << false << false << false << false;
        QTest::newRow("only the share bit lost") << video << (call | share) << call << false << false << false << false;
        QTest::newRow("to nothing") << none << chat << 0u << false << false << false << false;
        // A group bit with neither call nor chat beside it does not count, whereas the same bit
        // added to a chat does.
        QTest::newRow("to group alone") << none << 0u << group << false << false << false << false;
        QTest::newRow("incoming") << none << 0u << chat << true << false << false << false;
        QTest::newRow("call lost") << none << (chat | call) << chat << false << false << false << false;
        QTest::newRow("chat lost") << video << (chat | call) << call << false << false << false << false;
        // A transferred conversation stays back although it gains a chat, unless the audio UI
        // option is on, as the next row shows.
        QTest::newRow("transferred in") << none << 0u << chat << false << true << false << false;
        QTest::newRow("transferred in, shown when asked") << none << 0u << chat << false << true << true << true;
    }

    void stateChangeBringsConversationForward()
    {
        QFETCH(int, callType);
        QFETCH(uint, oldState);
        QFETCH(uint, newState);
        QFETCH(bool, incoming);
        QFETCH(bool, transferred);
        QFETCH(bool, openAudioUi);
        BoundManager bound({{kOpenUiForAudioCall, openAudioUi}});
        // Only the call is attached for real, because its type matters to the outcome. The states
        // come from the arguments of the signal below and need not match what the session itself
        // holds.
        Conversation conversation(callType);
        Session* session = conversation.session.get();
        bound.manager.sessionCreated(session, false, Mode::None);
        CommunicationSessionUiData* uiData = bound.manager.getUiData(session);
        QVERIFY(uiData);
        // Connected after the creation, which may bring the window forward by itself; just the
        // reaction to the state change is to be counted.
        QSignalSpy forward(uiData, &CommunicationSessionUiData::showAndActivateWindow);

        emit session->sessionStateChanged(session, oldState, newState, incoming, transferred);

        QTEST(forward.count() > 0, "forward");
    }

    // A one-to-one call that becomes a conference drops the subject it had, unless the pane
    // is kept on a desktop edition; a call and a group gained at once are no such change.
    void callBecomingGroupDropsTheSubject_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("keepPane");
        QTest::addColumn<uint>("oldState");
        QTest::addColumn<bool>("dropped");
        const uint call = Session::Call;
        // The old state holds a call, so only the group is new and the subject goes. In the last
        // row the old state is None, so call and group arrive together and the subject stays. The
        // pane option saves the subject for the "desktop" variant but not for "ucaas".
        QTest::newRow("call became group") << "desktop" << false << call << true;
        QTest::newRow("call became group, pane kept") << "desktop" << true << call << false;
        QTest::newRow("call became group, pane kept, UCaaS") << "ucaas" << true << call << true;
        QTest::newRow("call and group gained together") << "desktop" << false << uint(Session::None) << false;
    }

    void callBecomingGroupDropsTheSubject()
    {
        QFETCH(QString, variant);
        QFETCH(bool, keepPane);
        QFETCH(uint, oldState);
        QFETCH(bool, dropped);
        BoundManager bound({{kKeepPaneOnGroupCall, keepPane}}, true, variant);
        Conversation conversation(0);
        Session* session = conversation.session.get();
        bound.manager.sessionCreated(session, false, Mode::None);
        const QString subject = QStringLiteral("Ada and the user");
        session->setConferenceSubject(subject);
        // Cleared after the subject is set, so that a request caused by this preparation is not
        // mistaken for one caused by the state change.
        TestSupport::simService()->clearRequests();

        emit session->sessionStateChanged(session, oldState, Session::Call | Session::Group, false, false);

        const QList<QVariantMap> requests = TestSupport::requestsNamed(QStringLiteral("comms.setConferenceSubject"));
        // The change is checked on both sides: one request with an empty subject goes to the
        // service, and the session's own subject ends up empty too. When nothing is dropped there
        // is no request and the old text remains.
        QCOMPARE(requests.size(), dropped ? 1 : 0);
        if (dropped)
            QCOMPARE(requests.first().value(QStringLiteral("subject")).toString(), QString());
        QCOMPARE(session->getConferenceSubject(), dropped ? QString() : subject);
    }

    // A call handed over to the conversation is named and followed as a call the conversation
    // gained: its toast answers reach the ringer and its end stops the ring-back. A change of
    // the share bit alone leaves the call alone.
    void handedOverCallIsFollowed_data()
    {
        QTest::addColumn<bool>("handOver");
        QTest::newRow("call handed over") << true;
        QTest::newRow("only the share bit changes") << false;
    }

    void handedOverCallIsFollowed()
    {
        QFETCH(bool, handOver);
        // Not in the account: the name is the address's user part.
        const QString jid = QStringLiteral("new.person@example.test");
        const QString name = QStringLiteral("new.person");
        BoundManager bound({{kOpenUiForAudioCall, false}});
        Utils::WindowManagerCallHelper* helper = bound.manager.getCallHelper();
        // Created through the simulation and not with the local helper, since the later hand-over
        // works by address on a session the core itself holds.
        QCOMPARE(TestSupport::simConversations().createConversation(jid, {{"call", 0}}), jid);
        Session* session = bound.signedIn.session()->commsSessionController()->getSession(jid);
        QVERIFY(session && session->getCall());
        CommunicationSessionUiData* uiData = bound.manager.getUiData(session);
        QVERIFY(uiData);
        // Shown, the conversation's window would take the call in itself.
        QVERIFY(!uiData->isUiVisible());
        // Before the hand-over the call carries the full address as its name. It becomes
        // "new.person" only when the manager takes the call up as one gained, so the name later
        // serves as proof that it did.
        QCOMPARE(session->getCall()->getDisplayName(), jid);

        if (handOver)
            TestSupport::simConversations().replaceCall(jid);
        else
            TestSupport::simConversations().setSessionState(jid, Session::Call | Session::Share);

        // Read again, because a hand-over puts another call object in place of the first. The
        // pointer is guarded since this call is itself replaced further down and may be deleted
        // then.
        QPointer<Zelq::MediaEngine::CallBasePtr> call = session->getCall();
        QVERIFY(call);
        QCOMPARE(call->isReplacingCall(), handOver);
        QCOMPARE(call->getDisplayName(), handOver ? name : jid);

        // The ring is started by hand, so that it can be seen whether ignoring the toast reaches
        // the ringer. It must stop for the handed-over call and go on in the other row, where the
        // signal is not connected to the ringer.
        helper->getIncomingPlayer()->play();
        QVERIFY(!helper->getIncomingPlayer()->isStopped());
        emit uiData->callNotificationIgnored();
        QCOMPARE(helper->getIncomingPlayer()->isStopped(), handOver);

        // The call rings at the far end; then it is handed over itself and ends unfollowed by
        // the conversation.
        TestSupport::simCalls().setCallState(jid, Zelq::MediaEngine::CallBasePtr::RemoteRinging);
        // The ring-back starts in both rows, so that the last check can tell them apart: the end
        // of the call stops it for the handed-over call, while in the share row it keeps playing.
        QVERIFY(!helper->getOutgoingPlayer()->isStopped());
        TestSupport::simConversations().replaceCall(jid);
        // Either outcome counts as the end of the call: the object is gone, or it is still there
        // and disconnected.
        QVERIFY(!call || call->getCallState() == Zelq::MediaEngine::CallBasePtr::Disconnected);
        QCOMPARE(helper->getOutgoingPlayer()->isStopped(), handOver);
    }

    void stateChangeOfAnUnknownSessionIsIgnored()
    {
        BoundManager bound;
        Conversation stranger(1);
        // The slot is called directly with a session that was never given to sessionCreated(). It
        // must return without making a state object or a row for it.
        bound.manager.sessionStateChanged(stranger.session.get(), 0, Session::Chat, false, false);
        QVERIFY(bound.manager.getUiDatas().isEmpty());
        QCOMPARE(bound.manager.getCommunicationsModel()->rowCount(), 0);
    }

    void repeatedCreationKeepsTheFirstStateObject()
    {
        BoundManager bound;
        Conversation conversation(kNoPart, 0);
        Session* session = conversation.session.get();
        bound.manager.sessionCreated(session, false, Mode::None);
        CommunicationSessionUiData* first = bound.manager.getUiData(session);
        // Capturing starts after the first creation, so the message found below can only come from
        // the second one.
        TestSupport::LogCapture log;

        bound.manager.sessionCreated(session, false, Mode::None);

        // The second creation must not replace the object, as others may already hold a pointer to
        // it; the maps and the model also keep a single entry.
        QCOMPARE(bound.manager.getUiData(session), first);
        QCOMPARE(bound.manager.getUiDatas().size(), 1);
        QCOMPARE(bound.manager.getCommunicationsModel()->rowCount(), 1);
        QVERIFY(log.indexOf(QStringLiteral("already has its state object")) >= 0);
    }

    // After binding, one hover card is made ahead at idle: loaded, never shown, and not the
    // card of any conversation; it goes with the manager.
    void hoverCardIsMadeAheadOnce()
    {
        // Held by pointer so that the manager can be destroyed in the middle of the case, while
        // the guard on the card is still in scope.
        auto bound = std::make_unique<BoundManager>();
        CommunicationsWindowManager& manager = bound->manager;
        // The card is made when the event loop is idle, so it is not there yet when the
        // constructor returns. QTRY_VERIFY runs the loop until it appears or the time is up.
        QTRY_VERIFY(manager.spareHoverCard());
        QPointer<QML::ContactMouseOver> spare = manager.spareHoverCard();
        QVERIFY(spare->rootObject());
        QVERIFY(!spare->isVisible());
        // A null handle means that no platform window was made for the card: it is loaded, yet
        // costs nothing on the screen.
        QVERIFY(!spare->handle());

        Conversation conversation(0, kNoPart, QString(), true);
        manager.sessionCreated(conversation.session.get(), true, Mode::None);
        CommunicationSessionUiData* uiData = manager.getUiData(conversation.session.get());
        QVERIFY(uiData && uiData->getParticipantMouseOver());
        // The conversation gets a card of its own, loaded as well, and the spare one is neither
        // used up nor replaced by it.
        QVERIFY(uiData->getParticipantMouseOver() != spare);
        QVERIFY(uiData->getParticipantMouseOver()->rootObject());
        QCOMPARE(manager.spareHoverCard(), spare.data());
        QVERIFY(!spare->isVisible());

        bound.reset();
        QVERIFY(!spare);
    }

    void conversationsAreListedWhileTheyLive()
    {
        BoundManager bound;
        CommunicationsWindowManager& manager = bound.manager;
        Models::CommunicationsModel* model = manager.getCommunicationsModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // On the heap because it is deleted halfway through. The other two are locals declared
        // after the manager and the tester, so they end first and the removal of the last row is
        // still watched.
        auto* first = new Session(QStringLiteral("ada@example.test"));
        Session second(QStringLiteral("bo@example.test"));
        Session stranger(QStringLiteral("cy@example.test"));
        manager.sessionCreated(first, false, Mode::None);
        manager.sessionCreated(&second, false, Mode::None);
        CommunicationSessionUiData* secondUi = manager.getUiData(&second);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1, 0).data(Models::CommunicationsModel::CommsSessionUiDataRole).value<QObject*>(),
                 secondUi);
        // A listed session gives the menu of its own state object. One that was never announced
        // gives null, and so does a null session.
        QCOMPARE(manager.getMenuActions(&second), secondUi->getMenuActions());
        QVERIFY(manager.getMenuActions(&second) != nullptr);
        QCOMPARE(manager.getMenuActions(&stranger), nullptr);
        QCOMPARE(manager.getMenuActions(nullptr), nullptr);

        delete first;

        // Deleting the session is enough to take its row out; the second conversation moves from
        // row 1 to row 0 and keeps its state object.
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 0).data(Models::CommunicationsModel::CommsSessionUiDataRole).value<QObject*>(),
                 secondUi);
    }

    // An ended conversation leaves the lists at once; its window and state object may be what
    // ended it, so they are deleted a pass later, the window first: it stores its geometry from
    // its state object, so it must go while that exists.
    void destructionRemovesRowsThenDeletesWindowThenState()
    {
        BoundManager bound;
        CommunicationsWindowManager& manager = bound.manager;
        auto* session = new Session(QStringLiteral("ada@example.test"));
        manager.sessionCreated(session, false, Mode::None);
        // Guarded pointers, as the case has to observe when the two objects disappear without
        // touching them after their end.
        QPointer<CommunicationSessionUiData> uiData = manager.getUiData(session);
        QVERIFY(uiData);
        QPointer<QML::CommunicationsWindow> window = manager.createAndShowCommsWindow(uiData, nullptr, false);
        QVERIFY(window);
        QCOMPARE(manager.getWindow(session), window.data());
        QStringList order;
        bool stateAliveForWindow = false;
        // Goes before the locals the handlers write to, whatever check fails.
        QObject context;
        // Guards are cleared before destroyed() is emitted. A state object that is still non-null
        // here therefore has not been destroyed yet, which is what the window needs for storing
        // its geometry.
        connect(window, &QObject::destroyed, &context, [&] {
            order << QStringLiteral("window");
            stateAliveForWindow = !uiData.isNull();
        });
        connect(manager.getCommunicationsModel(), &QAbstractItemModel::rowsRemoved, &context,
                [&] { order << QStringLiteral("rows"); });
        connect(uiData, &QObject::destroyed, &context, [&] { order << QStringLiteral("state"); });

        delete session;

        // Right after the session's end just the rows are gone. The window is hidden and no longer
        // found through the manager, but it and the state object still exist.
        QCOMPARE(order, QStringList{QStringLiteral("rows")});
        QVERIFY(manager.getUiDatas().isEmpty());
        QVERIFY(!manager.getWindow(session));
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QVERIFY(uiData);

        // Runs the pending deletions now. The order must grow from rows to rows, window, state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(order, (QStringList{QStringLiteral("rows"), QStringLiteral("window"), QStringLiteral("state")}));
        QVERIFY(stateAliveForWindow);
        QVERIFY(!window);
    }

    // The manager going before the deferred deletes have run still takes the window before the
    // state object.
    void managerGoingFirstStillDeletesWindowBeforeState()
    {
        auto bound = std::make_unique<BoundManager>(ConfigValues{});
        CommunicationsWindowManager& manager = bound->manager;
        auto* session = new Session(QStringLiteral("ada@example.test"));
        manager.sessionCreated(session, false, Mode::None);
        QPointer<CommunicationSessionUiData> uiData = manager.getUiData(session);
        QPointer<QML::CommunicationsWindow> window = manager.createAndShowCommsWindow(uiData, nullptr, false);
        QVERIFY(uiData && window);
        QStringList order;
        bool stateAliveForWindow = false;
        QObject context;
        connect(window, &QObject::destroyed, &context, [&] {
            order << QStringLiteral("window");
            stateAliveForWindow = !uiData.isNull();
        });
        connect(uiData, &QObject::destroyed, &context, [&] { order << QStringLiteral("state"); });

        // The session's end queues the deletions of window and state object. The manager is then
        // destroyed before any event is processed, so its destructor has to finish the work in the
        // same order.
        delete session;
        bound.reset();

        QCOMPARE(order, (QStringList{QStringLiteral("window"), QStringLiteral("state")}));
        QVERIFY(stateAliveForWindow);
        // Nothing is left for the event loop to delete twice.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A third entry would mean that a queued deletion still found an object after the manager
        // had gone.
        QCOMPARE(order.size(), 2);
    }

    void voiceMailWaitsForItsNumber_data()
    {
        QTest::addColumn<ConfigValues>("configuration");
        QTest::addColumn<int>("action");
        // The choice of action follows the configuration: id 4 with audio calls on, id 6 when they
        // are off and calls from another device are on.
        QTest::newRow("audio calls") << ConfigValues{{kAudioCallsEnabled, true}, {kDefaultCallTypeChoice, false}}
                                     << 4;
        QTest::newRow("calls from another device")
            << ConfigValues{{kAudioCallsEnabled, false}, {kOtherDeviceCalls, true}} << 6;
    }

    void voiceMailWaitsForItsNumber()
    {
        QFETCH(ConfigValues, configuration);
        QFETCH(int, action);
        // Made with false as the second argument and initialized by hand two lines on, so that the
        // voice mail number can be taken away before the manager first sees the session.
        BoundManager bound(configuration, false);
        TestSupport::simSession().setVoiceMailNumber(QString());
        QVERIFY(bound.manager.Initialize(bound.signedIn.session(), &bound.factory));
        TestSupport::simService()->clearRequests();

        // Without a number there is no provider, and the check must do nothing rather than trigger
        // an action without a target.
        bound.manager.checkVoiceMails();
        QVERIFY(!bound.manager.getVoiceMailProvider());
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("action.trigger")).isEmpty());

        // The number arrives after Initialize(). The provider has to appear from this change
        // alone, as the manager is not initialized a second time.
        TestSupport::simSession().setVoiceMailNumber(QStringLiteral("+15550100"));
        QVERIFY(bound.manager.getVoiceMailProvider());
        bound.manager.checkVoiceMails();

        const QList<QVariantMap> triggers = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        // Requests were cleared before the first attempt, which sent none, so the one trigger
        // found here belongs to the second.
        QCOMPARE(triggers.size(), 1);
        QCOMPARE(triggers.first().value(QStringLiteral("id")).toInt(), action);
    }

    void hiddenOneToOneAudioCallKeepsMainWindow_data()
    {
        QTest::addColumn<bool>("openAudioUi");
        QTest::addColumn<int>("callType");
        QTest::addColumn<bool>("shown");
        // "shown" is the expected result of asking for the controls with permission to open the
        // window. An audio call with the option off stays in the main window, so the answer is
        // false; the other two rows open it.
        QTest::newRow("audio call, kept in the main window") << false << 0 << false;
        QTest::newRow("audio call, shown when asked") << true << 0 << true;
        QTest::newRow("video call") << false << 1 << true;
    }

    void hiddenOneToOneAudioCallKeepsMainWindow()
    {
        QFETCH(bool, openAudioUi);
        QFETCH(int, callType);
        BoundManager bound({{kOpenUiForAudioCall, openAudioUi}});
        // Incoming, so its window is not shown at creation, whatever the row says. All rows thus
        // start from a hidden conversation.
        Conversation call(callType, kNoPart, QString(), true);
        bound.manager.sessionCreated(call.session.get(), true, Mode::None);
        const int callId = call.session->getCall()->getId();
        QVERIFY(!bound.manager.getUiData(call.session.get())->isUiVisible());

        QVERIFY(!bound.manager.isCallUiVisible(callId));
        // With false as the second argument the manager just reports the present state and opens
        // nothing; the next line asks again with true and may open the window. The order matters,
        // since a shown window would change the first answer.
        QVERIFY(!bound.manager.ensureCommunicationControlsAreVisible(callId, false));
        QTEST(bound.manager.ensureCommunicationControlsAreVisible(callId, true), "shown");
        // An id that belongs to no call here is answered with false, even when showing is allowed.
        QVERIFY(!bound.manager.ensureCommunicationControlsAreVisible(callId + 1000, true));
    }

private:
    // Made once for all cases and released in cleanupTestCase(), after the last manager has gone.
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestCommunicationsWindowManagerSessions)

#include "tst_communications_window_manager_sessions.moc"
