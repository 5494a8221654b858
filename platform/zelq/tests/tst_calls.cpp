/*
 * Drives the call, conversation and meeting controllers of a signed-in client against a simulated
 * server, with a clock that moves when a test advances it. init() gives each test a fresh client
 * and session; callIn() and its helpers then bring a call into a start state. A test acts for the
 * user through the call and the controllers and for the other side through simCalls(), and lets
 * the server's own intervals pass. It then compares call states, the order of signals and the
 * requests the service recorded. Ended calls and conversations go away by deferred deletion, so
 * tests hold them in QPointer and run processDeferredDeletes() when they want them gone.
 */
#include <core_test_data.h>

#include <manual_time.h>
#include <pinned_now.h>
#include <sim_requests.h>

#include <Zelq/Client.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Actions/Action.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/KwoProvider.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Sessions/OndrelParticipant.h>
#include <Zelq/Sessions/OndrelSession.h>
#include <Zelq/Sessions/OndrelSessionManager.h>
#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using namespace Zelq;
using TestSupport::FailureLines;
using TestSupport::serverCall;
using TestSupport::TestData;
using Controllers::CommsSessionController;
using Controllers::CommunicationSession;
using MediaEngine::CallBasePtr;
using MediaEngine::CallControllerBase;

namespace {

const QString kAlice = QStringLiteral("alice@example.invalid");
const QString kBob = QStringLiteral("bob@example.invalid");
const QString kCarol = QStringLiteral("carol@example.invalid");

Simulation::Service* service() { return Simulation::Service::instance(); }

// Carries out pending deleteLater() calls for all objects without running an event loop. Other
// kinds of posted events stay in the queue, so a test decides by itself when ended objects
// disappear.
void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The call, conversation and controller signals in the order they were emitted.
class EventLog : public QObject
{
public:
    // Both watch functions write into this one list, which is what makes the order between call,
    // controller and conversation signals comparable.
    QStringList events;

    void watchControllers(CallControllerBase* calls, CommsSessionController* comms)
    {
        connect(calls, &CallControllerBase::callStateChanged, this,
                [this](CallBasePtr*, int state) { events << QStringLiteral("state:%1").arg(state); });
        // The bool is formatted as a number, so the entries read "active:1" and "active:0".
        connect(calls, &CallControllerBase::activeCalls, this,
                [this](bool active) { events << QStringLiteral("active:%1").arg(active); });
        connect(comms, &CommsSessionController::sessionRemoved, this,
                [this] { events << QStringLiteral("removed"); });
    }
    // Signals are logged from this moment on, so a test that attaches the log after reaching its
    // start state does not see the signals that led there.
    void watchSession(CommunicationSession* session)
    {
        connect(session, &CommunicationSession::ringing, this, [this] { events << "ringing"; });
        connect(session, &CommunicationSession::callOpened, this, [this] { events << "callOpened"; });
        connect(session, &CommunicationSession::callClosed, this, [this] { events << "callClosed"; });
        connect(session, &CommunicationSession::earlymediaReceived, this,
                [this] { events << "earlyMedia"; });
        connect(session, &CommunicationSession::aboutToBeDestroyed, this,
                [this] { events << "aboutToBeDestroyed"; });
    }
};

QStringList callRequests()
{
    // Requests other than those about calls are left out, so a test can compare the whole list.
    // The order in which the service recorded them is kept.
    QStringList names;
    for (const QVariant& entry : service()->requests()) {
        const QString what = entry.toMap().value(QStringLiteral("what")).toString();
        if (what.startsWith(QLatin1String("call.")) || what.startsWith(QLatin1String("comms.createCall")))
            names << what;
    }
    return names;
}

// The names of the conversation's participants, in the order they were listed.
QStringList participantNames(CommunicationSession* conversation)
{
    QStringList names;
    for (Data::CommsSessionParticipant* participant : conversation->getParticipants()->getParticipants())
        names << participant->getName();
    return names;
}

} // namespace

// The members are built and released by init() and cleanup() around each test function, apart from
// the provider, which lasts for the whole run.
class TestCalls : public QObject
{
    Q_OBJECT

    std::unique_ptr<KwoProvider> m_Provider;
    std::unique_ptr<Client> m_Client;
    // Created before the client and released after it, so that no client made here has to run
    // without the test's clock.
    std::unique_ptr<TestSupport::ManualTime> m_Clock;
    // callBob() passes on a pointer to this contact, so it has to outlive the client and the
    // deletions the client leaves behind.
    std::unique_ptr<Contacts::IContact> m_Bob;
    TestData m_Data;

    // The current session is looked up at each use because the meeting tests replace the client.
    // calls() and comms() go through it without a check, so they need an open session.
    Sessions::SessionManagerBase* session() const { return m_Client->currentSession(); }
    CallControllerBase* calls() const { return session()->callController(); }
    CommsSessionController* comms() const { return session()->commsSessionController(); }
    // Tests take their waiting times from the service itself, so they stay right when an interval
    // is changed there.
    const Simulation::Timing& timing() const { return service()->timing(); }
    void advance(int ms) { m_Clock->advance(ms); }

    // An outgoing call to bob from the program.
    CallBasePtr* callBob()
    {
        comms()->createCall({Contacts::ContactPtr(m_Bob.get())}, Contacts::Properties::Jid,
                            Actions::Action::AudioCall, false, true);
        // createCall() is not asked for the call; it is found through bob's conversation, by his
        // Jid. Null tells the test that no conversation came about.
        CommunicationSession* conversation = comms()->getSession(kBob);
        return conversation ? conversation->getCall() : nullptr;
    }
    CallBasePtr* incomingFrom(const QString& from, const QVariantMap& opts = {})
    {
        const QString id = TestSupport::simCalls().incomingCall(from, opts);
        CommunicationSession* conversation = comms()->getSession(from);
        CallBasePtr* call = conversation ? conversation->getCall() : nullptr;
        // Comparing the server's id makes sure that the new call is returned. If the conversation
        // still held an earlier call with the same party, the result would be null.
        return call && call->serverId() == id ? call : nullptr;
    }
    // A call in the named start state.
    CallBasePtr* callIn(const QString& start)
    {
        // In the numbers of the state table, "calling" is 1, "ringing" 11, "waiting" 12,
        // "connected" 3 and "held" 7. A name without a branch of its own ends up as a connected
        // incoming call.
        if (start == "calling")
            return callBob();
        if (start == "ringing") {
            CallBasePtr* call = callBob();
            // Exactly the ringing interval passes, so the call rings at the other end and the
            // interval until the remote answer has just begun.
            advance(timing().callRemoteRinging);
            return call;
        }
        CallBasePtr* call = incomingFrom(kAlice);
        if (start == "waiting")
            return call;
        // accept() alone does not connect the call; the server's answer comes one round trip
        // later. Holding needs its own acknowledgement in the same way.
        call->accept();
        advance(timing().serverRoundTrip);
        if (start == "held") {
            call->toggleHold();
            advance(timing().callHoldAck);
        }
        return call;
    }
    int interval(const QString& name) const
    {
        // Rows name their interval and the length is looked up when the row runs. An empty name
        // gives 0, which stateTable() takes as no waiting at all.
        if (name == "serverRoundTrip")
            return timing().serverRoundTrip;
        if (name == "callHoldAck")
            return timing().callHoldAck;
        if (name == "callRemoteRinging")
            return timing().callRemoteRinging;
        return 0;
    }

private slots:
    void initTestCase()
    {
        // Set before the provider, the clock and the clients are created, so the value is already
        // in place for whatever reads it when they start.
        qputenv("ZELQ_SIM_TIMESCALE", "0");
        m_Provider = std::make_unique<KwoProvider>();
    }
    void init()
    {
        // The order matters: data and service are renewed first, then the clock is set up, and the
        // client and its session come last, on top of both.
        m_Data.renew();
        service()->reset();
        m_Clock = std::make_unique<TestSupport::ManualTime>();
        m_Client = std::make_unique<Client>(nullptr, nullptr);
        service()->openTestSession();
        // The checks stop at the first null, so calls() and comms() are not reached without a
        // session. A failure here keeps the test function from running.
        QVERIFY(session() && calls() && comms());
        m_Bob = std::make_unique<Contacts::IContact>();
        m_Bob->setProperty(Contacts::Properties::Jid, kBob);
        // Opening the session may leave requests of its own; clearing them last lets a test count
        // from zero.
        service()->clearRequests();
    }
    void cleanup()
    {
        // The client goes first and its deferred deletions are run at once, while the contact and
        // the clock its objects may still use exist.
        m_Client.reset();
        processDeferredDeletes();
        m_Bob.reset();
        m_Clock.reset();
    }
    void cleanupTestCase() { m_Provider.reset(); }

    // Start state x operation -> next state, the signals in order and the request recorded.
    void stateTable_data()
    {
        // wait names an interval for interval(), and state is the call state after it. An
        // endReason of -1 means that the reason is not compared, because 0 is itself an expected
        // reason.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("wait");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<int>("endReason");

        // The two lists differ in "active:0": it is expected when a connected call ends, but not
        // for a call that ended while waiting or ringing, since that one had not become active.
        const QStringList ended{"state:6", "callClosed", "aboutToBeDestroyed", "removed"};
        const QStringList endedActive{"state:6", "active:0", "callClosed", "aboutToBeDestroyed",
                                      "removed"};
        // The call passes through state 2 before it is connected in state 3, and the controller
        // reports it as active after that. In the remote answer row below, "active:1" comes before
        // "state:3".
        QTest::newRow("waiting, accept") << "waiting" << "accept" << "serverRoundTrip" << 3
                                         << QStringList{"state:2", "state:3", "active:1", "callOpened"}
                                         << QStringList{"call.accept"} << -1;
        QTest::newRow("waiting, close") << "waiting" << "close" << "" << 6 << ended
                                        << QStringList{"call.close"} << 0;
        QTest::newRow("waiting, end incoming or active") << "waiting" << "endIncomingOrActive" << ""
                                                         << 6 << ended << QStringList{"call.close"} << 0;
        QTest::newRow("waiting, remote hang-up") << "waiting" << "remoteHangUp" << "" << 6 << ended
                                                 << QStringList{} << 4;
        // A waiting call cannot be put on hold: the request is recorded, but the call stays in its
        // start state 12 and no signal is emitted.
        QTest::newRow("waiting, hold refused") << "waiting" << "toggleHold" << "callHoldAck" << 12
                                               << QStringList{} << QStringList{"call.toggleHold"} << -1;
        // The empty operation means that nothing is done to the call. The passing of the interval
        // alone takes it from state 1 to 11.
        QTest::newRow("calling, rings") << "calling" << "" << "callRemoteRinging" << 11
                                        << QStringList{"state:11", "ringing"} << QStringList{} << -1;
        QTest::newRow("calling, early media") << "calling" << "earlyMedia" << "" << 1
                                              << QStringList{"earlyMedia"} << QStringList{} << -1;
        QTest::newRow("ringing, remote answer")
            << "ringing" << "remoteAnswer" << "" << 3
            << QStringList{"state:5", "active:1", "state:3", "callOpened"} << QStringList{} << -1;
        QTest::newRow("ringing, remote busy") << "ringing" << "remoteBusy" << "" << 6 << ended
                                              << QStringList{} << 1;
        QTest::newRow("ringing, remote decline") << "ringing" << "remoteDecline" << "" << 6 << ended
                                                 << QStringList{} << 2;
        // Holding goes through state 10 until the acknowledgement arrives and then settles in 7.
        // Resuming takes the same way back, from 10 to 3.
        QTest::newRow("connected, hold") << "connected" << "toggleHold" << "callHoldAck" << 7
                                         << QStringList{"state:10", "state:7"}
                                         << QStringList{"call.toggleHold"} << -1;
        QTest::newRow("connected, remote hold") << "connected" << "remoteHold" << "" << 8
                                                << QStringList{"state:8"} << QStringList{} << -1;
        // Hold is tracked for each side: 7 when we hold, 8 when the other side does, and 9 when
        // both do at once.
        QTest::newRow("held, remote hold too") << "held" << "remoteHold" << "" << 9
                                               << QStringList{"state:9"} << QStringList{} << -1;
        QTest::newRow("held, resume") << "held" << "toggleHold" << "callHoldAck" << 3
                                      << QStringList{"state:10", "state:3"}
                                      << QStringList{"call.toggleHold"} << -1;
        QTest::newRow("connected, close") << "connected" << "close" << "" << 6 << endedActive
                                          << QStringList{"call.close"} << 0;
        // The signals are the same as for close(), but the end comes from the server's side, so no
        // request is expected.
        QTest::newRow("connected, state 6 set") << "connected" << "setCallState6" << "" << 6
                                                << endedActive << QStringList{} << 0;
    }
    void stateTable()
    {
        QFETCH(QString, start);
        QFETCH(QString, op);
        QFETCH(QString, wait);
        QFETCH(int, state);
        QFETCH(QStringList, events);
        QFETCH(QStringList, requests);
        QFETCH(int, endReason);

        // The QPointer turns null when the call is deleted, which the checks at the end depend on.
        QPointer<CallBasePtr> call = callIn(start);
        QVERIFY(call);
        // The log is attached and the requests are cleared after the start state is reached, so
        // both show just what the operation causes.
        EventLog log;
        log.watchControllers(calls(), comms());
        log.watchSession(comms()->getSession(call));
        service()->clearRequests();

        const QString id = call->serverId();
        if (op == "accept")
            call->accept();
        else if (op == "close")
            call->close();
        else if (op == "toggleHold")
            call->toggleHold();
        else if (op == "endIncomingOrActive")
            calls()->endIncomingOrActiveCall();
        else if (op == "remoteHangUp")
            TestSupport::simCalls().remoteHangUp(id);
        else if (op == "remoteAnswer")
            TestSupport::simCalls().remoteAnswer(id);
        else if (op == "remoteBusy")
            TestSupport::simCalls().remoteBusy(id);
        else if (op == "remoteDecline")
            TestSupport::simCalls().remoteDecline(id);
        else if (op == "remoteHold")
            TestSupport::simCalls().remoteHold(id, true);
        else if (op == "earlyMedia")
            TestSupport::simCalls().earlyMedia(id);
        else if (op == "setCallState6")
            TestSupport::simCalls().setCallState(id, CallBasePtr::Disconnected);
        const int ms = interval(wait);
        // The wait is split to pin down the interval: one millisecond before its end the new state
        // must not be there, and with the last millisecond it must.
        if (ms > 0) {
            advance(ms - 1);
            // A row without events expects the call to stay as it was. Its expected state is
            // already there before the interval ends, so this check would fail for it.
            if (!events.isEmpty())
                QVERIFY(call->getCallState() != state); // not before the interval
            advance(1);
        }

        QVERIFY(call); // an ended call is deleted later, never inside the operation
        QCOMPARE(call->getCallState(), state);
        QCOMPARE(log.events, events);
        QCOMPARE(callRequests(), requests);
        if (endReason >= 0)
            QCOMPARE(call->getEndReason(), endReason);
        processDeferredDeletes();
        // After the deferred deletions the call must be gone if it ended and must still exist in
        // any other state. Both directions are checked by the one comparison.
        QCOMPARE(call.isNull(), state == CallBasePtr::Disconnected);
    }

    void outgoingRingsThenIsAnswered_data()
    {
        QTest::addColumn<bool>("autoAnswer");
        QTest::newRow("answered after the interval") << true;
        QTest::newRow("waits for remoteAnswer") << false;
    }
    void outgoingRingsThenIsAnswered()
    {
        QFETCH(bool, autoAnswer);
        // Chosen before the call is placed, so that the whole course of the call runs under this
        // setting.
        TestSupport::simCalls().setAutoAnswerOutgoing(autoAnswer);
        QStringList order;
        connect(calls(), &CallControllerBase::outgoingCall, this, [&] { order << "outgoingCall"; });
        connect(comms(), &CommsSessionController::sessionCreated, this,
                [&](CommunicationSession*, bool incoming) {
                    order << QStringLiteral("sessionCreated incoming=%1").arg(incoming);
                });
        QPointer<CallBasePtr> call = callBob();
        QVERIFY(call);
        // Both signals have come by the time callBob() returns, with no time advanced, and the
        // call is announced before its conversation.
        QCOMPARE(order, (QStringList{"outgoingCall", "sessionCreated incoming=0"}));
        QCOMPARE(callRequests(), QStringList{"comms.createCall"});
        QCOMPARE(TestSupport::simCalls().lastCallId(), call->serverId());
        QCOMPARE(call->getPhoneNumber(), kBob);
        QVERIFY(!call->isIncoming());
        QSignalSpy opened(call.data(), &CallBasePtr::opened);

        QCOMPARE(call->getCallState(), int(CallBasePtr::Calling));
        // Each interval is checked on both sides of its end: one millisecond early the old state
        // still holds, and the next millisecond brings the new one.
        advance(timing().callRemoteRinging - 1);
        QCOMPARE(call->getCallState(), int(CallBasePtr::Calling));
        advance(1);
        QCOMPARE(call->getCallState(), int(CallBasePtr::RemoteRinging));
        advance(timing().callRemoteAnswer - 1);
        QCOMPARE(call->getCallState(), int(CallBasePtr::RemoteRinging));
        advance(1);
        // With automatic answering off the same interval passes without effect. remoteAnswer()
        // then connects the call at once, with no further time needed.
        if (!autoAnswer) {
            QCOMPARE(call->getCallState(), int(CallBasePtr::RemoteRinging));
            TestSupport::simCalls().remoteAnswer(TestSupport::simCalls().lastCallId());
        }
        QCOMPARE(call->getCallState(), int(CallBasePtr::Connected));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(calls()->getActiveCall(), call.data());
    }

    // The connected time comes from the clock when the call first connects; the duration
    // runs on through hold and resume and stands still once the call has ended.
    void connectedTimeRunsThroughHoldAndStopsAtTheEnd()
    {
        const QDateTime start(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        TestSupport::PinnedNow now(start);
        QPointer<CallBasePtr> call = incomingFrom(kAlice);
        QVERIFY(call);
        QSignalSpy connectedTime(call.data(), &CallBasePtr::connectedTimeChanged);
        // This second of waiting shows that ringing does not count: there is no connected time yet
        // and the duration stays 0.
        advance(1000);
        QVERIFY(!call->getConnectedTime().isValid());
        QCOMPARE(call->getConnectedDuration(), 0);

        call->accept();
        advance(timing().serverRoundTrip);
        QCOMPARE(call->getCallState(), int(CallBasePtr::Connected));
        QCOMPARE(connectedTime.count(), 1);
        // The pinned time moves along with advance(): the call connects at 9:00:01 plus one server
        // round trip, not when accept() was called.
        QCOMPARE(call->getConnectedTime(), start.addMSecs(1000 + timing().serverRoundTrip));
        advance(5000);
        QCOMPARE(call->getConnectedDuration(), 5000);

        call->toggleHold();
        advance(timing().callHoldAck);
        QCOMPARE(call->getCallState(), int(CallBasePtr::OnHold));
        call->toggleHold();
        advance(timing().callHoldAck);
        QCOMPARE(call->getCallState(), int(CallBasePtr::Connected));
        QCOMPARE(connectedTime.count(), 1);
        // Both waits for an acknowledgement count as connected time. If one took 100 ms, the
        // duration here would be 5000 + 2 * 100 = 5200 ms.
        QCOMPARE(call->getConnectedDuration(), 5000 + 2 * timing().callHoldAck);

        // The three seconds after the end must not be added. Deferred deletions are not run in
        // between, because the ended call is still asked for its duration.
        call->end();
        advance(3000);
        QCOMPARE(call->getConnectedDuration(), 5000 + 2 * timing().callHoldAck);
    }

    // Keypad keys go out on a call that is under way; anything else is refused in the log.
    void keypadKeysGoOutOnAConnectedCall_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("digit");
        QTest::addColumn<bool>("sent");
        QTest::newRow("connected, a digit") << "connected" << "7" << true;
        QTest::newRow("connected, star") << "connected" << "*" << true;
        QTest::newRow("connected, hash") << "connected" << "#" << true;
        // The letters A to D belong to the sixteen DTMF keys, so "D" goes out while "x" in a row
        // below is refused.
        QTest::newRow("connected, a letter key") << "connected" << "D" << true;
        QTest::newRow("held") << "held" << "1" << true;
        // sendDtmf() takes one key at a time, so two valid digits in one string are refused as
        // well.
        QTest::newRow("connected, two keys at once") << "connected" << "12" << false;
        QTest::newRow("connected, no key") << "connected" << "" << false;
        QTest::newRow("connected, not a key") << "connected" << "x" << false;
        QTest::newRow("still ringing here") << "waiting" << "1" << false;
    }
    void keypadKeysGoOutOnAConnectedCall()
    {
        QFETCH(QString, start);
        QFETCH(QString, digit);
        QFETCH(bool, sent);
        CallBasePtr* call = callIn(start);
        QVERIFY(call);
        // Bringing the call into its start state records requests too, such as the accept. They
        // are dropped so that exactly one is left to count.
        service()->clearRequests();
        FailureLines failures;
        call->sendDtmf(digit);
        const QVariantList requests = service()->requests();
        // The request is recorded whether or not the key is accepted, so its presence proves
        // nothing about success. What tells the rows apart is the failure line checked last.
        QCOMPARE(requests.size(), 1);
        const QVariantMap request = requests.first().toMap();
        QCOMPARE(request.value(QStringLiteral("what")).toString(), QStringLiteral("call.dtmf"));
        QCOMPARE(request.value(QStringLiteral("args")).toMap().value(QStringLiteral("digit")).toString(), digit);
        QCOMPARE(failures.lines().filter(QStringLiteral("call.dtmf")).isEmpty(), sent);
    }

    // Answering a second call while another is active waits for the user's confirmation;
    // confirmed, the new call is answered (as chosen: without video here) and the active one
    // goes on hold.
    void answeringASecondCallAsksToConfirm()
    {
        // The spies are set up before the first call, which is why two incoming calls are counted
        // below although only the second is of interest.
        QSignalSpy confirm(calls(), &CallControllerBase::confirmIncomingCall);
        QSignalSpy incoming(calls(), &CallControllerBase::incomingCall);
        CallBasePtr* first = callIn("connected");
        QPointer<CallBasePtr> second = incomingFrom(kCarol, {{QStringLiteral("video"), true}});
        QVERIFY(second);
        QCOMPARE(incoming.count(), 2);
        QCOMPARE(incoming.last().at(0).value<MediaEngine::Call>().get(), second.data());
        QCOMPARE(confirm.count(), 0);
        QCOMPARE(calls()->getUnansweredIncomingCall(), second.data());

        service()->clearRequests();
        // The second argument asks for an answer without video. With another call active, the
        // controller just emits confirmIncomingCall, giving the new call first and the active one
        // second.
        calls()->answerCall(second, true);
        QCOMPARE(confirm.count(), 1);
        QCOMPARE(confirm.first().at(0).value<CallBasePtr*>(), second.data());
        QCOMPARE(confirm.first().at(1).value<CallBasePtr*>(), first);
        // Until the user confirms, neither call changes and no answer is sent to the server.
        QCOMPARE(second->getCallState(), int(CallBasePtr::WaitingForUs));
        QCOMPARE(first->getCallState(), int(CallBasePtr::Connected));
        QVERIFY(!callRequests().contains(QStringLiteral("call.acceptAudioOnly")));

        second->cbCallConfirmed();
        // The answer and the hold wait for different intervals that run side by side, so the
        // longer one covers both. With 50 and 80 ms, 80 would be enough.
        advance(qMax(timing().serverRoundTrip, timing().callHoldAck));
        QCOMPARE(callRequests().count(QStringLiteral("call.acceptAudioOnly")), 1);
        QCOMPARE(second->getCallState(), int(CallBasePtr::Connected));
        // The call was offered with video, so the type Audio shows that the choice made in
        // answerCall() survived the confirmation.
        QCOMPARE(second->getType(), int(CallBasePtr::Audio));
        QCOMPARE(first->getCallState(), int(CallBasePtr::OnHold));
        QCOMPARE(calls()->getActiveCall(), second.data());
    }

    // Without another active call an answer needs no confirmation; a video invitation
    // answered as offered sends and receives video.
    void answeringTheOnlyCallAnswersAtOnce()
    {
        QSignalSpy confirm(calls(), &CallControllerBase::confirmIncomingCall);
        QPointer<CallBasePtr> call = incomingFrom(kCarol, {{QStringLiteral("video"), true}});
        QVERIFY(call && call->offersVideo());
        // Passing false takes the invitation as offered. With no other call active, the call is
        // connected after a single round trip and the confirmation signal stays silent.
        calls()->answerCall(call, false);
        advance(timing().serverRoundTrip);
        QCOMPARE(confirm.count(), 0);
        QCOMPARE(call->getCallState(), int(CallBasePtr::Connected));
        QCOMPARE(call->getVideoState(), 3);
    }

    // The session tells when its first call is connected and when the last one ends; hold
    // and a second, ringing call change nothing.
    void sessionReportsActiveCalls()
    {
        QSignalSpy active(session(), &Sessions::SessionManagerBase::activeCallsChanged);
        CallBasePtr* first = incomingFrom(kAlice);
        QVERIFY(first);
        // A call that is still ringing here does not count as active; the signal comes with the
        // connection.
        QCOMPARE(active.count(), 0);
        first->accept();
        advance(timing().serverRoundTrip);
        QCOMPARE(active.count(), 1);
        QCOMPARE(active.at(0).at(0).toBool(), true);

        first->toggleHold();
        advance(timing().callHoldAck);
        CallBasePtr* second = incomingFrom(kCarol);
        QVERIFY(second);
        // The first call still counts while it is on hold, and the second is merely ringing, so
        // neither step has added a signal.
        QCOMPARE(active.count(), 1);

        // Ending the ringing call must not report the end of activity, because the held call is
        // still there. The signal with false comes when that one ends too.
        TestSupport::simCalls().remoteHangUp(second->serverId());
        advance(0);
        QCOMPARE(active.count(), 1);
        TestSupport::simCalls().remoteHangUp(first->serverId());
        advance(0);
        QCOMPARE(active.count(), 2);
        QCOMPARE(active.at(1).at(0).toBool(), false);
    }

    // The in-call object is the call the user is in: it comes when a call connects, stays
    // through hold and goes when the call ends; muting it reaches that call only.
    void inCallCallObjectFollowsTheActiveCall()
    {
        QSignalSpy changed(calls(), &CallControllerBase::inCallCallObjectChanged);
        // Muting without a call in progress does nothing: no request may reach the service.
        calls()->setInCallCallMute(true);
        QVERIFY(service()->requests().isEmpty());
        CallBasePtr* call = incomingFrom(kAlice);
        QVERIFY(call);
        QCOMPARE(calls()->getInCallCallObject(), nullptr);
        call->accept();
        advance(timing().serverRoundTrip);
        QCOMPARE(calls()->getInCallCallObject(), call);
        QCOMPARE(changed.count(), 1);

        calls()->setInCallCallMute(true);
        QVERIFY(call->isMicrophoneMuted());
        calls()->setInCallCallMute(false);
        QVERIFY(!call->isMicrophoneMuted());

        call->toggleHold();
        advance(timing().callHoldAck);
        // Hold neither replaces the object nor emits the signal again. The count goes from 1 to 2
        // when the call ends and the object becomes null.
        QCOMPARE(calls()->getInCallCallObject(), call);
        QCOMPARE(changed.count(), 1);

        TestSupport::simCalls().remoteHangUp(call->serverId());
        advance(0);
        QCOMPARE(calls()->getInCallCallObject(), nullptr);
        QCOMPARE(changed.count(), 2);
    }

    // A waiting call that nobody takes ends by itself at the timeout and leaves one missed entry
    // in the account's history. An accepted call must outlive the timeout.
    void unansweredCallIsMissed_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("nobody answers") << false;
        QTest::newRow("answered in time") << true;
    }
    void unansweredCallIsMissed()
    {
        QFETCH(bool, answered);
        // The history may already hold entries, so the test compares against this size and not
        // against a fixed number.
        const int before = service()->account()->history().size();
        QPointer<CallBasePtr> call = incomingFrom(kCarol);
        QVERIFY(call);
        advance(timing().incomingCallTimeout - 1);
        QCOMPARE(call->getCallState(), int(CallBasePtr::WaitingForUs));
        // The call is accepted in the last millisecond, so the timeout may fall due while the
        // server's answer is still on its way. It must not end the call then.
        if (answered)
            call->accept();
        advance(1);
        if (answered) {
            // Another full timeout passes to show that no late expiry ends the answered call or
            // adds it to the history.
            advance(timing().incomingCallTimeout);
            QCOMPARE(call->getCallState(), int(CallBasePtr::Connected));
            QCOMPARE(service()->account()->history().size(), before);
            return;
        }
        QCOMPARE(call->getCallState(), int(CallBasePtr::Disconnected));
        QCOMPARE(call->getEndReason(), int(CallBasePtr::EndNoAnswer));
        QCOMPARE(service()->account()->history().size(), before + 1);
        const Simulation::HistoryRecord& entry = service()->account()->history().last();
        QCOMPARE(entry.party, kCarol);
        QCOMPARE(entry.type, 0);
        QCOMPARE(entry.direction, 1);
        QVERIFY(entry.missed);
    }

    // A conversation with something besides the call stays and is reused for the next call.
    void conversationWithMoreThanTheCallStays()
    {
        QSignalSpy created(comms(), &CommsSessionController::sessionCreated);
        QSignalSpy removed(comms(), &CommsSessionController::sessionRemoved);
        CallBasePtr* first = callBob();
        QPointer<CommunicationSession> conversation = comms()->getSession(first);
        // The flag is added to those already set, so the conversation now holds Chat and Call.
        // When the call ends, just the Call flag goes and Chat keeps the conversation alive.
        conversation->setState(conversation->getState() | CommunicationSession::Chat);
        TestSupport::simCalls().remoteHangUp(first->serverId());
        // Running the deletions here proves that the conversation was not merely waiting to be
        // deleted.
        processDeferredDeletes();
        QVERIFY(conversation);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(conversation->getState(), uint(CommunicationSession::Chat));
        QVERIFY(!conversation->getCall());

        CallBasePtr* second = callBob();
        // The spy has seen both calls, so a count of 1 means that the second call went into the
        // existing conversation.
        QCOMPARE(created.count(), 1);
        QCOMPARE(comms()->getSession(second), conversation.data());
        QCOMPARE(conversation->getState(), uint(CommunicationSession::Chat | CommunicationSession::Call));
    }

    // Parties invited into a connected call join one remote answer later, and three make a
    // conference; a party scripted to decline stays out and the call controller hears of it.
    void invitedPartiesJoinTheCall()
    {
        CallBasePtr* call = callIn("connected");
        QPointer<CommunicationSession> conversation = comms()->getSession(call);
        QVERIFY(conversation);
        // The refusal is scripted before bob is invited. The method is called by name, and QVERIFY
        // catches a name or argument that does not fit, since invokeMethod() then gives false.
        QVERIFY(QMetaObject::invokeMethod(service()->part(QStringLiteral("calls")), "declineInvitation",
                                          Q_ARG(QString, kBob)));
        QSignalSpy declined(calls(), &CallControllerBase::addingParticipantCallToConferenceFailed);
        Contacts::IContact carol;
        carol.setProperty(Contacts::Properties::Jid, kCarol);
        comms()->addParticipant(conversation, m_Bob.get());
        comms()->addParticipant(conversation, &carol);
        // Both parties are listed as invited at once and in the order they were added; joining or
        // declining comes later.
        QCOMPARE(serverCall(call->serverId())[QStringLiteral("invited")].toStringList(), (QStringList{kBob, kCarol}));

        advance(timing().callRemoteAnswer - 1);
        // One millisecond before the answer the call still has alice alone, so the conversation
        // must not be marked as a group yet.
        QCOMPARE(serverCall(call->serverId())[QStringLiteral("parties")].toStringList(), QStringList{kAlice});
        QVERIFY(!(conversation->getState() & CommunicationSession::Group));

        advance(1);
        const QVariantMap state = serverCall(call->serverId());
        // At the end of the interval both invitations are settled: carol is a party, bob is among
        // the declined and the invited list is empty.
        QCOMPARE(state[QStringLiteral("parties")].toStringList(), (QStringList{kAlice, kCarol}));
        QCOMPARE(state[QStringLiteral("declined")].toStringList(), QStringList{kBob});
        QCOMPARE(state[QStringLiteral("invited")].toStringList(), QStringList());
        QVERIFY(state[QStringLiteral("conference")].toBool());
        QCOMPARE(declined.count(), 1);
        QCOMPARE(declined.first().at(0).toInt(), 603);
        QCOMPARE(declined.first().at(1).toString(), kBob);
        QVERIFY(conversation->getState() & CommunicationSession::Group);
        const QStringList listed = participantNames(conversation);
        // The conversation lists one participant more than the server has parties: three names
        // against alice and carol.
        QCOMPARE(listed.size(), 3);
        QVERIFY(listed.contains(kAlice) && listed.contains(kCarol) && !listed.contains(kBob));
    }

    // "Conference With" another call (or the merge of calls being added to a conference)
    // joins it to this one on the server: its party joins this call after the server's step
    // and its own call ends as merged.
    void mergedCallJoinsTheConference_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("conference with") << int(Actions::Action::AddParticipantsTo);
        QTest::newRow("add to conference") << int(Actions::Action::AddToConference);
    }
    void mergedCallJoinsTheConference()
    {
        QFETCH(int, action);
        CallBasePtr* first = callIn("connected");
        QPointer<CommunicationSession> alice = comms()->getSession(first);
        CallBasePtr* second = callBob();
        // The two intervals together carry bob's call through ringing to the automatic answer, so
        // both calls have been connected before the merge.
        advance(timing().callRemoteRinging + timing().callRemoteAnswer);
        QCOMPARE(second->getCallState(), int(CallBasePtr::Connected));
        // The id is saved because the call object may be deleted during the merge, while the
        // server's record is still asked for by this id.
        const QString secondId = second->serverId();
        QPointer<CallBasePtr> merged = second;
        QPointer<CommunicationSession> bob = comms()->getSession(second);
        QVERIFY(alice && bob);

        comms()->handleActionWithId(Actions::Action::Id(action), alice, bob);
        // Right after the action the server has just noted the merge. The parties change and the
        // conference flag appears after the round trip.
        QCOMPARE(serverCall(first->serverId())[QStringLiteral("merging")].toStringList(), QStringList{secondId});
        QVERIFY(!serverCall(first->serverId())[QStringLiteral("conference")].toBool());
        advance(timing().serverRoundTrip);
        processDeferredDeletes();
        QCOMPARE(serverCall(first->serverId())[QStringLiteral("parties")].toStringList(), (QStringList{kAlice, kBob}));
        QVERIFY(serverCall(first->serverId())[QStringLiteral("conference")].toBool());
        QVERIFY(serverCall(secondId)[QStringLiteral("ended")].toBool());
        // The merged call may already be deleted at this point; if it still exists, it has to be
        // disconnected.
        QVERIFY(!merged || merged->getCallState() == CallBasePtr::Disconnected);
        QVERIFY(alice->getState() & CommunicationSession::Group);
        QCOMPARE(participantNames(alice).size(), 3);
    }

    // Two calls being added to one conference each ask to join it (as a drop between them
    // answered "Conference" does): the server merges them once, into one call of three parties.
    void callsBeingAddedToAConferenceMergeOnce()
    {
        CallBasePtr* first = callIn("connected");
        QPointer<CommunicationSession> alice = comms()->getSession(first);
        CallBasePtr* second = callBob();
        advance(timing().callRemoteRinging + timing().callRemoteAnswer);
        QPointer<CommunicationSession> bob = comms()->getSession(second);
        QVERIFY(alice && bob);
        const QString firstId = first->serverId();
        const QString secondId = second->serverId();
        // Both conversations are marked before either asks to join, and the next check confirms
        // that each one knows about it.
        TestSupport::simConversations().setAddingToConference(kAlice, true);
        TestSupport::simConversations().setAddingToConference(kBob, true);
        QVERIFY(alice->isBeingAddedToConference() && bob->isBeingAddedToConference());

        // Each conversation passes itself, so neither names the other, and both ask before any
        // time passes. The server has to pair them and treat the two requests as one merge.
        alice->addToConference(alice);
        bob->addToConference(bob);
        advance(timing().serverRoundTrip);
        processDeferredDeletes();
        const QVariantMap a = serverCall(firstId);
        const QVariantMap b = serverCall(secondId);
        // One call ended as merged, the other holds both parties.
        QVERIFY(a[QStringLiteral("ended")].toBool() != b[QStringLiteral("ended")].toBool());
        const QVariantMap kept = a[QStringLiteral("ended")].toBool() ? b : a;
        // Two parties, with alice and bob both among them, rule out that the second request added
        // someone twice.
        QCOMPARE(kept[QStringLiteral("parties")].toStringList().size(), 2);
        QVERIFY(kept[QStringLiteral("parties")].toStringList().contains(kAlice));
        QVERIFY(kept[QStringLiteral("parties")].toStringList().contains(kBob));
        QVERIFY(kept[QStringLiteral("conference")].toBool());
    }

    // 911 and 933 raise the notification, while 9110 must not: a number that merely begins with
    // 911 does not count.
    void emergencyNumbersNotify_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("notifications");
        QTest::newRow("911") << "911" << 1;
        QTest::newRow("933") << "933" << 1;
        QTest::newRow("9110") << "9110" << 0;
    }
    void emergencyNumbersNotify()
    {
        QFETCH(QString, number);
        QFETCH(int, notifications);
        QSignalSpy emergency(comms(), &CommsSessionController::emergencyCallNotification);
        Contacts::IContact contact;
        contact.setProperty(Contacts::Properties::Jid, number);
        comms()->createCall({Contacts::ContactPtr(&contact)}, Contacts::Properties::Jid,
                            Actions::Action::AudioCall, false, true);
        QCOMPARE(emergency.count(), notifications);
        // The notification does not take the place of the call; a conversation for the number
        // exists in each row.
        QVERIFY(comms()->getSession(number));
    }

    // Each remote operation, given an id the server does not know, must write one failure line and
    // leave existing calls alone.
    void unknownCallIdLogsOnce_data()
    {
        QTest::addColumn<QString>("op");
        for (const char* op : {"remoteAnswer", "remoteBusy", "remoteDecline", "remoteHangUp",
                               "remoteHold", "earlyMedia", "setCallState"})
            QTest::newRow(op) << op;
    }
    void unknownCallIdLogsOnce()
    {
        QFETCH(QString, op);
        // A real ringing call is kept next to the unknown id, to show at the end that its state
        // has not been touched.
        CallBasePtr* call = callIn("ringing");
        FailureLines failures;
        const QString unknown = QStringLiteral("no-such-call");
        // These two operations take a second argument and are called directly. The others take
        // just the id, so one call by name serves them all.
        if (op == "remoteHold")
            TestSupport::simCalls().remoteHold(unknown, true);
        else if (op == "setCallState")
            TestSupport::simCalls().setCallState(unknown, CallBasePtr::Disconnected);
        else
            QVERIFY(QMetaObject::invokeMethod(TestSupport::simCalls().object(), op.toLatin1(),
                                              Q_ARG(QString, unknown)));
        // The whole list is compared, so a second line would fail too. For remoteBusy the text is
        // "Zelq: remoteBusy: unknown call no-such-call".
        QCOMPARE(failures.lines(),
                 QStringList{QStringLiteral("Zelq: %1: unknown call %2").arg(op, unknown)});
        QCOMPARE(call->getCallState(), int(CallBasePtr::RemoteRinging));
    }

    // A meeting link joins by itself: the session opens, its call rings, then connects.
    void meetingLinkJoinsAndConnects()
    {
        // The client from init() already has a session, so it is replaced by a new one, and its
        // deferred deletions are run before that one is created.
        m_Client.reset();
        processDeferredDeletes();
        m_Client = std::make_unique<Client>(nullptr, nullptr);
        int opened = 0;
        connect(m_Client.get(), &Client::sessionOpened, this, [&] { ++opened; });
        QVERIFY(m_Client->signin(QUrl(QStringLiteral("zvmeet://meet.invalid/m/1"))));
        auto* meeting = qobject_cast<Sessions::OndrelSessionManager*>(session());
        QVERIFY(meeting);
        // Joining takes two steps. After the first the meeting exists but sessionOpened has not
        // been emitted; after the second the session is operating and the signal has come once.
        advance(timing().signInStep);
        QVERIFY(meeting->ondSession());
        QCOMPARE(opened, 0);
        advance(timing().sessionOpen);
        QCOMPARE(opened, 1);
        QCOMPARE(meeting->getState(), Sessions::SessionManagerBase::Operating);
        QPointer<CommunicationSession> conversation = meeting->communication();
        QVERIFY(conversation && conversation->getCall());
        QCOMPARE(conversation->getCall()->serverId(), TestSupport::simCalls().lastCallId());
        // The log starts once the call exists, so it holds the ringing and the connection, which
        // both happen through passing time alone.
        EventLog log;
        log.watchSession(conversation);
        advance(timing().callRemoteRinging);
        advance(timing().callRemoteAnswer);
        QCOMPARE(log.events, (QStringList{"ringing", "callOpened"}));
        QCOMPARE(conversation->getCall()->getCallState(), int(CallBasePtr::Connected));
    }

    // The meeting server's answers are kept by the meeting part and reach the joined meeting.
    void meetingServerAnswers_data()
    {
        // op picks the server's answer, key is a path inside the meeting part's snapshot, and
        // state is the value expected there once the answer has arrived.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("key");    // in the meeting part's snapshot
        QTest::addColumn<QVariant>("state"); // expected there
        QTest::newRow("guest name") << "requireGuestName" << "events/requireGuestName/count" << QVariant(1);
        QTest::newRow("meeting error") << "meetingError" << "errorCode" << QVariant(2);
        QTest::newRow("command refused")
            << "meetingCommandError" << "events/refuseCommand/args"
            << QVariant(QVariantList{QStringLiteral("muteAll"), 403});
    }
    void meetingServerAnswers()
    {
        QFETCH(QString, op);
        QFETCH(QString, key);
        QFETCH(QVariant, state);
        m_Client.reset();
        processDeferredDeletes();
        m_Client = std::make_unique<Client>(nullptr, nullptr);
        const QString url = QStringLiteral("zvmeet://meet.invalid/m/3");
        service()->meetingJoin(url, {{QStringLiteral("sessionName"), QStringLiteral("Weekly")},
                                     {QStringLiteral("communication"), false}});
        auto* manager = qobject_cast<Sessions::OndrelSessionManager*>(session());
        QVERIFY(manager);
        Sessions::OndrelSession* meeting = manager->ondSession();
        QVERIFY(meeting);
        // A new snapshot is taken at each call, so the same path can be read before and after the
        // server's answer.
        const auto part = [] {
            return service()->snapshot().value(QStringLiteral("parts")).toMap().value(QStringLiteral("meeting")).toMap();
        };
        QCOMPARE(part().value(QStringLiteral("joined")), QVariant(true));
        QCOMPARE(part().value(QStringLiteral("sessionName")), QVariant(QStringLiteral("Weekly")));
        QCOMPARE(meeting->getSessionName(), QStringLiteral("Weekly"));
        const auto at = [&part](const QString& path) {
            QVariant value = part();
            for (const QString& step : path.split(QLatin1Char('/')))
                value = value.toMap().value(step);
            return value;
        };
        // The expected value must not be there beforehand, or the comparison after the operation
        // would prove nothing.
        QVERIFY(at(key) != state);

        // QSignalSpy can record arguments only of types known to the meta-type system, so the
        // registration comes before the spies.
        qRegisterMetaType<Sessions::OndrelParticipant*>();
        QSignalSpy guestName(meeting, &Sessions::OndrelSession::guestNameNeeded);
        QSignalSpy error(manager, &Sessions::OndrelSessionManager::ondrelErrorChanged);
        QSignalSpy refused(meeting, &Sessions::OndrelSession::commandError);
        if (op == "requireGuestName")
            service()->requireGuestName();
        else if (op == "meetingError")
            service()->meetingError(Sessions::OndrelSession::JoinFailed);
        else if (op == "meetingCommandError")
            service()->meetingCommandError(QStringLiteral("muteAll"), 403);
        QCOMPARE(at(key), state);
        // The comparison becomes 1 for the row's own operation and 0 for the others, so each
        // answer is also shown not to set off the other two signals.
        QCOMPARE(guestName.size(), int(op == "requireGuestName"));
        QCOMPARE(error.size(), int(op == "meetingError"));
        QCOMPARE(refused.size(), int(op == "meetingCommandError"));
        if (op == "meetingError")
            QCOMPARE(meeting->getErrorCode(), Sessions::OndrelSession::JoinFailed);
        if (op == "meetingCommandError")
            QCOMPARE(refused.at(0), (QVariantList{QStringLiteral("muteAll"), 403}));
    }

    // The meeting operations drive the meeting's call through the same call server.
    void meetingOperations_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("state");
        QTest::newRow("ring") << "ring" << QStringList{"ringing"} << 11;
        // Connecting by hand goes from state 1 straight to 3, so no ringing is expected before
        // callOpened.
        QTest::newRow("connect") << "connect" << QStringList{"callOpened"} << 3;
        QTest::newRow("early media") << "earlyMedia" << QStringList{"earlyMedia"} << 1;
        QTest::newRow("call state 5") << "state5" << QStringList{} << 5;
        QTest::newRow("end call") << "endCall"
                                  << QStringList{"callClosed", "aboutToBeDestroyed"} << 6;
        // Ending the communication announces the end of the conversation before the call closes;
        // ending just the call gives the same two signals the other way round.
        QTest::newRow("end communication")
            << "endCommunication" << QStringList{"aboutToBeDestroyed", "callClosed"} << 6;
    }
    void meetingOperations()
    {
        QFETCH(QString, op);
        QFETCH(QStringList, events);
        QFETCH(int, state);
        m_Client.reset();
        processDeferredDeletes();
        m_Client = std::make_unique<Client>(nullptr, nullptr);
        const QString url = QStringLiteral("zvmeet://meet.invalid/m/2");
        // The conversation and its call exist as soon as meetingJoin() returns; no time has to
        // pass first.
        service()->meetingJoin(url);
        auto* meeting = qobject_cast<Sessions::OndrelSessionManager*>(session());
        QVERIFY(meeting);
        QPointer<CommunicationSession> conversation = meeting->communication();
        QVERIFY(conversation);
        QPointer<CallBasePtr> call = conversation->getCall();
        QCOMPARE(call->serverId(), TestSupport::simCalls().lastCallId());
        // Driven by hand: nothing happens on its own.
        advance(timing().callRemoteRinging + timing().callRemoteAnswer);
        // Ringing and answer intervals have gone by and the call is still in its first state,
        // unlike a meeting joined through its link.
        QCOMPARE(call->getCallState(), int(CallBasePtr::Calling));

        EventLog log;
        log.watchSession(conversation);
        if (op == "ring")
            service()->meetingRing();
        else if (op == "connect")
            service()->meetingConnect();
        else if (op == "earlyMedia")
            service()->meetingEarlyMedia();
        else if (op == "state5")
            service()->meetingCallState(5);
        else if (op == "endCall")
            service()->meetingEndCall();
        else if (op == "endCommunication")
            service()->meetingEndCommunication();
        QCOMPARE(log.events, events);
        QVERIFY(call);
        QCOMPARE(call->getCallState(), state);
        // The conversation is never deleted inside the operation.
        QVERIFY(conversation);
        processDeferredDeletes();
        // The conversation goes away together with its call: after the deletions it must be gone
        // for the two ending rows and still be there for the others.
        QCOMPARE(conversation.isNull(), state == CallBasePtr::Disconnected);
    }
};

// The platform is chosen before QApplication is constructed, because that is when Qt reads it;
// this lets the tests run without a display. The test object is created after the application and
// destroyed before it.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestCalls test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calls.moc"
