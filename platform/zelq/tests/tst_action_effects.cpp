/*
 * Triggers communication actions against the simulated service and checks what the service was
 * asked for and what became of the sessions. A test sets up a conversation, a contact or an empty
 * source, hands it to an action provider, triggers an action by id and moves a manual clock
 * forward so that the simulated replies arrive. It then reads the service's list of requests and
 * the live sessions. The service outlives each test, so it is reset before each one, and its
 * request list is cleared right before the step under test. Session, call and conversation
 * pointers come from the client and last no longer than it does.
 */
#include <core_test_data.h>

#include <manual_time.h>
#include <sim_requests.h>

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/Source.h>
#include <Zelq/Client.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::FailureLines;
using TestSupport::TestData;
using Actions::Action;
using Controllers::CommunicationSession;
using MediaEngine::CallBasePtr;

namespace {

const QString kAda = QStringLiteral("ada@example.invalid");
const QString kBob = QStringLiteral("bob@example.invalid");
// Also part of a dialled string: retrieving the parked call is expected to dial "*88" followed by
// this, so "*88501".
const QString kOrbit = QStringLiteral("501");
const QString kTarget = QStringLiteral("+15550199");
// init() puts this number into the configuration, and the test call is expected to dial it.
const QString kTestNumber = QStringLiteral("+15550142");

// One instance serves the whole run, so requests and state stay until they are cleared or reset.
Simulation::Service* service() { return Simulation::Service::instance(); }

// A source that stands for nothing (the application's own commands).
class PlainSource : public Actions::Source
{
public:
    // Offers no actions of its own. The tests ask the provider for an action by id, so an empty
    // list doesn't get in their way.
    QList<Actions::ActionData> getActions() override { return {}; }
    Type getSourceType() const override { return MenuActions; }
};

// The arguments of the last request of that name.
QVariantMap lastRequest(const QString& name)
{
    // Later matches overwrite earlier ones, so the last request wins. Without a match the map
    // stays empty and its values read as 0 or an empty string, which then fails the caller's
    // comparison.
    QVariantMap found;
    for (const QVariant& entry : service()->requests())
        if (entry.toMap().value(QStringLiteral("what")).toString() == name)
            found = entry.toMap().value(QStringLiteral("args")).toMap();
    return found;
}

// Keeps the order and the repeats of the requests, whatever their kind. Tests that care only about
// some of them filter the list.
QStringList requestNames()
{
    QStringList names;
    for (const QVariant& entry : service()->requests())
        names << entry.toMap().value(QStringLiteral("what")).toString();
    return names;
}

} // namespace

// The provider object lives for the whole run, while the client, the clock and the contact are
// made anew for each data row.
class TestActionEffects : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwoProvider> m_Provider;
    std::unique_ptr<Client> m_Client;
    std::unique_ptr<TestSupport::ManualTime> m_Clock;
    std::unique_ptr<Contacts::IContact> m_Bob;
    TestData m_Data;

    // These shortcuts go through the client each time and keep nothing. They may be used only
    // between the opening of the session in init() and the client's reset in cleanup().
    Sessions::SessionManagerBase* session() const { return m_Client->currentSession(); }
    MediaEngine::CallControllerBase* calls() const { return session()->callController(); }
    Controllers::CommsSessionController* comms() const { return session()->commsSessionController(); }
    const Simulation::Timing& timing() const { return service()->timing(); }
    // Moves the clock by the longer of the two delays, so one call covers both a plain reply and a
    // confirmed hold. With delays of 100 and 250 it would advance by 250.
    void settle() { m_Clock->advance(qMax(timing().serverRoundTrip, timing().callHoldAck)); }

    // The conversation with ada in the named kind: "ringing", "ringing video", "connected",
    // "chat", "two calls" (ada connected, bob held); null for "contact" and "none".
    CommunicationSession* conversation(const QString& kind)
    {
        if (kind == QLatin1String("chat")) {
            // The chat only arrives once the clock runs. Advancing by 0 handles what is due now,
            // and without it the lookup below would come too early.
            TestSupport::simChat().incomingChat(kAda, QStringLiteral("hello"));
            m_Clock->advance(0);
            return comms()->getChatSession(kAda);
        }
        // The prefix covers both ringing kinds. Any other name, including a misspelled one, gives
        // null, which effects() accepts only for "contact" and "none".
        if (!kind.startsWith(QLatin1String("ringing")) && kind != QLatin1String("connected")
            && kind != QLatin1String("two calls"))
            return nullptr;
        // Bob's call has to be connected before ada's arrives, because answering ada's is what
        // puts bob's on hold. In the other order ada's would be the held one.
        if (kind == QLatin1String("two calls")) {
            TestSupport::simCalls().incomingCall(kBob, {});
            m_Clock->advance(0);
            comms()->getSession(kBob)->getCall()->accept();
            settle();
        }
        // The offer includes video only if the kind ends in "video", so "ringing" and "connected"
        // start as plain audio calls.
        TestSupport::simCalls().incomingCall(kAda, {{QStringLiteral("video"), kind.endsWith(QLatin1String("video"))}});
        m_Clock->advance(0);
        CommunicationSession* ada = comms()->getSession(kAda);
        if (ada && kind != QLatin1String("ringing") && !kind.startsWith(QLatin1String("ringing"))) {
            calls()->answerCall(ada->getCall(), false);
            // A call that still counts as an unanswered invitation after answerCall() is confirmed
            // directly. Otherwise the caller would ask for a connected call and get one that is
            // still ringing.
            if (CallBasePtr* incoming = ada->getCall(); incoming && incoming->isUnansweredInvitation())
                incoming->cbCallConfirmed();
            settle();
        }
        // Null if no session came up for ada, so callers have to check the result before using it.
        return ada;
    }

private slots:
    void initTestCase()
    {
        // Set before the first library object is created, so that code reading the variable at
        // start-up finds it.
        qputenv("ZELQ_SIM_TIMESCALE", "0");
        m_Provider = std::make_unique<KwoProvider>();
    }
    void init()
    {
        // The order matters: the data and the service are put back to their start first, and the
        // clock exists before the client. cleanup() removes the client before the clock, so
        // nothing the client started outlives the clock.
        m_Data.renew();
        service()->reset();
        m_Clock = std::make_unique<TestSupport::ManualTime>();
        m_Client = std::make_unique<Client>(nullptr, nullptr);
        // Test-call numbers; audio, video and other-device calls offered.
        TestSupport::simSession().setConfigValue(111, QVariantList{QVariantList{QStringLiteral("en"), kTestNumber}});
        for (int key : {125, 132, 418})
            TestSupport::simSession().setConfigValue(key, true);
        TestSupport::simSession().enableFeature(QStringLiteral("media"), true);
        // The configuration and the feature above are set first, so the session opens with them in
        // place. session(), calls() and comms() are checked here because the tests use them
        // without looking.
        service()->openTestSession();
        QVERIFY(session() && calls() && comms());
        // Bob has a JID and no phone number, so a plain call to him goes to the JID.
        // callsTheNumberOfItsProperty() adds numbers where it needs them.
        m_Bob = std::make_unique<Contacts::IContact>();
        m_Bob->setProperty(Contacts::Properties::Jid, kBob);
        // Drops what the set-up itself asked for, so a test that expects no request at all can
        // compare with an empty list.
        service()->clearRequests();
    }
    void cleanup()
    {
        // The client goes first, then the objects it marked for later deletion. No event loop runs
        // between tests, so these have to be deleted by hand, and while the contact and the clock
        // still exist.
        m_Client.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Bob.reset();
        m_Clock.reset();
    }
    void cleanupTestCase() { m_Provider.reset(); }

    // Each communication action on each kind of source: the request the service received and
    // the state it left, or the refusal logged with nothing asked of the service.
    void effects_data()
    {
        // The value is what the action is given, such as a number or a parking place. The request
        // must be among those made. The outcome is a check name with an optional argument after a
        // colon, as in "ended:5"; "refused" expects no request, and an empty outcome checks the
        // request alone.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("outcome");

        // Turns the id into an int, the type of the column and of the QFETCH that reads it. A
        // mismatch would stop the test while it runs, not when it is built.
        const auto row = [](const char* name, Action::Id id, const char* kind, const QString& value,
                            const char* request, const QString& outcome) {
            QTest::newRow(name) << int(id) << kind << value << request << outcome;
        };
        const QString none;
        row("answer: ringing", Action::AnswerCall, "ringing", none, "call.accept", "state:3");
        row("answer: video as offered", Action::AnswerCall, "ringing video", none, "call.accept", "video:3");
        row("answer: nothing rings", Action::AnswerCall, "chat", none, "", "refused");
        row("answer elsewhere: ringing", Action::AnswerCallFromOtherDevice, "ringing", none,
            "call.answerOnOtherDevice", "ended:5");
        // A connected call is no longer ringing, so there is nothing left to answer and the action
        // is refused.
        row("answer elsewhere: nothing rings", Action::AnswerCallFromOtherDevice, "connected", none, "", "refused");
        row("chat: contact", Action::Chat, "contact", none, "comms.createChat", "chatWith:bob");
        row("chat: conversation", Action::Chat, "chat", none, "chat.accept", "chatActive");
        row("chat, second kind: conversation", Action::ChatPluvo, "chat", none, "chat.accept", "chatActive");
        row("chat, third kind: contact", Action::ChatXmpp, "contact", none, "comms.createChat", "chatWith:bob");
        row("chat: nobody", Action::Chat, "none", none, "", "refused");
        row("audio: contact", Action::AudioCall, "contact", none, "comms.createCall", "callTo:bob");
        row("audio: ringing answers", Action::AudioCall, "ringing", none, "call.accept", "state:3");
        // The offered video is declined by a request of its own. The same ringing call answered
        // through VideoCall below uses the plain accept and keeps the video.
        row("audio: ringing video answers without video", Action::AudioCall, "ringing video", none,
            "call.acceptAudioOnly", "video:1");
        // What the audio action does depends on its source: it calls a contact, answers a ringing
        // call and ends a connected one.
        row("audio: connected ends", Action::AudioCall, "connected", none, "call.end", "ended:0");
        row("audio: nobody", Action::AudioCall, "none", none, "", "refused");
        row("video: contact", Action::VideoCall, "contact", none, "comms.createCall", "callTo:bob");
        row("video: ringing answers with video", Action::VideoCall, "ringing video", none, "call.accept", "video:3");
        row("video: connected starts video", Action::VideoCall, "connected", none, "call.video", "video:3");
        row("other device: ringing", Action::QorxCall, "ringing", none, "call.answerOnOtherDevice", "ended:5");
        row("other device: contact", Action::QorxCall, "contact", none, "comms.createCall", "callTo:bob");
        row("share: contact", Action::StartSharing, "contact", none, "comms.createShareSession", "");
        row("share: conversation without share", Action::StartSharing, "connected", none, "", "refused");
        row("join room: contact", Action::JoinRoom, "contact", none, "comms.createMyRoomSession", "");
        row("join room: nobody", Action::JoinRoom, "none", none, "", "refused");
        // One of the actions that work on both kinds of source; the row below makes the same
        // request from a conversation.
        row("invite to my room: contact", Action::InviteToMyRoom, "contact", none, "comms.inviteToMyRoom", "");
        row("invite to my room: conversation", Action::InviteToMyRoom, "connected", none, "comms.inviteToMyRoom", "");
        row("view profile: contact", Action::ViewProfile, "contact", none, "comms.showContactCard", "cardOf:bob");
        row("view profile: nobody", Action::ViewProfile, "none", none, "", "refused");
        row("send file: conversation", Action::SendFile, "chat", none, "chat.requestFileTransfer", "");
        row("send file: call without chat", Action::SendFile, "connected", none, "", "refused");
        row("park: connected", Action::CallPark, "connected", kOrbit, "call.park", "parked");
        row("park: nothing to park", Action::CallPark, "chat", kOrbit, "", "refused");
        // Needs neither a contact nor a conversation, since the value names the parked call. The
        // result is a new call to the code with the parking place appended, "*88501".
        row("retrieve parked", Action::RetrieveParkedCall, "none", kOrbit, "call.retrievePark", "callTo:*88" + kOrbit);
        row("retrieve parked with phone", Action::RetrieveParkedCallWithPhone, "none", kOrbit, "call.retrievePark",
            "callTo:*88" + kOrbit);
        row("pull", Action::PullCall, "none", none, "call.pull", "callTo:*11");
        row("test call", Action::TestCall, "none", none, "call.test", "callTo:" + kTestNumber);
        row("end all calls", Action::EndAllCalls, "two calls", none, "calls.endAll", "noCalls");
        row("end all chats", Action::EndAllChats, "chat", none, "chats.endAll", "noChat");
        row("add participants", Action::AddParticipantsTo, "connected", kTarget, "comms.addParticipants", "");
        row("add participants: nobody named", Action::AddParticipantsTo, "connected", none, "", "refused");
        row("transfer", Action::CallTransferTo, "connected", kTarget, "call.transfer", "transferred");
        row("transfer: no target", Action::CallTransferTo, "connected", none, "", "refused");
        // The value names the other call by its party. Ada's conversation is the source, so bob's
        // call joins hers; the next row shows that leaving the name out is refused, although only
        // one other call exists.
        row("conference", Action::AddToConference, "two calls", kBob, "call.merge", "conference");
        row("conference: no other call named", Action::AddToConference, "two calls", none, "", "refused");
    }
    void effects()
    {
        QFETCH(int, id);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, request);
        QFETCH(QString, outcome);

        // The action may end the conversation, so a guarded pointer is used. It turns null when
        // the session is deleted, and the checks below can test for that.
        QPointer<CommunicationSession> ada = conversation(kind);
        QVERIFY(ada || kind == QLatin1String("contact") || kind == QLatin1String("none"));
        PlainSource nothing;
        // The casts give the three branches a common type. The plain source is declared before the
        // provider, so it is destroyed after it and the provider never holds a dangling source.
        Actions::Source* source = ada ? static_cast<Actions::Source*>(ada.data())
                                  : kind == QLatin1String("contact") ? static_cast<Actions::Source*>(m_Bob.get())
                                                                      : &nothing;
        Actions::Provider provider;
        provider.setSession(session());
        provider.setAcceptedActions({Action::Id(id)}, false);
        provider.setActionSource(source);
        Action* action = provider.getActionById(Action::Id(id));
        // The action has to exist even in the rows that end in a refusal: refusing happens when it
        // is triggered, not by leaving it out.
        QVERIFY(action);
        QPointer<CallBasePtr> call = ada ? ada->getCall() : nullptr;
        // Read before the trigger because the call may be gone afterwards, while the transfer
        // check still needs its id to find it on the server.
        const QString serverId = call ? call->serverId() : QString();
        int endReason = -1;
        if (call)
            connect(call, &CallBasePtr::closed, this, [&endReason, call] { endReason = call->getEndReason(); });
        const int callsBefore = calls()->callCount();
        // Building the conversation made requests of its own, such as accepting a call, which
        // could otherwise be taken for the action's.
        service()->clearRequests();

        FailureLines failures;
        Actions::ActionData data(id);
        data.setPropertyValue(value);
        action->trigger(data);
        settle();

        // Leaves out requests such as action.trigger, which records the trigger itself and not
        // what it led to. "call" and "calls" are both listed because the dot must follow the name
        // at once.
        const QStringList asked = requestNames().filter(QRegularExpression("^(call|calls|chat|chats|comms)\\."));
        // A refusal is logged once, asks for nothing and leaves the number of calls alone. The
        // return skips the checks below, which don't know this outcome.
        if (outcome == QLatin1String("refused")) {
            QCOMPARE(asked, QStringList());
            QCOMPARE(failures.lines().filter(QStringLiteral("Zelq: action %1 refused").arg(id)).size(), 1);
            QCOMPARE(calls()->callCount(), callsBefore);
            return;
        }
        // The request only has to be among those made, because an action may ask for more than one
        // thing.
        QVERIFY2(asked.contains(request), qPrintable(asked.join(", ")));
        QVERIFY2(failures.lines().filter(QStringLiteral("refused")).isEmpty(), qPrintable(failures.lines().join('\n')));
        // Splits at the first colon: "callTo:*88501" gives "callTo" and "*88501". Without a colon
        // the argument is empty.
        const QString check = outcome.section(QLatin1Char(':'), 0, 0);
        const QString arg = outcome.section(QLatin1Char(':'), 1);
        if (check == QLatin1String("state")) {
            QVERIFY(call);
            QCOMPARE(call->getCallState(), arg.toInt());
        } else if (check == QLatin1String("video")) {
            QVERIFY(call);
            QCOMPARE(call->getCallState(), int(CallBasePtr::Connected));
            // A video state of 0 is counted as 1, so "video:1" accepts either, while "video:3" has
            // to match exactly.
            QCOMPARE(call->getVideoState() ? call->getVideoState() : 1, arg.toInt());
        } else if (check == QLatin1String("ended")) {
            // The variable starts at -1, so "ended:0" fails if the call never closed.
            QCOMPARE(endReason, arg.toInt());
        } else if (check == QLatin1String("transferred")) {
            QCOMPARE(endReason, int(CallBasePtr::EndTransferred));
            // Walks down the service's snapshot to the call as the server holds it. A missing step
            // gives an empty map, so the comparison below fails instead of crashing.
            const QVariantMap onServer = service()->snapshot().value(QStringLiteral("parts")).toMap()
                                             .value(QStringLiteral("calls")).toMap()
                                             .value(QStringLiteral("calls")).toMap()
                                             .value(serverId).toMap();
            QCOMPARE(onServer.value(QStringLiteral("handedTo")).toString(), kTarget);
        } else if (check == QLatin1String("parked")) {
            QCOMPARE(endReason, int(CallBasePtr::EndParked));
            QCOMPARE(lastRequest(QStringLiteral("call.park")).value(QStringLiteral("target")).toString(), kOrbit);
        } else if (check == QLatin1String("callTo") || check == QLatin1String("chatWith")) {
            // "bob" stands for his JID; any other argument is the dialled string itself, under
            // which the session is found.
            const QString party = arg == QLatin1String("bob") ? kBob : arg;
            CommunicationSession* with =
                check == QLatin1String("callTo") ? comms()->getSession(party) : comms()->getChatSession(party);
            QVERIFY2(with, qPrintable(party));
            if (check == QLatin1String("callTo"))
                QVERIFY(with->getCall());
            else
                QVERIFY(with->getChat());
        } else if (check == QLatin1String("cardOf")) {
            CommunicationSession* card = comms()->getSession(kBob);
            QVERIFY(card);
            QCOMPARE(card->getContact(), m_Bob.get());
            // Showing the card opens a session that holds the contact but neither a call nor a
            // chat.
            QVERIFY(!card->getCall() && !card->getChat());
        } else if (check == QLatin1String("chatActive")) {
            QVERIFY(ada && ada->chatActive());
        } else if (check == QLatin1String("noChat")) {
            // Either the whole session is gone or it remains without a chat; both count as ended.
            QVERIFY(!ada || !ada->getChat());
        } else if (check == QLatin1String("noCalls")) {
            QCOMPARE(calls()->callCount(), 0);
        } else if (check == QLatin1String("conference")) {
            QVERIFY(call && call->isConferenceCall());
            QCOMPARE(call->getCallState(), int(CallBasePtr::Connected));
            CommunicationSession* bob = comms()->getSession(kBob);
            // Bob's own call may have gone together with its session, gone alone or still be there
            // as disconnected. It must not remain as a second live call beside the conference.
            QVERIFY(!bob || !bob->getCall() || bob->getCall()->getCallState() == CallBasePtr::Disconnected);
        } else {
            // Outcomes without a check end up here and pass. A misspelled check name isn't empty,
            // so it fails with its text in the message.
            QVERIFY2(outcome.isEmpty(), qPrintable(outcome));
        }
    }

    // A call that would hold ada's connected call, or a share while the user already shares
    // with ada, waits for the user's consent: the provider asks with the data marked as
    // waiting and nothing runs; that data triggered again runs it, and a new call puts ada's
    // call on hold on the server. Anything else runs at once.
    void asksBeforeHoldingACallOrSharingTwice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("asks");
        QTest::newRow("call over a connected call") << "connected" << int(Action::AudioCall) << "bob" << true;
        QTest::newRow("video call over a connected call") << "connected" << int(Action::VideoCall) << "bob" << true;
        QTest::newRow("call with nothing connected") << "none" << int(Action::AudioCall) << "bob" << false;
        // The action on ada's own connected call ends that call, so no other call would be held
        // and there is nothing to ask.
        QTest::newRow("the conversation's own call") << "connected" << int(Action::AudioCall) << "ada" << false;
        QTest::newRow("share over a running share") << "sharing" << int(Action::StartSharing) << "bob share" << true;
        QTest::newRow("first share") << "none" << int(Action::StartSharing) << "bob share" << false;
    }
    void asksBeforeHoldingACallOrSharingTwice()
    {
        QFETCH(QString, kind);
        QFETCH(int, id);
        QFETCH(QString, source);
        QFETCH(bool, asks);
        QPointer<CommunicationSession> ada;
        // Makes ada's share active before the action is triggered. Starting it takes its own
        // delay, so the clock moves by that amount and not by settle().
        if (kind == QLatin1String("sharing")) {
            ada = comms()->getSession(TestSupport::simConversations().createConversation(kAda, {{"brixShare", true}}));
            QVERIFY(ada && ada->getShareHandler());
            ada->getShareHandler()->startShare();
            m_Clock->advance(timing().shareStart);
            QVERIFY(ada->shareActive());
        } else {
            ada = conversation(kind);
        }
        // Stays empty in the sharing row, and the checks on holding look at the server only when
        // there is an id.
        const QString adaCall = ada && ada->getCall() ? ada->getCall()->serverId() : QString();
        Actions::Source* from = m_Bob.get();
        if (source == QLatin1String("ada"))
            from = ada.data();
        else if (source == QLatin1String("bob share"))
            from = comms()->getSession(TestSupport::simConversations().createConversation(kBob, {{"brixShare", true}}));
        QVERIFY(from);

        Actions::Provider provider;
        provider.setSession(session());
        provider.setAcceptedActions({Action::Id(id)}, false);
        provider.setActionSource(from);
        Action* action = provider.getActionById(Action::Id(id));
        QVERIFY(action);
        // Counts the questions and keeps a copy of the data. The copy is needed because the test
        // triggers with it again after the signal has returned.
        int asked = 0;
        Actions::ActionData waiting;
        connect(&provider, &Actions::Provider::actionConfirmationRequired, this,
                [&](Action& which, Actions::ActionData& data, Actions::Source& of) {
                    ++asked;
                    waiting = data;
                    QCOMPARE(&which, action);
                    QCOMPARE(&of, from);
                });
        service()->clearRequests();

        action->trigger(Actions::ActionData(id));
        settle();
        QCOMPARE(asked, asks ? 1 : 0);
        // The service records action.trigger when the action runs, so the request is missing as
        // long as the question is open.
        QCOMPARE(requestNames().contains(QStringLiteral("action.trigger")), !asks);
        if (!asks)
            return;
        QCOMPARE(waiting.getId(), id);
        QCOMPARE(waiting.getConfirmState(), 1);
        QVERIFY2(requestNames().filter(QRegularExpression("^(call|comms|share)\\.")).isEmpty(),
                 qPrintable(requestNames().join(", ")));
        // While the question is open, ada's call must not be on hold on the server either.
        if (!adaCall.isEmpty())
            QVERIFY(!TestSupport::serverCall(adaCall).value(QStringLiteral("held")).toBool());

        // The user agrees.
        action->trigger(waiting);
        settle();
        // A share needs its own start delay after the reply; for a call this extra time changes
        // nothing that is checked.
        m_Clock->advance(timing().shareStart);
        // Still one question: the data marked as waiting is taken as consent and doesn't lead to a
        // second one.
        QCOMPARE(asked, 1);
        if (id == Action::StartSharing) {
            QVERIFY(requestNames().contains(QStringLiteral("share.start")));
            // The cast is valid because both sharing rows use bob's conversation as their source,
            // never the contact.
            auto* bob = static_cast<CommunicationSession*>(from);
            QVERIFY(bob->shareActive());
            // Agreeing adds a second share and doesn't end the first.
            QVERIFY(ada->shareActive());
            return;
        }
        CommunicationSession* bob = comms()->getSession(kBob);
        QVERIFY(bob && bob->getCall());
        // The hold is checked on both sides: on the server by the call's id, and in the state of
        // the client's own call.
        QVERIFY(TestSupport::serverCall(adaCall).value(QStringLiteral("held")).toBool());
        QCOMPARE(ada->getCall()->getCallState(), int(CallBasePtr::OnHold));
    }

    // A call for one of the contact's numbers dials that number, read when the call is asked
    // for; a number the contact lacks asks nothing of the service.
    void callsTheNumberOfItsProperty_data()
    {
        // An empty number in the last column stands for a property the contact lacks. The work and
        // mobile numbers have to match those the test sets on the contact.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("propertyType");
        QTest::addColumn<QString>("dialled");
        const QString work = QStringLiteral("+15550110");
        const QString mobile = QStringLiteral("+15550120");
        QTest::newRow("audio: work phone") << int(Action::AudioCall) << int(Contacts::Properties::WorkPhone) << work;
        QTest::newRow("audio: mobile phone") << int(Action::AudioCall) << int(Contacts::Properties::MobilePhone)
                                             << mobile;
        QTest::newRow("video: mobile phone") << int(Action::VideoCall) << int(Contacts::Properties::MobilePhone)
                                             << mobile;
        QTest::newRow("other device: work phone") << int(Action::QorxCall) << int(Contacts::Properties::WorkPhone)
                                                  << work;
        QTest::newRow("audio: no home phone") << int(Action::AudioCall) << int(Contacts::Properties::HomePhone)
                                              << QString();
    }
    void callsTheNumberOfItsProperty()
    {
        QFETCH(int, id);
        QFETCH(int, propertyType);
        QFETCH(QString, dialled);
        Actions::Provider provider;
        provider.setSession(session());
        provider.setAcceptedActions({Action::Id(id)}, false);
        provider.setActionSource(m_Bob.get());
        // Set after the source: the provider must not call a number it read before.
        m_Bob->setProperty(Contacts::Properties::WorkPhone, QStringLiteral("+15550110"));
        m_Bob->setProperty(Contacts::Properties::MobilePhone, QStringLiteral("+15550120"));
        service()->clearRequests();

        // The return value says whether a number was found to call, so it is false for the home
        // phone, which is never set.
        QCOMPARE(provider.triggerForContactProperty(id, propertyType), !dialled.isEmpty());
        settle();

        if (dialled.isEmpty()) {
            // Compares the whole list without a filter: not even action.trigger may be recorded.
            QCOMPARE(requestNames(), QStringList());
            return;
        }
        QCOMPARE(lastRequest(QStringLiteral("action.trigger")).value(QStringLiteral("propertyType")).toInt(),
                 propertyType);
        // The property type travels with both requests, as "propertyType" when the action is
        // triggered and as "key" when the call is created.
        QCOMPARE(lastRequest(QStringLiteral("comms.createCall")).value(QStringLiteral("key")).toInt(), propertyType);
        CommunicationSession* call = comms()->getSession(dialled);
        QVERIFY(call && call->getCall());
        // The call belongs to a session under the dialled number; none may appear under the
        // contact's JID.
        QVERIFY(!comms()->getSession(kBob));
    }

    // Log lines name an action by id; an id the enumeration lacks still reads as its number.
    void enumToString_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("audio call") << int(Action::AudioCall) << QStringLiteral("AudioCall");
        QTest::newRow("last") << int(Action::AddToConference) << QStringLiteral("AddToConference");
        // The number must be one past the last action. If an action is added at the end, this row
        // and the one above have to move with it.
        QTest::newRow("past the last") << 43 << QStringLiteral("43");
    }
    void enumToString()
    {
        QFETCH(int, id);
        QFETCH(QString, expected);
        QCOMPARE(Action::enumToString(Action::Id(id)), expected);
    }
};

// Written out because the tests run with a full QApplication. The application is created first and
// so outlives the test object and what it owns.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestActionEffects test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_action_effects.moc"
