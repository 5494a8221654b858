/*
 * Puts chat rows, loaded from their QML documents, over a conversation held by a sandboxed sim
 * service and checks what they show and do on hover and click. Each test builds a
 * ChatConversation, feeds it messages or a file offer, then opens a ChatRowView on the
 * conversation's sorted model and uiData. Simulated mouse events go to the view's window, and
 * results are read back from item properties, signals and the sorted model. One sim serves the
 * whole run, so a test brings its own conversation and must fill it before it looks for rows.
 */
#include "Utils/communication_session_ui_data.h"
#include "libqml/utils/style.h"

#include <chat_conversation.h>
#include <chat_row_view.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <utf8_widgets_main.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Models/ChatModel.h>

#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using TestSupport::ChatConversation;
using TestSupport::ChatRowView;
using TestSupport::click;
using TestSupport::simService;

namespace {

const QString kPeer = QStringLiteral("oda.actions@kestrov.invalid");
const QString kMessageRow = QStringLiteral("windows/CommunicationsWindow/Chat/ChatMessageDelegate.qml");
const QString kTransferRow = QStringLiteral("windows/CommunicationsWindow/Chat/FileTransferDelegate.qml");
// shownButtons() reports names in this order, so the expected lists in barOnHover_data() must keep
// it too: flag comes before delete.
const QStringList kButtons{"flagButton", "threadButton", "editButton", "deleteButton"};

// The row showing that message; null while it is not in view.
QQuickItem* rowOf(const ChatRowView& view, const QString& messageId)
{
    // The walk ends at the first index without a row, so the message is found only if the rows
    // before it exist as well.
    for (int index = 0; QQuickItem* row = view.row(index); ++index)
        if (row->property("myMessageId").toString() == messageId)
            return row;
    return nullptr;
}

// Points at the middle of the row's text from the window's far corner: a pointer left on that
// spot by an earlier test would make no move.
void hover(QQuickWindow* window, QQuickItem* row)
{
    QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    // The x of 100 counts from the row's left edge; mapToScene turns the point into the window
    // coordinates that mouseMove takes.
    QTest::mouseMove(window, row->mapToScene(QPointF(100, row->height() / 2)).toPoint());
}

QStringList shownButtons(QQuickItem* bar)
{
    QStringList names;
    // The result of find is used directly, so the bar must hold all four items even while some are
    // hidden. isVisible also takes the parents into account: under a hidden bar the list comes out
    // empty.
    for (const QString& name : kButtons)
        if (ChatRowView::find(bar, name)->isVisible())
            names << name;
    return names;
}

// The ids of the conversation's messages, oldest first.
QStringList messageIds(QAbstractItemModel* model)
{
    QStringList ids;
    // Looks the role number up by its name, the same name QML uses, so the test needs no role enum
    // of the model.
    const int idRole = model->roleNames().key("messageId");
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data(idRole).toString();
    return ids;
}

} // namespace

class TestChatRowState : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    // Made once for all tests and data rows; what one test leaves in the service is still there
    // for the next.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // The first row of a peer's group shows the avatar only with presence in the session's
    // configuration.
    void avatarFollowsPresence_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("presence");
        // Two documents times two settings give four data rows, named like "ChatMessageDelegate,
        // presence".
        for (const QString& document : {kMessageRow, kTransferRow}) {
            const QString name = QFileInfo(document).baseName();
            QTest::addRow("%s, presence", qPrintable(name)) << document << true;
            QTest::addRow("%s, no presence", qPrintable(name)) << document << false;
        }
    }
    void avatarFollowsPresence()
    {
        QFETCH(QString, document);
        QFETCH(bool, presence);
        // The setting goes in with the conversation, so it is in place before the row's bindings
        // first read it.
        ChatConversation conversation(kPeer, QString(), false,
                                      {{Zelq::Configuration::KPresenceEnabled, presence}});
        QVERIFY(conversation.uiData);
        // The transfer row needs a file offer to show, the message row a text; either one ends up
        // as a single row of the sorted model.
        if (document == kTransferRow)
            QVERIFY(conversation.offer(QStringLiteral("report.pdf"), 1024));
        else
            TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("hello"));
        QCOMPARE(conversation.sorted->rowCount(), 1);
        // Collects from here until after the inner block, which destroys the view first: warnings
        // raised while the row is torn down count as well.
        TestSupport::QtWarningCollector warnings;
        {
            ChatRowView view(document, conversation.sorted, conversation.uiData);
            QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
            QVERIFY(view.exposed());
            QTRY_VERIFY(view.row(0));
            QQuickItem* avatar = ChatRowView::find(view.row(0), QStringLiteral("senderAvatar"));
            QCOMPARE(avatar->isVisible(), presence);
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Hovering a message of a cloud conversation shows its actions; elsewhere none.
    void barOnHover_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("inThreadView");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("width");
        const QString pluvo = QStringLiteral("pluvo");
        // The widths follow from the buttons: 36 for each and 1 between neighbours, so two take 2
        // x 36 + 1 = 73 and four take 4 x 36 + 3 = 147.
        QTest::newRow("flag alone") << pluvo << true << false << true << QStringList{"flagButton"} << 36;
        QTest::newRow("incoming") << pluvo << true << false << false << QStringList{"flagButton", "threadButton"} << 73;
        QTest::newRow("own") << pluvo << true << true << false << kButtons << 147;
        QTest::newRow("own in thread view") << pluvo << true << true << true
                                            << QStringList{"flagButton", "deleteButton"} << 73;
        // In these last three rows the bar must stay hidden, for want of the cloud session, the
        // pluvo variant or both; their width of 0 is never compared.
        QTest::newRow("chat session") << pluvo << false << false << false << QStringList() << 0;
        QTest::newRow("other variant") << QStringLiteral("desktop") << false << true << false << QStringList() << 0;
        QTest::newRow("cloud session, other variant") << QStringLiteral("desktop") << true << true << false
                                                      << QStringList() << 0;
    }
    void barOnHover()
    {
        QFETCH(QString, variant);
        QFETCH(bool, cloud);
        QFETCH(bool, own);
        QFETCH(bool, inThreadView);
        QFETCH(QStringList, buttons);
        QFETCH(int, width);
        ChatConversation conversation(kPeer, variant, cloud);
        QVERIFY(conversation.uiData);
        // The conversation is the peer's in both cases; the sender alone makes the message own or
        // incoming.
        TestSupport::simChat().incomingMessage(kPeer, own ? conversation.ownJid() : kPeer, QStringLiteral("hello"));
        QCOMPARE(conversation.sorted->rowCount(), 1);
        TestSupport::QtWarningCollector warnings;
        {
            ChatRowView view(kMessageRow, conversation.sorted, conversation.uiData);
            QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
            QVERIFY(QTest::qWaitForWindowExposed(view.window()));
            QTRY_VERIFY(view.row(0));
            QQuickItem* row = view.row(0);
            // Set before the pointer arrives, so the buttons and the width have settled by the
            // time the bar is checked.
            row->setProperty("inThreadView", inThreadView);
            QQuickItem* bar = ChatRowView::find(row, QStringLiteral("messageActions"));
            QVERIFY(!bar->isVisible());

            hover(view.window(), row);
            // Waits until the row has noticed the pointer. Without this, a bar that is merely late
            // would pass for one that stays hidden.
            QTRY_COMPARE(conversation.uiData->property("hoveredMessageId").toString(),
                         row->property("myMessageId").toString());
            QCOMPARE(bar->isVisible(), !buttons.isEmpty());
            if (!buttons.isEmpty()) {
                QCOMPARE(shownButtons(bar), buttons);
                QCOMPARE(int(bar->width()), width);
            }
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The flag button flags the message in the service and back; the header shows the flag.
    void flagToggles()
    {
        // The flag button needs this pairing of variant and cloud session, as the table of
        // barOnHover_data() shows.
        ChatConversation conversation(kPeer, QStringLiteral("pluvo"), true);
        QVERIFY(conversation.uiData);
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("follow this up"));
        ChatRowView view(kMessageRow, conversation.sorted, conversation.uiData);
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QVERIFY(QTest::qWaitForWindowExposed(view.window()));
        QTRY_VERIFY(view.row(0));
        QQuickItem* row = view.row(0);
        QQuickItem* flagIcon = ChatRowView::find(row, QStringLiteral("flagIcon"));
        QVERIFY(!flagIcon->isVisible());
        hover(view.window(), row);
        QQuickItem* flag = ChatRowView::find(row, QStringLiteral("flagButton"));
        QTRY_VERIFY(flag->isVisible());
        QCOMPARE(flag->property("tooltip").toString(), QStringLiteral("Flag for follow-up"));
        // The row is known here as a plain QQuickItem, so the signal is named by string.
        QSignalSpy used(row, SIGNAL(buttonClicked()));

        click(view.window(), flag);
        QTRY_VERIFY(flagIcon->isVisible());
        QVERIFY(row->property("flaggedMessage").toBool());
        QCOMPARE(flag->property("tooltip").toString(), QStringLiteral("Unflag"));
        QCOMPARE(used.count(), 1);

        // The pointer still rests on the button, so the second click needs no new hover; the
        // signal count goes from 1 to 2.
        click(view.window(), flag);
        QTRY_VERIFY(!flagIcon->isVisible());
        QCOMPARE(flag->property("tooltip").toString(), QStringLiteral("Flag for follow-up"));
        QCOMPARE(used.count(), 2);
    }

    // Delete on an own message removes that message through the service, no other.
    void deleteOwnMessage()
    {
        ChatConversation conversation(kPeer, QStringLiteral("pluvo"), true);
        QVERIFY(conversation.uiData);
        TestSupport::simChat().incomingMessage(kPeer, kPeer, QStringLiteral("theirs"));
        // Sent second, so its id is before.at(1) and the peer's is before.at(0).
        TestSupport::simChat().incomingMessage(kPeer, conversation.ownJid(), QStringLiteral("mine"));
        const QStringList before = messageIds(conversation.sorted);
        QCOMPARE(before.size(), 2);
        ChatRowView view(kMessageRow, conversation.sorted, conversation.uiData);
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QVERIFY(QTest::qWaitForWindowExposed(view.window()));
        QTRY_VERIFY(rowOf(view, before.at(1)));
        QQuickItem* row = rowOf(view, before.at(1));
        hover(view.window(), row);
        QQuickItem* remove = ChatRowView::find(row, QStringLiteral("deleteButton"));
        QTRY_VERIFY(remove->isVisible());
        QCOMPARE(remove->property("tooltip").toString(), QStringLiteral("Delete message"));

        click(view.window(), remove);
        // Comparing the whole list catches a wrong message removed as well as both removed. The
        // row and its button are not touched after the click, since they may go with the message.
        QTRY_COMPARE(messageIds(conversation.sorted), QStringList{before.at(0)});
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

KC_UTF8_WIDGETS_TEST_MAIN(TestChatRowState)

#include "tst_chat_row_state.moc"
