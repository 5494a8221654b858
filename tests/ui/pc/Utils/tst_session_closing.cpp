/*
 * Drives a simulated conversation through closing and dismissal and checks which message box
 * appears, what it says and what is left of the conversation afterwards. Each case is described by
 * a Shape, which make() turns into a conversation in the simulated service, with its call
 * connected if it has one. The tests then call the UI data object, read the open boxes, and check
 * the simulated session or the requests recorded by the simulator. Closing and answering finish in
 * the event loop, so their results are awaited rather than read at once. All the tests share one
 * simulated client, while fixtures, setting guards and box cleaners live for a single row.
 */
#include "Utils/communication_session_ui_data.h"

#include <conversation_fixture.h>
#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <user_setting_guard.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Simulation/Service.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::CommunicationSessionUiData;
using Zelq::Simulation::Service;

namespace {
// Key of the user setting that UserSettingGuard switches for a test. With it off, even a connected
// call closes without a box, as the first row of the closing table expects.
constexpr int kAskBeforeEnding = 38;
// State that make() gives the call before waiting for callActive() to turn true.
constexpr int kConnected = 3;
// Owner, meeting, share and call state are all set in the simulator by this address, so it has to
// be the one the conversation was made with.
const QString kPeer = QStringLiteral("ada@example.test");
// Passed as the contact of the named meeting row; the notice there must show kListedPeerName, not
// this address.
const QString kListedPeer = QStringLiteral("hugo.harrowby@kestrov.invalid");
const QString kListedPeerName = QStringLiteral("Hugo Harrowby");

// The expected texts are compared whole, line breaks included, so a change of wording in the
// product has to be repeated here.
const QString kEndsCall = QStringLiteral("Closing this tab/window will end your call.");
// Expected for an owner's share without a call, and also for an owner's call of type 5 with no
// share at all.
const QString kSharing =
    QStringLiteral("Sharing for participants may be affected.\nDo you still want to end this communication?");
const QString kCallsAndSharing =
    QStringLiteral("Calls and sharing for participants may be affected.\nDo you still want to end this communication?");
// Expected when the owner of a group or room has a call but no share; with both, kCallsAndSharing
// applies.
const QString kCalls =
    QStringLiteral("Calls for participants may be affected.\nDo you still want to end this communication?");
const QString kLeaveMeeting = QStringLiteral("Are you sure you want to leave the meeting?");
// The owner's version of the meeting question; a plain member gets kLeaveMeeting.
const QString kOwnerLeavesMeeting = QStringLiteral(
    "The meeting will continue after you leave.\nTo end the meeting select End Meeting from Meeting menu.\n\n"
    "Are you sure you want to leave the meeting?");

// What a conversation is made of for one case.
struct Shape
{
    // The rows below fill a Shape by position, in the order kind, meeting, owner, callType, share.
    // Inserting or moving a field changes their meaning without a compile error wherever the types
    // still convert.
    QString kind = QStringLiteral("oneToOne");
    bool meeting = false;
    bool owner = false;
    // Type 0 is a real call, so "no call" has to be negative and make() tests for >= 0.
    int callType = -1; // none
    bool share = false;
    bool chat = false;
    // Left empty, the option is not passed to the fixture at all.
    QString contact;
};

// Gives null both for no box and for more than one, so a QVERIFY on the result also catches a
// duplicate box.
Dialogs::MessageWindow* onlyBox()
{
    const QList<Dialogs::MessageWindow*> boxes = TestSupport::messageBoxes();
    return boxes.size() == 1 ? boxes.first() : nullptr;
}
} // namespace

// Lets QVariant carry a Shape, which addColumn and QFETCH rely on. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace and after the full definition of
// Shape.
Q_DECLARE_METATYPE(Shape)

class TestSessionClosing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSupport::SandboxedSim> m_Client;

    // The conversation of the shape, its call connected when it has one; null on failure.
    static CommunicationSessionUiData* make(TestSupport::ConversationFixture& fixture, const Shape& shape)
    {
        QVariantMap opts{{QStringLiteral("kind"), shape.kind}, {QStringLiteral("chat"), shape.chat}};
        // The call is only requested here; it becomes connected further down, once the
        // conversation exists.
        if (shape.callType >= 0)
            opts.insert(QStringLiteral("call"), shape.callType);
        if (!shape.contact.isEmpty())
            opts.insert(QStringLiteral("contact"), shape.contact);
        CommunicationSessionUiData* data = fixture.simulated(kPeer, opts);
        if (!data)
            return nullptr;
        // Both flags are set for each shape, false included, so no case depends on the simulator's
        // default.
        Service::instance()->setSessionOwner(kPeer, shape.owner);
        Service::instance()->setMeetingSession(kPeer, shape.meeting);
        if (shape.share)
            TestSupport::simConversations().startBrixShare(kPeer, true);
        if (shape.callType >= 0) {
            TestSupport::simCalls().setCallState(kPeer, kConnected);
            // Runs the event loop until the session sees the call as active. On a timeout make()
            // returns null, and the caller's QVERIFY stops the test before it can judge a
            // conversation without its call.
            if (!QTest::qWaitFor([&] { return fixture.simulatedSession()->callActive(); }))
                return nullptr;
        }
        return data;
    }

private slots:
    // Created once before the first test function and shared by all of them and their rows.
    void initTestCase() { m_Client = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Client.reset(); }

    // Empty title: the conversation closes at once; goesOn: only its view goes, its call runs on
    // through the server-side services.
    void closeAsksWhenOthersAreAffected_data()
    {
        // Variant goes to the fixture and ask becomes the value of the setting. Title, text and
        // button describe the expected box; text and button are not read when the title is empty.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("goesOn");
        const QString ending = QStringLiteral("Ending Communication");
        const QString leaveMeeting = QStringLiteral("Leave Meeting");
        const QString group = QStringLiteral("group");
        Shape call;
        call.callType = 0;
        // By position: a group, not a meeting, owned by the user, no call, with a share.
        Shape groupShare{group, false, true, -1, true};
        Shape groupCall{group, false, true, 0, false};
        Shape groupCallShare{group, false, true, 0, true};
        Shape groupQorxConference{group, false, true, 5, false};
        Shape memberCall{group, false, false, 0, false};
        Shape roomCall{QStringLiteral("myRoom"), false, true, 0, false};
        // A meeting is a group conversation with the meeting flag set, not a kind of its own.
        Shape meetingCall{group, true, false, 0, false};
        Shape meetingOwnerCall{group, true, true, 0, false};
        Shape qorxCall;
        qorxCall.callType = 2;
        Shape shareOnly;
        shareOnly.share = true;

        QTest::newRow("not asked, call") << "" << false << call << "" << "" << "" << false;
        QTest::newRow("call") << "" << true << call << ending << kEndsCall << "End Call" << false;
        // Not asked although the setting is on, because this call is not ended by closing. It is
        // the one row that expects goesOn.
        QTest::newRow("call type 2") << "" << true << qorxCall << "" << "" << "" << true;
        // A share alone brings up no question in a one-to-one conversation; the group owner's
        // share in the next row does.
        QTest::newRow("one-to-one share, no call") << "" << true << shareOnly << "" << "" << "" << false;
        QTest::newRow("owner, share, no call") << "" << true << groupShare << ending << kSharing << "Leave Group"
                                               << false;
        // Same shape as the row above; the variant alone removes the question.
        QTest::newRow("owner, share, no call, UCaaS") << "ucaas" << true << groupShare << "" << "" << "" << false;
        QTest::newRow("owner, call and share") << "" << true << groupCallShare << ending << kCallsAndSharing
                                               << "Leave Group" << false;
        QTest::newRow("owner, call") << "" << true << groupCall << ending << kCalls << "Leave Group" << false;
        QTest::newRow("owner, call type 5") << "" << true << groupQorxConference << ending << kSharing
                                            << "Leave Group" << false;
        // A member who is not the owner reads only about their own call, yet the button still
        // speaks of the group.
        QTest::newRow("member, call") << "" << true << memberCall << ending << kEndsCall << "Leave Group" << false;
        QTest::newRow("room owner, call") << "" << true << roomCall << ending << kCalls << "Leave Room" << false;
        QTest::newRow("meeting, call") << "" << true << meetingCall << leaveMeeting << kLeaveMeeting << leaveMeeting
                                       << false;
        QTest::newRow("meeting owner, call") << "" << true << meetingOwnerCall << leaveMeeting << kOwnerLeavesMeeting
                                             << leaveMeeting << false;
        // In this variant the meeting flag and the ownership do not show: the box is the one a
        // plain group member gets.
        QTest::newRow("meeting owner, call, UCaaS") << "ucaas" << true << meetingOwnerCall << ending << kEndsCall
                                                    << "Leave Group" << false;
    }
    void closeAsksWhenOthersAreAffected()
    {
        QFETCH(QString, variant);
        QFETCH(bool, ask);
        QFETCH(Shape, shape);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(bool, goesOn);
        // Declared first so that it is destroyed last, also when a failed check returns early. The
        // setting guard uses the fixture's session, so it must come after the fixture and go
        // before it.
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::ConversationFixture fixture({}, variant);
        TestSupport::UserSettingGuard setting(fixture.session(), kAskBeforeEnding);
        setting.set(ask);
        CommunicationSessionUiData* data = make(fixture, shape);
        QVERIFY(data);
        // Starts from a shown view, so that NoUiShown below can only come from the closing.
        data->setUiShowMode(Utils::CommsUIDefs::ShownInWindow);

        const bool closing = data->closeUi();
        // closeUi() returns true when it closes without asking and false when it has opened a box
        // and waits for the answer.
        QCOMPARE(closing, title.isEmpty());
        if (closing) {
            QVERIFY(TestSupport::messageBoxes().isEmpty());
            // Closed by a zero-delay shot, not at once.
            QVERIFY(fixture.simulatedSession());
            // Here the view goes while session and call stay, so this branch returns before the
            // check that the session disappears.
            if (goesOn) {
                QTRY_COMPARE(data->getUiShowMode(), Utils::CommsUIDefs::NoUiShown);
                QVERIFY(fixture.simulatedSession());
                QVERIFY(fixture.simulatedSession()->callActive());
                return;
            }
            // The wait runs the event loop, which lets the delayed closing happen.
            QTRY_VERIFY(!fixture.simulatedSession());
            return;
        }
        Dialogs::MessageWindow* box = onlyBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        const QStringList buttons = TestSupport::buttonTexts(box);
        // Exactly two buttons, so an extra choice fails the test too; on a wrong label the message
        // lists the labels found.
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.contains(QStringLiteral("Cancel")));
        QVERIFY2(buttons.contains(button), qPrintable(buttons.join(',')));
    }

    void answersEndOrKeepTheConversation_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("rejected") << false;
    }
    void answersEndOrKeepTheConversation()
    {
        QFETCH(bool, accept);
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::ConversationFixture fixture;
        TestSupport::UserSettingGuard setting(fixture.session(), kAskBeforeEnding);
        Shape call;
        call.callType = 0;
        CommunicationSessionUiData* data = make(fixture, call);
        QVERIFY(data);
        QVERIFY(!data->closeUi());
        QVERIFY(TestSupport::clickButton(onlyBox(), accept ? QStringLiteral("End Call") : QStringLiteral("Cancel")));
        // Accepting ends the session later, from the event loop. After a rejection the box is
        // awaited first, so that session and call are checked once the answer has been handled.
        if (accept) {
            QTRY_VERIFY(!fixture.simulatedSession());
        } else {
            QTRY_VERIFY(TestSupport::messageBoxes().isEmpty());
            QVERIFY(fixture.simulatedSession());
            QVERIFY(fixture.simulatedSession()->callActive());
        }
    }

    void secondRequestRaisesTheOpenBox()
    {
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::ConversationFixture fixture;
        TestSupport::UserSettingGuard setting(fixture.session(), kAskBeforeEnding);
        Shape call;
        call.callType = 0;
        CommunicationSessionUiData* data = make(fixture, call);
        QVERIFY(data);
        QVERIFY(!data->closeUi());
        Dialogs::MessageWindow* box = onlyBox();
        QVERIFY(box);
        // The flag stored in the box tells the two requests apart: false after closeUi(), true
        // once quit() has asked as well.
        QCOMPARE(box->getUserData().toBool(), false);
        data->quit();
        // The same pointer means that the box was reused; a second box would make onlyBox() return
        // null.
        QCOMPARE(onlyBox(), box);
        // The later request decides what the answer does.
        QCOMPARE(box->getUserData().toBool(), true);
    }

    // A call of the server-side services goes on; only the view goes away.
    void serverServicesCallOnlyHidesTheView()
    {
        TestSupport::ConversationFixture fixture;
        TestSupport::UserSettingGuard setting(fixture.session(), kAskBeforeEnding);
        Shape qorxCall;
        qorxCall.callType = 2;
        // A chat is added so that its removal can be seen while the call goes on.
        qorxCall.chat = true;
        CommunicationSessionUiData* data = make(fixture, qorxCall);
        QVERIFY(data);
        data->setUiShowMode(Utils::CommsUIDefs::ShownInWindow);
        // Counted before closing, so that only the requests caused by closeUi() matter.
        const int closedShares = TestSupport::requestsNamed(QStringLiteral("comms.closeShare")).size();
        const int closed = TestSupport::requestsNamed(QStringLiteral("comms.close")).size();
        QVERIFY(data->closeUi());
        QTRY_COMPARE(data->getUiShowMode(), Utils::CommsUIDefs::NoUiShown);
        QVERIFY(fixture.simulatedSession());
        QVERIFY(fixture.simulatedSession()->callActive());
        QVERIFY(!fixture.simulatedSession()->getChatInterface());
        // One closeShare request is expected even though this shape never started a share, while
        // no request to close the conversation itself may be sent.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("comms.closeShare")).size(), closedShares + 1);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("comms.close")).size(), closed);
    }

    void dismissalNotice_data()
    {
        // The state picks the wording together with the shape: state 1 gives "Chat" for a
        // conversation without a share and "Chat and Share" for one with it.
        QTest::addColumn<uint>("whereState");
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        Shape chat;
        chat.chat = true;
        Shape chatShare = chat;
        chatShare.share = true;
        Shape named;
        named.contact = kListedPeer;
        QTest::newRow("chat") << 1u << chat << "Dismissed from Chat" << "You have been dismissed from chat by Bea.";
        QTest::newRow("chat and share") << 1u << chatShare << "Dismissed from Chat and Share"
                                        << "You have been dismissed from chat and share by Bea.";
        // State 4 names the share alone although the conversation has a chat too, and leaves out
        // who dismissed the user.
        QTest::newRow("share") << 4u << chatShare << "Dismissed from Share" << "You have been dismissed from share.";
        // The name in this text is that of the room's contact, not of Bea, who is passed as the
        // one dismissing.
        QTest::newRow("meeting, named") << 15u << named << "Dismissed from Meeting"
                                        << QStringLiteral("You have been dismissed from the meeting in %1's Room.")
                                               .arg(kListedPeerName);
        QTest::newRow("meeting") << 15u << Shape() << "Dismissed from Meeting"
                                 << "You have been dismissed from the meeting.";
        // No box for this state, but the share and the chat must still end.
        QTest::newRow("unknown state") << 2u << chatShare << "" << "";
    }
    void dismissalNotice()
    {
        QFETCH(uint, whereState);
        QFETCH(Shape, shape);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* data = make(fixture, shape);
        QVERIFY(data);
        const int closedShares = TestSupport::requestsNamed(QStringLiteral("comms.closeShare")).size();
        data->onDismissed(whereState, QStringLiteral("Bea"));
        // The share and the chat end whatever the notice.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("comms.closeShare")).size(), closedShares + 1);
        // Checked without waiting: the chat has to be gone by the time onDismissed() returns.
        QVERIFY(!fixture.simulatedSession()->getChatInterface());
        if (title.isEmpty()) {
            QVERIFY(TestSupport::messageBoxes().isEmpty());
            return;
        }
        Dialogs::MessageWindow* box = onlyBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        // Title and text are set at once, but showing the window may need the event loop.
        QTRY_VERIFY(box->isVisible());
    }

    void secondDismissalReusesTheOpenBox()
    {
        TestSupport::MessageBoxCleaner boxes;
        TestSupport::ConversationFixture fixture;
        Shape chat;
        chat.chat = true;
        // The result is only checked, not kept: this test dismisses through the simulator and the
        // session instead of calling onDismissed().
        QVERIFY(make(fixture, chat));
        // The core reports the dismissal in the conversation's state: a chat.
        TestSupport::simConversations().dismissOwnParticipant(kPeer, QStringLiteral("Bea"));
        Dialogs::MessageWindow* box = onlyBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Dismissed from Chat"));
        // A second dismissal while the first notice is still open: state 4 and no name. The open
        // box must take over the new title and text.
        fixture.simulatedSession()->dismissed(4, QString());
        QCOMPARE(onlyBox(), box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Dismissed from Share"));
        QCOMPARE(box->text(), QStringLiteral("You have been dismissed from share."));
    }
};

// The test class is declared in this source file, so the moc output has to be included below it
// for the build to find its meta-object.
QTEST_MAIN(TestSessionClosing)
#include "tst_session_closing.moc"
