/*
 * Drives a conversation's chat actions, such as sending, editing, deleting and picking files,
 * against a simulated service and checks what comes of them. Most tests create a
 * ConversationFixture, obtain the CommunicationSessionUiData for a peer from it, call one action,
 * and then read the requests the simulator recorded, the rows of a chat model or the signals sent.
 * The simulator is shared by all tests, while each test has its own fixture. The order of set-up
 * matters: the fixture comes first, because its reset would undo a variant chosen earlier, and
 * spies are created just before the action they observe.
 */
#include "Models/Chat/message_model.h"
#include "Models/attachments_to_send_model.h"
#include "Utils/communication_session_ui_data.h"

#include <conversation_fixture.h>
#include <log_capture.h>
#include <message_boxes.h>
#include <sandboxed_sim.h>
#include <sim_requests.h>
#include <temp_files.h>
#include <user_setting_guard.h>
#include <variant_guard.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/ChatModel.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using Utils::CommunicationSessionUiData;
using TestSupport::simService;

namespace {
const QString kPeer = QStringLiteral("ada@example.test");
const QString kRoom = QStringLiteral("room@conference.example.test");
// While this setting is true, deleteChatHistory asks before it deletes. Ticking the check box in
// the question turns it to false.
const int kConfirmHistoryDeletion = 37;
// Passed to simulated() to give the conversation a chat. Without it there is no chat interface,
// which the "without chat" case relies on.
const QVariantMap kWithChat{{QStringLiteral("chat"), true}};

// The conversation's chat list with one incoming message in it.
Models::Chat::MessageModel* chatWithMessage(TestSupport::ConversationFixture& fixture)
{
    // Call simulated() on the fixture first, since the session and its chat are used here without
    // a null check. The list is built before the message arrives, and callers wait for the row
    // instead of expecting it on return.
    auto* messages = new Models::Chat::MessageModel(fixture.simulatedSession()->getChat()->getMessageModel(), nullptr,
                                                    nullptr, fixture.session()->contactsManager(), nullptr);
    TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("hello"));
    return messages;
}

// Names come back in row order, so a comparison checks the order of the queue as well as its
// content.
QStringList queuedNames(const QAbstractItemModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data(Zelq::Models::AttachmentsToSendModel::FileNameRole).toString();
    return names;
}
} // namespace

class TestSessionChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // The queue goes with the message, in row order, and is emptied even without a chat.
    void sendMessageTakesTheQueuedFiles_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::newRow("with chat") << true;
        QTest::newRow("without chat") << false;
    }
    void sendMessageTakesTheQueuedFiles()
    {
        QFETCH(bool, chat);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, chat ? kWithChat : QVariantMap());
        QVERIFY(uiData);
        TestSupport::TempFiles files;
        auto* queue = qobject_cast<Zelq::Models::AttachmentsToSendModel*>(uiData->getAttachmentsToSendModel());
        // Deliberately not in alphabetical order, so a queue or a request that sorted the names
        // would fail the comparison.
        const QStringList names{"c.txt", "a.png", "b.pdf"};
        for (const QUrl& url : files.make(names))
            queue->addAttachment(url);
        QCOMPARE(queuedNames(queue), names);
        // Has to start before sendMessage, as the failed assertion of the case without a chat is
        // logged during that call.
        TestSupport::LogCapture log;

        uiData->sendMessage(QStringLiteral("three files"), QStringLiteral("parent-1"));

        QCOMPARE(queue->rowCount(), 0);
        const QList<QVariantMap> sent = TestSupport::requestsNamed(QStringLiteral("chat.send"));
        if (chat) {
            // All three files travel in one request together with the text, not in one request per
            // file.
            QCOMPARE(sent.size(), 1);
            QCOMPARE(sent.first().value("fileNames").toStringList(), names);
            QCOMPARE(sent.first().value("parentId").toString(), QStringLiteral("parent-1"));
        } else {
            QVERIFY(sent.isEmpty());
            // The log line contains the failed expression word for word, so renaming m_Session or
            // getChatInterface in the tested class also means changing this text.
            QVERIFY(log.lines().join('\n').contains(
                "m_Session->getChatInterface() failed. Returning from failed assertion"));
        }
    }

    // A mention link opens the cloud chat with that person.
    void startChatFromGuid()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        uiData->startChatFromGuid(QStringLiteral("guid-ada"));
        const QList<QVariantMap> opened = TestSupport::requestsNamed(QStringLiteral("comms.createPluvoChat"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().value("guid").toString(), QStringLiteral("guid-ada"));
        // No message context is passed on, and the chat counts as opened by the user, not as an
        // incoming one.
        QCOMPARE(opened.first().value("messageContext").toString(), QString());
        QCOMPARE(opened.first().value("incoming").toBool(), false);
    }

    void hoverCardOfAnUnknownGuid()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        TestSupport::LogCapture log;
        uiData->showParticipantMouseOverFromGuid(QStringLiteral("guid-nobody"));
        // The log line is the only trace checked for a guid without a contact. indexOf gives -1
        // when the line is absent.
        QVERIFY(log.indexOf(QStringLiteral("no contact for the mentioned guid-nobody")) >= 0);
    }

    // The cloud message action removes the message from the conversation's chat.
    void deletePluvoMessage_data()
    {
        // Only the cloud variant deletes. In the other one the same call must leave the message
        // where it is, so one row remains.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("cloud") << "pluvo" << 0;
        QTest::newRow("other") << "ondrel" << 1;
    }
    void deletePluvoMessage()
    {
        QFETCH(QString, variant);
        QFETCH(int, rowsLeft);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        TestSupport::VariantGuard guard(variant); // after the fixture's reset
        Zelq::Models::ChatModel* chat = fixture.simulatedSession()->getChat()->getMessageModel();
        // Attached before the message arrives, so both the insertion and the removal are checked
        // against the model contract.
        QAbstractItemModelTester tester(chat, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("hello"));
        // Without this check the "cloud" case, which expects 0 rows, could pass with a message
        // that never arrived.
        QCOMPARE(chat->rowCount(), 1);

        // The message id is not chosen by the test, so it is read back from the row.
        uiData->deletePluvoMessage(chat->index(0).data(Zelq::Models::ChatModel::IdRole).toString());
        QCOMPARE(chat->rowCount(), rowsLeft);
    }

    void editMessageReachesTheChat()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        // The chat holds no message with this id. The request must go out all the same, so the
        // edit does not depend on finding the message locally.
        uiData->editMessage(QStringLiteral("fixed"), QStringLiteral("m-7"));
        const QList<QVariantMap> edits = TestSupport::requestsNamed(QStringLiteral("chat.edit"));
        QCOMPARE(edits.size(), 1);
        QCOMPARE(edits.first().value("messageId").toString(), QStringLiteral("m-7"));
    }

    // The cloud service replaces the text of the user's own message and marks it edited; a
    // peer's message and other variants stay as they are.
    void editReplacesOwnCloudMessage_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("edited");
        QTest::newRow("own, cloud") << "pluvo" << true << "fixed" << true;
        QTest::newRow("peer's, cloud") << "pluvo" << false << "hello" << false;
        QTest::newRow("own, desktop") << "desktop" << true << "hello" << false;
    }
    void editReplacesOwnCloudMessage()
    {
        QFETCH(QString, variant);
        QFETCH(bool, own);
        QFETCH(QString, text);
        QFETCH(bool, edited);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        TestSupport::VariantGuard guard(variant); // after the fixture's reset
        Zelq::Models::ChatModel* chat = fixture.simulatedSession()->getChat()->getMessageModel();
        QAbstractItemModelTester tester(chat, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Only a message sent through the conversation itself counts as the user's own. One
        // delivered by the simulator belongs to the peer.
        if (own)
            uiData->sendMessage(QStringLiteral("hello"));
        else
            TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("hello"));
        QCOMPARE(chat->rowCount(), 1);
        // A plain index is enough, since an edit changes the row in place and no row is added or
        // removed while it is in use.
        const QModelIndex row = chat->index(0);
        QSignalSpy changes(chat, &QAbstractItemModel::dataChanged);

        uiData->editMessage(QStringLiteral("fixed"), row.data(Zelq::Models::ChatModel::IdRole).toString());
        QCOMPARE(row.data(Zelq::Models::ChatModel::TextRole).toString(), text);
        QCOMPARE(row.data(Zelq::Models::ChatModel::IsEditedRole).toBool(), edited);
        // New text and edited mark must be announced together in one dataChanged. In the two cases
        // without an edit, nothing may be announced.
        QCOMPARE(changes.count(), edited ? 1 : 0);
    }

    void sameMessageModelTwiceRebuildsNothing()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        Models::Chat::MessageModel* messages = chatWithMessage(fixture);
        uiData->setMessageModel(messages);
        auto* sorted = qobject_cast<QAbstractItemModel*>(uiData->getSortedMessageModel());
        QVERIFY(sorted);
        // Waits for content, so that the second call meets a filled model, where a needless
        // rebuild would do harm.
        QTRY_VERIFY(sorted->rowCount() > 0);
        QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both spies start after the first setMessageModel, so they count only what the repeated
        // call causes.
        QSignalSpy sortedChanged(uiData, &CommunicationSessionUiData::messageModelChanged);
        QSignalSpy threadChanged(uiData, &CommunicationSessionUiData::messageThreadModelChanged);

        uiData->setMessageModel(messages);

        QCOMPARE(sortedChanged.count(), 0);
        QCOMPARE(threadChanged.count(), 0);
        // The sorted model must remain the same object, because whoever holds the pointer from the
        // first call goes on using it.
        QCOMPARE(uiData->getSortedMessageModel(), static_cast<QObject*>(sorted));
    }

    void noFileTransferResourcesAddAnInformationLine()
    {
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        auto* messages = new Models::Chat::MessageModel(fixture.simulatedSession()->getChatModel(), nullptr, nullptr,
                                                        fixture.session()->contactsManager(), nullptr);
        // The list is in place before the report is made, and the report names the conversation by
        // its peer address. The line shows up later, hence the waiting comparison below.
        uiData->setMessageModel(messages);
        simService()->reportNoFileTransferResources(kPeer);
        QTRY_COMPARE(messages->rowCount(), 1);
        QCOMPARE(messages->index(0).data(Models::Chat::MessageModel::ItemTypeRole).toInt(),
                 int(Models::Chat::MessageModel::TypeInfoMessage));
    }

    // ask: setting 37 before; answer: the button clicked ("" when no box is expected).
    void deleteChatHistory_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("neverAsk");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("askAfter");
        QTest::newRow("no question") << false << "" << false << true << false;
        QTest::newRow("yes") << true << "Yes" << false << true << true;
        QTest::newRow("no") << true << "No" << false << false << true;
        QTest::newRow("yes, never ask again") << true << "Yes" << true << true << false;
        // The tick is saved whichever button is clicked: the history stays, yet the setting goes
        // from true to false.
        QTest::newRow("no, never ask again") << true << "No" << true << false << false;
    }
    void deleteChatHistory()
    {
        QFETCH(bool, ask);
        QFETCH(QString, answer);
        QFETCH(bool, neverAsk);
        QFETCH(bool, deleted);
        QFETCH(bool, askAfter);
        TestSupport::ConversationFixture fixture;
        TestSupport::MessageBoxCleaner cleaner;
        TestSupport::UserSettingGuard setting(fixture.session(), kConfirmHistoryDeletion);
        // The setting is written before deleteChatHistory runs, as it decides whether a question
        // appears at all.
        setting.set(ask);
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer, kWithChat);
        Models::Chat::MessageModel* messages = chatWithMessage(fixture);
        uiData->setMessageModel(messages);
        // The message must be in the list first, or the 0 rows expected after a deletion would
        // prove nothing.
        QTRY_COMPARE(messages->rowCount(), 1);

        uiData->deleteChatHistory();

        // deleteChatHistory returns while the question is still open, so the test can find the box
        // and answer it from here. The deletion itself depends on that answer.
        if (!answer.isEmpty()) {
            QCOMPARE(TestSupport::messageBoxes().size(), 1);
            Dialogs::MessageWindow* box = TestSupport::messageBoxes().first();
            QCOMPARE(box->windowTitle(), QStringLiteral("Confirm Removal"));
            QCOMPARE(box->text(), QStringLiteral("Are you sure you want to delete the chat history?"));
            // Found by type alone, so a second check box in this window would make the lookup
            // ambiguous.
            auto* never = box->findChild<QCheckBox*>();
            QVERIFY(never);
            // Set before the button is clicked, because the click is what hands over the answer
            // and the tick.
            never->setChecked(neverAsk);
            QVERIFY(TestSupport::clickButton(box, answer));
        } else {
            QVERIFY(TestSupport::messageBoxes().isEmpty());
        }
        // Compared without waiting: the rows must be gone by the time the click, or the call
        // without a question, has returned.
        QCOMPARE(messages->rowCount(), deleted ? 0 : 1);
        QCOMPARE(setting.value().toBool(), askAfter);
    }

    // Groups and cloud conversations pick a file at once; a peer's client must first say it
    // takes files.
    void sendFileOpensTheDialog_data()
    {
        // The one-to-one and cloud cases use the same address, so the difference between them
        // comes from the kind alone.
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("one-to-one") << kPeer << "oneToOne" << false;
        QTest::newRow("group") << kRoom << "group" << true;
        QTest::newRow("cloud") << kPeer << "pluvo" << true;
    }
    void sendFileOpensTheDialog()
    {
        QFETCH(QString, jid);
        QFETCH(QString, kind);
        QFETCH(bool, atOnce);
        TestSupport::ConversationFixture fixture;
        CommunicationSessionUiData* uiData =
            fixture.simulated(jid, {{QStringLiteral("kind"), kind}, {QStringLiteral("chat"), true}});
        QVERIFY(uiData);
        uiData->activateChat();
        QSignalSpy dialog(uiData, &CommunicationSessionUiData::openFileSelectionDialog);

        uiData->sendFile();

        // The two counts mirror each other: a group gives one dialog and no request, a one-to-one
        // chat no dialog yet and one request.
        QCOMPARE(dialog.count(), atOnce ? 1 : 0);
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("chat.requestFileTransfer")).size(), atOnce ? 0 : 1);
        if (!atOnce) {
            // The peer's confirmation alone opens the dialog. sendFile is not called a second
            // time, and the dialog must appear exactly once.
            TestSupport::simConversations().confirmFileTransferSupport(jid);
            QTRY_COMPARE(dialog.count(), 1);
        }
    }

    void inputTextAndFolders()
    {
        TestSupport::ConversationFixture fixture;
        // Made without a chat on purpose: the input text and the folders have to work without one.
        CommunicationSessionUiData* uiData = fixture.simulated(kPeer);
        QCOMPARE(uiData->getChatMessageInputText(), QString());
        uiData->setChatMessageInputText(QStringLiteral("half a sentence"));
        QCOMPARE(uiData->getChatMessageInputText(), QStringLiteral("half a sentence"));
        for (const QUrl& folder : {uiData->getHomePath(), uiData->getAttachmentDownloadFolder(),
                                   uiData->getAttachmentSentFolder()}) {
            QVERIFY(folder.isLocalFile());
            // isDir is false for a missing path, so the folders must already exist on disk when
            // their getters return.
            QVERIFY2(QFileInfo(folder.toLocalFile()).isDir(), qPrintable(folder.toString()));
        }
        // Received and sent files must not share a folder.
        QVERIFY(uiData->getAttachmentDownloadFolder() != uiData->getAttachmentSentFolder());
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// The tests use a QCheckBox and message windows, so they need the QApplication that this macro
// creates when Qt Widgets is in use.
QTEST_MAIN(TestSessionChat)
#include "tst_session_chat.moc"
