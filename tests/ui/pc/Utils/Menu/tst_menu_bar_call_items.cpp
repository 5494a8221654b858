/*
 * Drives the call, conference and window entries of the menu bars against a simulated service and
 * checks both the entry's state and the requests it causes. A test first calls makeSession, then
 * creates a call or room, and then takes its items from one of two places: a state object the test
 * builds itself through conversationBar, or the one the main window made, found through
 * windowUiData. The second way is needed where visibility depends on the window's enabler. Some
 * tests trigger the MenuItem directly, others click through the shown menu with MenuBarView. What
 * comes from the simulation may arrive later, so such results are waited for.
 */
#include <main_window_fixture.h>

#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/comms_ui_defs.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "libqml/components/main_window.h"

#include <clipboard_guard.h>
#include <manual_time.h>
#include <menu_bar_view.h>
#include <qt_warnings.h>
#include <sim_calls.h>
#include <sim_camera.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/CommsSessionParticipants.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

namespace MB = Utils::MenuBar;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Utils::Menu::MenuItem;
using Zelq::Controllers::CommunicationSession;
using Zelq::MediaEngine::CallBasePtr;

namespace {

// Which bar a row of muteFollowsTheCall takes its Mute item from. Meeting uses the conversation's
// bar like Conversation, but in a session made with the "ondrel" variant.
enum class Bar { Main, Conversation, Meeting };

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// be done at global scope.
Q_DECLARE_METATYPE(Bar)

// The call, conference and conversation-window items of the menu bars: what enables and
// checks them, and what the simulated service or the conversation gets when they are used.
class TestMenuBarCallItems : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::MainWindowFixture> m_Main;
    // Filled only by conversationBar; tests that work on the main window's own state object leave
    // it null. It is built from the session and factory of m_Main, so it has to go before m_Main
    // does. The declaration order gives that too, as members are destroyed in reverse.
    std::unique_ptr<Utils::CommunicationSessionUiData> m_UiData;

    // Has to come first in a test, because the other helpers reach the session through m_Main. The
    // variant and the features go to the fixture unchanged: the meeting tests pass "ondrel", and
    // the answering test passes "media".
    void makeSession(const QString& variant = QString(), const QStringList& features = {})
    {
        // What the filter asks for the conference, executive and My Room entries.
        using namespace Zelq::Configuration;
        const QMap<int, QVariant> configuration{{KChatEnabled, true},
                                                {KConferenceModeratorControls, true},
                                                {KExecutiveAssistant, true},
                                                {KMyRoomEnabled, true},
                                                {KTransferToMenu, true},
                                                {KAudioCallsEnabled, true}};
        m_Main = std::make_unique<TestSupport::MainWindowFixture>(configuration, features, true, variant);
    }

    // The conversation of an incoming call from `from` (invitation options opts), answered.
    CommunicationSession* answeredCall(const QString& from, const QVariantMap& opts = {})
    {
        // Null stands for a wait that ran out, and callers check it with QVERIFY. The macro cannot
        // be used in here, since on failure it returns without a value.
        Zelq::MediaEngine::CallControllerBase* calls = m_Main->session()->callController();
        TestSupport::simCalls().incomingCall(from, opts);
        if (!QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall() != nullptr; }))
            return nullptr;
        // The pointer is fetched once and kept, because after accept() the call is no longer an
        // unanswered one and could not be looked up this way again.
        CallBasePtr* call = calls->getUnansweredIncomingCall();
        call->accept();
        if (!QTest::qWaitFor([call] { return call->getCallState() == CallBasePtr::Connected; }))
            return nullptr;
        return m_Main->session()->commsSessionController()->getSession(call);
    }

    // The state object the main window made for the conversation, or null if it made none.
    Utils::CommunicationSessionUiData* windowUiData(CommunicationSession* conversation)
    {
        Utils::CommunicationSessionUiData* uiData = nullptr;
        // The lambda stores what it finds in uiData on each poll, so when the wait succeeds the
        // pointer is already there to return. The null check on the conversation comes first in
        // the return below, so a missing conversation gives null at once and does not use up the
        // timeout.
        const auto made = [&] { return (uiData = m_Main->comms()->getUiData(conversation)) != nullptr; };
        return conversation && QTest::qWaitFor(made) ? uiData : nullptr;
    }

    // The main window's state object of the simulated room (options opts), or null.
    Utils::CommunicationSessionUiData* windowedRoom(const QString& room, const QVariantMap& opts, int callState = 0)
    {
        // A room that could not be made needs no check here, as windowUiData turns a null
        // conversation into null.
        return windowUiData(TestSupport::simulatedConversation(m_Main->session(), room, opts, callState));
    }

    // Opens the menu at path, which offers `shown` and not `hidden`, and clicks `shown`.
    static bool clickOffered(TestSupport::MenuBarView& view, const QStringList& path, const QString& shown,
                             const QString& hidden)
    {
        // Only the wanted entry is waited for. The counterpart is looked at once, after that wait,
        // so the two must have swapped by the time the wanted one shows; a menu offering both
        // makes this return false.
        if (!view.open(path) || !QTest::qWaitFor([&] { return view.isShown(shown); }))
            return false;
        return !view.isShown(hidden) && view.click(shown);
    }

    // Waits until the bar offers `shown` and not `hidden`, its counterpart, and triggers `shown`.
    static bool triggerOffered(MenuItem* shown, MenuItem* hidden)
    {
        // The same rule as in clickOffered, but on the items themselves, so it needs no open menu.
        // Nothing is triggered when the check fails.
        if (!QTest::qWaitFor([shown] { return shown->isVisible(); }) || hidden->isVisible())
            return false;
        shown->trigger();
        return true;
    }

    // The conversation's own state object and so its menu bar.
    Utils::MenuBarHandler* conversationBar(CommunicationSession* conversation)
    {
        // Kept in the member so that the state object outlives this call and tests can read
        // m_UiData beside the bar. A second call replaces the first state object, so items taken
        // from the earlier bar must not be used afterwards.
        m_UiData = std::make_unique<Utils::CommunicationSessionUiData>(conversation, m_Main->factory(),
                                                                         m_Main->session(), nullptr, nullptr);
        return m_UiData->getMenuBarHandler();
    }

private slots:
    // QTest runs this after each test function and, for table-driven ones, after each row, also
    // when a check failed. Each row thus starts without a session.
    void cleanup()
    {
        m_UiData.reset();
        m_Main.reset();
    }

    // Mute acts on the call the user is in, from every bar that has it.
    void muteFollowsTheCall_data()
    {
        QTest::addColumn<Bar>("bar");
        QTest::newRow("main window") << Bar::Main;
        QTest::newRow("conversation") << Bar::Conversation;
        QTest::newRow("meeting conversation") << Bar::Meeting;
    }
    void muteFollowsTheCall()
    {
        QFETCH(Bar, bar);
        // Only the Meeting row changes the session; the other two get the default variant.
        makeSession(bar == Bar::Meeting ? QStringLiteral("ondrel") : QString());
        MenuItem* mute = nullptr;
        // The main window's bar exists without a conversation, so its item can be taken before the
        // call and seen disabled. The other bars need the conversation that the answered call
        // brings.
        if (bar == Bar::Main) {
            mute = m_Main->make()->getMenuBarHandler()->getMenuItem(MB::ActionId::EMuteMicrophone);
            QVERIFY(mute);
            QVERIFY(mute->isCheckable());
            QVERIFY(!mute->isEnabled());
        }
        CommunicationSession* conversation = answeredCall(QStringLiteral("bob@kestrov.invalid"));
        QVERIFY(conversation);
        if (bar != Bar::Main)
            mute = conversationBar(conversation)->getMenuItem(MB::ActionId::EMuteMicrophone);
        QVERIFY(mute);
        // Kept in a local because the checks below mute, unmute and close this same call.
        CallBasePtr* call = conversation->getCall();
        QVERIFY(mute->isCheckable());
        QVERIFY(mute->isEnabled());
        QVERIFY(!mute->isChecked());

        mute->trigger();
        QVERIFY(call->isMicrophoneMuted());
        QVERIFY(mute->isChecked());
        // Exactly one request, so one trigger must not reach the service twice.
        QCOMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
        // A mute from elsewhere shows too.
        call->unmute();
        QVERIFY(!mute->isChecked());
        // The call is unmuted at this point, so the first trigger mutes it and the second unmutes
        // it again.
        mute->trigger();
        mute->trigger();
        QVERIFY(!call->isMicrophoneMuted());
        // Two in all: one from call->unmute() above and one from the second of the two triggers.
        QCOMPARE(requestsNamed(QStringLiteral("call.unmute")).size(), 2);

        // The item taken earlier is still the one looked at, so it has to lose its enabled state
        // and its check mark when the call ends.
        call->close();
        QTRY_VERIFY(!mute->isEnabled());
        QVERIFY(!mute->isChecked());
    }

    // The in-call dial pad is offered while the conversation has a call and opens it.
    void dialpadNeedsTheCall()
    {
        makeSession();
        CommunicationSession* conversation = answeredCall(QStringLiteral("bob@kestrov.invalid"));
        QVERIFY(conversation);
        MenuItem* dialpad = conversationBar(conversation)->getMenuItem(MB::ActionId::EShowInCallDialpad);
        QVERIFY(dialpad);
        QVERIFY(dialpad->isEnabled());
        // conversationBar has just put the state object into m_UiData, so its dial pad state
        // belongs to the bar under test.
        QVERIFY(!m_UiData->isDialpadVisible());
        // The item follows the conversation state object's call.
        QCOMPARE(m_UiData->property("call").value<QObject*>(), static_cast<QObject*>(conversation->getCall()));
        dialpad->trigger();
        QVERIFY(m_UiData->isDialpadVisible());
        // By the time the item goes off, the state object has put the dial pad away.
        QList<bool> padShownWhenDisabled;
        // The context object of the connection. It is declared after the list the lambda writes to
        // and so is destroyed before it, which cuts the connection before the captured reference
        // goes stale; otherwise a signal during cleanup() could write to a dead list.
        QObject watch;
        connect(dialpad, &MenuItem::isEnabledChanged, &watch, [this, &padShownWhenDisabled](bool enabled) {
            if (!enabled)
                padShownWhenDisabled << m_UiData->isDialpadVisible();
        });
        // Closing the call sets off the order under test: dial pad away first, item disabled
        // second.
        conversation->getCall()->close();
        QTRY_VERIFY(!dialpad->isEnabled());
        // The list must hold a single false. An empty list would mean no signal, true would mean
        // the pad was still up, and two entries would mean the item went off twice.
        QCOMPARE(padShownWhenDisabled, QList<bool>{false});
        QCOMPARE(m_UiData->property("call").value<QObject*>(), nullptr);
    }

    // The conference items reach the conversation's conference in the simulated service.
    void conferenceItems_data()
    {
        // The id travels as a plain int and is cast back in the test. Column arg names the request
        // parameter to read and value is what it must hold, so for "mute all" the parameter
        // "unmute" must be false.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("lockedAfter");
        // Through the conversation's conference control.
        QTest::newRow("lock") << int(MB::ActionId::ELockAudioConference) << "call.setConferenceLocked" << "locked"
                              << true << true;
        // The test starts with a locked conference, so this is the one row that ends unlocked; the
        // mute rows must leave the lock as it was.
        QTest::newRow("unlock") << int(MB::ActionId::EUnlockAudioConference) << "call.setConferenceLocked"
                                << "locked" << false << false;
        QTest::newRow("mute all") << int(MB::ActionId::EMuteAllParticipants) << "call.muteParticipants" << "unmute"
                                  << false << true;
        QTest::newRow("unmute all") << int(MB::ActionId::EUnmuteAllParticipants) << "call.muteParticipants"
                                    << "unmute" << true << true;
    }
    void conferenceItems()
    {
        QFETCH(int, id);
        QFETCH(QString, request);
        QFETCH(QString, arg);
        QFETCH(bool, value);
        QFETCH(bool, lockedAfter);
        makeSession();
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            m_Main->session(), room, {{"kind", "group"}, {"chat", true}, {"owner", true}});
        QVERIFY(conversation);
        // The first flag gives the room a conference and the second locks it, as the check on the
        // next line confirms.
        TestSupport::simConversations().setMeetMeConference(room, true, true);
        QVERIFY(conversation->getMeetMeConferenceLocked());
        // Taken before the conference control arrives, so the item has to find the control when it
        // is triggered and cannot rely on what was there when the menu was built.
        MenuItem* item = conversationBar(conversation)->getMenuItem(MB::ActionId::Value(id));
        // The conversation gains its conference control while the window is open.
        TestSupport::simConversations().setConferenceControl(room, true);
        QVERIFY(item);
        item->trigger();
        // Read straight after the trigger without waiting, so the request has to be recorded by
        // the time trigger() returns.
        const QList<QVariantMap> seen = requestsNamed(request);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().value(arg).toBool(), value);
        QCOMPARE(conversation->getMeetMeConferenceLocked(), lockedAfter);
    }

    // Dismiss All names the room the conversation has when it is used, and everybody but
    // the user goes.
    void dismissAllReadsTheRoomWhenUsed()
    {
        makeSession();
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        // Made without the "chat" option, unlike most rooms here, so the conversation starts with
        // no chat and the menu is built before there is a room id to name.
        CommunicationSession* conversation =
            TestSupport::simulatedConversation(m_Main->session(), room, {{"kind", "group"}, {"owner", true}});
        QVERIFY(conversation);
        QVERIFY(!conversation->getChat());
        MenuItem* dismissAll = conversationBar(conversation)->getMenuItem(MB::ActionId::EDismissAllParticipants);
        QVERIFY(dismissAll);

        // The room's chat comes after the menu was made.
        TestSupport::simConversations().setSessionState(room, CommunicationSession::Group | CommunicationSession::Chat);
        // The chat has to be there before its id is read on the next line, which would otherwise
        // go through a null pointer.
        QTRY_VERIFY(conversation->getChat());
        const QString chatId = conversation->getChat()->property("chatId").toString();
        QVERIFY(!chatId.isEmpty());
        // Somebody else has to be in the room, or the last check, that no participants are left,
        // would hold without any dismissal.
        TestSupport::simConversations().participantJoins(room, QStringLiteral("hugo.harrowby@kestrov.invalid"));
        QTRY_VERIFY(conversation->getParticipants()->hasParticipants());

        TestSupport::simConversations().setOwnAffiliation(room, 7);

        dismissAll->trigger();
        const QList<QVariantMap> seen = requestsNamed(QStringLiteral("chat.kickParticipant"));
        QCOMPARE(seen.size(), 1);
        // The expected id was read from the chat that arrived after the menu was made, so an id
        // remembered at menu creation could not match.
        QCOMPARE(seen.first().value("room").toString(), chatId);
        QTRY_VERIFY(!conversation->getParticipants()->hasParticipants());
    }

    // My Room's owner copies the names of the people in the room, not their own.
    void copyAttendeesToClipboard()
    {
        TestSupport::ClipboardGuard clipboard;
        makeSession();
        const QString room = QStringLiteral("myroom@rooms.kestrov.invalid");
        // The item copies the attendees of the user's own room, the one the own contact names.
        Zelq::Contacts::IContact* own = m_Main->session()->contactsManager()->ownContact().Ptr();
        QVERIFY(own);
        own->setProperty(Zelq::Contacts::Properties::MyRoomChat, room);
        CommunicationSession* conversation = TestSupport::simulatedConversation(
            m_Main->session(), room, {{"kind", "myRoom"}, {"chat", true}, {"owner", true}});
        QVERIFY(conversation);
        MenuItem* copy = conversationBar(conversation)->getMenuItem(MB::ActionId::ECopyMyRoomAttendees);
        QVERIFY(copy);
        TestSupport::simConversations().participantJoins(room, QStringLiteral("hugo.harrowby@kestrov.invalid"));
        TestSupport::simConversations().participantJoins(room, QStringLiteral("sven.jorvane@kestrov.invalid"));
        // Counts the people who would be copied, leaving out the user's own entry. Waiting for 2
        // makes sure both joins have arrived before the item is used.
        const auto others = [conversation] {
            int count = 0;
            for (Zelq::Data::CommsSessionParticipant* participant : conversation->getParticipants()->getParticipants())
                count += participant->isOwnParticipant() ? 0 : 1;
            return count;
        };
        QTRY_COMPARE(others(), 2);
        // Emptied right before the trigger, so the text compared below can only come from the
        // item.
        QGuiApplication::clipboard()->clear();
        copy->trigger();
        // The guests joined by address, but the text holds their names, separated by a comma and a
        // space, and the owner is missing from it.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hugo Harrowby, Sven Jorvane"));
    }

    // Transfer to Executive is there only for an executive's call, named after the
    // executive, and pushes the call back.
    void transferToExecutive_data()
    {
        // The invitation becomes the options of the incoming call. An empty push marks a row where
        // the item is hidden and no request is expected.
        QTest::addColumn<QVariantMap>("invitation");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("push");
        const QString elsa = QStringLiteral("sip:elsa.nettlecombe@kestrov.invalid");
        const QString stranger = QStringLiteral("sip:nobody@elsewhere.invalid");
        QTest::newRow("ordinary call") << QVariantMap() << false << "" << "";
        QTest::newRow("executive's call")
            << QVariantMap{{"executive", true}, {"diversion", elsa}} << true << "Elsa Nettlecombe"
            << "comms.pushCallToExecutive";
        // No name is found for this address, so the entry shows the address itself, while the push
        // works as for a known executive.
        QTest::newRow("unknown executive")
            << QVariantMap{{"executive", true}, {"diversion", stranger}} << true << stranger
            << "comms.pushCallToExecutive";
        // Differs from "executive's call" only in callKind, and with it the push goes out as a
        // request of the call rather than of the communications service.
        QTest::newRow("call pushes itself")
            << QVariantMap{{"executive", true}, {"diversion", elsa}, {"callKind", 2}} << true << "Elsa Nettlecombe"
            << "call.pushToExecutive";
    }
    void transferToExecutive()
    {
        QFETCH(QVariantMap, invitation);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        QFETCH(QString, push);
        makeSession();
        CommunicationSession* conversation = answeredCall(QStringLiteral("bob@kestrov.invalid"), invitation);
        QVERIFY(conversation);
        MenuItem* transfer = conversationBar(conversation)->getMenuItem(MB::ActionId::ETransferToExecutive);
        QVERIFY(transfer);
        // Checked without waiting, because the bar is built after the call has connected and has
        // to be right from the start.
        QCOMPARE(transfer->isVisible(), visible);
        QCOMPARE(transfer->getText(), text);
        if (push.isEmpty())
            return;
        // Read before the trigger, since pushing the call away may end it and leave getCall()
        // null.
        const QString callId = conversation->getCall()->serverId();
        transfer->trigger();
        const QList<QVariantMap> seen = requestsNamed(push);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().value("id").toString(), callId);
    }

    // During a call diverted from one executive, Transfer To on the main window's bar offers
    // the other; choosing it transfers the call to that executive's number: the service has
    // it going there and the call ends here.
    void transferToTheOtherExecutiveFromTheMenuBar()
    {
        makeSession();
        // The window has to be up before the call arrives, because windowUiData below looks for
        // the state object that this window makes for the conversation.
        QML::MainWindow* window = shownMainWindow();
        QVERIFY(window);
        CommunicationSession* conversation = answeredCall(
            QStringLiteral("bob@kestrov.invalid"),
            {{"executive", true}, {"diversion", QStringLiteral("sip:elsa.nettlecombe@kestrov.invalid")}});
        QVERIFY(conversation);
        // Kept now, as the transfer ends the call and the conversation then has none to ask.
        const QString callId = conversation->getCall()->serverId();
        Utils::CommunicationSessionUiData* uiData = windowUiData(conversation);
        QVERIFY(uiData);
        // The conversation's submenu carries this title, so it serves as the middle step of the
        // menu path. An empty title would make the path useless, hence the check.
        const QString title = uiData->property("title").toString();
        QVERIFY(!title.isEmpty());

        TestSupport::MenuBarView view(window);
        QVERIFY(view.open({"Communications", title, "Transfer To"}));
        // On failure the message lists the entries that were shown, joined with bars.
        QTRY_VERIFY2(view.isShown("Sven Jorvane"), qPrintable(view.shownTexts().join('|')));
        // Elsa only as the command that pushes the call back to her.
        QCOMPARE(view.shownTexts().count("Elsa Nettlecombe"), 1);
        QVERIFY(view.click("Sven Jorvane"));
        // Digs the call part out of the service's snapshot. A key missing at some level gives an
        // empty map and no error, so the comparison can be repeated until the call turns up there.
        // The part has a further map, also named "calls", keyed by call id.
        const auto calls = [] { return simService()->snapshot().value("parts").toMap().value("calls").toMap(); };
        QTRY_COMPARE(calls().value("calls").toMap().value(callId).toMap().value("handedTo").toString(),
                     QStringLiteral("+1 555 0105"));
        QVERIFY(calls().value("calls").toMap().value(callId).toMap().value("ended").toBool());
        // The service marks the call as ended first; the client drops its call object after that,
        // so this is waited for.
        QTRY_VERIFY(!conversation->getCall());
        const QList<QVariantMap> transfers = requestsNamed(QStringLiteral("comms.transferCall"));
        QCOMPARE(transfers.size(), 1);
        QCOMPARE(transfers.first().value("number").toString(), QStringLiteral("+1 555 0105"));
        // The choice has to go out as a plain transfer to a number, not as a transfer to an
        // executive.
        QVERIFY(requestsNamed(QStringLiteral("comms.transferToExecutive")).isEmpty());
    }

    // Without a call the entry is hidden rather than shown empty.
    void transferToExecutiveHiddenWithoutCall()
    {
        makeSession();
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        CommunicationSession* conversation =
            TestSupport::simulatedConversation(m_Main->session(), room, {{"kind", "group"}, {"chat", true}});
        QVERIFY(conversation);
        MenuItem* transfer = conversationBar(conversation)->getMenuItem(MB::ActionId::ETransferToExecutive);
        QVERIFY(transfer);
        QVERIFY(!transfer->isVisible());
        // Hiding does not stop trigger() from being called, so the item is used anyway to show
        // that without a call nothing is pushed.
        transfer->trigger();
        QVERIFY(requestsNamed(QStringLiteral("comms.pushCallToExecutive")).isEmpty());
    }

    // The conversation-window items act on the conversation's state object.
    void conversationWindowItems_data()
    {
        // The columns shows and hides are the number of times each signal must be emitted, and
        // pane is the info pane expected afterwards.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("shows");
        QTest::addColumn<int>("hides");
        QTest::addColumn<int>("pane");
        // The pane the test sets before the trigger. It differs from both RoomInfo and None, so a
        // row can tell an item that changed the pane from one that left it alone.
        const int unchanged = int(Utils::CommsUIDefs::VCard);
        QTest::newRow("show window") << int(MB::ActionId::EShowCommsWindow) << 1 << 0 << unchanged;
        QTest::newRow("open tab") << int(MB::ActionId::EOpenCommsTab) << 1 << 0 << unchanged;
        QTest::newRow("hide window") << int(MB::ActionId::EHideCommsWindow) << 0 << 1 << unchanged;
        QTest::newRow("view participants")
            << int(MB::ActionId::EViewParticipants) << 0 << 0 << int(Utils::CommsUIDefs::RoomInfo);
        QTest::newRow("hide participants")
            << int(MB::ActionId::EHideParticipants) << 0 << 0 << int(Utils::CommsUIDefs::None);
    }
    void conversationWindowItems()
    {
        QFETCH(int, id);
        QFETCH(int, shows);
        QFETCH(int, hides);
        QFETCH(int, pane);
        makeSession();
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        CommunicationSession* conversation =
            TestSupport::simulatedConversation(m_Main->session(), room, {{"kind", "group"}, {"chat", true}});
        QVERIFY(conversation);
        MenuItem* item = conversationBar(conversation)->getMenuItem(MB::ActionId::Value(id));
        QVERIFY(item);
        m_UiData->setInfoPaneView(Utils::CommsUIDefs::VCard, false);
        // Both spies start after the pane has been set, so signals from that step are not counted.
        QSignalSpy showing(m_UiData.get(), &Utils::CommunicationSessionUiData::showAndActivateWindow);
        QSignalSpy hiding(m_UiData.get(), &Utils::CommunicationSessionUiData::hideWindow);
        item->trigger();
        QCOMPARE(showing.count(), shows);
        QCOMPARE(hiding.count(), hides);
        QCOMPARE(int(m_UiData->getInfoPaneView()), pane);
    }

    // The main window's enabler for each conversation votes on the conversation's bar.
    void enablerVotesFollowTheConversation()
    {
        makeSession();
        // The window and its activation come before the room, because the enabler under test is
        // the one the main window attaches to each conversation. A bar from conversationBar would
        // not do here.
        QML::MainWindow* window = m_Main->make();
        QVERIFY(window->activate());
        // Collects from here on, so warnings from making the window are left out, while those from
        // the enabler's work reach the check at the end.
        TestSupport::QtWarningCollector warnings;
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        Utils::CommunicationSessionUiData* uiData =
            windowedRoom(room, {{"kind", "group"}, {"chat", true}, {"owner", true}});
        QVERIFY(uiData);
        Utils::MenuBarHandler* bar = uiData->getMenuBarHandler();
        MenuItem* lock = bar->getMenuItem(MB::ActionId::ELockAudioConference);
        MenuItem* unlock = bar->getMenuItem(MB::ActionId::EUnlockAudioConference);
        MenuItem* view = bar->getMenuItem(MB::ActionId::EViewParticipants);
        MenuItem* hide = bar->getMenuItem(MB::ActionId::EHideParticipants);
        MenuItem* participants = bar->getMenuItem(MB::TextId::EParticipants);
        QVERIFY(lock && unlock && view && hide && participants);

        // Without a conference neither item may be offered. The wait on the first gives the
        // enabler time to vote, after which the second can be checked directly.
        QTRY_VERIFY(!lock->isVisible());
        QVERIFY(!unlock->isVisible());
        // An unlocked conference offers Lock, and the same call with a true last flag further down
        // swaps it for Unlock.
        TestSupport::simConversations().setMeetMeConference(room, true, false);
        QTRY_VERIFY(lock->isVisible());
        QVERIFY(!unlock->isVisible());
        TestSupport::simConversations().setMeetMeConference(room, true, true);
        QTRY_VERIFY(unlock->isVisible());
        QVERIFY(!lock->isVisible());

        // Starts with the pane closed, so View is the item on offer. Triggering it opens the pane
        // and brings up Hide, and triggering Hide must bring View back.
        uiData->setInfoPaneView(Utils::CommsUIDefs::None, false);
        QVERIFY(triggerOffered(view, hide));
        QVERIFY(triggerOffered(hide, view));
        QTRY_VERIFY(view->isVisible());

        QCOMPARE(participants->getText(), QStringLiteral("Participants"));
        QVERIFY(participants->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Dismiss All and the mute-all items are for the room's owner with moderator controls,
    // once there is somebody to act on and a conference running.
    void conferenceVotes_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("conference");
        QTest::addColumn<bool>("somebodyElse");
        QTest::addColumn<bool>("dismissAll");
        QTest::addColumn<bool>("muteAll");
        // Read with the next three rows, Dismiss All needs owner, conference and a guest together,
        // while the mute-all pair needs only owner and conference: an owner alone in the room
        // still gets it.
        QTest::newRow("owner, conference, guests") << true << true << true << true << true;
        QTest::newRow("owner, conference, alone") << true << true << false << false << true;
        QTest::newRow("owner, no conference") << true << false << false << false << false;
        QTest::newRow("not the owner") << false << true << true << false << false;
    }
    void conferenceVotes()
    {
        QFETCH(bool, owner);
        QFETCH(bool, conference);
        QFETCH(bool, somebodyElse);
        QFETCH(bool, dismissAll);
        QFETCH(bool, muteAll);
        makeSession();
        QVERIFY(m_Main->make()->activate());
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        Utils::CommunicationSessionUiData* uiData =
            windowedRoom(room, {{"kind", "group"}, {"chat", true}, {"owner", owner}});
        QVERIFY(uiData);
        CommunicationSession* conversation = uiData->getSession();
        // The guest has to be known to the conversation before the conference is set, so the votes
        // below are judged with the participants settled.
        if (somebodyElse) {
            TestSupport::simConversations().participantJoins(room, QStringLiteral("hugo.harrowby@kestrov.invalid"));
            QTRY_VERIFY(conversation->getParticipants()->hasParticipants());
        }
        // Also called in the rows without a conference, where the first flag is false; the
        // conference is left unlocked in each row.
        TestSupport::simConversations().setMeetMeConference(room, conference, false);
        Utils::MenuBarHandler* bar = uiData->getMenuBarHandler();
        QTRY_COMPARE(bar->getMenuItem(MB::ActionId::EDismissAllParticipants)->isVisible(), dismissAll);
        QTRY_COMPARE(bar->getMenuItem(MB::ActionId::EMuteAllParticipants)->isVisible(), muteAll);
        QTRY_COMPARE(bar->getMenuItem(MB::ActionId::EUnmuteAllParticipants)->isVisible(), muteAll);
    }

    // Show Window and Hide Window belong to a conversation in its own window, Open Tab to
    // one shown elsewhere.
    void windowItemsFollowWhereTheConversationShows_data()
    {
        // The first three columns are put into the state object, the other five are what the items
        // must show. Visible and enabled are separate: in a tab, Hide Window is not visible and
        // yet enabled.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("uiVisible");
        QTest::addColumn<bool>("activeTab");
        QTest::addColumn<bool>("showShown");
        QTest::addColumn<bool>("hideShown");
        QTest::addColumn<bool>("hideEnabled");
        QTest::addColumn<bool>("tabShown");
        QTest::addColumn<bool>("tabEnabled");
        const int window = Utils::CommsUIDefs::ShownInWindow;
        const int tab = Utils::CommsUIDefs::ShownInTab;
        QTest::newRow("own window, on screen") << window << true << false << true << true << true << false << true;
        // With the window off screen, Hide Window stays visible but is disabled, as there is
        // nothing to hide. Nothing else differs from the row above.
        QTest::newRow("own window, hidden") << window << false << false << true << true << false << false << true;
        QTest::newRow("tab") << tab << true << false << false << false << true << true << true;
        // The tab already in front keeps its Open Tab entry but disabled, since opening it would
        // change nothing.
        QTest::newRow("active tab") << tab << true << true << false << false << true << true << false;
    }
    void windowItemsFollowWhereTheConversationShows()
    {
        QFETCH(int, mode);
        QFETCH(bool, uiVisible);
        QFETCH(bool, activeTab);
        makeSession();
        QVERIFY(m_Main->make()->activate());
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        Utils::CommunicationSessionUiData* uiData = windowedRoom(room, {{"kind", "group"}, {"chat", true}});
        QVERIFY(uiData);
        Utils::MenuBarHandler* bar = uiData->getMenuBarHandler();
        MenuItem* show = bar->getMenuItem(MB::ActionId::EShowCommsWindow);
        MenuItem* hide = bar->getMenuItem(MB::ActionId::EHideCommsWindow);
        MenuItem* tab = bar->getMenuItem(MB::ActionId::EOpenCommsTab);
        QVERIFY(show && hide && tab);
        // These three values are what the enabler votes on here. They are set after the items were
        // taken, so the items have to follow the changes.
        uiData->setUiShowMode(Utils::CommsUIDefs::UiShowMode(mode));
        uiData->setUiVisible(uiVisible);
        uiData->setIsActiveTab(activeTab);
        QFETCH(bool, showShown);
        QFETCH(bool, hideShown);
        QFETCH(bool, hideEnabled);
        QFETCH(bool, tabShown);
        QFETCH(bool, tabEnabled);
        QTRY_COMPARE(show->isVisible(), showShown);
        QTRY_COMPARE(hide->isVisible(), hideShown);
        QTRY_COMPARE(hide->isEnabled(), hideEnabled);
        QTRY_COMPARE(tab->isVisible(), tabShown);
        QTRY_COMPARE(tab->isEnabled(), tabEnabled);
    }

    // A one-to-one conversation offers no participants pane.
    void oneToOneHasNoParticipantsItems()
    {
        makeSession();
        QML::MainWindow* window = m_Main->make();
        QVERIFY(window->activate());
        CommunicationSession* conversation = answeredCall(QStringLiteral("bob@kestrov.invalid"));
        QVERIFY(conversation);
        // Found through the main window, as in the other tests of the enabler's votes; the window
        // was activated before the call came in.
        Utils::CommunicationSessionUiData* uiData = windowUiData(conversation);
        QVERIFY(uiData);
        Utils::MenuBarHandler* bar = uiData->getMenuBarHandler();
        MenuItem* view = bar->getMenuItem(MB::ActionId::EViewParticipants);
        MenuItem* hide = bar->getMenuItem(MB::ActionId::EHideParticipants);
        QVERIFY(view && hide);
        // Waits for the enabler to take View Participants away. Hide Participants must already be
        // hidden by then, so it is checked once.
        QTRY_VERIFY(!view->isVisible());
        QVERIFY(!hide->isVisible());
    }

    // Makes, activates and shows the main window and waits until it is exposed, which the tests
    // that click through MenuBarView start from. Gives null when activation or the wait fails.
    // Although it stands among the slots, QTest does not run it as a test, because it returns a
    // value.
    QML::MainWindow* shownMainWindow()
    {
        QML::MainWindow* window = m_Main->make();
        if (!window->activate())
            return nullptr;
        window->show();
        return QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }

    // Calls > Answer answers the one ringing call; the video answer is offered only for a
    // video call while a camera is there (the demo's ringing call from Ines is an audio call).
    void answerFromTheCallsMenu_data()
    {
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<bool>("withVideo");
        QTest::newRow("the demo's audio call") << QVariantMap() << false;
        QTest::newRow("a video call") << QVariantMap{{QStringLiteral("video"), true}} << true;
    }
    void answerFromTheCallsMenu()
    {
        QFETCH(QVariantMap, opts);
        QFETCH(bool, withVideo);
        makeSession(QString(), {QStringLiteral("media")});
        // Plugged in for both rows, so when the video answer is missing for the audio call, the
        // kind of call is the reason and not the lack of a camera.
        TestSupport::PluggedCamera camera;
        // The call rings until the test is done with it.
        TestSupport::ManualTime clock;
        QML::MainWindow* window = shownMainWindow();
        QVERIFY(window);
        Zelq::MediaEngine::CallControllerBase* calls = m_Main->session()->callController();
        // The id is kept to check further down that the request accepted this very call.
        const QString id = TestSupport::simCalls().incomingCall(QStringLiteral("ines.lindqvale@kestrov.invalid"), opts);
        QTRY_VERIFY(calls->getUnansweredIncomingCall());

        TestSupport::MenuBarView view(window);
        QVERIFY(view.open({"Calls"}));
        QTRY_VERIFY(view.isEnabled("Answer"));
        // Compared once, after the wait for Answer has shown that the menu has caught up with the
        // ringing call.
        QCOMPARE(view.isShown("Answer with Video"), withVideo);
        QVERIFY(!view.isShown("Accept"));
        QVERIFY(!view.isShown("Decline"));
        QVERIFY(view.click("Answer"));
        // Plain Answer accepts with audio only in both rows, so the video call too must lead to
        // this request.
        QTRY_COMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("call.acceptAudioOnly")).first().value(QStringLiteral("id")).toString(),
                 id);
        // Once no call is ringing, the menu is opened afresh and must have dropped its Answer
        // entry.
        QTRY_VERIFY(!calls->getUnansweredIncomingCall());
        QVERIFY(view.open({"Calls"}));
        QVERIFY(!view.isShown("Answer"));
    }

    // Calls > Mute on the main window's bar mutes the call in the service, and the entry
    // shows it checked.
    void muteFromTheCallsMenu()
    {
        makeSession();
        QML::MainWindow* window = shownMainWindow();
        QVERIFY(window);
        TestSupport::MenuBarView view(window);
        // Without a call the entry is there but disabled. The menu is closed again before the call
        // arrives and then reopened, so the later checks see it as opened during the call.
        QVERIFY(view.open({"Calls"}));
        QVERIFY(view.isShown("Mute"));
        QVERIFY(!view.isEnabled("Mute"));
        QVERIFY(view.close());

        CommunicationSession* conversation = answeredCall(QStringLiteral("bob@kestrov.invalid"));
        QVERIFY(conversation);
        CallBasePtr* call = conversation->getCall();
        QVERIFY(view.open({"Calls"}));
        QTRY_VERIFY(view.isEnabled("Mute"));
        QVERIFY(!view.isChecked("Mute"));
        QVERIFY(view.click("Mute"));
        // Waits for the call itself to report the mute before counting requests, as the click goes
        // through the shown menu.
        QTRY_VERIFY(call->isMicrophoneMuted());
        QCOMPARE(requestsNamed(QStringLiteral("call.mute")).size(), 1);
        // Opened again after the click to read the check mark, and the same entry is then used to
        // unmute.
        QVERIFY(view.open({"Calls"}));
        QVERIFY(view.isChecked("Mute"));
        QVERIFY(view.click("Mute"));
        QTRY_VERIFY(!call->isMicrophoneMuted());
    }

    // A room's entry under Communications offers View Participants while the pane is
    // closed and Hide Participants while it is open.
    void participantsFromTheCommunicationsMenu()
    {
        makeSession();
        QML::MainWindow* window = shownMainWindow();
        QVERIFY(window);
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        Utils::CommunicationSessionUiData* uiData =
            windowedRoom(room, {{"kind", "group"}, {"chat", true}, {"owner", true}, {"subject", "Board"}});
        QVERIFY(uiData);
        // Closes the pane whatever the window chose for a new room, so the first step has to find
        // View Participants.
        uiData->setInfoPaneView(Utils::CommsUIDefs::None, false);
        const QString title = uiData->property("title").toString();
        QVERIFY(!title.isEmpty());

        TestSupport::MenuBarView view(window);
        QVERIFY(clickOffered(view, {"Communications", title}, "View Participants", "Hide Participants"));
        // Waited for, because the next step expects the entries to have swapped, and they depend
        // on this pane.
        QTRY_COMPARE(int(uiData->getInfoPaneView()), int(Utils::CommsUIDefs::RoomInfo));

        // The same call with the two texts exchanged, which also shows that the first click turned
        // the offer round.
        QVERIFY(clickOffered(view, {"Communications", title}, "Hide Participants", "View Participants"));
        QTRY_COMPARE(int(uiData->getInfoPaneView()), int(Utils::CommsUIDefs::None));
    }

    // The room's conference is locked and unlocked from its entry under Communications,
    // which offers only the step that applies.
    void lockConferenceFromTheCommunicationsMenu()
    {
        makeSession();
        QML::MainWindow* window = shownMainWindow();
        QVERIFY(window);
        const QString room = QStringLiteral("board@rooms.kestrov.invalid");
        Utils::CommunicationSessionUiData* uiData =
            windowedRoom(room, {{"kind", "group"}, {"chat", true}, {"owner", true}, {"subject", "Board"}});
        QVERIFY(uiData);
        CommunicationSession* conversation = uiData->getSession();
        const QString title = uiData->property("title").toString();
        // The conference starts unlocked, so Lock is the step that applies first.
        TestSupport::simConversations().setMeetMeConference(room, true, false);
        // Locking goes through the conversation's conference control.
        TestSupport::simConversations().setConferenceControl(room, true);

        TestSupport::MenuBarView view(window);
        QVERIFY(clickOffered(view, {"Communications", title}, "Lock Audio Conference", "Unlock Audio Conference"));
        // The lock state is read from the conversation, so the change must have come back from the
        // service before Unlock is looked for.
        QTRY_VERIFY(conversation->getMeetMeConferenceLocked());
        QCOMPARE(requestsNamed(QStringLiteral("call.setConferenceLocked")).size(), 1);

        QVERIFY(clickOffered(view, {"Communications", title}, "Unlock Audio Conference", "Lock Audio Conference"));
        QTRY_VERIFY(!conversation->getMeetMeConferenceLocked());
    }

    // The meeting's items that only the enabler wires: the audio toggle and its text, the
    // video preview, ending the meeting and full screen of the hosting window.
    void meetingItemsFromTheEnabler()
    {
        makeSession(QStringLiteral("ondrel"));
        QML::MainWindow* window = shownMainWindow();
        QVERIFY(window);
        TestSupport::QtWarningCollector warnings;
        const QString room = QStringLiteral("meeting@rooms.kestrov.invalid");
        // The room comes with a video call that is already connected, which the audio toggle and
        // the preview entries below rely on.
        Utils::CommunicationSessionUiData* uiData = windowedRoom(
            room,
            {{"kind", "group"}, {"chat", true}, {"ondrel", true}, {"owner", true}, {"call", int(CallBasePtr::Video)}},
            CallBasePtr::Connected);
        QVERIFY(uiData);
        CommunicationSession* conversation = uiData->getSession();
        Utils::MenuBarHandler* bar = uiData->getMenuBarHandler();
        MenuItem* toggle = bar->getMenuItem(MB::ActionId::EToggleAudioCall);
        MenuItem* showPreview = bar->getMenuItem(MB::ActionId::EShowVideoPreview);
        MenuItem* hidePreview = bar->getMenuItem(MB::ActionId::EHideVideoPreview);
        MenuItem* endMeeting = bar->getMenuItem(MB::ActionId::EEndMeeting);
        MenuItem* enter = bar->getMenuItem(MB::ActionId::EEnterFullScreen);
        MenuItem* exit = bar->getMenuItem(MB::ActionId::EExitFullScreen);
        QVERIFY(toggle && showPreview && hidePreview && endMeeting && enter && exit);

        // Waits for the text that the enabler sets; with the call connected it offers to
        // disconnect.
        QTRY_COMPARE(toggle->getText(), QStringLiteral("Disconnect Audio"));
        QVERIFY(toggle->isVisible());

        QTRY_VERIFY(showPreview->isVisible());
        QVERIFY(showPreview->isEnabled());
        QVERIFY(!hidePreview->isVisible());
        // Starting the preview must swap the two entries, so triggerOffered then finds Hide on
        // offer, uses it and ends the preview.
        showPreview->trigger();
        QVERIFY(uiData->isPreviewing());
        QVERIFY(triggerOffered(hidePreview, showPreview));
        QVERIFY(!uiData->isPreviewing());

        QTRY_VERIFY(endMeeting->isVisible());
        // Judged by the request alone; what happens to the meeting afterwards is not checked.
        endMeeting->trigger();
        QCOMPARE(requestsNamed(QStringLiteral("comms.closeConference")).size(), 1);

        // The full screen entries of the conversation's bar act on the main window, which hosts
        // the conversation. Each change is waited for, since the window system may take a while to
        // carry it out.
        QVERIFY(triggerOffered(enter, exit));
        QTRY_VERIFY(window->isFullscreen());
        QVERIFY(triggerOffered(exit, enter));
        QTRY_VERIFY(!window->isFullscreen());
        QTRY_VERIFY(enter->isVisible());

        // The toggle runs the conversation's audio call action.
        QTRY_VERIFY(toggle->isEnabled());
        // Kept for the end because it drops the call: the text then turns to "Connect Audio" and
        // the preview entry, checked earlier while the call was up, disappears.
        toggle->trigger();
        const QList<QVariantMap> triggered = requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggered.size(), 1);
        // The request names the action by number, so it is compared with AudioCall as an int.
        // Being the only such request, it also shows that no earlier step went through an action.
        QCOMPARE(triggered.first().value("id").toInt(), int(Zelq::Actions::Action::AudioCall));
        QTRY_VERIFY(!conversation->getCall());
        QTRY_COMPARE(toggle->getText(), QStringLiteral("Connect Audio"));
        QVERIFY(!showPreview->isVisible());
        // Covers the steps since the collector was made, so a warning from the enabler's wiring
        // fails the test and is printed.
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMenuBarCallItems)
#include "tst_menu_bar_call_items.moc"
