// Conversations with a chat: incoming chats, the message model, sending, echoes in the
// user's own rooms, failed sends and typing.
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/ChatType.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Simulation/Timing.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <sim_session.h>
#include <test_sandbox.h>

#include <memory>

using namespace Zelq;
using Controllers::CommunicationSession;
using Models::ChatModel;
using TestSupport::simService;

namespace {
const QString kOwn = QStringLiteral("alice@kestrov.invalid");
const QString kBob = QStringLiteral("bob@kestrov.invalid");
const QString kOwnRoom = QStringLiteral("myroom-alice@conference.kestrov.invalid");
const QString kBobsRoom = QStringLiteral("myroom-bob@conference.kestrov.invalid");

QVariant role(const QAbstractItemModel* model, int row, int role)
{
    return model->index(row, 0).data(role);
}

// Every session the controller creates, with its state when announced and its state changes
// in order.
struct SessionLog : QObject
{
    QList<CommunicationSession*> sessions;
    QStringList events;
    explicit SessionLog(Controllers::CommsSessionController* controller)
    {
        connect(controller, &Controllers::CommsSessionController::sessionCreated, this,
                [this](CommunicationSession* session, bool incoming, Utils::ContactCardModes::Mode mode) {
                    sessions << session;
                    events << QStringLiteral("created incoming=%1 mode=%2 state=%3")
                                  .arg(incoming)
                                  .arg(int(mode))
                                  .arg(session->getState());
                    connect(session, &CommunicationSession::sessionStateChanged, this,
                            [this](CommunicationSession*, uint from, uint to, bool incoming, bool) {
                                events << QStringLiteral("state %1->%2 incoming=%3").arg(from).arg(to).arg(incoming);
                            });
                });
    }
};
} // namespace

class TestChat : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestSupport::Sandbox> m_Sandbox;
    std::unique_ptr<TestSupport::SimClient> m_Sim;
    std::unique_ptr<TestSupport::SignedIn> m_SignedIn;
    std::unique_ptr<SessionLog> m_Log;

    Controllers::CommsSessionController* controller() const
    {
        return m_SignedIn->session()->commsSessionController();
    }
    // The chat of the only conversation so far.
    Controllers::ChatInterface* onlyChat() const
    {
        return m_Log->sessions.size() == 1 ? m_Log->sessions.first()->getChat() : nullptr;
    }

private slots:
    void initTestCase()
    {
        m_Sandbox = std::make_unique<TestSupport::Sandbox>();
        m_Sim = std::make_unique<TestSupport::SimClient>(QByteArray(SEEDS_DIR "/people.json"));
    }
    void cleanupTestCase()
    {
        m_Sim.reset();
        m_Sandbox.reset();
    }
    void init()
    {
        m_SignedIn = std::make_unique<TestSupport::SignedIn>();
        m_Log = std::make_unique<SessionLog>(controller());
    }
    void cleanup()
    {
        m_Log.reset();
        m_SignedIn.reset();
    }

    void incomingChatMakesConversation()
    {
        simService()->incomingChat(kBob, QStringLiteral("Hello"));
        // Announced with its chat: who reads the new conversation finds the chat.
        QCOMPARE(m_Log->events, QStringList({"created incoming=1 mode=0 state=1"}));
        Controllers::ChatInterface* chat = onlyChat();
        QVERIFY(chat);
        QCOMPARE(chat->getChatId(), kBob);
        QCOMPARE(chat->getChatType(), int(Controllers::ChatType::E1To1));
        QVERIFY(!chat->isMultiUserRoom());
        QVERIFY(chat->getRoomJid().isEmpty());
        // The conversation knows its party, as one made for a call does.
        QCOMPARE(m_Log->sessions.first()->jid(), kBob);
        QVERIFY(m_Log->sessions.first()->getContact());
        QCOMPARE(m_Log->sessions.first()->getContact()->getJid(), kBob);

        ChatModel* model = chat->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(role(model, 0, ChatModel::SenderRole).toString(), kBob);
        QCOMPARE(role(model, 0, ChatModel::TextRole).toString(), QStringLiteral("Hello"));
        QCOMPARE(role(model, 0, ChatModel::DirectionRole).toInt(), 0);
        QVERIFY(!role(model, 0, ChatModel::IdRole).toString().isEmpty());
        QVERIFY(role(model, 0, ChatModel::UtcTimeRole).toDateTime().isValid());
        QVERIFY(!role(model, 0, ChatModel::IsReplyRole).toBool());

        // A further message: the same conversation, one more row.
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        const QString parent = role(model, 0, ChatModel::IdRole).toString();
        simService()->incomingMessage(kBob, kBob, QStringLiteral("Re"), {{"parentId", parent}});
        QCOMPARE(m_Log->sessions.size(), 1);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 1);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1);
        QCOMPARE(role(model, 1, ChatModel::ParentIdRole).toString(), parent);
        QVERIFY(role(model, 1, ChatModel::IsReplyRole).toBool());
    }

    void createChatReusesConversation()
    {
        Contacts::ContactPtr bob = m_SignedIn->session()->contactsManager()->getContactByJid(kBob);
        QVERIFY(bob);
        controller()->createChat({bob}, false, {}, {}, {}, true, false);
        QCOMPARE(m_Log->events, QStringList({"created incoming=0 mode=0 state=1"}));
        QVERIFY(m_Log->sessions.first()->chatActive());

        controller()->createChat({bob}, false, {}, {}, {}, true, false);
        simService()->incomingMessage(kBob, kBob, QStringLiteral("Hi"));
        QCOMPARE(m_Log->sessions.size(), 1);
        QCOMPARE(onlyChat()->getMessageModel()->rowCount(), 1);
    }

    void sendRecordsLengthAndAppends()
    {
        simService()->incomingChat(kBob, QStringLiteral("Hello"));
        ChatModel* model = onlyChat()->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        simService()->clearRequests();

        const QString text = QStringLiteral("A private line");
        onlyChat()->send(text, {}, {});
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(role(model, 1, ChatModel::SenderRole).toString(), kOwn);
        QCOMPARE(role(model, 1, ChatModel::DirectionRole).toInt(), 1);
        QCOMPARE(role(model, 1, ChatModel::TextRole).toString(), text);

        const QVariantMap request = simService()->requests().value(0).toMap();
        QCOMPARE(request.value("what").toString(), QStringLiteral("chat.send"));
        const QVariantMap args = request.value("args").toMap();
        QCOMPARE(args.value("conversation").toString(), kBob);
        QCOMPARE(args.value("length").toInt(), text.size());
        for (const QVariant& value : args)
            QVERIFY(!value.toString().contains(text));
    }

    void echoOnlyInOwnRooms_data()
    {
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<bool>("room");
        QTest::addColumn<bool>("echoed");
        QTest::newRow("own personal room") << kOwnRoom << true << true;
        QTest::newRow("someone else's room") << kBobsRoom << true << false;
        QTest::newRow("one-to-one") << kBob << false << false;
    }
    void echoOnlyInOwnRooms()
    {
        QFETCH(QString, conversation);
        QFETCH(bool, room);
        QFETCH(bool, echoed);
        TestSupport::ManualTime time;
        simService()->incomingMessage(conversation, kBob, QStringLiteral("Hello all"));
        Controllers::ChatInterface* chat = onlyChat();
        QVERIFY(chat);
        QCOMPARE(chat->isMultiUserRoom(), room);
        QCOMPARE(chat->getRoomJid(), room ? conversation : QString());
        ChatModel* model = chat->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

        chat->send(QStringLiteral("Mine"), {}, {});
        QCOMPARE(model->rowCount(), 2);
        time.advance(simService()->timing().serverRoundTrip);
        QCOMPARE(model->rowCount(), echoed ? 3 : 2);
        if (echoed) {
            QCOMPARE(role(model, 2, ChatModel::SenderRole).toString(), kOwn);
            QCOMPARE(role(model, 2, ChatModel::DirectionRole).toInt(), 0);
            QCOMPARE(role(model, 2, ChatModel::TextRole).toString(), QStringLiteral("Mine"));
        }
    }

    void failNextSendMarksOnlyThatMessage()
    {
        TestSupport::ManualTime time;
        simService()->incomingChat(kBob, QStringLiteral("Hello"));
        Controllers::ChatInterface* chat = onlyChat();
        ChatModel* model = chat->getMessageModel();
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy failed(chat, &Controllers::ChatInterface::messageSendingFailed);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

        simService()->failNextSend(QStringLiteral("someone@kestrov.invalid"));
        simService()->failNextSend(kBob.toUpper());
        chat->send(QStringLiteral("lost"), {}, {});
        chat->send(QStringLiteral("kept"), {}, {});
        time.advance(simService()->timing().serverRoundTrip);

        QCOMPARE(failed.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
        QVERIFY(role(model, 1, ChatModel::SendFailedRole).toBool());
        QVERIFY(!role(model, 2, ChatModel::SendFailedRole).toBool());
        QVERIFY(!role(model, 0, ChatModel::SendFailedRole).toBool());
    }

    void typersFollowTheConversation()
    {
        simService()->incomingChat(kBob, QStringLiteral("Hello"));
        Controllers::ChatInterface* chat = onlyChat();
        QSignalSpy typers(chat, &Controllers::ChatInterface::typersChanged);

        simService()->typing(kBob, kBob, true);
        simService()->typing(kBob, kBob.toUpper(), true); // already typing
        simService()->typing(kOwnRoom, kBob, true);       // another conversation
        QCOMPARE(typers.count(), 1);
        QCOMPARE(typers.at(0).at(0).toStringList(), QStringList{kBob});
        simService()->typing(kBob, kBob.toUpper(), false);
        QCOMPARE(typers.count(), 2);
        QCOMPARE(typers.at(1).at(0).toStringList(), QStringList());

        simService()->clearRequests();
        chat->setProperty("isTyping", true);
        QCOMPARE(simService()->requests().value(0).toMap().value("what").toString(),
                 QStringLiteral("chat.typing"));
    }

    void acceptAndCloseChat()
    {
        simService()->incomingChat(kBob, QStringLiteral("Hello"));
        CommunicationSession* session = m_Log->sessions.first();
        QSignalSpy active(session, &CommunicationSession::chatActiveChanged);
        session->acceptChat();
        QCOMPARE(active.count(), 1);
        QVERIFY(session->chatActive());
        QVERIFY(session->getChat()->isChatActive());

        QSignalSpy closed(session->getChat(), &Controllers::ChatInterface::closed);
        session->closeChat();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!session->getChat());
        QVERIFY(!session->chatActive());
        QCOMPARE(m_Log->events.last(), QStringLiteral("state 1->0 incoming=0"));

        // The next message brings the chat back in the same conversation.
        simService()->incomingMessage(kBob, kBob, QStringLiteral("Still there?"));
        QCOMPARE(m_Log->sessions.size(), 1);
        QVERIFY(session->getChat());
        QCOMPARE(session->getChat()->getMessageModel()->rowCount(), 2);
    }

    void longHistoryLoads()
    {
        const int count = 100000;
        for (int i = 0; i < count; ++i)
            simService()->incomingMessage(kBob, kBob, QString::number(i));
        // A new session opens the conversation with its whole history at once.
        m_SignedIn->reopen();
        SessionLog log(controller());
        simService()->incomingMessage(kBob, kBob, QStringLiteral("last"));
        QCOMPARE(log.sessions.size(), 1);
        ChatModel* model = log.sessions.first()->getChat()->getMessageModel();
        QCOMPARE(model->rowCount(), count + 1);
        QCOMPARE(role(model, count - 1, ChatModel::TextRole).toString(), QString::number(count - 1));
        QCOMPARE(role(model, count, ChatModel::TextRole).toString(), QStringLiteral("last"));
        QCOMPARE(model->children().size(), 0);
    }
};

QTEST_MAIN(TestChat)
#include "tst_chat.moc"
