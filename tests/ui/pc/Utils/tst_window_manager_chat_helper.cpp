/*
 * Qt Test cases that check how the window manager's chat helper alerts the user to incoming chats,
 * shares, guests and room invitations. Each test builds its own ChatAlertingFixture, lets the
 * simulated service, chat or share raise an event, and reads the outcome from the toasts, the tone
 * count and the requests the simulation recorded. Settings are handed to the fixture's
 * constructor, because an alert is decided as soon as its event arrives. Where the arrival itself
 * raises a toast or a tone, a test either counts it in or calls forgetArrival() before the step it
 * measures. One WindowEnvironment surrounds the whole run.
 */
#include "Utils/communication_session_ui_data.h"
#include "Utils/window_manager_chat_helper.h"
#include "libqml/components/communication_notification.h"

#include <chat_alerting_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <sim_requests.h>

#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/MyRoom/Controller.h>
#include <Zelq/Services/Xmpp/XmppJidValidator.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Sessions/XmppSession.h>
#include <Zelq/Share/ShareBase.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using QML::CommunicationNotification;
using TestSupport::ChatAlertingFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
const QString kAda = QStringLiteral("ada@example.test");
const QString kRoom = QStringLiteral("planning@conference.example.test");
// Keys of the settings map given to the fixture. The values are words such as "message", "call" or
// "all" that choose which alerts are held back; an empty value holds back none in the rows below.
constexpr int kHideToasts = 6;
constexpr int kMuteTones = 7;
// Lies outside the kinds toastKind() tries, so a data row can expect "no toast" in the same int
// column as a real kind.
constexpr int kNone = -1;

// The toast kind the conversation shows, or kNone.
int toastKind(NotificationManager& toasts, Zelq::Controllers::CommunicationSession* session)
{
    // The kinds are tried in this order and the first hit wins: a conversation with toasts of
    // kinds 1 and 5 reports 1. Kind 3 is not tried, so a toast of that kind reads as kNone.
    for (int kind : {1, 2, 4, 5})
        if (toasts.findNotification(session, CommunicationNotification::NotificationType(kind)))
            return kind;
    return kNone;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is no test of its own: it fills the table for the slot with the same name, which then runs once
// per row.
class TestWindowManagerChatHelper : public QObject
{
    Q_OBJECT

private slots:
    // Made once for the whole run, so it outlives the fixtures, which are locals of their tests.
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // What one incoming chat raises: toast kind, message tone, and the chat left alone.
    void incomingChat_data()
    {
        // The first six columns are input, the last three the expected outcome. An empty log cell
        // means that no line is looked for, not that the log must be empty.
        QTest::addColumn<QString>("hide");
        QTest::addColumn<QString>("mute");
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("openCall");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tones");
        QTest::addColumn<QString>("log");
        const QString hi = QStringLiteral("Have a minute?");
        QTest::newRow("one-to-one, nothing to announce") << "" << "" << kAda << "" << false << false << kNone << 0 << "";
        // The reason holds nothing but markup, and the outcome must be the same as for an empty
        // reason.
        QTest::newRow("share tags") << "" << "" << kAda << "<share>join</share>" << false << false << kNone << 0 << "";
        QTest::newRow("reason text") << "" << "" << kAda << hi << false << false << 1 << 1 << "";
        QTest::newRow("incoming file") << "" << "" << kAda << "" << true << false << 2 << 1 << "";
        // The empty reason that stays silent for a one-to-one chat raises both a toast and a tone
        // for a room.
        QTest::newRow("room without reason") << "" << "" << kRoom << "" << false << false << 1 << 1 << "";
        // Toasts and tones are held back independently: this row loses the toast and keeps the
        // tone, while the muted row further down keeps the toast and loses the tone.
        QTest::newRow("toasts hidden for messages") << "message" << "" << kAda << hi << false << false << kNone << 1 << "";
        QTest::newRow("toasts hidden for all") << "all" << "" << kAda << hi << false << false << kNone << 1 << "";
        QTest::newRow("toasts hidden for calls only") << "call" << "" << kAda << hi << false << false << 1 << 1 << "";
        QTest::newRow("tones muted for messages")
            << "" << "message" << kAda << hi << false << false << 1 << 0 << "muteAlert is message -> not playing sound";
        // An open call silences only the tone; the toast of kind 1 still appears.
        QTest::newRow("an open call") << "" << "" << kAda << hi << false << true << 1 << 0
                                      << "Not playing incoming message sound when there exists an open call";
    }

    // Fetches only the input and the log text. The expected kind and tones are read by QTEST,
    // which compares its first argument with the named column of the current row.
    void incomingChat()
    {
        QFETCH(QString, hide);
        QFETCH(QString, mute);
        QFETCH(QString, jid);
        QFETCH(QString, reason);
        QFETCH(bool, file);
        QFETCH(bool, openCall);
        QFETCH(QString, log);
        ChatAlertingFixture fixture({{kHideToasts, hide}, {kMuteTones, mute}});
        // The call has to be connected, not merely ringing, when the chat arrives. The waits keep
        // the steps apart: the controller must know the unanswered call before its state is
        // changed, and must report an active call before the invitation is sent.
        if (openCall) {
            Zelq::MediaEngine::CallControllerBase* calls = fixture.session()->callController();
            const QString id = TestSupport::simCalls().incomingCall(QStringLiteral("carol@example.test"));
            QVERIFY(QTest::qWaitFor([calls] { return calls->getUnansweredIncomingCall(); }));
            TestSupport::simCalls().setCallState(id, Zelq::MediaEngine::CallBasePtr::Connected);
            QVERIFY(QTest::qWaitFor([calls] { return calls->getActiveCall(); }));
            // Drops the requests made while the call was set up, so the search for
            // comms.ignoreChat below sees only what follows.
            simService()->clearRequests();
        }
        QVariantMap opts{{QStringLiteral("reason"), reason}};
        if (jid == kRoom)
            opts.insert(QStringLiteral("kind"), QStringLiteral("group"));
        if (file)
            opts.insert(QStringLiteral("file"), QStringLiteral("notes.txt"));
        // Capturing starts after the setup, so only lines logged from the invitation onwards are
        // counted.
        TestSupport::LogCapture logs;

        QVERIFY(!simService()->incomingChatInvitation(jid, opts).isEmpty());

        Zelq::Controllers::CommunicationSession* session = fixture.conversation(jid);
        QVERIFY(session);
        QTEST(toastKind(fixture.notifications(), session), "kind");
        QTEST(ChatAlertingFixture::tones(), "tones");
        // The counterpart of sharedMainScreenIgnoresTheChat(), where the same request is expected
        // once.
        QVERIFY(TestSupport::requestsNamed(QStringLiteral("comms.ignoreChat")).isEmpty());
        // Exactly one line must match, so a reason logged twice fails just as a missing one does.
        // On failure the whole captured log is printed.
        if (!log.isEmpty())
            QVERIFY2(logs.texts().filter(log).size() == 1, qPrintable(logs.texts().join('\n')));
        // The toast's guard: a conversation announced without its chat fails it.
        QCOMPARE(logs.count(QStringLiteral("mediasToNotify"), 4), 0);
    }

    // A message that opens a conversation: the conversation is announced with its chat, so
    // the manager follows the chat from the start and no guard fails; a later message of the
    // same conversation announces nothing. The opening message is announced with a chat toast,
    // once.
    void messageOpensConversationWithItsChat()
    {
        ChatAlertingFixture fixture;
        Zelq::Controllers::CommsSessionController* comms = fixture.session()->commsSessionController();
        QList<Zelq::Controllers::CommunicationSession*> announced;
        QList<bool> withChat;
        // Connected before the first message, and the chat is looked up inside the lambda. The
        // check concerns the moment of the signal: a chat attached a little later could not be
        // told apart afterwards.
        connect(comms, &Zelq::Controllers::CommsSessionController::sessionCreated, this,
                [&](Zelq::Controllers::CommunicationSession* session) {
                    announced << session;
                    withChat << (session->getChat() != nullptr);
                });
        TestSupport::LogCapture logs;

        TestSupport::simChat().incomingChat(kAda, QStringLiteral("Are you free at three?"));
        TestSupport::simChat().incomingMessage(kAda, kAda, QStringLiteral("Or later?"));

        // Checks number and content at once: {true, true} would mean two announcements, {false}
        // one made without its chat. It also makes first() below valid, since a failed QCOMPARE
        // leaves the test.
        QCOMPARE(withChat, QList<bool>{true});
        Utils::CommunicationSessionUiData* uiData = fixture.manager().getUiData(announced.first());
        QVERIFY(uiData);
        // The manager shows the chat's messages in the conversation.
        QVERIFY(uiData->getMessageModel());
        QCOMPARE(toastKind(fixture.notifications(), announced.first()), 1);
        // The toast's guard: a conversation announced without its chat fails it.
        QCOMPARE(logs.count(QStringLiteral("mediasToNotify"), 4), 0);
    }

    // A chat that opens beside a peer's share, with nothing written, announces the share; a
    // chat of a personal room announces the room.
    void shareAndPersonalRoomToasts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("toast");
        // "share" only selects a branch in the test, whereas "myRoom" is also passed on as the
        // kind of the chat.
        QTest::newRow("a peer's share") << "share" << 5;
        QTest::newRow("a personal room") << "myRoom" << 4;
    }
    void shareAndPersonalRoomToasts()
    {
        QFETCH(QString, kind);
        QFETCH(int, toast);
        ChatAlertingFixture fixture;
        const bool share = kind == QLatin1String("share");
        const QString jid = share ? kAda : kRoom;
        // The share comes without a reason, so its toast cannot stem from a written message. The
        // room has one and must still show its own kind of toast.
        const QVariantMap opts = share ? QVariantMap{{QStringLiteral("brixShare"), true}}
                                       : QVariantMap{{QStringLiteral("kind"), kind},
                                                     {QStringLiteral("reason"), QStringLiteral("Joining?")}};

        QVERIFY(!simService()->incomingChatInvitation(jid, opts).isEmpty());

        Zelq::Controllers::CommunicationSession* session = fixture.conversation(jid);
        QVERIFY(session);
        // toastKind() tries 1 and 2 before 4 and 5, so a match here also shows that the
        // conversation has no toast of kind 1 or 2.
        QTRY_COMPARE(toastKind(fixture.notifications(), session), toast);
    }

    // A peer who starts showing a screen raises the share's toast; clicking the toast once
    // accepts the chat that carries the share and shows the conversation with it. No toast
    // guard fails.
    void peersShareToastShowsTheShare()
    {
        ChatAlertingFixture fixture;
        TestSupport::LogCapture log;

        TestSupport::simShares().incomingShare(kAda);

        Zelq::Controllers::CommunicationSession* session = nullptr;
        // The expression is evaluated again on each pass of QTRY_VERIFY, so the assignment looks
        // the conversation up anew until both it and its share are there. Afterwards session holds
        // the last result.
        QTRY_VERIFY((session = fixture.conversation(kAda)) && session->getShare());
        QTRY_COMPARE(toastKind(fixture.notifications(), session), int(CommunicationNotification::ShareNotification));
        // A QPointer, because the toast deletes itself from the test's point of view: the pointer
        // turns null when the object is destroyed, which is what the check after the click waits
        // for.
        QPointer<CommunicationNotification> toast =
            fixture.notifications().findNotification(session, CommunicationNotification::ShareNotification);
        QVERIFY(toast);
        QVERIFY(QTest::qWaitForWindowExposed(toast.data()));
        Utils::CommunicationSessionUiData* uiData = fixture.uiData(kAda);
        QVERIFY(uiData);
        // The baseline for the click: with no accept request so far, the one counted below can
        // only come from it.
        QCOMPARE(requestsNamed(QStringLiteral("chat.accept")).size(), 0);
        // The manager shows the conversation it is asked to show.
        QSignalSpy shown(fixture.manager().getChatHelper(), &Utils::WindowManagerChatHelper::chatAccepted);

        // The point is measured from the bottom edge: in a toast 120 pixels high it is (40, 110).
        QTest::mouseClick(toast.data(), Qt::LeftButton, {}, QPoint(40, toast->height() - 10));

        QTRY_VERIFY(!toast);
        QCOMPARE(requestsNamed(QStringLiteral("chat.accept")).size(), 1);
        QCOMPARE(shown.count(), 1);
        // The spy keeps signal arguments as QVariants, so the session is unpacked before it is
        // compared by address.
        QCOMPARE(shown.first().first().value<Zelq::Controllers::CommunicationSession*>(), session);
        QVERIFY(session->getShare());
        // The toasts' own guards; the conversation's window misses the application's menus here.
        QCOMPARE(log.failedGuards().filter(QStringLiteral("otification")).join(QLatin1Char('\n')), QString());
    }

    // A peer whose chat is open starts showing a screen: the share joins that conversation,
    // viewed, with no second conversation and no share toast of its own; the chat's
    // conversation state follows the share (its Share flag) and no guard fails.
    void peersShareJoinsTheOpenChat()
    {
        ChatAlertingFixture fixture;
        TestSupport::LogCapture log;
        TestSupport::simChat().incomingChat(kAda, QStringLiteral("Let me show you something"));
        Zelq::Controllers::CommsSessionController* comms = fixture.session()->commsSessionController();
        QPointer<Zelq::Controllers::CommunicationSession> chat;
        QTRY_VERIFY((chat = comms->getChatSession(kAda)));
        QTRY_VERIFY(fixture.notifications().findNotification(chat, CommunicationNotification::ChatNotification));
        Utils::CommunicationSessionUiData* uiData = fixture.manager().getUiData(chat);
        QVERIFY(uiData);
        // Made after the chat's conversation exists, so it counts only conversations added from
        // here on. Zero means that the share joined the open one.
        QSignalSpy made(comms, &Zelq::Controllers::CommsSessionController::sessionCreated);

        TestSupport::simShares().incomingShare(kAda);

        QTRY_VERIFY(chat->getShare());
        QCOMPARE(chat->getShare()->getState(), int(Zelq::Share::ShareBase::ViewingShare));
        QVERIFY(chat->getState() & Zelq::Controllers::CommunicationSession::Share);
        // The session and its UI data must be the very same objects as before the share, so
        // pointers held by the windows stay valid.
        QCOMPARE(comms->getChatSession(kAda), chat.data());
        QCOMPARE(made.count(), 0);
        QCOMPARE(fixture.manager().getUiData(chat), uiData);
        QVERIFY(!fixture.notifications().findNotification(chat, CommunicationNotification::ShareNotification));
        // Walks down the simulation's state to the arguments of the changeSharer event for this
        // peer. A missing key on the way gives an empty map and in the end an empty list, which
        // fails against the two expected entries.
        QCOMPARE(simService()->snapshot().value("parts").toMap().value("shares").toMap().value("events").toMap()
                     .value(kAda).toMap().value("changeSharer").toMap().value("args").toList(),
                 QVariantList({QString(), kAda}));
        // The toasts' and the share's own guards; the conversation's window misses the
        // application's menus here.
        const QStringList failed = log.failedGuards();
        // The filters leave out the first letter so that they match both spellings: "hare" finds
        // "Share" and "share".
        QCOMPARE((failed.filter(QStringLiteral("otification")) + failed.filter(QStringLiteral("hare"))).join('\n'), QString());
    }

    // A second chat toast of the same conversation is not made; no second tone either.
    void existingToastIsKept()
    {
        ChatAlertingFixture fixture;
        simService()->incomingChatInvitation(kAda, {{QStringLiteral("reason"), QStringLiteral("Hi")}});
        Utils::CommunicationSessionUiData* uiData = fixture.uiData(kAda);
        QVERIFY(uiData);
        // The arrival has already raised one toast; this is the number that must not grow.
        QCOMPARE(fixture.notifications().getNotificationsCount(), 1);

        fixture.manager().getChatHelper()->showChatNotification(uiData, false, false);

        QCOMPARE(fixture.notifications().getNotificationsCount(), 1);
        // The one tone is that of the arrival, since forgetArrival() is not called here. A second
        // tone from the direct call would make it 2.
        QCOMPARE(ChatAlertingFixture::tones(), 1);
    }

    // While the main window's screen is shared: no toast, the chat is ignored, the tone
    // only for a plain one-to-one chat.
    void sharedMainScreenIgnoresTheChat_data()
    {
        QTest::addColumn<QString>("jid");
        QTest::addColumn<bool>("file");
        QTest::addColumn<int>("tones");
        QTest::newRow("one-to-one chat") << kAda << false << 1;
        QTest::newRow("one-to-one file") << kAda << true << 0;
        QTest::newRow("room") << kRoom << false << 0;
    }

    void sharedMainScreenIgnoresTheChat()
    {
        QFETCH(QString, jid);
        QFETCH(bool, file);
        ChatAlertingFixture fixture;
        QVariantMap opts{{QStringLiteral("reason"), QStringLiteral("Hi")}};
        if (jid == kRoom)
            opts.insert(QStringLiteral("kind"), QStringLiteral("group"));
        if (file)
            opts.insert(QStringLiteral("file"), QStringLiteral("plan.pdf"));
        simService()->incomingChatInvitation(jid, opts);
        Utils::CommunicationSessionUiData* uiData = fixture.uiData(jid);
        QVERIFY(uiData);
        // The arrival has raised alerts of its own. They are cleared so that the counts below
        // belong to the direct call alone.
        fixture.forgetArrival();
        Utils::WindowManagerChatHelper* helper = fixture.manager().getChatHelper();

        // No screen is shared in the test: the second argument tells the helper that it is. The
        // third comes from the helper's own test for a one-to-one chat.
        helper->showChatNotification(uiData, true, Utils::WindowManagerChatHelper::isOneToOneChatNotification(uiData));

        QCOMPARE(fixture.notifications().getNotificationsCount(), 0);
        QTEST(ChatAlertingFixture::tones(), "tones");
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("comms.ignoreChat")).size(), 1);
    }

    // Checks the order by counting accept requests from inside the signal handler: 0 while
    // chatAccepted is being emitted, 1 once the emit below has returned. A listener therefore
    // hears of the acceptance before the request goes out.
    void acceptingAnnouncesBeforeTheChatIsAccepted()
    {
        ChatAlertingFixture fixture;
        simService()->incomingChatInvitation(kAda, {{QStringLiteral("reason"), QStringLiteral("Hi")}});
        Utils::CommunicationSessionUiData* uiData = fixture.uiData(kAda);
        QVERIFY(uiData);
        QList<int> acceptsSeen;
        QList<bool> forced;
        connect(fixture.manager().getChatHelper(), &Utils::WindowManagerChatHelper::chatAccepted, this,
                [&](Zelq::Controllers::CommunicationSession* session, bool force) {
                    // A mismatch leaves only the lambda, before anything is appended, so the list
                    // comparisons after the emit fail as well.
                    QCOMPARE(session, fixture.conversation(kAda));
                    acceptsSeen << TestSupport::requestsNamed(QStringLiteral("chat.accept")).size();
                    forced << force;
                });

        // Stands in for the toast's accept button. The requests are compared straight afterwards
        // with no event loop in between, so the whole chain has to run inside this emit.
        emit uiData->chatNotificationAccepted();

        QCOMPARE(acceptsSeen, QList<int>{0});
        QCOMPARE(forced, QList<bool>{false});
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("chat.accept")).size(), 1);
        // Accepting sends this request too, even though the test has set up no share.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("comms.acceptExternalShareInvitation")).size(), 1);
        QTRY_COMPARE(fixture.notifications().getNotificationsCount(), 0);
    }

    void closingTheChatClosesItsToast()
    {
        ChatAlertingFixture fixture;
        simService()->incomingChatInvitation(kAda, {{QStringLiteral("reason"), QStringLiteral("Hi")}});
        Zelq::Controllers::CommunicationSession* session = fixture.conversation(kAda);
        // Both pointers are checked because the chat is dereferenced below to close it.
        QVERIFY(session && session->getChat());
        QCOMPARE(fixture.notifications().getNotificationsCount(), 1);

        // The chat is closed from the session's side, without touching the toast, which has to
        // follow by itself.
        session->getChat()->close();

        QTRY_COMPARE(fixture.notifications().getNotificationsCount(), 0);
    }

    // A later message plays the tone unless the conversation is in front.
    void laterMessageTone()
    {
        ChatAlertingFixture fixture;
        // With neither reason nor file the arrival is silent, as in the first row of
        // incomingChat(). The tone counted at the end is therefore that of the signal, and nothing
        // needs to be cleared first.
        simService()->incomingChatInvitation(kAda, {});
        Utils::CommunicationSessionUiData* uiData = fixture.uiData(kAda);
        QVERIFY(uiData);

        emit uiData->playIncomingMessageSound(uiData);

        QCOMPARE(ChatAlertingFixture::tones(), 1);
    }

    void guestToast_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("toasts");
        // The tone has no column because it is expected in both rows: a conversation in front
        // suppresses the toast only.
        QTest::newRow("conversation not in front") << false << 1;
        QTest::newRow("conversation in front") << true << 0;
    }

    void guestToast()
    {
        QFETCH(bool, active);
        ChatAlertingFixture fixture;
        simService()->incomingChatInvitation(kRoom, {{QStringLiteral("kind"), QStringLiteral("group")}});
        Utils::CommunicationSessionUiData* uiData = fixture.uiData(kRoom);
        QVERIFY(uiData);
        fixture.forgetArrival();
        Zelq::Contacts::ContactPtr guest = fixture.session()->contactsManager()->createContact(-1);

        // The last argument says whether the conversation is in front; the test passes it in
        // rather than activating a window.
        fixture.manager().getChatHelper()->showGuestNotification(uiData, guest, true, active);

        QTEST(fixture.notifications().getNotificationsCount(), "toasts");
        QCOMPARE(ChatAlertingFixture::tones(), 1);
    }

    // The core's guest signals reach the toasts through the manager.
    void guestComesAndGoes()
    {
        ChatAlertingFixture fixture;
        simService()->incomingChatInvitation(kRoom, {{QStringLiteral("kind"), QStringLiteral("group")}});
        Zelq::Controllers::CommunicationSession* session = fixture.conversation(kRoom);
        QVERIFY(session);
        session->acceptChat();
        // Called after the acceptance, so that whatever the invitation and the acceptance raised
        // is gone before the guest comes.
        fixture.forgetArrival();

        simService()->guestArrives(kRoom, QStringLiteral("Gwen"), true);
        // The toast must be there as soon as guestArrives() returns, while its removal after
        // guestLeaves() may take some turns of the event loop.
        QVERIFY(fixture.notifications().findNotification(session, CommunicationNotification::GuestNotification));

        simService()->guestLeaves(kRoom, QStringLiteral("Gwen"));
        QTRY_VERIFY(!fixture.notifications().findNotification(session, CommunicationNotification::GuestNotification));
    }

    void ucaasMyRoomInvitation_data()
    {
        QTest::addColumn<QString>("hide");
        QTest::addColumn<int>("toasts");
        QTest::newRow("shown") << "" << 1;
        // Hiding chat toasts hides this invitation too, yet the tone is still expected, as the
        // test checks it without a column.
        QTest::newRow("chat toasts hidden") << "message" << 0;
    }

    void ucaasMyRoomInvitation()
    {
        QFETCH(QString, hide);
        ChatAlertingFixture fixture({{kHideToasts, hide}});

        simService()->ucaasMyRoomInvitation(kAda);

        QTEST(fixture.notifications().getNotificationsCount(), "toasts");
        QCOMPARE(ChatAlertingFixture::tones(), 1);
        // The row with hidden toasts ends here, as it has no toast that could be accepted.
        if (!fixture.notifications().getNotificationsCount())
            return;
        // The predicate takes whatever toast it is offered; the count of 1 above makes the result
        // unambiguous.
        QML::CommunicationNotification* toast = fixture.notifications().getNotification(
            [](QML::CommunicationNotification*) { return true; });
        // Emits the toast's signal with the contact the toast itself holds, so the request below
        // shows that the inviter was carried through from the invitation.
        emit toast->uCaaSMyRoomNotificationAccepted(toast->getMyRoomContact());
        const auto handled = TestSupport::requestsNamed(QStringLiteral("comms.handleUCaaSMyRoomNotification"));
        QCOMPARE(handled.size(), 1);
        QCOMPARE(handled.first().value(QStringLiteral("contact")).toString(), kAda);
    }

    // Only the user's own personal room hears of its guest link being copied or replaced.
    void guestLinkRelay_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<int>("relayed");
        QTest::newRow("own room") << true << 1;
        QTest::newRow("another's room") << false << 0;
    }

    void guestLinkRelay()
    {
        QFETCH(bool, owner);
        ChatAlertingFixture fixture;
        // The user's own room address is derived from their JID, the other one is fixed. The owner
        // option passed below agrees with the address in both rows.
        const QString room = owner ? Zelq::Services::Xmpp::XmppJidValidator::roomJid(
                                         fixture.session()->xmppSession()->getOwnJid(),
                                         Zelq::Services::Xmpp::XmppJidValidator::MyRoom)
                                   : QStringLiteral("myroom-ada@conference.example.test");
        TestSupport::simConversations().createConversation(room, {{QStringLiteral("kind"), QStringLiteral("myRoom")},
                                                {QStringLiteral("chat"), true},
                                                {QStringLiteral("owner"), owner}});
        Utils::CommunicationSessionUiData* uiData = fixture.uiData(room);
        QVERIFY(uiData);
        // These two spies watch the conversation, where the relay depends on ownership. The
        // session's own signal is watched separately below.
        QSignalSpy copied(uiData, &Utils::CommunicationSessionUiData::guestLinkCopied);
        QSignalSpy reset(uiData, &Utils::CommunicationSessionUiData::guestLinkReset);

        QSignalSpy sessionReset(fixture.session(), &Zelq::Sessions::SessionManagerBase::guestLinkReset);

        fixture.session()->guestLinkCopied();
        fixture.session()->myroomController()->resetGuestLink();

        // The count is tested first because wait() only sees signals that arrive after it is
        // called: a reset finished inside resetGuestLink() would otherwise time out. The zero
        // expected for another's room means something only once the reset has gone through.
        QVERIFY(sessionReset.count() == 1 || sessionReset.wait());
        QTEST(int(copied.count()), "relayed");
        QTEST(int(reset.count()), "relayed");
        // Copying is reported once whoever owns the room; only the relay to the conversation
        // differs.
        QCOMPARE(requestsNamed(QStringLiteral("session.guestLinkCopied")).size(), 1);
    }

private:
    // Held by pointer so that it is made in initTestCase() and not while the test object is
    // constructed.
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

// The .moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestWindowManagerChatHelper)
#include "tst_window_manager_chat_helper.moc"
