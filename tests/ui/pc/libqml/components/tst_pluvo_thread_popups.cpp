// A cloud conversation's thread popup, thread preview and edit popup as the user meets them in
// the conversation window, checked on what the simulated service received.
#include "Utils/communication_session_ui_data.h"
#include "Models/Chat/message_model.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/main_window.h"
#include "libqml/components/thread_mouse_over_window.h"

#include <chat_conversation.h>
#include <chat_input_view.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <temp_files.h>
#include <visual_items.h>

#include <Zelq/Controllers/ChatInterface.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Controllers/CommunicationSession.h>
#include <Zelq/Models/ChatModel.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ChatConversation;
using TestSupport::ChatInputView;
using TestSupport::findVisualItem;
using TestSupport::requestsNamed;
using TestSupport::simService;

namespace {
// How long a popup or a row's action buttons may take to show.
constexpr int kPopupMs = 30000;

const QString kPeer = QStringLiteral("oda.threads@kestrov.invalid");
const QString kRootText = QStringLiteral("Lunch at noon?");
const QString kOwnText = QStringLiteral("See you there");
const QString kReplyText = QStringLiteral("Count me in");

// The preview's root item once the preview is on screen, or null.
QQuickItem* exposedRoot(QML::ThreadMouseOverWindow* preview)
{
    return QTest::qWaitForWindowExposed(preview) ? qobject_cast<QQuickItem*>(preview->rootObject()) : nullptr;
}

QPoint centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

// A cloud conversation shown in its window: the peer's thread root, the user's own message and
// the peer's reply to the root under it.
struct ThreadScene
{
    ThreadScene() : conversation(kPeer, QStringLiteral("pluvo"), true)
    {
        if (!conversation.uiData)
            return;
        threadModel = conversation.uiData->property("messageThreadModel").value<QAbstractItemModel*>();
        threadTester = std::make_unique<QAbstractItemModelTester>(
            threadModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TestSupport::simChat().incomingMessage(kPeer, kPeer, kRootText);
        rootId = lastId();
        conversation.uiData->sendMessage(kOwnText);
        ownId = lastId();
        TestSupport::simChat().incomingMessage(kPeer, kPeer, kReplyText, {{QStringLiteral("parentId"), rootId}});
        view = std::make_unique<ChatInputView>(conversation.fixture, conversation.uiData);
        simService()->clearRequests();
    }

    bool open()
    {
        if (!view || !view->open())
            return false;
        QQuickItem* root = window() ? window()->rootObject() : nullptr;
        content = root ? root->findChild<QQuickItem*>(QStringLiteral("communicationUi")) : nullptr;
        QQuickItem* widget = content ? content->findChild<QQuickItem*>(QStringLiteral("chatWidget")) : nullptr;
        history = widget ? widget->findChild<QQuickItem*>(QStringLiteral("history")) : nullptr;
        return history != nullptr;
    }
    // The thread popup is made with the view; the edit popup the first time it opens: null before.
    QObject* threadPopup() const { return content->findChild<QObject*>(QStringLiteral("pluvoThreadPopup")); }
    QObject* editPopup() const { return content->findChild<QObject*>(QStringLiteral("pluvoEditMessagePopup")); }

    Zelq::Models::ChatModel* chat() const
    {
        return conversation.fixture.simulatedSession()->getChatInterface()->getMessageModel();
    }
    QString lastId() const
    {
        Zelq::Models::ChatModel* model = chat();
        return model->index(model->rowCount() - 1).data(Zelq::Models::ChatModel::IdRole).toString();
    }
    QModelIndex chatRow(const QString& id) const
    {
        Zelq::Models::ChatModel* model = chat();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row).data(Zelq::Models::ChatModel::IdRole).toString() == id)
                return model->index(row);
        return {};
    }
    QString filter() const { return threadModel->property("activeFilter").toString(); }
    QML::CommunicationsWindow* window() const { return qobject_cast<QML::CommunicationsWindow*>(view->window()); }

    // The row of the conversation's history showing that message; null while out of view.
    QQuickItem* row(const QString& messageId) const
    {
        for (QQuickItem* loader : history->property("contentItem").value<QQuickItem*>()->childItems())
            if (loader->property("myMessageId").toString() == messageId)
                return loader->property("item").value<QQuickItem*>();
        return nullptr;
    }
    // Points at the row from the window's far corner, so that the row sees the pointer enter.
    void hover(QQuickItem* item) const
    {
        QQuickWindow* w = view->window();
        QTest::mouseMove(w, QPoint(w->width() - 1, w->height() - 1));
        QTest::mouseMove(w, centreOf(item));
    }
    // Presses a button of the message's action bar, shown while the row is hovered.
    bool pressAction(const QString& messageId, const QString& button) const
    {
        QPointer<QQuickItem> r = row(messageId);
        if (!r)
            return false;
        QTest::mouseMove(view->window(), QPoint(view->window()->width() - 1, view->window()->height() - 1));
        QPointer<QQuickItem> target = findVisualItem(r, button);
        // The pointer rests on the row as a user's would: a row the list still lays out may
        // slide from under one move, and the scene re-checks hover only when the pointer moves.
        int step = 0;
        if (!QTest::qWaitFor([&] {
                if (target && target->isVisible())
                    return true;
                if (!r)
                    return false;
                QTest::mouseMove(view->window(), r->mapToScene(QPointF(100 + (step++ % 2), r->height() / 2)).toPoint());
                return false;
            }, kPopupMs))
            return false;
        return TestSupport::clickItem(target);
    }
    // Presses the message's action button and waits for the popup it opens.
    bool openFrom(const QString& messageId, const QString& button, QObject* (ThreadScene::*popup)() const) const
    {
        // A popup made on its first opening takes long on a loaded machine under the
        // sanitizers: it is waited for as long as a user would.
        return pressAction(messageId, button) && QTest::qWaitFor([this, popup] {
                   QObject* shown = (this->*popup)();
                   return shown && shown->property("opened").toBool();
               }, kPopupMs);
    }
    QQuickItem* inPopup(QObject* popup, const QString& name) const
    {
        auto* item = popup->property("contentItem").value<QQuickItem*>();
        return findVisualItem(item, name);
    }
    QQuickItem* textAreaOf(QObject* popup, const QString& inputName) const
    {
        QQuickItem* input = inPopup(popup, inputName);
        return input ? findVisualItem(input, QStringLiteral("messageTextArea")) : nullptr;
    }
    static QString plainText(QQuickItem* textArea)
    {
        QString text;
        QMetaObject::invokeMethod(textArea, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, textArea->property("length").toInt()));
        return text;
    }
    int threadRows() const
    {
        QQuickItem* list = findVisualItem(inPopup(threadPopup(), QStringLiteral("threadMessagesView")),
                                          QStringLiteral("history"));
        return list ? list->property("count").toInt() : -1;
    }
    int queuedAttachments() const
    {
        return conversation.uiData->property("attachmentsToSendModel").value<QAbstractItemModel*>()->rowCount();
    }

    ChatConversation conversation;
    QAbstractItemModel* threadModel = nullptr;
    std::unique_ptr<QAbstractItemModelTester> threadTester;
    QString rootId;
    QString ownId;
    std::unique_ptr<ChatInputView> view;
    QQuickItem* content = nullptr;
    QQuickItem* history = nullptr;
};

} // namespace

class TestPluvoThreadPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // The thread popup opened from a row shows that thread; what the user sends from it is a
    // reply to the thread's root.
    void threadPopupRepliesIntoTheThread_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Enter") << true;
        QTest::newRow("Send") << false;
    }
    void threadPopupRepliesIntoTheThread()
    {
        QFETCH(bool, byEnter);
        TestSupport::QtWarningCollector warnings;
        ThreadScene s;
        QVERIFY(s.conversation.uiData);
        QVERIFY2(s.open(), qPrintable(warnings.lines().join('\n')));

        QVERIFY(s.openFrom(s.rootId, QStringLiteral("threadButton"), &ThreadScene::threadPopup));
        QCOMPARE(s.filter(), s.rootId);
        QTRY_COMPARE(s.threadRows(), 2);
        QQuickItem* send = s.inPopup(s.threadPopup(), QStringLiteral("threadSendButton"));
        QQuickItem* text = s.textAreaOf(s.threadPopup(), QStringLiteral("threadInput"));
        QVERIFY(send && text);
        QVERIFY(!send->isEnabled());
        QTRY_VERIFY(text->hasActiveFocus());

        s.view->type(QStringLiteral("Yes"));
        QCOMPARE(ThreadScene::plainText(text), QStringLiteral("Yes"));
        QVERIFY(send->isEnabled());
        if (byEnter)
            s.view->press(Qt::Key_Return);
        else
            QVERIFY(TestSupport::clickItem(send));

        const QList<QVariantMap> sent = requestsNamed(QStringLiteral("chat.send"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("parentId")).toString(), s.rootId);
        QCOMPARE(sent.first().value(QStringLiteral("length")).toInt(), 3);
        QTRY_COMPARE(s.threadRows(), 3);
        QCOMPARE(s.chatRow(s.lastId()).data(Zelq::Models::ChatModel::ParentIdRole).toString(), s.rootId);
        QCOMPARE(ThreadScene::plainText(text), QString());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The thread popup's reply field starts from the draft the conversation kept when its view
    // was made, not from what the view's own input holds when the thread first opens; the
    // view's input keeps its own text.
    void threadReplyStartsFromTheKeptDraft()
    {
        TestSupport::QtWarningCollector warnings;
        ThreadScene s;
        QVERIFY(s.conversation.uiData);
        const QString kept = QStringLiteral("About the venue");
        const QString added = QStringLiteral(" and lunch");
        s.conversation.uiData->setChatMessageInputText(kept);
        QVERIFY2(s.open(), qPrintable(warnings.lines().join('\n')));
        QCOMPARE(s.view->plainText(), kept);
        s.view->press(Qt::Key_End, Qt::ControlModifier);
        s.view->type(added);
        QCOMPARE(s.view->plainText(), kept + added);

        QVERIFY(s.openFrom(s.rootId, QStringLiteral("threadButton"), &ThreadScene::threadPopup));

        QQuickItem* text = s.textAreaOf(s.threadPopup(), QStringLiteral("threadInput"));
        QVERIFY(text);
        QCOMPARE(ThreadScene::plainText(text), kept);
        QCOMPARE(s.view->plainText(), kept + added);
        QVERIFY(requestsNamed(QStringLiteral("chat.send")).isEmpty());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // However the thread popup closes, the thread filter and the attachment queue are emptied,
    // so the conversation's own input shows no attachment left over.
    void closingThreadPopupResetsFilterAndAttachments_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Close") << false;
    }
    void closingThreadPopupResetsFilterAndAttachments()
    {
        QFETCH(bool, byEscape);
        TestSupport::QtWarningCollector warnings;
        TestSupport::TempFiles files;
        ThreadScene s;
        QVERIFY(s.conversation.uiData);
        QVERIFY2(s.open(), qPrintable(warnings.lines().join('\n')));
        QVERIFY(s.openFrom(s.rootId, QStringLiteral("threadButton"), &ThreadScene::threadPopup));
        QQuickItem* text = s.textAreaOf(s.threadPopup(), QStringLiteral("threadInput"));
        QTRY_VERIFY(text->hasActiveFocus());
        s.conversation.uiData->transferFiles({files.make(QStringLiteral("menu.pdf"))});
        QCOMPARE(s.queuedAttachments(), 1);
        // Attachments alone make a message.
        QTRY_VERIFY(s.inPopup(s.threadPopup(), QStringLiteral("threadSendButton"))->isEnabled());

        if (byEscape)
            s.view->press(Qt::Key_Escape);
        else
            QVERIFY(TestSupport::clickItem(s.inPopup(s.threadPopup(), QStringLiteral("threadCloseButton"))));

        QTRY_VERIFY(!s.threadPopup()->property("visible").toBool());
        QCOMPARE(s.filter(), QString());
        QCOMPARE(s.queuedAttachments(), 0);
        QVERIFY(!findVisualItem(s.view->input(), QStringLiteral("attachmentsPanel"))->isVisible());
        QVERIFY(requestsNamed(QStringLiteral("chat.send")).isEmpty());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Resting on a thread icon narrows the thread model to that thread and shows the preview,
    // whose "Reply to thread" opens the thread popup; a pointer that leaves before the pause
    // is over changes nothing.
    void restingOnThreadIconShowsThePreview_data()
    {
        QTest::addColumn<bool>("rootRow");
        QTest::addColumn<bool>("stay");
        QTest::newRow("thread root, resting") << true << true;
        QTest::newRow("reply, resting") << false << true;
        QTest::newRow("thread root, leaving") << true << false;
    }
    void restingOnThreadIconShowsThePreview()
    {
        QFETCH(bool, rootRow);
        QFETCH(bool, stay);
        TestSupport::QtWarningCollector warnings;
        ThreadScene s;
        QVERIFY(s.conversation.uiData);
        QVERIFY2(s.open(), qPrintable(warnings.lines().join('\n')));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = s.row(rootRow ? s.rootId : s.lastId())));
        QQuickItem* icon = findVisualItem(row, QStringLiteral("threadIcon"));
        QVERIFY(icon && icon->isVisible());
        QQuickItem* target = findVisualItem(row, QStringLiteral("chatHoverTarget"));
        QVERIFY(target);
        QCOMPARE(target->width(), 36.0);

        QQuickWindow* window = s.view->window();
        const QPoint away(window->width() - 1, window->height() - 1);
        if (!stay) {
            // Left while the pause runs; a machine too slow to leave in time tries again.
            bool leftInTime = false;
            for (int attempt = 0; attempt < 5 && !leftInTime; ++attempt) {
                s.hover(icon);
                leftInTime = target->property("restPending").toBool();
                QTest::mouseMove(window, away);
                if (!leftInTime) {
                    QTRY_VERIFY(s.window()->getThreadMouseOver());
                    s.window()->getThreadMouseOver()->hide();
                    s.threadModel->setProperty("activeFilter", QString());
                }
            }
            QVERIFY(leftInTime);
            QTRY_VERIFY(!target->property("restPending").toBool());
            QCOMPARE(s.filter(), QString());
            QML::ThreadMouseOverWindow* preview = s.window()->getThreadMouseOver();
            QVERIFY(!preview || !preview->isVisible());
            QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
            return;
        }
        s.hover(icon);
        QTRY_COMPARE(s.filter(), s.rootId);
        QML::ThreadMouseOverWindow* preview = nullptr;
        QTRY_VERIFY((preview = s.window()->getThreadMouseOver()) && preview->isVisible());
        QQuickItem* previewRoot = exposedRoot(preview);
        QVERIFY(previewRoot);
        QCOMPARE(previewRoot->size(), QSizeF(504, 360));
        QQuickItem* previewList = findVisualItem(previewRoot, QStringLiteral("history"));
        QTRY_COMPARE(previewList->property("count").toInt(), 2);
        QVERIFY(!s.threadPopup() || !s.threadPopup()->property("visible").toBool());

        QVERIFY(TestSupport::clickItem(findVisualItem(previewRoot, QStringLiteral("replyToThreadButton"))));
        QTRY_VERIFY(!preview->isVisible());
        QTRY_VERIFY(s.threadPopup() && s.threadPopup()->property("opened").toBool());
        QCOMPARE(s.filter(), s.rootId);
        QTRY_COMPARE(s.threadRows(), 2);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The edit popup starts with the message's text, the caret at its end and "Update" off until
    // the text changes; confirming replaces the message's text, cancelling changes nothing.
    void editPopupConfirmedOrCancelled_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Update") << "update" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
    }
    void editPopupConfirmedOrCancelled()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        TestSupport::QtWarningCollector warnings;
        ThreadScene s;
        QVERIFY(s.conversation.uiData);
        QVERIFY2(s.open(), qPrintable(warnings.lines().join('\n')));

        QVERIFY(s.openFrom(s.ownId, QStringLiteral("editButton"), &ThreadScene::editPopup));
        QCOMPARE(s.editPopup()->property("editMessageId").toString(), s.ownId);
        QQuickItem* text = s.textAreaOf(s.editPopup(), QStringLiteral("editInput"));
        QQuickItem* update = s.inPopup(s.editPopup(), QStringLiteral("editUpdateButton"));
        QVERIFY(text && update);
        QCOMPARE(ThreadScene::plainText(text), kOwnText);
        QCOMPARE(text->property("cursorPosition").toInt(), kOwnText.size());
        QVERIFY(!update->isEnabled());
        QTRY_VERIFY(text->hasActiveFocus());

        // A change undone still counts as a change.
        s.view->type(QStringLiteral("!"));
        s.view->press(Qt::Key_Backspace);
        QCOMPARE(ThreadScene::plainText(text), kOwnText);
        QVERIFY(update->isEnabled());
        s.view->type(QStringLiteral(" soon"));

        if (how == QLatin1String("update"))
            QVERIFY(TestSupport::clickItem(update));
        else if (how == QLatin1String("enter"))
            s.view->press(Qt::Key_Return);
        else if (how == QLatin1String("cancel"))
            QVERIFY(TestSupport::clickItem(s.inPopup(s.editPopup(), QStringLiteral("editCancelButton"))));
        else
            s.view->press(Qt::Key_Escape);

        QTRY_VERIFY(!s.editPopup()->property("visible").toBool());
        QCOMPARE(s.editPopup()->property("editMessageId").toString(), QString());
        QCOMPARE(s.editPopup()->property("oldText").toString(), QString());
        const QList<QVariantMap> edits = requestsNamed(QStringLiteral("chat.edit"));
        QCOMPARE(edits.size(), confirmed ? 1 : 0);
        const QString expected = confirmed ? kOwnText + QStringLiteral(" soon") : kOwnText;
        QCOMPARE(s.chatRow(s.ownId).data(Zelq::Models::ChatModel::TextRole).toString(), expected);
        QQuickItem* row = s.row(s.ownId);
        QVERIFY(row);
        QTRY_COMPARE(findVisualItem(row, QStringLiteral("editedLabel"))->isVisible(), confirmed);
        if (confirmed)
            QCOMPARE(edits.first().value(QStringLiteral("messageId")).toString(), s.ownId);
        // The edit is no draft of the conversation's own input.
        QCOMPARE(s.conversation.uiData->getChatMessageInputText(), QString());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A message emptied in the edit popup is not sent as its correction, neither by "Update"
    // nor by Enter.
    void emptiedEditChangesNothing()
    {
        TestSupport::QtWarningCollector warnings;
        ThreadScene s;
        QVERIFY(s.conversation.uiData);
        QVERIFY2(s.open(), qPrintable(warnings.lines().join('\n')));
        QVERIFY(s.openFrom(s.ownId, QStringLiteral("editButton"), &ThreadScene::editPopup));
        QQuickItem* text = s.textAreaOf(s.editPopup(), QStringLiteral("editInput"));
        QQuickItem* update = s.inPopup(s.editPopup(), QStringLiteral("editUpdateButton"));
        QTRY_VERIFY(text->hasActiveFocus());

        s.view->press(Qt::Key_A, Qt::ControlModifier);
        s.view->press(Qt::Key_Backspace);
        QCOMPARE(ThreadScene::plainText(text), QString());
        QVERIFY(!update->isEnabled());
        s.view->press(Qt::Key_Return);

        QVERIFY(s.editPopup()->property("opened").toBool());
        QVERIFY(requestsNamed(QStringLiteral("chat.edit")).isEmpty());
        QCOMPARE(s.chatRow(s.ownId).data(Zelq::Models::ChatModel::TextRole).toString(), kOwnText);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The main window's thread preview shows the narrowed thread; "Reply to thread" hides it
    // and reaches the window's openThread.
    void mainWindowPreviewRepliesThroughTheWindow()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::MainWindowFixture fixture({}, {}, true, QStringLiteral("pluvo"));
        QML::MainWindow* window = fixture.make();
        QVERIFY(!TestSupport::simConversations().createConversation(kPeer, {{QStringLiteral("chat"), true},
                                                          {QStringLiteral("kind"), QStringLiteral("pluvo")}})
                     .isEmpty());
        Zelq::Controllers::CommunicationSession* conversation = nullptr;
        for (Zelq::Controllers::CommunicationSession* made : fixture.session()->commsSessionController()->getSessions())
            if (made->jid() == kPeer)
                conversation = made;
        QVERIFY(conversation && conversation->getChatInterface());
        auto uiData = std::make_unique<Utils::CommunicationSessionUiData>(conversation, fixture.factory(),
                                                                          fixture.session(), nullptr, nullptr);
        uiData->setMessageModel(new Models::Chat::MessageModel(
            conversation->getChatInterface()->getMessageModel(),
            fixture.session()->ftController()->getCreateFTModel(kPeer), conversation,
            fixture.session()->contactsManager(), nullptr));
        auto* threadModel = uiData->property("messageThreadModel").value<QAbstractItemModel*>();
        QAbstractItemModelTester tester(threadModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Zelq::Models::ChatModel* chat = conversation->getChatInterface()->getMessageModel();
        TestSupport::simChat().incomingMessage(kPeer, kPeer, kRootText);
        const QString rootId = chat->index(chat->rowCount() - 1).data(Zelq::Models::ChatModel::IdRole).toString();
        TestSupport::simChat().incomingMessage(kPeer, kPeer, kReplyText, {{QStringLiteral("parentId"), rootId}});
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("Elsewhere"));
        threadModel->setProperty("activeFilter", rootId);

        QVERIFY(QMetaObject::invokeMethod(window, "showPluvoThreadMouseOver", Q_ARG(QObject*, uiData.get())));
        QML::ThreadMouseOverWindow* preview = window->getThreadMouseOver();
        QVERIFY(preview);
        QQuickItem* previewRoot = exposedRoot(preview);
        QVERIFY(previewRoot);
        QTRY_COMPARE(findVisualItem(previewRoot, QStringLiteral("history"))->property("count").toInt(), 2);
        QSignalSpy openThread(window, &QML::MainWindow::openThread);

        QVERIFY(TestSupport::clickItem(findVisualItem(previewRoot, QStringLiteral("replyToThreadButton"))));
        QTRY_VERIFY(!preview->isVisible());
        QCOMPARE(openThread.count(), 1);
        // The conversation goes before its window; its preview forgets it.
        uiData.reset();
        QVERIFY(!preview->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

QTEST_MAIN(TestPluvoThreadPopups)
#include "tst_pluvo_thread_popups.moc"
