// Conversations with a chat: incoming chats, group chats the user starts, the message model,
// sending, echoes in the user's own rooms, failed sends and typing.
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Contacts/Properties.h>
#include <Zelq/Data/CommsSessionParticipant.h>
#include <Zelq/Data/Message/Data.h>
#include <Zelq/Models/CommsSessionParticipants.h>
#include <Zelq/Databases/Comms.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/ChatModelCommsDb.h>
#include <Zelq/Simulation/AccountModel.h>
#include <Zelq/Simulation/Service.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <env_guard.h>
#include <manual_time.h>
#include <pinned_now.h>
#include <sandboxed_sim.h>
#include <sim_group_chats.h>
#include <sim_requests.h>
#include <sim_session.h>
#include <variant_guard.h>

#include <memory>
#include <sim_part.h>

using namespace Zelq;
using Controllers::CommunicationSession;
using Models::ChatModel;
using TestSupport::simService;

namespace {
// The signed-in user. Tests compare this address exactly with the sender of own messages and with
// the first member of a new group chat.
const QString kOwn = QStringLiteral("alice@kestrov.invalid");
const QString kBob = QStringLiteral("bob@kestrov.invalid");
// The group chat tests compare member lists with this string exactly, and that comparison respects
// case, so the capitals have to stay in step with the seed.
const QString kCarol = QStringLiteral("Carol@Kestrov.invalid"); // as the seed writes her
const QString kOwnRoom = QStringLiteral("myroom-alice@conference.kestrov.invalid");
const QString kBobsRoom = QStringLiteral("myroom-bob@conference.kestrov.invalid");
// A fixed UTC moment for the tests that pin the clock. With the time pinned, a message's timestamp
// can be compared for equality instead of only for being valid.
const QDateTime kNoon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
// Must equal the number of rows a new model loads, since the paging tests derive their expected
// rows from it. With 2 * 50 + 10 = 110 stored messages a new model starts at message 60.
const int kPage = 50; // messages loaded at once

// Goes through index() and data() as a view would. An invalid index gives an invalid QVariant,
// which reads as an empty string, 0 or false, so a check that a flag is not set says little unless
// the row is known to exist.
QVariant role(const QAbstractItemModel* model, int row, int role)
{
    return model->index(row, 0).data(role);
}

// Every session the controller creates, with its state when announced and its state changes
// in order.
struct SessionLog : QObject
{
    // Borrowed pointers: the log deletes none of them and drops no entry when a session ends. The
    // size is therefore the number of sessions announced since the log was attached, which is how
    // tests tell a reused conversation from a new one.
    QList<CommunicationSession*> sessions;
    QStringList events;
    // Both connections use the log as their context object, so Qt cuts them when the log is
    // destroyed and no lambda runs on a dead log.
    explicit SessionLog(Controllers::CommsSessionController* controller)
    {
        // Runs inside the controller's signal, so the state written here is the one a listener
        // sees at the announcement. A state set only later would appear as a separate "state"
        // event instead.
        connect(controller, &Controllers::CommsSessionController::sessionCreated, this,
                [this](CommunicationSession* session, bool incoming, Utils::ContactCardModes::Mode mode) {
                    sessions << session;
                    events << QStringLiteral("created incoming=%1 mode=%2 state=%3")
                                  .arg(incoming)
                                  .arg(int(mode))
                                  .arg(session->getState());
                    // Watched only from the announcement on; whatever state the session went
                    // through before that is summed up in the "created" entry.
                    connect(session, &CommunicationSession::sessionStateChanged, this,
                            [this](CommunicationSession*, uint from, uint to, bool incoming, bool) {
                                // This flag comes with the state change and is not the one from
                                // the creation. A chat that arrived from Bob logs "created
                                // incoming=1", yet closing it locally logs "state 1->0
                                // incoming=0".
                                events << QStringLiteral("state %1->%2 incoming=%3").arg(from).arg(to).arg(incoming);
                            });
                });
    }
};
} // namespace

// Drives the chat classes against a simulated service and reads the results back from the chat,
// its model, the session log and the service's request record. One sandboxed simulation serves the
// whole run, while init() and cleanup() give each test function, and each data row, its own
// sign-in and log. Tests that need to look between a request and its answer hold a ManualTime and
// advance it by the server round trip; the others expect results at once or wait in real time.
class TestChat : public QObject
{
    Q_OBJECT

private:
    // The members are declared in order of dependence. Destruction runs in reverse, so the log
    // goes first, then the sign-in, then the simulation, the same order the cleanup functions use.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<SessionLog> m_Log;

    // Asks the session each time instead of keeping a pointer, so after reopen() it gives the
    // current session's controller. It needs m_SignedIn to be set, which is no longer so once
    // seededHistoryCountsAsRead has reset it.
    Controllers::CommsSessionController* controller() const
    {
        return m_SignedIn->session()->commsSessionController();
    }
    // The chat of the only conversation so far.
    Controllers::ChatInterface* onlyChat() const
    {
        // Null with no conversation, with more than one, and when the only one has closed its
        // chat. Callers that use the result directly rely on the step before having made exactly
        // one conversation.
        return m_Log->sessions.size() == 1 ? m_Log->sessions.first()->getChat() : nullptr;
    }

private slots:
    // QtTest calls this once, before the first init(). SEEDS_DIR must be a string literal, because
    // the file name is joined to it by the compiler.
    void initTestCase()
    {
        m_Sim = std::make_unique<TestSupport::SandboxedSim>(QByteArray(SEEDS_DIR "/people.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
    }
    void init()
    {
        // The sign-in has to come first because controller() reads it. The log is attached right
        // after, before a test can cause a chat, so no session is missed.
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        m_Log = std::make_unique<SessionLog>(controller());
    }
    void cleanup()
    {
        // The log goes before the session whose controller it listens to, so ending the session
        // does not call into a log that is being taken down.
        m_Log.reset();
        m_SignedIn.reset();
    }

    // Nothing here advances a clock or runs an event loop, so the path from the simulated message
    // through the controller to the model has to complete within the call.
    void incomingChatMakesConversation()
    {
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Hello"));
        // Announced with its chat: who reads the new conversation finds the chat.
        QCOMPARE(m_Log->events, QStringList({"created incoming=1 mode=0 state=1"}));
        Controllers::ChatInterface* chat = onlyChat();
        QVERIFY(chat);
        QCOMPARE(chat->getChatId(), kBob);
        QCOMPARE(chat->getChatType(), int(Controllers::ChatType::E1To1));
        QVERIFY(!chat->isMultiUserRoom());
        QVERIFY(chat->getRoomJid().isEmpty());
        // Opened by a message, the chat carries it as its opening text, as an invitation its reason.
        QCOMPARE(chat->getReasonText(), QStringLiteral("Hello"));
        // The conversation knows its party, as one made for a call does.
        QCOMPARE(m_Log->sessions.first()->jid(), kBob);
        QVERIFY(m_Log->sessions.first()->getContact());
        QCOMPARE(m_Log->sessions.first()->getContact()->getJid(), kBob);

        ChatModel* model = chat->getMessageModel();
        // The tester follows the model's signals from here on and turns an inconsistency, such as
        // rows changing without the matching begin and end calls, into a test failure. It is
        // attached before the second message so that insertion is covered.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The opening text is a message as well: it already stands in row 0 when the chat is
        // announced, besides being the chat's reason text.
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(role(model, 0, ChatModel::SenderRole).toString(), kBob);
        QCOMPARE(role(model, 0, ChatModel::TextRole).toString(), QStringLiteral("Hello"));
        QCOMPARE(role(model, 0, ChatModel::DirectionRole).toInt(), 1); // incoming
        QVERIFY(!role(model, 0, ChatModel::IdRole).toString().isEmpty());
        QVERIFY(role(model, 0, ChatModel::UtcTimeRole).toDateTime().isValid());
        QVERIFY(!role(model, 0, ChatModel::IsReplyRole).toBool());

        // A further message: the same conversation, one more row.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        // The simulation assigns the message ids, so a reply has to take its parent's id from the
        // model instead of using a fixed one.
        const QString parent = role(model, 0, ChatModel::IdRole).toString();
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("Re"), {{"parentId", parent}});
        QCOMPARE(m_Log->sessions.size(), 1);
        QCOMPARE(inserted.count(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row. Both being 1 means a
        // single row was appended after row 0.
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1);
        QCOMPARE(role(model, 1, ChatModel::ParentIdRole).toString(), parent);
        QVERIFY(role(model, 1, ChatModel::IsReplyRole).toBool());
    }

    void createChatReusesConversation()
    {
        Contacts::ContactPtr bob = m_SignedIn->session()->contactsManager()->getContactByJid(kBob);
        QVERIFY(bob);
        // One contact and no group flag: the conversation opens at once, without the round trip a
        // group chat needs. The sixth argument asks for it to be activated, which chatActive()
        // confirms below.
        controller()->createChat({bob}, false, {}, {}, {}, true, false);
        QCOMPARE(m_Log->events, QStringList({"created incoming=0 mode=0 state=1"}));
        QVERIFY(m_Log->sessions.first()->chatActive());

        // Neither a second request nor a message from Bob may open another session. The row count
        // is 1 because only the incoming message adds a row; createChat itself writes nothing into
        // the model.
        controller()->createChat({bob}, false, {}, {}, {}, true, false);
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("Hi"));
        QCOMPARE(m_Log->sessions.size(), 1);
        QCOMPARE(onlyChat()->getMessageModel()->rowCount(), 1);
    }

    // A chat with several contacts, or one asked for as a group: the chat server makes a group
    // chat of them and the user, and after its round trip the group conversation opens with
    // its chat, listed among the conversations until it ends; messages sent there reach it.
    void createChatMakesGroupChatOnTheServer_data()
    {
        // The contacts, group, subject and activate columns go into createChat. The members column
        // is what the simulated server must then hold, with the user first and the contacts after
        // in the order chosen.
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<bool>("activate");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("two contacts") << QStringList{kBob, kCarol} << true << QString() << true
                                      << QStringList{kOwn, kBob, kCarol};
        QTest::newRow("two contacts, not asked as a group") << QStringList{kBob, kCarol} << false << QString()
                                                           << false << QStringList{kOwn, kBob, kCarol};
        QTest::newRow("one contact as a group, with a subject")
            << QStringList{kBob} << true << QStringLiteral("Plans") << false << QStringList{kOwn, kBob};
        QTest::newRow("no contact: a new room") << QStringList() << true << QString() << false << QStringList{kOwn};
    }
    void createChatMakesGroupChatOnTheServer()
    {
        QFETCH(QStringList, contacts);
        QFETCH(bool, group);
        QFETCH(QString, subject);
        QFETCH(bool, activate);
        QFETCH(QStringList, members);
        // Made before createChat, so the server's answer waits for advance(). That opens the gap
        // in which the test sees the room on the server but no session yet.
        TestSupport::ManualTime clock;
        QList<Contacts::ContactPtr> chosen;
        for (const QString& jid : contacts) {
            chosen << m_SignedIn->session()->contactsManager()->getContactByJid(jid);
            QVERIFY(chosen.last());
        }

        controller()->createChat(chosen, group, subject, {}, {}, activate, false);
        // The request reaches the simulated server immediately; only the answer is delayed. That
        // is why the room's id can be read here while the log is still empty.
        QCOMPARE(TestSupport::simGroupChats().size(), 1);
        const QVariantMap made = TestSupport::simGroupChats().first().toMap();
        QCOMPARE(made.value(QStringLiteral("members")).toStringList(), members);
        QCOMPARE(made.value(QStringLiteral("subject")).toString(), subject);
        const QString room = made.value(QStringLiteral("id")).toString();
        QVERIFY(room.endsWith(QStringLiteral("@conference.kestrov.invalid")));
        QVERIFY(m_Log->sessions.isEmpty());

        clock.advance(simService()->timing().serverRoundTrip);
        // The state is a set of flags, so the expected value is Chat and Group combined, where a
        // one-to-one chat is announced with state 1 alone.
        QCOMPARE(m_Log->events, QStringList({QStringLiteral("created incoming=0 mode=0 state=%1")
                                                 .arg(CommunicationSession::Chat | CommunicationSession::Group)}));
        CommunicationSession* conversation = m_Log->sessions.first();
        QCOMPARE(controller()->getChatSession(room), conversation);
        QVERIFY(controller()->getSessions().contains(conversation));
        // The activate choice is made in createChat but takes effect only when the conversation
        // opens, so it has to survive the round trip. The rows cover both values.
        QCOMPARE(conversation->chatActive(), activate);
        Controllers::ChatInterface* chat = conversation->getChat();
        QVERIFY(chat);
        QCOMPARE(chat->getChatType(), int(Controllers::ChatType::EGroupChat));
        QCOMPARE(chat->getSubject(), subject);
        QVERIFY(chat->isMultiUserRoom());

        chat->send(QStringLiteral("Hello all"), {}, {});
        // After this round trip the message must be on the server, and a copy sent back by the
        // room would have arrived too. The single row checked below thus also shows that no
        // duplicate was added.
        clock.advance(simService()->timing().serverRoundTrip);
        const QVariantList messages = TestSupport::simGroupChats().first().toMap().value(QStringLiteral("messages")).toList();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Hello all"));
        QCOMPARE(messages.first().toMap().value(QStringLiteral("from")).toString(), kOwn);
        QCOMPARE(chat->getMessageModel()->rowCount(), 1);

        // The spy is attached before the end, and its count is read straight afterwards, so the
        // removal must be announced within endSession().
        QSignalSpy removed(controller(), &Controllers::CommsSessionController::sessionRemoved);
        QVERIFY(controller()->endSession(conversation));
        QCOMPARE(removed.count(), 1);
        QVERIFY(!controller()->getChatSession(room));
        // The pointer is only compared here, not dereferenced, so the check does not depend on the
        // session object still existing after endSession().
        QVERIFY(!controller()->getSessions().contains(conversation));
    }

    // A second group chat with the same contacts is a chat of its own.
    void everyGroupChatIsNew()
    {
        TestSupport::ManualTime clock;
        Contacts::ContactPtr bob = m_SignedIn->session()->contactsManager()->getContactByJid(kBob);
        Contacts::ContactPtr carol = m_SignedIn->session()->contactsManager()->getContactByJid(kCarol);
        QVERIFY(bob && carol);
        // Both requests go out before the clock moves, so the second one is made while the first
        // is unanswered. Each must still get a conversation of its own.
        controller()->createChat({bob, carol}, true, {}, {}, {}, true, false);
        controller()->createChat({bob, carol}, true, {}, {}, {}, true, false);
        clock.advance(simService()->timing().serverRoundTrip);
        QCOMPARE(m_Log->sessions.size(), 2);
        // Compared without regard to case, so two addresses that differ only in their capitals
        // would count as the same chat and fail.
        QVERIFY(m_Log->sessions.at(0)->jid().compare(m_Log->sessions.at(1)->jid(), Qt::CaseInsensitive) != 0);
    }

    void sendRecordsLengthAndAppends()
    {
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Hello"));
        ChatModel* model = onlyChat()->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Drops the requests made by signing in and by the incoming chat, so that entry 0 below is
        // the first one caused by send().
        simService()->clearRequests();

        const QString text = QStringLiteral("A private line");
        onlyChat()->send(text, {}, {});
        // No clock is advanced: the user's message has to be in the model as soon as send()
        // returns, before the server has answered.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(role(model, 1, ChatModel::SenderRole).toString(), kOwn);
        QCOMPARE(role(model, 1, ChatModel::DirectionRole).toInt(), 0); // own
        QCOMPARE(role(model, 1, ChatModel::TextRole).toString(), text);

        // value(0) gives an invalid QVariant when nothing was recorded, so a missing request shows
        // as a failed comparison of the name and not as an access out of range.
        const QVariantMap request = simService()->requests().value(0).toMap();
        QCOMPARE(request.value("what").toString(), QStringLiteral("chat.send"));
        const QVariantMap args = request.value("args").toMap();
        QCOMPARE(args.value("conversation").toString(), kBob);
        QCOMPARE(args.value("length").toInt(), text.size());
        // The request record may tell how long the message was, 14 characters here, but not what
        // it said. Each argument is searched for the text, so one added later is covered too.
        for (const QVariant& value : args)
            QVERIFY(!value.toString().contains(text));
    }

    // A room reflects the user's message to its occupants, the user too; the reflection is the
    // message already shown, so it stays one row of the user's own.
    void roomReflectsTheUsersMessageOnce_data()
    {
        // The room column drives the expectations: in a room a reflected copy must arrive and be
        // recognised, while in a one-to-one chat no copy must come at all.
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<bool>("room");
        QTest::newRow("own personal room") << kOwnRoom << true;
        QTest::newRow("someone else's room") << kBobsRoom << true;
        QTest::newRow("one-to-one") << kBob << false;
    }
    void roomReflectsTheUsersMessageOnce()
    {
        QFETCH(QString, conversation);
        QFETCH(bool, room);
        TestSupport::ManualTime time;
        // The first argument is the conversation and the second the sender. In the room rows they
        // differ, in the one-to-one row both are Bob. A plain message is enough to open the
        // conversation; no incomingChat is needed.
        TestSupport::simChat().incomingMessage(conversation, kBob, QStringLiteral("Hello all"));
        Controllers::ChatInterface* chat = onlyChat();
        QVERIFY(chat);
        QCOMPARE(chat->isMultiUserRoom(), room);
        QCOMPARE(chat->getRoomJid(), room ? conversation : QString());
        ChatModel* model = chat->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        chat->send(QStringLiteral("Mine"), {}, {});
        QCOMPARE(model->rowCount(), 2);
        // Taken before the round trip, while only the local row exists. The list of reflected
        // messages is later compared with this id, which shows that the copy carried the id of the
        // row already shown.
        const QString sentId = role(model, 1, ChatModel::IdRole).toString();
        time.advance(simService()->timing().serverRoundTrip);
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(role(model, 1, ChatModel::SenderRole).toString(), kOwn);
        QCOMPARE(role(model, 1, ChatModel::DirectionRole).toInt(), 0); // own
        QCOMPARE(role(model, 1, ChatModel::TextRole).toString(), QStringLiteral("Mine"));
        // Guards against a test that passes for the wrong reason: if the room had reflected
        // nothing, the count of 2 would prove nothing. For the one-to-one chat the list must be
        // empty.
        QCOMPARE(TestSupport::simReflectedMessages(conversation), room ? QStringList{sentId} : QStringList());
    }

    void failNextSendMarksOnlyThatMessage()
    {
        TestSupport::ManualTime time;
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Hello"));
        Controllers::ChatInterface* chat = onlyChat();
        ChatModel* model = chat->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy failed(chat, &Controllers::ChatInterface::messageSendingFailed);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

        // Two failures are armed. The first is for another conversation and must stay unused; the
        // second names Bob in capitals and must still hit his chat, so addresses are matched
        // without regard to case.
        TestSupport::simChat().failNextSend(QStringLiteral("someone@kestrov.invalid"));
        TestSupport::simChat().failNextSend(kBob.toUpper());
        chat->send(QStringLiteral("lost"), {}, {});
        chat->send(QStringLiteral("kept"), {}, {});
        // The outcome of a send is known only with the server's answer, so the failure can be
        // counted only after the round trip.
        time.advance(simService()->timing().serverRoundTrip);

        QCOMPARE(failed.count(), 1);
        QCOMPARE(changed.count(), 1);
        // The first argument of dataChanged is the top left index. Row 0 is "Hello", row 1 "lost"
        // and row 2 "kept", so the one change must name row 1.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QVERIFY(role(model, 1, ChatModel::SendFailedRole).toBool());
        QVERIFY(!role(model, 2, ChatModel::SendFailedRole).toBool());
        QVERIFY(!role(model, 0, ChatModel::SendFailedRole).toBool());
    }

    void typersFollowTheConversation()
    {
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Hello"));
        Controllers::ChatInterface* chat = onlyChat();
        QSignalSpy typers(chat, &Controllers::ChatInterface::typersChanged);

        // Of these three calls only the first changes who is typing in this chat. The second is
        // Bob again in other letters, the third belongs to another conversation, so a single
        // signal is expected, with the spelling of the first call.
        TestSupport::simChat().typing(kBob, kBob, true);
        TestSupport::simChat().typing(kBob, kBob.toUpper(), true); // already typing
        TestSupport::simChat().typing(kOwnRoom, kBob, true);       // another conversation
        QCOMPARE(typers.count(), 1);
        QCOMPARE(typers.at(0).at(0).toStringList(), QStringList{kBob});
        // Stopping under the other spelling must still remove Bob, which leaves an empty list and
        // a second signal.
        TestSupport::simChat().typing(kBob, kBob.toUpper(), false);
        QCOMPARE(typers.count(), 2);
        QCOMPARE(typers.at(1).at(0).toStringList(), QStringList());

        simService()->clearRequests();
        // Set by name, as a view's binding does it. setProperty() with a name the class does not
        // declare would merely create a dynamic property, so the request recorded below is the
        // proof that the real one was reached.
        chat->setProperty("isTyping", true);
        QCOMPARE(simService()->requests().value(0).toMap().value("what").toString(),
                 QStringLiteral("chat.typing"));
    }

    void acceptAndCloseChat()
    {
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Hello"));
        CommunicationSession* session = m_Log->sessions.first();
        QSignalSpy active(session, &CommunicationSession::chatActiveChanged);
        session->acceptChat();
        QCOMPARE(active.count(), 1);
        QVERIFY(session->chatActive());
        QVERIFY(session->getChat()->isChatActive());

        // The spy has to be made while getChat() still returns the chat, since it is null after
        // closeChat(). The spy keeps its own list of signals, so the count can be read afterwards.
        QSignalSpy closed(session->getChat(), &Controllers::ChatInterface::closed);
        session->closeChat();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!session->getChat());
        QVERIFY(!session->chatActive());
        QCOMPARE(m_Log->events.last(), QStringLiteral("state 1->0 incoming=0"));

        // The next message brings the chat back in the same conversation.
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("Still there?"));
        QCOMPARE(m_Log->sessions.size(), 1);
        QVERIFY(session->getChat());
        // The chat that comes back is not empty: "Hello" from before the closing is loaded again,
        // and "Still there?" follows it.
        QCOMPARE(session->getChat()->getMessageModel()->rowCount(), 2);
    }

    void longHistoryLoads()
    {
        // Each message's text is its index, 0 to 99999, so any row's text tells its place in the
        // history.
        const int count = 100000;
        for (int i = 0; i < count; ++i)
            TestSupport::simChat().incomingMessage(kBob, kBob, QString::number(i));
        // A new session opens the conversation with the newest page of its history at once.
        m_SignedIn->reopen();
        // m_Log was attached to the controller from before reopen(), so the new session needs a
        // log of its own.
        SessionLog log(controller());
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("last"));
        QCOMPARE(log.sessions.size(), 1);
        ChatModel* model = log.sessions.first()->getChat()->getMessageModel();
        QCOMPARE(model->rowCount(), kPage);
        QVERIFY(model->isLastMessageLoaded());
        // The page of 50 ends with "last" in row 49. The rows before it hold the end of the loop's
        // messages, so row 48 is "99999".
        QCOMPARE(role(model, kPage - 2, ChatModel::TextRole).toString(), QString::number(count - 1));
        QCOMPARE(role(model, kPage - 1, ChatModel::TextRole).toString(), QStringLiteral("last"));
        // Earlier pages come on request.
        QSignalSpy loading(model, &ChatModel::loadingMoreHistoryChanged);
        model->requestHistory(QString(), 1);
        // The flag already went up inside requestHistory(), so wait() returns on the next change,
        // when it goes down. No ManualTime exists here, so the answer comes in real time and the
        // event loop has to run.
        QVERIFY(loading.wait());
        QTRY_COMPARE(loading.count(), 2);
        QCOMPARE(model->rowCount(), 2 * kPage);
        // With "last" there are 100001 messages. Two pages show the final 100, so row 0 is index
        // 100001 - 100 = 99901.
        QCOMPARE(role(model, 0, ChatModel::TextRole).toString(), QString::number(count + 1 - 2 * kPage));
        // Loading a hundred rows must not leave QObjects parented to the model, which would pile
        // up as the user scrolls through a long history.
        QCOMPARE(model->children().size(), 0);
    }

    // One incoming and one own message: rows and messageAdded agree on the direction.
    void messageAddedCarriesDirection()
    {
        // Pinned before the first message, so the timestamp carried by messageAdded can be
        // expected to equal kNoon exactly.
        TestSupport::PinnedNow now(kNoon);
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Hello"));
        ChatModel* model = onlyChat()->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Attached after "Hello", so it counts only the two later messages, while getMessages()
        // below returns three.
        QSignalSpy added(model, &ChatModel::messageAdded);
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("From Bob"));
        onlyChat()->send(QStringLiteral("From me"), {}, {});
        QCOMPARE(added.count(), 2);
        // The message travels inside the signal as a value in a QVariant. If the type did not
        // match, value() would give a default object, and the content and sender checks would show
        // it.
        const auto incoming = added.at(0).at(0).value<Data::Message::Data>();
        QCOMPARE(incoming.getDirection(), 1);
        QCOMPARE(incoming.getContent(), QStringLiteral("From Bob"));
        QCOMPARE(incoming.getSender(), kBob);
        QCOMPARE(incoming.getUtcTimestamp(), kNoon);
        const auto own = added.at(1).at(0).value<Data::Message::Data>();
        QCOMPARE(own.getDirection(), 0);
        QCOMPARE(own.getContent(), QStringLiteral("From me"));
        QCOMPARE(own.getSender(), kOwn);
        // The listed messages are the rows.
        const QList<Data::Message::Data> messages = model->getMessages();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages.at(1).getContent(), QStringLiteral("From Bob"));
        QCOMPARE(role(model, 1, ChatModel::DirectionRole).toInt(), 1);
        QCOMPARE(role(model, 2, ChatModel::DirectionRole).toInt(), 0);
    }

    void rowFlags()
    {
        TestSupport::PinnedNow now(kNoon);
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Root"));
        ChatModel* model = onlyChat()->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QString root = role(model, 0, ChatModel::IdRole).toString();
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("secret"), {{"encrypted", true}});
        // The reply is also what makes row 0 a thread's root: the root flag depends on another
        // message pointing at it, not on anything sent with "Root" itself.
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("fixed"),
                                               {{"edited", true}, {"parentId", root}});

        // The time specification is checked on its own because QDateTime compares moments: noon
        // UTC given as local time would pass the comparison on the next line.
        QCOMPARE(role(model, 0, 292).toDateTime().timeSpec(), Qt::UTC);
        QCOMPARE(role(model, 0, 292).toDateTime(), kNoon);
        // 304 encrypted, 308 a thread's root, 314 edited
        QCOMPARE(role(model, 0, 308).toBool(), true);
        QCOMPARE(role(model, 1, 308).toBool(), false);
        QCOMPARE(role(model, 1, 304).toBool(), true);
        QCOMPARE(role(model, 0, 304).toBool(), false);
        QCOMPARE(role(model, 2, 314).toBool(), true);
        QCOMPARE(role(model, 1, 314).toBool(), false);
        QCOMPARE(role(model, 2, 306).toBool(), true);
        QCOMPARE(role(model, 2, 303).toBool(), false);
        QVERIFY(!role(model, 0, 313).value<QObject*>());

        // The names the chat views bind to.
        const QHash<int, QByteArray> names = model->roleNames();
        // These numbers and names form a contract with the views. A view asking for a renamed role
        // would find nothing under the old name, so a rename has to be made on both sides. Roles
        // not listed here are not checked.
        const QList<QPair<int, QByteArray>> expected{
            {290, "sender"},   {291, "timestamp"}, {299, "messageId"},        {305, "parentId"},
            {306, "isReply"},  {308, "isRoot"},    {309, "isFlagged"},        {307, "hasSharedContent"},
            {314, "isEdited"}, {295, "direction"}, {313, "transfer"}};
        for (const auto& entry : expected)
            QCOMPARE(names.value(entry.first), entry.second);
    }

    void historyRequestAndVisibleRange()
    {
        TestSupport::ManualTime time;
        for (int i = 0; i < 2 * kPage + 10; ++i)
            TestSupport::simChat().incomingMessage(kBob, kBob, QString::number(i));
        // A separate model made after the messages, so it starts with the newest page: rows 0 to
        // 49 show messages 60 to 109.
        ChatModel model(kBob, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), kPage);
        QCOMPARE(role(&model, 0, ChatModel::TextRole).toString(), QString::number(kPage + 10));

        // The view scrolled back onto the oldest loaded message: the page before it comes
        // from the local store at once, inside a loading flag so the view keeps its place.
        const QString oldest = role(&model, 0, ChatModel::IdRole).toString();
        const QString newest = role(&model, kPage - 1, ChatModel::IdRole).toString();
        // Two reports that must load nothing. The first reaches the oldest row but passes false,
        // the second passes true but does not reach it; a page is fetched only when both
        // conditions hold.
        QVERIFY(!model.reportVisibleRange(oldest, newest, false));
        QVERIFY(!model.reportVisibleRange(newest, newest, true));
        QCOMPARE(model.rowCount(), kPage);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Collects two different signals in one list, because separate spies would give their
        // counts but not their order relative to each other.
        QStringList steps;
        QMetaObject::Connection flagWatch = connect(&model, &ChatModel::loadingMoreHistoryChanged, this,
                                                    [&steps](bool loading) { steps << (loading ? "loading" : "loaded"); });
        QMetaObject::Connection rowWatch = connect(&model, &QAbstractItemModel::rowsInserted, this,
                                                   [&steps] { steps << QStringLiteral("rows"); });
        QVERIFY(model.reportVisibleRange(oldest, newest, true));
        // The lambdas refer to the local list, while their context is the test object, which
        // outlives this function. They are cut as soon as the one load is recorded, so the server
        // request below adds nothing to the list.
        disconnect(flagWatch);
        disconnect(rowWatch);
        QCOMPARE(steps, QStringList({"loading", "rows", "loaded"}));
        QVERIFY(!model.isLoadingMoreHistory());
        QCOMPARE(model.rowCount(), 2 * kPage);
        QCOMPARE(inserted.count(), 1);
        // The older page goes in front as one block, rows 0 to 49. The rows already shown move
        // down by 50, which is why a view needs the flag around the insertion to keep its place.
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), kPage - 1);

        // The server answers a history request after its round trip.
        QSignalSpy loading(&model, &ChatModel::loadingMoreHistoryChanged);
        simService()->clearRequests();
        // The second call comes while the first is unanswered and must be ignored: one change of
        // the flag, one request to the service and no new rows until the clock moves.
        model.requestHistory(QString(), 1);
        model.requestHistory(QString(), 1); // one at a time
        QCOMPARE(loading.count(), 1);
        QVERIFY(loading.at(0).at(0).toBool());
        QVERIFY(model.isLoadingMoreHistory());
        QCOMPARE(model.rowCount(), 2 * kPage);
        QCOMPARE(simService()->requests().size(), 1);
        time.advance(simService()->timing().serverRoundTrip);
        QCOMPARE(loading.count(), 2);
        QVERIFY(!loading.at(1).at(0).toBool());
        // 100 of the 110 messages were loaded, so the last page brings only 10 and row 0 becomes
        // message 0.
        QCOMPARE(model.rowCount(), 2 * kPage + 10);
        QCOMPARE(role(&model, 0, ChatModel::TextRole).toString(), QStringLiteral("0"));
        // With the whole history loaded, reaching the oldest row must report that there is nothing
        // more to fetch, or a view at the top would keep asking.
        QVERIFY(!model.reportVisibleRange(role(&model, 0, ChatModel::IdRole).toString(), newest, true));
    }

    void messageToShowIsLoaded()
    {
        // Made while the conversation is empty, so it keeps all 55 messages as rows. It supplies
        // the id of message 2, which a model made later does not load by itself.
        ChatModel all(kBob, nullptr); // follows every message from the start
        for (int i = 0; i < kPage + 5; ++i)
            TestSupport::simChat().incomingMessage(kBob, kBob, QString::number(i));
        const QString third = role(&all, 2, ChatModel::IdRole).toString();
        ChatModel model(kBob, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &ChatModel::messageIdToShowChanged);
        QCOMPARE(model.rowCount(), kPage);
        // The model holds messages 5 to 54 at this point. Setting the id has to load back to
        // message 2 and stop there, so the wanted message becomes row 0, while the newest message
        // stays loaded.
        model.setMessageIdToShow(third);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.getMessageIdToShow(), third);
        QCOMPARE(role(&model, 0, ChatModel::IdRole).toString(), third);
        QVERIFY(model.isLastMessageLoaded());
        // Setting the same id again is no change and gives no signal. Clearing the id is one, so
        // the count goes on to 2.
        model.setMessageIdToShow(third);
        QCOMPARE(changed.count(), 1);
        model.setMessageIdToShow(QString());
        QCOMPARE(changed.count(), 2);
    }

    void unreadFollowsReadMarker()
    {
        auto now = std::make_unique<TestSupport::PinnedNow>(kNoon);
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("one"));
        ChatModel* model = onlyChat()->getMessageModel();
        // Both spies start after the first message, so their counts cover later changes only,
        // although the unread count is already 1.
        QSignalSpy unread(model, &ChatModel::unreadMessageCountChanged);
        QSignalSpy received(model, &ChatModel::lastMessageReceivedChanged);
        QCOMPARE(model->getUnreadMessageCount(), 1);
        QCOMPARE(model->getLastMessageReceived(), kNoon);
        QVERIFY(!model->getReadMarkerTime().isValid());

        // A plain assignment would not do: make_unique would build the new pin first, and the old
        // one's destructor would then undo it.
        now.reset(); // one pin at a time: the old one's end unpins
        now = std::make_unique<TestSupport::PinnedNow>(kNoon.addSecs(60));
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("two"));
        QCOMPARE(unread.count(), 1);
        QCOMPARE(received.count(), 1);
        QCOMPARE(model->getUnreadMessageCount(), 2);
        QCOMPARE(model->getLastMessageReceived(), kNoon.addSecs(60));
        onlyChat()->send(QStringLiteral("mine"), {}, {}); // own messages are never unread
        QCOMPARE(unread.count(), 1);
        QCOMPARE(received.count(), 1);

        // Read up to the first: one left; an earlier marker never moves it back.
        model->markRead(kNoon.toLocalTime());
        // The marker covers messages up to and including its own time: "one" at 12:00 is read,
        // "two" at 12:01 is not. It was passed as local time, which denotes the same moment.
        QCOMPARE(model->getReadMarkerTime(), kNoon);
        QCOMPARE(model->getUnreadMessageCount(), 1);
        QCOMPARE(unread.count(), 2);
        // The marker only moves forward. A time before the present marker leaves both the marker
        // and the unread count alone, and no signal is sent.
        model->markRead(kNoon.addSecs(-60));
        QCOMPARE(model->getReadMarkerTime(), kNoon);
        QCOMPARE(unread.count(), 2);
        // 12:01 is the time of "two", the last incoming message, so nothing is left unread. The
        // user's own message was not counted to begin with.
        model->markRead(kNoon.addSecs(60));
        QCOMPARE(model->getUnreadMessageCount(), 0);
        QCOMPARE(unread.count(), 3);
        // Another model on the conversation reads the same marker.
        ChatModel other(kBob, nullptr);
        QCOMPARE(other.getReadMarkerTime(), kNoon.addSecs(60));
        QCOMPARE(other.getUnreadMessageCount(), 0);
    }

    // The account's stored history counts as read; what arrives later does not.
    void seededHistoryCountsAsRead()
    {
        // Undoes what init() set up, the log before the session it listens to, so that the test
        // can sign in with another seed. cleanup() later resets two empty pointers, which does
        // nothing.
        m_Log.reset();
        m_SignedIn.reset();
        // Must be set before the sign-in that reads it. As it is declared first, it is also
        // destroyed last, so the variable is restored only after this sign-in has ended.
        TestSupport::EnvGuard seed("ZELQ_SIM_SEED", SEEDS_DIR "/desktop.json");
        TestSupport::SignedIn signedIn;
        const QString ines = QStringLiteral("ines.lindqvale@kestrov.invalid");
        ChatModel model(ines, nullptr);
        QCOMPARE(model.rowCount(), 12); // the seed's messages with Ines
        QCOMPARE(model.getUnreadMessageCount(), 0);
        // The marker sits at the time of the last of the 12 rows, so the whole seed is read and
        // the next message to arrive makes the count 1.
        QCOMPARE(model.getReadMarkerTime(), role(&model, 11, 292).toDateTime());
        TestSupport::simChat().incomingMessage(ines, ines, QStringLiteral("new"));
        QCOMPARE(model.getUnreadMessageCount(), 1);
    }

    void deleteHistoryResetsEveryModel()
    {
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("one"));
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("two"));
        ChatModel* model = onlyChat()->getMessageModel();
        // A second model on the same conversation that did not ask for the deletion. It must be
        // emptied too, so the news has to travel beyond the model that was called.
        ChatModel other(kBob, nullptr);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(model);
        QAbstractItemModelTester modelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Testers watch both the model and the proxy: a proxy keeps its own mapping of the source
        // rows, and a badly announced deletion would leave that mapping stale.
        QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(model, &QAbstractItemModel::modelReset);
        QSignalSpy otherReset(&other, &QAbstractItemModel::modelReset);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy unread(model, &ChatModel::unreadMessageCountChanged);
        QCOMPARE(proxy.rowCount(), 2);

        // Must come as one reset for each model and not as removed rows. The unread count drops
        // from 2 to 0 with a single signal.
        model->deleteHistory();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(otherReset.count(), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(proxy.rowCount(), 0);
        QCOMPARE(other.rowCount(), 0);
        QCOMPARE(unread.count(), 1);
        QCOMPARE(model->getUnreadMessageCount(), 0);
        QVERIFY(!model->getLastMessageReceived().isValid());

        // The conversation goes on after the deletion.
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("three"));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(role(model, 0, ChatModel::TextRole).toString(), QStringLiteral("three"));
    }

    void lastLoadedTimeRange()
    {
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("one"));
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("two"));
        // Declared before the models that are given its address, so it is destroyed after them.
        Databases::Comms comms;
        // A negative id would mean that no context was found, and the checks below would then run
        // on an empty model.
        const int context = comms.getContextId(kBob, 0, false);
        QVERIFY(context >= 0);
        Models::ChatModelCommsDb model(&comms, nullptr, nullptr, context, false, nullptr);
        QCOMPARE(model.rowCount(), 2);
        const QPair<QDateTime, QDateTime> range = model.getLastLoadedTimeRange();
        // The range runs from the first to the last loaded row. It is compared with the times in
        // those rows, since the clock is not pinned here.
        QCOMPARE(range.first, role(&model, 0, 292).toDateTime());
        QCOMPARE(range.second, role(&model, model.rowCount() - 1, 292).toDateTime());
        QVERIFY(range.first <= range.second);
        // With context -1 nothing is loaded, and the range must be a pair of invalid times instead
        // of some default date.
        Models::ChatModelCommsDb none(&comms, nullptr, nullptr, -1, false, nullptr);
        QCOMPARE(none.getLastLoadedTimeRange(), (QPair<QDateTime, QDateTime>()));
    }

    // A peer's text reaches the views escaped, with web and mail addresses as the only links.
    void displayText_data()
    {
        // The text column is what the peer sends, the display column the markup the views must get
        // for it.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("display");
        QTest::newRow("plain") << "Hello" << "Hello";
        QTest::newRow("mark-up") << "<b>x</b> & \"q\"" << "&lt;b&gt;x&lt;/b&gt; &amp; &quot;q&quot;";
        QTest::newRow("http") << "see http://a.example/x now"
                              << "see <a href=\"http://a.example/x\">http://a.example/x</a> now";
        // The ampersand has to be escaped both in the link's target and in its visible text, since
        // both become part of the markup.
        QTest::newRow("https, query") << "https://a.example/?b=1&c=2"
                                      << "<a href=\"https://a.example/?b=1&amp;c=2\">https://a.example/?b=1&amp;c=2</a>";
        QTest::newRow("upper case") << "HTTPS://A.example" << "<a href=\"HTTPS://A.example\">HTTPS://A.example</a>";
        QTest::newRow("mailto") << "mailto:ines@kestrov.invalid"
                                << "<a href=\"mailto:ines@kestrov.invalid\">mailto:ines@kestrov.invalid</a>";
        // The full stop after the address belongs to the sentence: it stays behind the closing tag
        // and out of the link's target.
        QTest::newRow("sentence end") << "at https://a.example/x." << "at <a href=\"https://a.example/x\">https://a.example/x</a>.";
        // This row and the next two have schemes other than web or mail, so they stay plain text
        // that cannot be clicked.
        QTest::newRow("file") << "file:///etc/passwd" << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:alert(1)" << "javascript:alert(1)";
        QTest::newRow("custom") << "calc:run" << "calc:run";
        // Markup that brings its own link is escaped like other text, so the peer cannot choose a
        // target hidden behind different words.
        QTest::newRow("anchor") << "<a href=\"file:///x\">y</a>" << "&lt;a href=&quot;file:///x&quot;&gt;y&lt;/a&gt;";
        // A scheme with nothing after it is not an address and gets no link.
        QTest::newRow("bare scheme") << "https://" << "https://";
    }
    void displayText()
    {
        QFETCH(QString, text);
        QFETCH(QString, display);
        TestSupport::simChat().incomingMessage(kBob, kBob, text);
        ChatModel* model = onlyChat()->getMessageModel();
        // The two roles differ on purpose: the display role gives escaped markup for showing, the
        // text role exactly what was sent. Showing the text role as rich text would bypass the
        // escaping.
        QCOMPARE(role(model, 0, Qt::DisplayRole).toString(), display);
        QCOMPARE(role(model, 0, ChatModel::TextRole).toString(), text);
    }

    void flaggedAndSharedContent_data()
    {
        // The options are attributes the simulated message arrives with. Each row expects both
        // flags, so an option that also set the other flag would fail.
        QTest::addColumn<QVariantMap>("opts");
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<bool>("shared");
        QTest::newRow("neither") << QVariantMap() << false << false;
        QTest::newRow("flagged") << QVariantMap{{"flagged", true}} << true << false;
        QTest::newRow("shared content") << QVariantMap{{"sharedContent", true}} << false << true;
    }
    void flaggedAndSharedContent()
    {
        QFETCH(QVariantMap, opts);
        QFETCH(bool, flagged);
        QFETCH(bool, shared);
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("Hi"), opts);
        ChatModel* model = onlyChat()->getMessageModel();
        QCOMPARE(role(model, 0, ChatModel::IsFlaggedRole).toBool(), flagged);
        QCOMPARE(role(model, 0, ChatModel::HasSharedContentRole).toBool(), shared);
    }

    // Flags are the cloud service's; elsewhere the call changes nothing.
    void toggleMessageFlag_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("cloud") << "pluvo" << true;
        QTest::newRow("other") << "ondrel" << false;
    }
    void toggleMessageFlag()
    {
        QFETCH(QString, variant);
        QFETCH(bool, toggles);
        // Set before the first message, so the conversation and its chat are created under the
        // chosen variant.
        TestSupport::VariantGuard guard(variant);
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("a"));
        TestSupport::simChat().incomingMessage(kBob, kBob, QStringLiteral("b"));
        Controllers::ChatInterface* chat = onlyChat();
        ChatModel* model = chat->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        const QString id = role(model, 1, ChatModel::IdRole).toString();

        chat->toggleMessageFlag(id);
        QCOMPARE(role(model, 1, ChatModel::IsFlaggedRole).toBool(), toggles);
        QVERIFY(!role(model, 0, ChatModel::IsFlaggedRole).toBool());
        // In the other variant not even a change without effect may be reported, so the spy has to
        // stay at 0.
        QCOMPARE(changed.count(), toggles ? 1 : 0);
        if (toggles) {
            QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
            // The same change reports an edit of the text; the flag's role must be among them.
            QVERIFY(changed.at(0).at(2).value<QVector<int>>().contains(ChatModel::IsFlaggedRole));
        }
        // A second toggle clears the flag. In the other variant it was never set, so the same
        // check holds for both rows.
        chat->toggleMessageFlag(id);
        QVERIFY(!role(model, 1, ChatModel::IsFlaggedRole).toBool());
        // An unknown id must be ignored without a signal: the total stays at the two changes from
        // setting and clearing.
        chat->toggleMessageFlag(QStringLiteral("no such id"));
        QCOMPARE(changed.count(), toggles ? 2 : 0);
    }

    // Deleting one message removes its row, loaded or not; only in the cloud service.
    void deleteMessage_data()
    {
        QTest::addColumn<QString>("variant");
        // Counts from the oldest of the 55 stored messages. The model shows only the last 50, so
        // its row is this index minus 5: 54 is row 49, 5 is row 0, and 0 lies before the page.
        QTest::addColumn<int>("deleted"); // index among the stored messages
        QTest::addColumn<int>("removedRow"); // -1: no row goes
        const int stored = kPage + 5;
        QTest::newRow("newest") << "pluvo" << stored - 1 << kPage - 1;
        QTest::newRow("oldest loaded") << "pluvo" << 5 << 0;
        QTest::newRow("not loaded") << "pluvo" << 0 << -1;
        QTest::newRow("other variant") << "ondrel" << stored - 1 << -1;
    }
    void deleteMessage()
    {
        QFETCH(QString, variant);
        QFETCH(int, deleted);
        QFETCH(int, removedRow);
        TestSupport::VariantGuard guard(variant);
        for (int i = 0; i < kPage + 5; ++i)
            TestSupport::simChat().incomingMessage(kBob, kBob, QString::number(i));
        Controllers::ChatInterface* chat = onlyChat();
        // Made now, it loads the newest page only.
        ChatModel page(kBob, nullptr);
        ChatModel* model = &page;
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), kPage);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        const QString firstText = role(model, 0, ChatModel::TextRole).toString();

        // The store's id of the deleted message, found by its text.
        const Simulation::ChatRecord* record = simService()->account()->chat(kBob);
        // The simulation's record is used because the model under test cannot give the id of a
        // message it has not loaded.
        QVERIFY(record);
        const QString id = record->messages.at(deleted).id;
        QCOMPARE(record->messages.at(deleted).text, QString::number(deleted));
        chat->deleteMessage(id);

        QCOMPARE(removed.count(), removedRow < 0 ? 0 : 1);
        if (removedRow >= 0)
            QCOMPARE(removed.at(0).at(1).toInt(), removedRow);
        const bool gone = variant == QLatin1String("pluvo");
        // A removed row is not replaced from the older history, so the page shrinks from 50 to 49
        // rows. Deleting a message outside the page leaves it at 50.
        QCOMPARE(model->rowCount(), removedRow < 0 ? kPage : kPage - 1);
        // Fetches the record again instead of using the earlier pointer. 54 messages must remain
        // after a deletion; in the other variant all 55 stay.
        QCOMPARE(simService()->account()->chat(kBob)->messages.size(), gone ? kPage + 4 : kPage + 5);
        // Row 0 keeps its message unless it was itself the one deleted, so the rows in front of
        // the removed one are not disturbed.
        if (removedRow != 0)
            QCOMPARE(role(model, 0, ChatModel::TextRole).toString(), firstText);
        for (int row = 0; row < model->rowCount(); ++row)
            QVERIFY(role(model, row, ChatModel::IdRole).toString() != id || !gone);
    }
    // A mention picture in the input's text goes out as "@" and the name the chat gives it;
    // only the cloud service knows mentions.
    void mentionsBecomeNames_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QStringList>("mentions");
        // The input field shows a mention as a picture whose source ends in the person's id. That
        // id is the only link from the text back to the participant.
        const QString alma = QStringLiteral("<img src=\"textImage://guid-alma\">");
        const QString ines = QStringLiteral("<img src=\"textImage://guid-ines\">");
        // Only one participant is called Alma, so the first name is enough. The next row has two
        // people named Ines and needs the last name as well.
        QTest::newRow("unique first name") << "pluvo" << "hi " + alma + " there" << "hi @Alma there"
                                           << QStringList{"guid-alma"};
        QTest::newRow("shared first name") << "pluvo" << ines << "@Ines Corriden" << QStringList{"guid-ines"};
        // Here the picture's id is the same string that the test passes as the first argument of
        // processMentionsAndSaveInfo. It stands for the whole chat and becomes "@all".
        QTest::newRow("everybody") << "pluvo" << "<img src=\"textImage://[{}]\">!" << "@all!" << QStringList{"[{}]"};
        // The input's markup is turned into plain text on the way: a non-breaking space becomes a
        // blank and a line break a newline.
        QTest::newRow("lines and blanks") << "pluvo" << "a&nbsp;b<br>c" << "a b\nc" << QStringList();
        // A picture that matches no participant disappears from the text and is not reported as a
        // mention; the text around it stays.
        QTest::newRow("unknown id") << "pluvo" << "<img src=\"textImage://guid-nobody\">x" << "x" << QStringList();
        // Without mention support the input is passed through as it is, markup included, and no
        // ids are sent along.
        QTest::newRow("other variant") << "ondrel" << alma << alma << QStringList();
    }
    void mentionsBecomeNames()
    {
        QFETCH(QString, variant);
        QFETCH(QString, html);
        QFETCH(QString, sent);
        QFETCH(QStringList, mentions);
        TestSupport::VariantGuard guard(variant);
        Models::CommsSessionParticipants participants;
        const QList<QStringList> people{{"Alma", "Stone", "guid-alma"},
                                        {"Ines", "Corriden", "guid-ines"},
                                        {"Ines", "Dunmere", "guid-ines2"}};
        for (const QStringList& person : people) {
            // The list of participants is the contact's QObject parent, so the contact is deleted
            // with it at the end of the test.
            auto* contact = new Contacts::IContact(&participants);
            contact->setFirstName(person.at(0));
            contact->setLastName(person.at(1));
            contact->setProperty(Contacts::Properties::PluvoGuid, person.at(2));
            auto* participant = new Data::CommsSessionParticipant;
            participant->setContact(contact);
            participants.addParticipant(participant);
        }
        TestSupport::simChat().incomingChat(kBob, QStringLiteral("Hello"));
        Controllers::ChatInterface* chat = onlyChat();
        QVERIFY(chat);
        simService()->clearRequests();

        // Does two things: it returns the text to send and keeps the mentioned ids in the chat.
        // The caller passes only the text to send(), and the ids are added to that request from
        // what the chat kept.
        const QString text = chat->processMentionsAndSaveInfo(QStringLiteral("[{}]"), &participants, nullptr, html, true);
        QCOMPARE(text, sent);
        chat->send(text, {}, {});
        // Kept for one message only.
        chat->send(text, {}, {});
        const QList<QVariantMap> sends = TestSupport::requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sends.size(), 2);
        QCOMPARE(sends.at(0).value("mentions").toStringList(), mentions);
        // The second send has the same text, names included, but no ids: the first send used them
        // up. Otherwise a later message would mention people it was not meant for.
        QCOMPARE(sends.at(1).value("mentions").toStringList(), QStringList());
    }
};

// The test class is defined in this source file and not in a header, so the moc output has to be
// included after it for Q_OBJECT to link.
QTEST_MAIN(TestChat)
#include "tst_chat.moc"
