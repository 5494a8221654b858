// What a conversation's state object reads from the core: conversation kinds and state bits,
// call relays, event signals, rooms and their moderation, shares, participants and their
// models, action enablers, bridges and contacts, all driven through the control object.
#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionsProviderFactory.h>
#include <Zelq/Actions/CallServicesEnabler.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Actions/SingleSessionEnabler.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Controllers/BrixHandler.h>
#include <Zelq/Controllers/CrossLaunchShareHandler.h>
#include <Zelq/Controllers/ShareHandler.h>
#include <Zelq/Controllers/UCaaSMyRoomCommunicationSession.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/MediaEngine/CallBasePtr.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Models/CommsSessionParticipantsSort.h>
#include <Zelq/Models/GroupedParticipants.h>
#include <Zelq/Services/Xmpp/XmppGuestHandler.h>
#include <Zelq/Services/Xmpp/XmppModeratedMyRoomHandler.h>
#include <Zelq/Sessions/QorxSession.h>
#include <Zelq/Share/ShareBrix.h>
#include <Zelq/Share/ShareExternal.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <sim_requests.h>
#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>
#include <sim_part.h>

using namespace Zelq;
using Controllers::CommunicationSession;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
// Addresses under the reserved top-level domain "invalid" cannot exist on a real network. The
// tests use the first two for one-to-one conversations and the last one for rooms.
const QString kBob = QStringLiteral("bob@kestrov.invalid");
const QString kCarol = QStringLiteral("carol@kestrov.invalid");
const QString kRoom = QStringLiteral("team@conference.kestrov.invalid");

// The names of a model's rows, top to bottom.
QStringList names(const QAbstractItemModel* model)
{
    // Reads through the general model interface, so the same helper serves the participant list,
    // the grouped model and the sorted ones; the proxies have to pass NameRole through.
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data(Models::CommsSessionParticipants::NameRole).toString();
    return out;
}

// A participant standing for a contact with a first and a last name.
Data::CommsSessionParticipant* named(QObject* owner, const QString& first, const QString& last)
{
    // The contact is a child of the owner while the participant has no parent here. Callers
    // declare the owner before the model, so that the contacts are still there when the model is
    // destroyed.
    auto* contact = new Contacts::IContact(owner);
    contact->setProperty(Contacts::Properties::FirstName, first);
    contact->setProperty(Contacts::Properties::LastName, last);
    // The parts are what the models sort by; the joined text, such as "Zoe Adams", is what names()
    // returns for the row.
    contact->setProperty(Contacts::Properties::DisplayName, first + QLatin1Char(' ') + last);
    auto* participant = new Data::CommsSessionParticipant;
    participant->setContact(contact);
    return participant;
}

// The state changes of one conversation, as "old->new".
struct StateLog : QObject
{
    // Keeps the changes in the order they came, so a test can compare the whole path and not just
    // the final state. Chat is bit 1 and Call is bit 2, so "2->3" means that a chat joined a call.
    QStringList changes;
    explicit StateLog(CommunicationSession* session)
    {
        // The signal carries further arguments after these three, which callHandedOver reads; Qt
        // lets a receiver take fewer. With the log as context, the connection ends when the log is
        // destroyed.
        connect(session, &CommunicationSession::sessionStateChanged, this,
                [this](CommunicationSession*, uint from, uint to) { changes << QStringLiteral("%1->%2").arg(from).arg(to); });
    }
};
} // namespace

class TestConversationStateCore : public QObject
{
    Q_OBJECT

private:
    // The order of these three matters: members are destroyed in reverse, so the sign-in goes
    // before the client and the client before the sandbox, just as cleanup and cleanupTestCase do
    // it.
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;

    // Asks the sign-in anew on each call instead of keeping the pointer, because some tests reopen
    // the session halfway and must then read from the new one.
    Sessions::SessionManagerBase* session() const { return m_SignedIn->session(); }
    // Searches the controller's current conversations by exact JID and gives null when none
    // matches, which tests use to check that a conversation has ended.
    CommunicationSession* conversation(const QString& jid) const
    {
        for (CommunicationSession* found : session()->commsSessionController()->getSessions()) {
            if (found->jid() == jid)
                return found;
        }
        return nullptr;
    }
    // Makes the conversation and returns it.
    CommunicationSession* make(const QString& jid, const QVariantMap& opts)
    {
        // On success the answer is the JID that was asked for; a refused conversation, such as a
        // second one of the same name, gives an empty answer. Null is returned then, so callers
        // check the result before they use it.
        if (TestSupport::simConversations().createConversation(jid, opts) != jid)
            return nullptr;
        return conversation(jid);
    }

private slots:
    void initTestCase()
    {
        // The sandbox has to exist before the client starts, and it outlives the client in
        // cleanupTestCase.
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>(QByteArray(SEEDS_DIR "/conversations.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }
    // Qt Test runs this before each test function and again before each data row. The new sign-in
    // is why so many tests can make a conversation with kBob, although a second one under the same
    // name is refused within a session.
    void init() { m_SignedIn = std::make_unique<TestSupport::SignedIn>(); }
    void cleanup() { m_SignedIn.reset(); }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("myRoom");
        QTest::addColumn<bool>("crossLaunch");
        QTest::addColumn<bool>("pluvo");
        QTest::addColumn<bool>("ucaas");
        QTest::addColumn<int>("chatType");
        QTest::addColumn<int>("sessionKind");
        using Controllers::ChatType;
        // Stored as int, because the value streamed into a row must have exactly the type of its
        // column; the enumerators in the rows are cast for the same reason.
        const int other = CommunicationSession::KindOther;
        QTest::newRow("one-to-one") << "oneToOne" << false << false << false << false << false << int(ChatType::E1To1) << other;
        QTest::newRow("group") << "group" << true << false << false << false << false << int(ChatType::EGroupChat) << other;
        QTest::newRow("personal room") << "myRoom" << true << true << false << false << false << int(ChatType::EGroupChat) << other;
        QTest::newRow("UCaaS room") << "ucaasMyRoom" << true << true << false << false << true << int(ChatType::EGroupChat) << other;
        QTest::newRow("cross-launch") << "crossLaunch" << true << false << true << false << false << int(ChatType::EGroupChat) << other;
        QTest::newRow("cloud chat") << "pluvo" << false << false << false << true << false << int(ChatType::E1To1) << other;
        // The same kind as the row above, told apart by the group flag: without it a one-to-one
        // chat of the ordinary session kind, with it the cloud space's own chat type and session
        // kind.
        QTest::newRow("cloud space") << "pluvo" << true << false << false << true << false << int(ChatType::EPluvoChat)
                                     << int(CommunicationSession::KindCloudSpace);
        QTest::newRow("service's own") << "system" << false << false << false << false << false
                                       << int(ChatType::E1To1) << int(CommunicationSession::KindSystem);
    }
    void kinds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, group);
        QFETCH(bool, myRoom);
        QFETCH(bool, crossLaunch);
        QFETCH(bool, pluvo);
        QFETCH(bool, ucaas);
        QFETCH(int, chatType);
        QFETCH(int, sessionKind);
        // Watches the controller and is set up before the conversation is made, as the signal
        // comes during creation.
        QSignalSpy created(session()->commsSessionController(), &Controllers::CommsSessionController::sessionCreated);
        // The address has to suit the kind: rooms live under the conference address, one-to-one
        // conversations under a person's.
        const QString jid = group ? kRoom : kBob;
        CommunicationSession* made = make(jid, {{"kind", kind}, {"group", group}, {"chat", true}, {"incoming", true}});
        QVERIFY(made);
        QCOMPARE(created.count(), 1);
        // The second argument of the signal repeats the "incoming" option given at creation.
        QCOMPARE(created.at(0).at(1).toBool(), true);
        QCOMPARE(made->isGroup(), group);
        QCOMPARE(bool(made->getState() & CommunicationSession::Chat), true);
        QCOMPARE(made->isMyRoomSession(), myRoom);
        QCOMPARE(made->isCrossLaunchSession(), crossLaunch);
        QCOMPARE(made->isPluvoSession(), pluvo);
        QCOMPARE(made->getSessionKind(), sessionKind);
        // The UCaaS room is a class of its own and not just a flag, so the cast must succeed in
        // that row and give null in the others.
        QCOMPARE(qobject_cast<Controllers::UCaaSMyRoomCommunicationSession*>(made) != nullptr, ucaas);
        QVERIFY(made->getChat());
        // The chat carries its own type and room flags next to those of the conversation; the two
        // sets have to agree, as views may read either.
        QCOMPARE(made->getChat()->getChatType(), chatType);
        QCOMPARE(made->getChat()->isGroupChat(), group);
        QCOMPARE(made->getChat()->isMyRoomChat(), myRoom);
        // A second conversation under the same name is refused.
        QVERIFY(TestSupport::simConversations().createConversation(jid, {}).isEmpty());
        QCOMPARE(created.count(), 1);
    }

    // Chat and call bits follow the parts: gained ones are made, lost ones end.
    void stateBits()
    {
        CommunicationSession* made = make(kBob, {{"chat", true}});
        QVERIFY(made);
        StateLog log(made);
        // Counts the call coming and the call going: one after the change to Call, still one when
        // the chat is added, two once the call bit is dropped.
        QSignalSpy callChanged(made, &CommunicationSession::callChanged);
        TestSupport::simConversations().setSessionState(kBob, CommunicationSession::Call);
        QVERIFY(!made->getChat());
        QVERIFY(made->getCall());
        QCOMPARE(made->getState(), uint(CommunicationSession::Call));
        QCOMPARE(callChanged.count(), 1);

        TestSupport::simConversations().setSessionState(kBob, CommunicationSession::Call | CommunicationSession::Chat);
        QVERIFY(made->getChat());
        TestSupport::simConversations().setSessionState(kBob, CommunicationSession::Chat);
        QVERIFY(!made->getCall());
        QCOMPARE(callChanged.count(), 2);
        // Going from chat to call takes two steps, first the loss (1->0) and then the gain (0->2).
        // A listener therefore sees the conversation without parts for a moment. Adding the chat
        // to the call gives 2->3, and dropping the call gives 3->1.
        QCOMPARE(log.changes, QStringList({"1->0", "0->2", "2->3", "3->1"}));
        // Passing through state 0 does not end the conversation: the controller still holds the
        // same object.
        QCOMPARE(conversation(kBob), made);
    }

    // What the views read of a conversation, as properties that tell of their changes.
    void viewPropertiesFollowTheParts()
    {
        CommunicationSession* made = make(kBob, {{"chat", true}});
        QVERIFY(made);
        // Watches the change signal that a property declares, whatever its name is. The "2" in
        // front of the signature is the mark the SIGNAL macro adds, which the text form of
        // QSignalSpy requires. The spy comes in a unique_ptr because it can be neither copied nor
        // moved.
        const auto notifies = [made](const char* name) {
            const QMetaObject* meta = made->metaObject();
            const QMetaProperty property = meta->property(meta->indexOfProperty(name));
            return std::make_unique<QSignalSpy>(
                made, QByteArray("2" + property.notifySignal().methodSignature()).constData());
        };
        // Run before the spies are made: a binding to a property without a change signal would not
        // be told of updates, and notifies() would have no signal to watch.
        for (const char* name : {"call", "chat", "share", "contact", "isGroup", "isMyRoom", "chatActive",
                                 "isCrossLaunchSession"}) {
            const QMetaProperty property = made->metaObject()->property(made->metaObject()->indexOfProperty(name));
            QVERIFY2(property.isValid() && property.hasNotifySignal(), name);
        }
        // The comparison needs the same type on both sides, so the chat is cast to the QObject
        // pointer that the property holds.
        QCOMPARE(made->property("chat").value<QObject*>(), static_cast<QObject*>(made->getChat()));
        QVERIFY(!made->property("call").value<QObject*>());
        QVERIFY(!made->property("share").value<QObject*>());
        QCOMPARE(made->property("isGroup").toBool(), false);

        const auto call = notifies("call");
        const auto chat = notifies("chat");
        TestSupport::simConversations().setSessionState(kBob, CommunicationSession::Call);
        QVERIFY(made->property("call").value<QObject*>());
        QVERIFY(!made->property("chat").value<QObject*>());
        // Checked as more than zero and not as an exact count, because one change of state can go
        // through several steps that notify.
        QVERIFY(call->count() > 0);
        QVERIFY(chat->count() > 0);

        const auto chatActive = notifies("chatActive");
        // Set directly on the conversation, not through the control object, so this covers the
        // setter and its property.
        made->setChatActive(true);
        QCOMPARE(made->property("chatActive").toBool(), true);
        QCOMPARE(chatActive->count(), 1);

        const auto myRoom = notifies("isMyRoom");
        const auto crossLaunch = notifies("isCrossLaunchSession");
        // The cross-launch flag is set twice on purpose: its signal must come once, for the real
        // change, and not for a repeated value.
        made->setMyRoomSession(true);
        made->setCrossLaunchSession(true);
        made->setCrossLaunchSession(true);
        QCOMPARE(made->property("isMyRoom").toBool(), true);
        QCOMPARE(made->property("isCrossLaunchSession").toBool(), true);
        QCOMPARE(myRoom->count(), 1);
        QCOMPARE(crossLaunch->count(), 1);
    }

    void endConversation()
    {
        QVERIFY(make(kBob, {{"chat", true}}));
        // Watches the controller, since the conversation itself goes away with the signal.
        QSignalSpy removed(session()->commsSessionController(), &Controllers::CommsSessionController::sessionRemoved);
        TestSupport::simConversations().endConversation(kBob);
        QCOMPARE(removed.count(), 1);
        QVERIFY(!conversation(kBob));
        // Nothing left to end.
        TestSupport::simConversations().endConversation(kBob);
        QCOMPARE(removed.count(), 1);
    }

    void callRelays()
    {
        // The "call" option takes the media type of the call as a number and starts the
        // conversation with such a call and without a chat.
        CommunicationSession* made = make(kBob, {{"call", int(MediaEngine::CallBasePtr::Audio)}});
        QVERIFY(made && made->getCall());
        MediaEngine::CallBasePtr* call = made->getCall();
        // The spies sit on the conversation, while the changes happen in its call: each of them
        // must be passed on by the conversation.
        QSignalSpy typeChanged(made, &CommunicationSession::callTypeChanged);
        QSignalSpy blocked(made, &CommunicationSession::outgoingVideoBlockedChanged);
        QSignalSpy state(made, &CommunicationSession::callStateChanged);

        // Sent twice: the first turns audio into video, the second changes nothing and must not be
        // signalled again.
        TestSupport::simConversations().setCallType(kBob, MediaEngine::CallBasePtr::Video);
        TestSupport::simConversations().setCallType(kBob, MediaEngine::CallBasePtr::Video);
        QCOMPARE(call->getType(), int(MediaEngine::CallBasePtr::Video));
        QCOMPARE(typeChanged.count(), 1);

        TestSupport::simConversations().setOutgoingVideoBlocked(kBob, true);
        QVERIFY(call->getOutgoingVideoBlocked());
        QCOMPARE(blocked.count(), 1);

        // The conversation's JID reaches its call.
        TestSupport::simCalls().setCallState(kBob, MediaEngine::CallBasePtr::Connected);
        QCOMPARE(call->getCallState(), int(MediaEngine::CallBasePtr::Connected));
        QCOMPARE(state.count(), 1);
        // The second argument of the passed-on signal is the new call state.
        QCOMPARE(state.at(0).at(1).toInt(), int(MediaEngine::CallBasePtr::Connected));
    }

    // The server hands the call over: the conversation keeps its bits and follows the new
    // call, of the same type; the old one ends without costing it its call. A conversation
    // without a call has nothing to hand over.
    void callHandedOver()
    {
        // A video call, so that the new call's type can be told from the audio type used elsewhere
        // in these tests.
        CommunicationSession* made = make(kBob, {{"call", int(MediaEngine::CallBasePtr::Video)}});
        QVERIFY(made && made->getCall());
        // A guarded pointer, because the old call is deleted while the test still refers to it;
        // the pointer turns null by itself at that moment.
        QPointer<MediaEngine::CallBasePtr> old = made->getCall();
        QVERIFY(!old->isReplacingCall());
        QSignalSpy changes(made, &CommunicationSession::sessionStateChanged);
        QSignalSpy callChanged(made, &CommunicationSession::callChanged);
        QSignalSpy callClosed(made, &CommunicationSession::callClosed);

        TestSupport::simConversations().replaceCall(kBob);

        MediaEngine::CallBasePtr* call = made->getCall();
        // The new call is a different object, so whoever keeps a call pointer has to take the new
        // one when callChanged comes.
        QVERIFY(call && call != old);
        QVERIFY(call->isReplacingCall());
        QCOMPARE(call->getType(), int(MediaEngine::CallBasePtr::Video));
        QCOMPARE(made->getState(), uint(CommunicationSession::Call));
        QCOMPARE(callChanged.count(), 1);
        QCOMPARE(callClosed.count(), 0);
        // One change for the whole handover, with Call on both sides, and not a loss and a gain as
        // in stateBits. A listener that compares the old bits with the new ones alone would miss
        // it.
        QCOMPARE(changes.count(), 1);
        const QList<QVariant> change = changes.first();
        QCOMPARE(change.at(1).toUInt(), uint(CommunicationSession::Call));
        QCOMPARE(change.at(2).toUInt(), uint(CommunicationSession::Call));
        QCOMPARE(change.at(3).toBool(), false);
        QCOMPARE(change.at(4).toBool(), true);
        // Either outcome is right at this point: the old call may be gone already or may still
        // exist, but then it has to be disconnected.
        QVERIFY(!old || old->getCallState() == MediaEngine::CallBasePtr::Disconnected);
        // Runs the event loop until the old call is deleted, as that need not happen within the
        // handover itself.
        QTRY_VERIFY(!old);
        QCOMPARE(conversation(kBob), made);
        // The conversation's JID reaches the new call.
        TestSupport::simCalls().setCallState(kBob, MediaEngine::CallBasePtr::Connected);
        QCOMPARE(call->getCallState(), int(MediaEngine::CallBasePtr::Connected));

        CommunicationSession* chat = make(kCarol, {{"chat", true}});
        QVERIFY(chat);
        QSignalSpy chatChanges(chat, &CommunicationSession::sessionStateChanged);
        // With no call to replace, the request changes nothing: no call appears and no state
        // change is signalled.
        TestSupport::simConversations().replaceCall(kCarol);
        QVERIFY(!chat->getCall());
        QCOMPARE(chatChanges.count(), 0);
    }

    void conferenceSubject()
    {
        CommunicationSession* made = make(kBob, {{"call", int(MediaEngine::CallBasePtr::Audio)}});
        QVERIFY(made);
        // Starts the log afresh, so that the requests counted below come from the two setter calls
        // alone.
        simService()->clearRequests();
        made->setConferenceSubject(QStringLiteral("Weekly sync"));
        made->setConferenceSubject(QString());
        const QList<QVariantMap> requests = requestsNamed(QStringLiteral("comms.setConferenceSubject"));
        // The empty subject is sent as a request of its own and not dropped, so a subject can also
        // be cleared.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).value(QStringLiteral("subject")).toString(), QStringLiteral("Weekly sync"));
        QCOMPARE(requests.at(1).value(QStringLiteral("jid")).toString(), kBob);
        QVERIFY(made->getConferenceSubject().isEmpty());
    }

    // A conversation's call joining a conference, and the two calls of an attended transfer.
    void conferenceAndTransfer()
    {
        // Two conversations with a call each, since the transfer below needs one side to be
        // transferred and another to receive it.
        CommunicationSession* first = make(kBob, {{"call", int(MediaEngine::CallBasePtr::Audio)}});
        CommunicationSession* second = make(kCarol, {{"call", int(MediaEngine::CallBasePtr::Audio)}});
        QVERIFY(first && second);
        Controllers::CommsSessionController* controller = session()->commsSessionController();
        QVERIFY(!first->isBeingAddedToConference());
        TestSupport::simConversations().setAddingToConference(kBob, true);
        QVERIFY(first->isBeingAddedToConference());
        QVERIFY(controller->isSessionBeingAddedToConference(first));
        QVERIFY(!controller->isSessionBeingAddedToConference(second));
        QVERIFY(!controller->isSessionBeingAddedToConference(nullptr));
        // A conversation made outside the controller. Its own flag is on, yet the controller
        // answers false, because it speaks for the conversations it holds; null is answered with
        // false as well.
        CommunicationSession stranger(QStringLiteral("nobody@kestrov.invalid"));
        stranger.setBeingAddedToConference(true);
        QVERIFY(!controller->isSessionBeingAddedToConference(&stranger));
        TestSupport::simConversations().setAddingToConference(kBob, false);
        QVERIFY(!controller->isSessionBeingAddedToConference(first));

        simService()->clearRequests();
        // The conversation is passed as its own argument, so both fields of the request hold the
        // same JID: "jid" names the conversation acting and "session" the one handed over.
        first->addToConference(first);
        QList<QVariantMap> requests = requestsNamed(QStringLiteral("comms.addToConference"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).value(QStringLiteral("jid")).toString(), kBob);
        QCOMPARE(requests.at(0).value(QStringLiteral("session")).toString(), kBob);

        // Without a number or a partner nothing is transferred.
        second->transferCall(QString());
        QVERIFY(requestsNamed(QStringLiteral("comms.transferCall")).isEmpty());
        // Both sides are told of each other, with the flag telling their roles apart: false for
        // the first conversation and true for the second, from which the transfer is then made.
        first->setCallTransferAssociatedSession(second, false);
        second->setCallTransferAssociatedSession(first, true);
        requests = requestsNamed(QStringLiteral("comms.setCallTransferAssociatedSession"));
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).value(QStringLiteral("other")).toString(), kCarol);
        QCOMPARE(requests.at(0).value(QStringLiteral("transferring")).toBool(), false);
        QCOMPARE(requests.at(1).value(QStringLiteral("other")).toString(), kBob);
        QCOMPARE(requests.at(1).value(QStringLiteral("transferring")).toBool(), true);
        // The same call that did nothing above now goes through, because the associated
        // conversation supplies the target: the request names kCarol as the conversation and kBob
        // as the target.
        second->transferCall(QString());
        requests = requestsNamed(QStringLiteral("comms.transferCall"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).value(QStringLiteral("conversation")).toString(), kCarol);
        QCOMPARE(requests.at(0).value(QStringLiteral("target")).toString(), kBob);
    }

    // The call's recording state and the conversation's recording mode come from the server.
    void callRecording()
    {
        CommunicationSession* made = make(kBob, {{"call", int(MediaEngine::CallBasePtr::Audio)}});
        QVERIFY(made && made->getCall());
        // Before the server has said anything, the call's recording state is -1 and the
        // conversation's mode is 0, so 0 must not be read as "unknown" for the state.
        QCOMPARE(made->getCall()->getRecordingState(), -1);
        QCOMPARE(made->getCallRecordMode(), 0);
        // One signal serves two values: the state kept in the call and the mode kept in the
        // conversation. The first state makes the count 1, the repeated one leaves it there, and
        // the mode makes it 2.
        QSignalSpy changed(made, &CommunicationSession::callRecordingStateChanged);
        TestSupport::simCalls().setRecordingState(kBob, 1);
        QCOMPARE(made->getCall()->getRecordingState(), 1);
        QCOMPARE(changed.count(), 1);
        TestSupport::simCalls().setRecordingState(kBob, 1);
        QCOMPARE(changed.count(), 1);
        TestSupport::simConversations().setRecordingMode(kBob, 3);
        QCOMPARE(made->getCallRecordMode(), 3);
        QCOMPARE(changed.count(), 2);
    }

    // The parts of a room's chat the titles read, the service's codes and the own room's owner.
    void roomPartsAndCodes()
    {
        using Controllers::ChatType;
        // The options set parts that are independent of each other: the chat's type is an alias
        // here, although the conversation was made as a group, and group chat is switched off
        // separately.
        CommunicationSession* room = make(kRoom, {{"kind", "group"}, {"chat", true}, {"roomName", "Team"},
                                                  {"broadcast", true}, {"chatType", int(ChatType::EGroupAlias)},
                                                  {"groupChat", false}});
        QVERIFY(room && room->getChat());
        QCOMPARE(room->getChat()->getRoomName(), QStringLiteral("Team"));
        QVERIFY(room->getChat()->isBroadcast());
        QCOMPARE(room->getChat()->getChatType(), int(ChatType::EGroupAlias));
        QVERIFY(!room->isGroupChatEnabled());
        CommunicationSession* plain = make(kBob, {{"chat", true}});
        // Group chat counts as enabled unless the options say otherwise, even for a one-to-one
        // conversation.
        QVERIFY(plain && plain->isGroupChatEnabled());
        QVERIFY(!plain->getChat()->isBroadcast());

        const QString own = session()->contactsManager()->ownContact()->getJid();
        QVERIFY(!own.isEmpty());
        // The room's address differs from its owner's, so the owner has to be named by the
        // "contact" option.
        CommunicationSession* myRoom = make(QStringLiteral("alice.room@conference.kestrov.invalid"),
                                            {{"kind", "myRoom"}, {"contact", own}});
        QVERIFY(myRoom);
        // Compares the pointers, not the addresses: the room refers to the very contact object
        // that stands for the user.
        QCOMPARE(myRoom->getContact(), session()->contactsManager()->ownContact().Ptr());

        Actions::ActionsProviderFactory factory(session());
        QCOMPARE(factory.getCallServicesEnabler()->getRetrieveCallParkCode(), QStringLiteral("*77"));
        QCOMPARE(factory.getCallServicesEnabler()->getCallPullCode(), QStringLiteral("*12"));
    }

    // "Add to contacts" is offered for a one-to-one conversation's party or a person only while
    // that person is neither in the contact list nor the user: it goes when the service adds
    // the person to the list and comes back when the person leaves it.
    void addToContactsFollowsTheContactList_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("a conversation's party") << "conversation";
        QTest::newRow("a person") << "person";
    }
    void addToContactsFollowsTheContactList()
    {
        QFETCH(QString, source);
        const QString dana = QStringLiteral("dana@kestrov.invalid");
        Contacts::Contacts* contacts = session()->contactsManager().Ptr();
        // The test depends on the person being unknown at first; if the seed data listed this
        // address, "add" would rightly be missing from the start.
        QVERIFY(!contacts->getContactByJid(dana));
        Actions::ActionsProviderFactory factory(session());
        // The caller owns the provider that the factory makes. It is declared after the factory,
        // so it is destroyed first.
        std::unique_ptr<Actions::Provider> provider(factory.createActionsProvider(nullptr, true, nullptr));
        // Checks the rules of the item model at each change while actions come and go, and fails
        // the test if rows are added or removed without proper notice.
        QAbstractItemModelTester tester(provider.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Chat is accepted next to AddContact as a control: it is offered throughout, so a missing
        // "add" cannot be explained by an empty provider.
        provider->setAcceptedActions({Actions::Action::Chat, Actions::Action::AddContact}, false);
        // An action that is not offered has no entry, so the lookup by its id gives null.
        const auto offersAdding = [&provider] { return provider->getActionById(Actions::Action::AddContact) != nullptr; };

        // An id of -1 marks a contact that is not an entry of the list; with the JID set, it still
        // names the same person that the service adds later.
        Contacts::IContact* person = contacts->createContact(-1).Ptr();
        person->setProperty(Contacts::Properties::Jid, dana);
        if (source == QLatin1String("conversation")) {
            CommunicationSession* made = make(dana, {{"chat", true}, {"contact", dana}});
            QVERIFY(made && made->getContact());
            provider->setActionSource(made);
        } else {
            provider->setActionSource(person);
        }
        QVERIFY(offersAdding());
        QVERIFY(provider->getActionById(Actions::Action::Chat));

        TestSupport::simPeople().addContact({{"jid", dana}, {"displayName", "Dana Whitlock"}});
        // The list learns of the new contact through the event loop, hence the wait. After that
        // the provider is checked at once, so it must follow the list without waiting further. The
        // removal below works the same way.
        QTRY_VERIFY(contacts->getContactByJid(dana));
        QVERIFY(!offersAdding());
        TestSupport::simPeople().removeContact(dana);
        QTRY_VERIFY(!contacts->getContactByJid(dana));
        QVERIFY(offersAdding());

        // Someone in the list, and the user, are no one to add.
        provider->setActionSource(contacts->getContactByJid(kBob).Ptr());
        QVERIFY(!offersAdding());
        provider->setActionSource(contacts->ownContact().Ptr());
        QVERIFY(!offersAdding());
        QVERIFY(provider->getActionById(Actions::Action::Chat));
        // The provider's source is the user's own contact by now, so this person can be deleted
        // while the provider still exists.
        delete person;
    }

    void flags()
    {
        // Starts with the flag on, so setting it to true again must be silent and switching it off
        // gives the single signal counted below.
        CommunicationSession* made = make(kBob, {{"associatedFirstCall", true}});
        QVERIFY(made);
        QVERIFY(made->getHasAssociatedFirstCall());
        QSignalSpy associated(made, &CommunicationSession::hasAssociatedFirstCallChanged);
        TestSupport::simConversations().setHasAssociatedFirstCall(kBob, true);
        TestSupport::simConversations().setHasAssociatedFirstCall(kBob, false);
        QCOMPARE(associated.count(), 1);
        QVERIFY(!made->getHasAssociatedFirstCall());

        // The argument is the list of disabled action ids: an id in the list is reported as
        // disabled and any other, such as 4, is not.
        TestSupport::simConversations().setApiDisabledActions(kBob, {3});
        QVERIFY(made->hasApiDisabledAction(3));
        QVERIFY(!made->hasApiDisabledAction(4));
        QVERIFY(!made->isShareRestricted());
        TestSupport::simConversations().setShareRestricted(kBob, true);
        QVERIFY(made->isShareRestricted());
        // Neither object exists before there is something to share: brixShare gets its handler
        // with the share, and externalShare its object with the first invitation.
        QVERIFY(!made->getShareHandler());
        QVERIFY(!made->getExternalShare());

        Actions::Provider provider;
        made->setActionsProvider(&provider);
        QCOMPARE(made->getActionsProvider(), &provider);
    }

    void contactChanges()
    {
        CommunicationSession* made = make(kBob, {});
        QVERIFY(made);
        QSignalSpy changed(made, &CommunicationSession::contactChanged);
        // The second, equal assignment must not be signalled. The conversation is still addressed
        // as kBob, although its contact is now kCarol: its name and its contact are separate.
        TestSupport::simConversations().setConversationContact(kBob, kCarol);
        TestSupport::simConversations().setConversationContact(kBob, kCarol);
        QCOMPARE(changed.count(), 1);
        QVERIFY(made->getContact());
        QCOMPARE(made->getContact()->getJid(), kCarol);
    }

    // Each row names the event twice: as the plain name that the control object is given, and as
    // the signature the spy listens for. Both have to mean the same signal.
    void eventSignals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariantList>("expected");
        QTest::newRow("participant updated") << "participantUpdated" << QVariantList() << QByteArray(SIGNAL(participantUpdated())) << QVariantList();
        QTest::newRow("share selector") << "openShareSelector" << QVariantList() << QByteArray(SIGNAL(openShareSelector())) << QVariantList();
        QTest::newRow("activated") << "activated" << QVariantList() << QByteArray(SIGNAL(activated())) << QVariantList();
        QTest::newRow("contact URL") << "showContactUrl" << QVariantList() << QByteArray(SIGNAL(showContactUrl())) << QVariantList();
        QTest::newRow("video downgraded") << "videoCallDowngraded" << QVariantList() << QByteArray(SIGNAL(videoCallDowngraded())) << QVariantList();
        // The argument travels as a variant and has to reach the signal as its own type, an int
        // here and a bool in the next row.
        QTest::newRow("card mode") << "contactCardModeChanged" << QVariantList({2}) << QByteArray(SIGNAL(contactCardModeChanged(int))) << QVariantList({2});
        QTest::newRow("chat pane") << "showChatInRightPane" << QVariantList({true}) << QByteArray(SIGNAL(showChatInRightPane(bool))) << QVariantList({true});
    }
    void eventSignals()
    {
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, expected);
        CommunicationSession* made = make(kBob, {});
        QVERIFY(made);
        QSignalSpy spy(made, signal.constData());
        QVERIFY(TestSupport::simConversations().emitSessionSignal(kBob, name, args));
        QCOMPARE(spy.count(), 1);
        // Compares the whole argument list, so an argument too many or too few fails the row as
        // well as a wrong value.
        QCOMPARE(QVariantList(spy.at(0)), expected);
    }

    void eventSignalsRefuseUnknownNames()
    {
        QVERIFY(make(kBob, {}));
        QSignalSpy destroyed(conversation(kBob), &QObject::destroyed);
        // "destroyed" is a signal every QObject has, but it is not an event of a conversation.
        // Refusing it keeps listeners from dropping an object that still lives.
        QVERIFY(!TestSupport::simConversations().emitSessionSignal(kBob, QStringLiteral("destroyed")));
        // A known event name is refused too when there is no conversation under the JID, as none
        // was made with kCarol.
        QVERIFY(!TestSupport::simConversations().emitSessionSignal(kCarol, QStringLiteral("activated")));
        QCOMPARE(destroyed.count(), 0);
    }

    void participantContactCard()
    {
        CommunicationSession* made = make(kRoom, {{"kind", "group"}});
        QVERIFY(made);
        // Kept as a counted pointer, so the contact can be looked at after the signal has
        // returned.
        Contacts::ContactPtr shown;
        int shownMode = -1;
        connect(made, &CommunicationSession::showParticipantContactCard, this,
                [&](Contacts::ContactPtr contact, int mode) {
                    shown = contact;
                    shownMode = mode;
                });
        // The contact is given by its JID and arrives as a contact object. kCarol has not joined
        // the room, so the contact is not looked up among its participants.
        QVERIFY(TestSupport::simConversations().emitSessionSignal(kRoom, QStringLiteral("showParticipantContactCard"), {kCarol, 2}));
        QVERIFY(shown);
        QCOMPARE(shown->getJid(), kCarol);
        QCOMPARE(shownMode, 2);
    }

    void dismissal()
    {
        CommunicationSession* made = make(kRoom, {{"kind", "group"}, {"chat", true}});
        QVERIFY(made);
        QSignalSpy dismissed(made, &CommunicationSession::dismissed);
        TestSupport::simConversations().dismissOwnParticipant(kRoom, QStringLiteral("Bob Example"));
        QCOMPARE(dismissed.count(), 1);
        // The first argument holds the conversation's state bits. For a group they include Group
        // next to Chat, so code that compares a room's state with Chat alone will not match.
        QCOMPARE(dismissed.at(0).at(0).toUInt(), uint(CommunicationSession::Chat | CommunicationSession::Group));
        QCOMPARE(dismissed.at(0).at(1).toString(), QStringLiteral("Bob Example"));
    }

    void roomChat()
    {
        // "owner" and "subject" are options of the room's chat; they are read back from the chat
        // and not from the conversation.
        CommunicationSession* made = make(kRoom, {{"kind", "myRoom"}, {"chat", true}, {"owner", true}, {"subject", "Plans"}});
        QVERIFY(made);
        Controllers::ChatInterface* chat = made->getChat();
        QVERIFY(chat->isOwner());
        QCOMPARE(chat->getSubject(), QStringLiteral("Plans"));
        QSignalSpy subject(chat, &Controllers::ChatInterface::subjectChanged);
        QSignalSpy files(chat, &Controllers::ChatInterface::fileTransferSupportConfirmed);
        // The same subject as at creation, so it gives no signal; the count of one below comes
        // from "Budget".
        TestSupport::simConversations().setRoomSubject(kRoom, QStringLiteral("Plans"));
        TestSupport::simConversations().setRoomSubject(kRoom, QStringLiteral("Budget"));
        TestSupport::simConversations().confirmFileTransferSupport(kRoom);
        QCOMPARE(subject.count(), 1);
        QCOMPARE(files.count(), 1);

        // Leaves through the conversation and shows up as a request to the service.
        made->ignoreChat();
        QCOMPARE(requestsNamed(QStringLiteral("comms.ignoreChat")).size(), 1);
    }

    void roomApproval_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("pending") << int(Controllers::RoomApprovalState::Pending);
        QTest::newRow("approved") << int(Controllers::RoomApprovalState::Approved);
        QTest::newRow("rejected") << int(Controllers::RoomApprovalState::Rejected);
    }
    void roomApproval()
    {
        QFETCH(int, state);
        CommunicationSession* made = make(kRoom, {{"kind", "myRoom"}, {"chat", true}});
        QVERIFY(made);
        QSignalSpy change(made->getChat(), &Controllers::ChatInterface::roomApprovalStateChange);
        // This direction is the service telling the client: the chat passes on the room's JID and
        // the new state.
        TestSupport::simConversations().setRoomApproval(kRoom, state);
        QCOMPARE(change.count(), 1);
        QCOMPARE(change.at(0).at(0).toString(), kRoom);
        QCOMPARE(change.at(0).at(1).value<Controllers::RoomApprovalState::State>(),
                 Controllers::RoomApprovalState::State(state));

        // The other direction is the user's answer, which becomes a request carrying the state and
        // the approval.
        made->getChat()->changeRoomApprovalState(Controllers::RoomApprovalState::State(state), true);
        const QList<QVariantMap> asked = requestsNamed(QStringLiteral("chat.changeRoomApprovalState"));
        // Nothing clears the log in this test, yet each of the three rows counts a single request:
        // the log starts afresh with every new sign-in made by init().
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().value("state").toInt(), state);
        QCOMPARE(asked.first().value("approved").toBool(), true);
    }

    void moderatedRoomHandler()
    {
        // The handler is missing unless the feature is on, so callers have to expect null here.
        QVERIFY(!session()->getModeratedMyRoomHandler());
        TestSupport::simSession().enableFeature(QStringLiteral("moderatedRoom"), true);
        TestSupport::simSession().enableFeature(QStringLiteral("guest"), true);
        // The features are read when a session opens, so switching them on has no use for the
        // session already open. Pointers taken from the old session must not be used after this.
        m_SignedIn->reopen();
        Services::Xmpp::XmppModeratedMyRoomHandler* handler = session()->getModeratedMyRoomHandler();
        QVERIFY(handler);
        // Two ways to the same object: with the feature on, the general room handler is the
        // moderated one.
        QCOMPARE(session()->myRoomHandler(), handler);
        QVERIFY(handler->isModeratedRoomFeatureEnabled());

        QSignalSpy ready(handler, &Services::Xmpp::XmppModeratedMyRoomHandler::serverSettingsReady);
        // Connected by the test itself, before the settings are asked for, so that the answer also
        // reaches the guest handler; the guest request counted below is the trace of it.
        connect(handler, &Services::Xmpp::XmppModeratedMyRoomHandler::serverSettingsReady,
                session()->guestHandler(), &Services::Xmpp::XmppGuestHandler::onServerSettingsChanged);
        handler->readModeratedMyRoomServerSettings();
        // The answer must not come within the call that asks for it. A caller may thus connect
        // right after asking and still hear it; the wait then runs the event loop until it
        // arrives.
        QCOMPARE(ready.count(), 0);
        QVERIFY(ready.wait());
        QCOMPARE(requestsNamed(QStringLiteral("moderatedRoom.readServerSettings")).size(), 1);
        QCOMPARE(requestsNamed(QStringLiteral("guest.serverSettingsChanged")).size(), 1);

        // The switch holds now and for later sessions.
        TestSupport::simConversations().setModeratedRoomFeatureEnabled(false);
        QVERIFY(!handler->isModeratedRoomFeatureEnabled());
        m_SignedIn->reopen();
        QVERIFY(!session()->getModeratedMyRoomHandler()->isModeratedRoomFeatureEnabled());
    }

    void bridges_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("directDial");
        QTest::addColumn<bool>("yrv");
        QTest::newRow("direct dial as listed") << "+1 555 0199" << true << false;
        // The same number as in the row above without its plus sign and spaces: "+1 555 0199" has
        // the digits 15550199, so bridges are matched regardless of how the number is written.
        QTest::newRow("direct dial in digits") << "15550199" << true << false;
        QTest::newRow("yrv bridge") << "+1 (555) 0177" << false << true;
        QTest::newRow("other number") << "+1 555 0100" << false << false;
        // An empty number belongs to neither list; the end of the test makes sure of that even
        // when an empty entry was set.
        QTest::newRow("empty") << "" << false << false;
    }
    void bridges()
    {
        QFETCH(QString, number);
        QFETCH(bool, directDial);
        QFETCH(bool, yrv);
        Sessions::QorxSession* qorx = session()->getQorxSession();
        QVERIFY(qorx);
        QCOMPARE(qorx->isKnownDirectDialBridge(number), directDial);
        QCOMPARE(qorx->isKnownYrvBridge(number), yrv);
        // Bridges set now replace the account's.
        TestSupport::simConversations().setKnownBridges({}, {number});
        QVERIFY(!qorx->isKnownDirectDialBridge(number));
        // An empty entry in the list must not match an empty number, or a contact without a number
        // would count as a bridge.
        QCOMPARE(qorx->isKnownYrvBridge(number), !number.isEmpty());
    }

    void noServicesSessionWithoutCallSettings()
    {
        // Overrides the key by its number and then reopens the session, since the services session
        // is made, or left out, when a session opens. In the bridges test it exists without this
        // override.
        TestSupport::simSession().setConfigValue(240, false);
        m_SignedIn->reopen();
        QVERIFY(!session()->getQorxSession());
    }

    void singleSessionEnabler()
    {
        auto* meeting = qobject_cast<Controllers::UCaaSMyRoomCommunicationSession*>(make(kRoom, {{"kind", "ucaasMyRoom"}}));
        QVERIFY(meeting);
        QVERIFY(meeting->getOndConfig());
        // The room has its configuration from the start but no SIP session yet, so the enabler
        // below begins with null and has to treat that as "not enabled".
        QVERIFY(!meeting->getOndSipSession());
        using Actions::Action;
        Actions::Provider provider;
        // Three actions are accepted, but the enabler governs just 4 and 5. Action 3 is the
        // control: it must stay enabled through all the steps.
        provider.setAcceptedActions({Action::Id(3), Action::Id(4), Action::Id(5)}, false);
        auto* enabler = new Actions::SingleSessionEnabler(meeting->getOndSipSession(), {Action::Id(4), Action::Id(5)}, &provider);
        // The SIP session can appear, change and vanish during the life of the room; this
        // connection hands each new one, or null, to the enabler.
        connect(meeting, &Controllers::UCaaSMyRoomCommunicationSession::sipSessionChanged, enabler,
                &Actions::SingleSessionEnabler::onSubSessionChanged);
        provider.registerActionEnabler(enabler);
        const auto enabled = [&provider](int id) { return provider.getActionById(Action::Id(id))->isEnabled(); };
        QVERIFY(enabled(3));
        QVERIFY(!enabled(4));

        // (SIP state, -1 = gone) -> actions 4 and 5 enabled
        const QList<QPair<int, bool>> steps = {{2, false}, {3, true}, {5, false}, {3, true}, {-1, false}};
        for (const auto& step : steps) {
            TestSupport::simConversations().setMeetingSipState(kRoom, step.first);
            QCOMPARE(enabled(4), step.second);
            QCOMPARE(enabled(5), step.second);
            QVERIFY(enabled(3));
        }
        provider.unregisterActionEnabler(enabler);
        // Without an enabler nothing holds the actions back, so both become enabled, although the
        // last step had just disabled them.
        QVERIFY(enabled(4));
        QVERIFY(enabled(5));
    }

    void participantModels_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("grouped");
        QTest::addColumn<QStringList>("readers");
        // The pending guest comes first whatever the sort field is; the field orders the rest. By
        // first name Adam comes before Zoe, by last name Adams before Young, which turns the two
        // around. The guest is no reader and is missing from the second list.
        QTest::newRow("first name") << int(Models::Helper::FirstName)
                                    << QStringList({"Guest Gary", "Adam Young", "Zoe Adams"})
                                    << QStringList({"Adam Young", "Zoe Adams"});
        QTest::newRow("last name") << int(Models::Helper::LastName)
                                   << QStringList({"Guest Gary", "Zoe Adams", "Adam Young"})
                                   << QStringList({"Zoe Adams", "Adam Young"});
    }
    void participantModels()
    {
        QFETCH(int, field);
        QFETCH(QStringList, grouped);
        QFETCH(QStringList, readers);
        // Owns the two contacts and is declared before the participant list, so it is destroyed
        // after it.
        QObject contacts;
        Models::CommsSessionParticipants participants;
        Data::CommsSessionParticipant* zoe = named(&contacts, "Zoe", "Adams");
        zoe->setReader(true);
        participants.addParticipant(zoe);
        // A guest has no contact, just a name of its own, so the models must get the name from the
        // participant when there is no contact to ask.
        auto* guest = new Data::CommsSessionParticipant;
        guest->setName(QStringLiteral("Guest Gary"));
        guest->setGuestPending(true);
        participants.addParticipant(guest);
        Data::CommsSessionParticipant* adam = named(&contacts, "Adam", "Young");
        adam->setReader(true);
        participants.addParticipant(adam);

        const auto sortField = Models::Helper::PrimarySortField(field);
        // Two chains hang on the one list: grouping and then sorting for the full view, and a
        // reader filter placed directly on the list without the grouping.
        Models::GroupedParticipants groups(&participants, nullptr);
        Models::CommsSessionParticipantsSort sorted(sortField, false, QString(), false);
        sorted.setSourceModel(&groups);
        // The last argument makes the difference to the sorted model above: true keeps the readers
        // alone.
        Models::CommsSessionParticipantsSort readerFilter(sortField, false, QString(), true);
        readerFilter.setSourceModel(&participants);
        using Tester = QAbstractItemModelTester;
        Tester t1(&participants, Tester::FailureReportingMode::QtTest);
        Tester t2(&groups, Tester::FailureReportingMode::QtTest);
        Tester t3(&sorted, Tester::FailureReportingMode::QtTest);
        Tester t4(&readerFilter, Tester::FailureReportingMode::QtTest);

        QCOMPARE(names(&sorted), grouped);
        QCOMPARE(names(&readerFilter), readers);
        QVERIFY(groups.hasPendingGuest());
        QVERIFY(participants.hasPendingGuestParticipants());

        // The guest let in joins the others in name order; a reader leaving drops out.
        QSignalSpy pendingChanged(&groups, &Models::GroupedParticipants::hasPendingGuestChanged);
        // Changes the participant itself, not a model: the news has to travel from there through
        // the list and the grouping to the sorted view.
        guest->setGuestPending(false);
        QCOMPARE(pendingChanged.count(), 1);
        QVERIFY(!groups.hasPendingGuest());
        QCOMPARE(sorted.rowCount(), 3);
        // Row 1 is right for both data rows: the guest stands between Adam and Zoe by first name,
        // and between Adams and Young by last name.
        QCOMPARE(names(&sorted).indexOf("Guest Gary"), 1);
        QVERIFY(participants.removeParticipant(zoe));
        QCOMPARE(names(&readerFilter), QStringList({"Adam Young"}));
        // Removing a participant that is no longer in the list changes nothing and returns false.
        QVERIFY(!participants.removeParticipant(zoe));
    }

    void sortFieldChange()
    {
        QObject contacts;
        Models::CommsSessionParticipants participants;
        participants.addParticipant(named(&contacts, "Zoe", "Adams"));
        participants.addParticipant(named(&contacts, "Adam", "Young"));
        Models::CommsSessionParticipantsSort sorted(Models::Helper::FirstName, false, QString(), false);
        sorted.setSourceModel(&participants);
        QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(names(&sorted), QStringList({"Adam Young", "Zoe Adams"}));
        // The new order has to show at once, without a change in the source model: "Adam Young"
        // leads by first name, "Zoe Adams" by last name.
        sorted.changePrimarySortField(Models::Helper::LastName);
        QCOMPARE(names(&sorted), QStringList({"Zoe Adams", "Adam Young"}));
    }

    void participantOperations()
    {
        CommunicationSession* made = make(kRoom, {{"kind", "group"}});
        QVERIFY(made);
        Models::CommsSessionParticipants* participants = made->getParticipants();
        QAbstractItemModelTester tester(participants, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy updated(made, &CommunicationSession::participantUpdated);
        TestSupport::simConversations().participantJoins(kRoom, kBob);
        // The second join of the same person adds no row and gives no update. Together with the
        // guest that makes two rows and two updates.
        TestSupport::simConversations().participantJoins(kRoom, kBob);
        TestSupport::simConversations().guestRequest(kRoom, QStringLiteral("Guest Gary"));
        QCOMPARE(participants->rowCount(), 2);
        QCOMPARE(updated.count(), 2);
        // Rows of the unsorted list stand in the order of arrival, so the first is kBob and the
        // guest, who has no contact to ask, comes second.
        QCOMPARE(participants->getParticipants().first()->getContact()->getJid(), kBob);
        QVERIFY(participants->hasPendingGuestParticipants());

        TestSupport::simConversations().setParticipantReader(kRoom, kBob, true);
        QVERIFY(participants->getParticipants().first()->isReader());
        // The last number is the reason of the leave, see participantChatSignals. The guest still
        // waiting is the one row left.
        TestSupport::simConversations().participantLeaves(kRoom, kBob, 1);
        QCOMPARE(participants->rowCount(), 1);
        // The leave also shows in the request log, so the service side has heard of it exactly
        // once.
        QCOMPARE(requestsNamed(QStringLiteral("participant.left")).size(), 1);
    }

    // The readers of a room: their contacts on demand, the names from a row on, and who of
    // them types as the chat reports it.
    void readersOfARoom()
    {
        CommunicationSession* made = make(kRoom, {{"kind", "group"}, {"chat", true}});
        QVERIFY(made && made->getChat());
        Models::CommsSessionParticipants* participants = made->getParticipants();
        for (const QString& who : {kBob, kCarol})
            TestSupport::simConversations().participantJoins(kRoom, who);
        TestSupport::simConversations().guestRequest(kRoom, QStringLiteral("Guest Gary"));
        Models::CommsSessionParticipantsSort readers(Models::Helper::FirstName, false, QString(), true);
        readers.setSourceModel(participants);
        // The filter decides by a flag inside the participants, so it has to look at the rows
        // again when the readers change; the test makes this connection itself.
        connect(participants, &Models::CommsSessionParticipants::readersChanged, &readers,
                &QSortFilterProxyModel::invalidate);
        QAbstractItemModelTester tester(&readers, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Three are in the room, but none of them reads yet, so the filter lets no row through and
        // the names are an empty text.
        QCOMPARE(readers.rowCount(), 0);
        QCOMPARE(readers.getNames(0), QString());
        // Carol becomes a reader before Bob, yet Bob stands first below: the order comes from the
        // sort and not from the order of the changes.
        TestSupport::simConversations().setParticipantReader(kRoom, kCarol, true);
        TestSupport::simConversations().setParticipantReader(kRoom, kBob, true);
        QCOMPARE(readers.rowCount(), 2);
        QCOMPARE(readers.getNames(0), QStringLiteral("Bob Example, Carol Example"));
        // The argument is the row to start from, for a list that shows the first readers itself
        // and the rest as text: from row 1 on just Carol is left, and from row 2, past the end,
        // nothing.
        QCOMPARE(readers.getNames(1), QStringLiteral("Carol Example"));
        QCOMPARE(readers.getNames(2), QString());
        // The role is looked up by its name, as a view does it. A missing name would give the
        // default role, whose value is no contact, and the check below would fail.
        const int contactRole = readers.roleNames().key("contactOnDemand");
        auto* carol = qobject_cast<Contacts::IContact*>(readers.index(1, 0).data(contactRole).value<QObject*>());
        QVERIFY(carol);
        QCOMPARE(carol->getJid(), kCarol);

        // Keeps the participant behind row 0, so its typing state can be followed apart from the
        // sorted rows.
        auto* bob = qobject_cast<Data::CommsSessionParticipant*>(
            readers.index(0, 0).data(readers.roleNames().key("participant")).value<QObject*>());
        QVERIFY(bob);
        QSignalSpy typing(bob, &Data::CommsSessionParticipant::isTyperChanged);
        TestSupport::simChat().typing(kRoom, kBob, true);
        QVERIFY(bob->isTyper());
        // Index 1 of the unsorted list is kCarol, who joined second. One person typing must not
        // mark the other.
        QVERIFY(!participants->getParticipants().at(1)->isTyper());
        TestSupport::simChat().typing(kRoom, kCarol, true);
        TestSupport::simChat().typing(kRoom, kBob, false);
        QVERIFY(!bob->isTyper());
        QVERIFY(participants->getParticipants().at(1)->isTyper());
        // Bob's own signal came when he started and when he stopped; Carol's typing in between did
        // not add to it.
        QCOMPARE(typing.count(), 2);
    }

    // The chat's participant events as the information lines read them: names as shown,
    // the affiliation and reason of a leave.
    void participantChatSignals_data()
    {
        // The steps form a small language: "join", "leave", "guest", "accept" and "reject". The
        // two numbers of "leave" are the reason and then the affiliation, while the expected text
        // has them the other way round, so "leave 0 3" is read back as "left Bob Example 3 0".
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("join") << QStringList{"join"} << QStringList{"joined Bob Example"};
        QTest::newRow("left") << QStringList{"join", "leave 0 3"}
                              << QStringList{"joined Bob Example", "left Bob Example 3 0"};
        QTest::newRow("dismissed") << QStringList{"join", "leave 1 3"}
                                   << QStringList{"joined Bob Example", "left Bob Example 3 1"};
        QTest::newRow("join request declined") << QStringList{"join", "leave 1 2"}
                                               << QStringList{"joined Bob Example", "left Bob Example 2 1"};
        QTest::newRow("join failed") << QStringList{"join", "leave 2 2"}
                                     << QStringList{"joined Bob Example", "left Bob Example 2 2"};
        // A leave by someone who is not in the room has to stay silent, or an information line
        // would tell of a person nobody saw join.
        QTest::newRow("not there") << QStringList{"leave 0 3"} << QStringList{};
        QTest::newRow("guest let in") << QStringList{"guest", "accept"}
                                      << QStringList{"pending Guest Gary", "accepted Guest Gary"};
        // A rejected guest ends with the same two numbers as a declined join request, 2 and 1, so
        // both can be worded alike.
        QTest::newRow("guest turned away") << QStringList{"guest", "reject"}
                                           << QStringList{"pending Guest Gary", "left Guest Gary 2 1"};
    }
    void participantChatSignals()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        CommunicationSession* made = make(kRoom, {{"kind", "group"}});
        QVERIFY(made);
        Models::CommsSessionParticipants* participants = made->getParticipants();
        QAbstractItemModelTester tester(participants, QAbstractItemModelTester::FailureReportingMode::QtTest);
        using P = Models::CommsSessionParticipants;
        // All four signals write into this one list, so their order across signals is checked too,
        // and an extra event fails the comparison.
        QStringList events;
        // Joins are reported as a list of names, as several people can be told of in one signal;
        // the other three carry a single name.
        connect(participants, &P::participantsJoinedChat, this,
                [&](const QStringList& names) { events << "joined " + names.join(','); });
        connect(participants, &P::participantLeftChat, this,
                [&](const QString& name, Data::CommsSessionParticipant::ChatAffiliation affiliation,
                    Data::CommsSessionParticipant::ParticipantLeaveReason reason) {
                    events << QStringLiteral("left %1 %2 %3").arg(name).arg(int(affiliation)).arg(int(reason));
                });
        connect(participants, &P::participantGuestPending, this, [&](const QString& name) { events << "pending " + name; });
        connect(participants, &P::guestParticipantAccepted, this, [&](const QString& name) { events << "accepted " + name; });
        const QString guest = QStringLiteral("Guest Gary");
        // Joins, leaves and guest requests come from the service through the control object, while
        // accepting and rejecting are the user's own acts and go through the conversation.
        for (const QString& step : steps) {
            const QStringList words = step.split(' ');
            if (words.first() == "join")
                TestSupport::simConversations().participantJoins(kRoom, kBob);
            else if (words.first() == "leave")
                TestSupport::simConversations().participantLeaves(kRoom, kBob, words.at(1).toInt(), words.at(2).toInt());
            else if (words.first() == "guest")
                TestSupport::simConversations().guestRequest(kRoom, guest);
            else if (words.first() == "accept")
                made->acceptGuestRequest(guest);
            else if (words.first() == "reject")
                made->rejectGuestRequest(guest);
        }
        QCOMPARE(events, expected);
    }

    void participantRenamed()
    {
        CommunicationSession* made = make(kRoom, {{"kind", "group"}});
        QVERIFY(made);
        TestSupport::simConversations().participantJoins(kRoom, kBob);
        Models::CommsSessionParticipants* participants = made->getParticipants();
        QSignalSpy renamed(participants, &Models::CommsSessionParticipants::participantNameChanged);
        // The signal names the contact by its id, so the id is read before the change for the
        // comparison.
        const int bobsId = participants->getParticipants().first()->getContact()->getId();
        // Changes the contact on the service side and not the participant: the list has to listen
        // to the contacts of its participants and pass a new name on.
        QVERIFY(simService()->changeContactProperties(kBob, {{QStringLiteral("1"), QStringLiteral("Robert")}}));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toInt(), bobsId);
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Robert"));
        // A participant gone hears no more of its contact.
        TestSupport::simConversations().participantLeaves(kRoom, kBob, 0);
        // Sets the name to "Bob", the first name other tests of this shared client expect, and
        // shows that the list has let go of the contact.
        QVERIFY(simService()->changeContactProperties(kBob, {{QStringLiteral("1"), QStringLiteral("Bob")}}));
        QCOMPARE(renamed.count(), 1);
    }

    // The room closing stops the share, which its owner did not stop; only the user's own
    // stop of the own share is one by its owner.
    void shareRoomClosedAndStoppedByOwner_data()
    {
        // The flag expected at the end is true in one row out of four: the share has to be the
        // user's own and the user has to be the one who stops it.
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("userStops");
        QTest::addColumn<bool>("stoppedByOwner");
        QTest::newRow("own share, room closed") << true << false << false;
        QTest::newRow("own share, user stops") << true << true << true;
        QTest::newRow("viewed share, room closed") << false << false << false;
        QTest::newRow("viewed share, user closes") << false << true << false;
    }
    void shareRoomClosedAndStoppedByOwner()
    {
        QFETCH(bool, own);
        QFETCH(bool, userStops);
        QFETCH(bool, stoppedByOwner);
        CommunicationSession* made = make(kBob, {});
        QVERIFY(made);
        TestSupport::simConversations().startBrixShare(kBob, own);
        auto* share = qobject_cast<Share::ShareBrix*>(made->getShare());
        QVERIFY(share);
        QStringList events;
        // The flag is written down at the moment the room closes, so a value that is corrected
        // only later would still show in the event text.
        connect(share, &Share::ShareBase::roomClosed, this, [&] {
            events << QStringLiteral("room closed, stopped by owner %1").arg(share->isStoppedByOwner());
        });
        connect(share, &Share::ShareBrix::shareStopped, this, [&] { events << "stopped"; });
        if (userStops)
            made->closeShare();
        else
            simService()->closeShareRoom(kBob);
        // A stop by the user goes straight to "stopped". When the room closes, its signal comes
        // first, so listeners can learn the cause before the share ends.
        const QStringList expected = userStops ? QStringList{"stopped"}
                                               : QStringList{"room closed, stopped by owner 0", "stopped"};
        QCOMPARE(events, expected);
        QCOMPARE(share->isStoppedByOwner(), stoppedByOwner);
        // However the share ended, the conversation must drop its Share bit.
        QVERIFY(!(made->getState() & CommunicationSession::Share));
    }

    void brixShare()
    {
        CommunicationSession* made = make(kBob, {});
        QVERIFY(made);
        // Starting a share creates three things together: the share object, its handler and the
        // Share bit in the state. An own share makes the user the floor holder at once.
        TestSupport::simConversations().startBrixShare(kBob, true);
        auto* share = qobject_cast<Share::ShareBrix*>(made->getShare());
        QVERIFY(share);
        QVERIFY(made->getState() & CommunicationSession::Share);
        QCOMPARE(share->getState(), int(Share::ShareBase::Sharing));
        QVERIFY(share->isFloorHolder());
        QVERIFY(made->getShareHandler());

        // One list for the signals of the share and of its handler, since the order between the
        // two objects is part of what is checked.
        QStringList events;
        connect(share, &Share::ShareBrix::isFloorHolderChanged, this, [&] { events << "floor"; });
        connect(share, &Share::ShareBrix::brixError, this,
                [&](BrixClient::BrixLIBERROR error, BrixClient::ErrorType type) {
                    events << QStringLiteral("error %1 %2").arg(int(error)).arg(int(type));
                });
        connect(share, &Share::ShareBase::stateChanged, this, [&] { events << QStringLiteral("state %1").arg(share->getState()); });
        connect(share, &Share::ShareBrix::shareStopped, this, [&] { events << "stopped"; });
        connect(made->getShareHandler(), &Controllers::ShareHandler::stoppedOnError, this,
                [&](Controllers::ShareHandler::Error error) { events << QStringLiteral("handler %1").arg(int(error)); });

        // The user holds the floor already, so this call adds no event to the list.
        TestSupport::simConversations().setFloorHolder(kBob, true);
        TestSupport::simConversations().setShareState(kBob, Share::ShareBase::SharePaused);
        TestSupport::simConversations().failShare(kBob, BrixClient::BrixLibConflict, BrixClient::Connect);
        TestSupport::simConversations().stopShareOnError(kBob, Controllers::ShareHandler::ErrConnect);
        TestSupport::simConversations().stopBrixShare(kBob);
        // Pausing gives "state 6" and the failure "error 409 1". At the end the floor is given up
        // first, then the state falls to 0, then the share reports its stop, and the handler tells
        // of the error last, when the share is over. Code that reacts to the handler can count on
        // that.
        QCOMPARE(events, QStringList({"state 6", "error 409 1", "floor", "state 0", "stopped", "handler 2"}));
        QVERIFY(!(made->getState() & CommunicationSession::Share));
        QCOMPARE(Controllers::ShareHandler::enumToString(Controllers::ShareHandler::ErrConnect), QStringLiteral("ErrConnect"));
    }

    // The share handler is busy only while its start waits for the share server; the user's
    // roles come from the server; a paused own share can restart itself, a viewed one cannot.
    void shareHandlerStartsAndRoles()
    {
        // The option gives the conversation a share handler without starting a share, so the test
        // can start it through the handler as the user would.
        CommunicationSession* made = make(kBob, {{"brixShare", true}});
        QVERIFY(made);
        auto* handler = qobject_cast<Controllers::BrixHandler*>(made->getShareHandler());
        QVERIFY(handler);
        QSignalSpy busy(handler, &Controllers::ShareHandler::isActiveChanged);
        handler->startShare();
        QVERIFY(handler->isActive());
        // The start is finished by an answer that comes through the event loop, so the state is
        // waited for; until then the handler counts as busy.
        QTRY_COMPARE(made->getShare()->getState(), int(Share::ShareBase::Sharing));
        QVERIFY(!handler->isActive());
        // Two changes: busy when the start is asked for, and free again once the share runs.
        QCOMPARE(busy.count(), 2);

        // A running share has nothing to restart; being paused is what makes the user's own share
        // restartable, and startShare then brings it back to Sharing at once.
        QVERIFY(!made->getShare()->isRestartable());
        simService()->pauseOwnShare(kBob);
        QVERIFY(made->getShare()->isRestartable());
        made->getShare()->startShare();
        QCOMPARE(made->getShare()->getState(), int(Share::ShareBase::Sharing));

        simService()->setShareRoles(kBob, {{"roomOwner", true}, {"participantShareAvailable", true},
                                           {"floorHolderJid", kBob}, {"canStart", false}});
        QVERIFY(handler->isRoomOwner());
        // Roles that the update leaves out, this one and the enabled flag below, read as false.
        QVERIFY(!handler->isSessionOwner());
        QVERIFY(handler->isParticipantShareAvailable());
        QVERIFY(!handler->isParticipantShareEnabled());
        QCOMPARE(made->getShare()->getFloorHolderJid(), kBob);
        QVERIFY(!made->getShare()->canStart());
        // "Available" comes from the server and says that participants may be allowed to share;
        // "enabled" is the user's own switch, which is why it is set on the handler.
        handler->setParticipantShareEnabled(true);
        QVERIFY(handler->isParticipantShareEnabled());
    }
    void viewedShareDoesNotRestart()
    {
        CommunicationSession* made = make(kBob, {{"brixShare", true}, {"crossLaunchShare", true}});
        QVERIFY(made);
        QVERIFY(qobject_cast<Controllers::CrossLaunchShareHandler*>(made->getShareHandler()));
        // The false marks a share that the user views and does not own; that alone makes the
        // difference to the test above, as the state is paused in both.
        TestSupport::simConversations().startBrixShare(kBob, false);
        TestSupport::simConversations().setShareState(kBob, Share::ShareBase::SharePaused);
        QVERIFY(!made->getShare()->isRestartable());
        // Asking anyway must do no harm: the state stays paused.
        made->getShare()->startShare();
        QCOMPARE(made->getShare()->getState(), int(Share::ShareBase::SharePaused));
    }

    void externalShare()
    {
        CommunicationSession* made = make(kBob, {});
        QVERIFY(made);
        // The first invitation creates the external share object, so the spies can be attached
        // just after it, and the second invitation is the one they count.
        TestSupport::simConversations().externalShareInvite(kBob, kCarol, QStringLiteral("https://share.invalid/j/1"));
        Share::ShareExternal* external = made->getExternalShare();
        QVERIFY(external);
        QVERIFY(external->getReadyToJoin());
        QSignalSpy invited(external, &Share::ShareExternal::invitationReceived);
        QSignalSpy joined(external, &Share::ShareExternal::joined);
        TestSupport::simConversations().externalShareInvite(kBob, kCarol, QStringLiteral("https://share.invalid/j/2"));
        QCOMPARE(invited.count(), 1);

        // Accepted twice, as by a double click: the first joins and takes back the readiness, and
        // the second then has nothing to join, so there is one signal and one request.
        made->acceptExternalShareInvitation();
        made->acceptExternalShareInvitation();
        QCOMPARE(joined.count(), 1);
        // The address joined is that of the latest invitation, ending in 2: a newer invitation
        // replaces the one not yet accepted.
        QCOMPARE(joined.at(0).at(1).toString(), QStringLiteral("https://share.invalid/j/2"));
        QVERIFY(!external->getReadyToJoin());
        QCOMPARE(requestsNamed(QStringLiteral("share.join")).size(), 1);
    }

    // A conversation and its session find theirs through their owners, not a global.
    void ownersReachTheirSession()
    {
        CommunicationSession* made = make(kBob, {});
        QVERIFY(made);
        QVERIFY(made->getContact());
        // With kBob as its contact the answer is no; the same conversation answers yes once its
        // contact is the user.
        QVERIFY(!made->isOwnContactSession());
        made->setContact(session()->contactsManager()->ownContact().Ptr());
        QVERIFY(made->isOwnContactSession());
        // The same contact in a conversation outside any session's controller.
        CommunicationSession loose(kBob);
        loose.setContact(made->getContact());
        // This conversation has the user's own contact too, but without a controller it reaches no
        // session that could say who the user is, so the answer is false.
        QVERIFY(!loose.isOwnContactSession());

        QVERIFY(session()->credentialsManager());
        // The session has no credentials store of its own but hands out the client's.
        QCOMPARE(session()->credentialsManager(), m_Sim->client()->getCredentialsManager());
    }

    void contacts()
    {
        Utils::SharedPointer<Contacts::Contacts> manager = session()->contactsManager();
        QCOMPARE(manager->ownContact()->getProperty(Contacts::Properties::Extension).toString(), QStringLiteral("4100"));

        // An id of -1 again makes a contact outside the list; the test deletes it itself at the
        // end.
        Contacts::ContactPtr adHoc = manager->createContact(-1);
        adHoc->setAdHoc(true);
        QCOMPARE(adHoc->getId(), -1);
        QVERIFY(adHoc->isAdHoc());
        // Inside this test the name hides the helper function named() from the top of the file.
        QSignalSpy named(adHoc.Ptr(), &Contacts::IContact::nameChanged);
        QSignalSpy callName(adHoc.Ptr(), &Contacts::IContact::callDisplayNameChanged);
        adHoc->setNumber(QStringLiteral("+15550142"));
        adHoc->setNumber(QStringLiteral("+15550142"));
        QCOMPARE(adHoc->getNumber(), QStringLiteral("+15550142"));
        // With no display name the number serves as the name shown for a call. Setting the number
        // therefore changes the call name, once for the two equal calls, but not the contact's own
        // name.
        QCOMPARE(adHoc->getCallDisplayName(), QStringLiteral("+15550142"));
        QCOMPARE(callName.count(), 1);
        QCOMPARE(named.count(), 0);
        adHoc->setProperty(Contacts::Properties::DisplayName, QStringLiteral("Front desk"));
        QCOMPARE(named.count(), 1);
        // The display name takes the place of the number in calls, so this one assignment gives
        // both signals and raises this count from 1 to 2.
        QCOMPARE(callName.count(), 2);
        QCOMPARE(adHoc->getCallDisplayName(), QStringLiteral("Front desk"));
        delete adHoc.Ptr();
    }
};

// Creates a full GUI application around the tests, unlike the GUI-less main of the configuration
// key tests.
QTEST_MAIN(TestConversationStateCore)
#include "tst_conversation_state_core.moc"
