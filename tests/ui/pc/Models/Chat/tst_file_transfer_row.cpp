/*
 * Runs chat file transfers against a simulated service and checks what the QML transfer row shows
 * and what its links do. The tests share one simulation, held for the whole run, while each data
 * row builds its own conversation, manual clock and temporary files. A test first offers or sends
 * a file, then drives the transfer through the adapter, the service or a click, and moves time on
 * by hand. After that it compares the row's text, links and progress arc with the adapter's state
 * and the files on disk. Two tests put the row alone in a window; the one for accepting needs the
 * whole chat view, because the save dialog belongs to it.
 */
#include <chat_conversation.h>
#include <chat_row_view.h>
#include <chat_view_harness.h>
#include <log_capture.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <save_dialog_stub.h>
#include <temp_files.h>
#include <url_catcher.h>
#include <url_opener_guard.h>
#include <utf8_widgets_main.h>

#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/FTModel.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>

#include <memory>

using TestSupport::ChatConversation;
using TestSupport::ChatRowView;
using TestSupport::click;
using TestSupport::shown;
using TestSupport::simService;
using Zelq::Data::FTAdapter;

namespace {

const QString kPeer = QStringLiteral("ines.files@kestrov.invalid");
const QString kTransferRow = QStringLiteral("windows/CommunicationsWindow/Chat/FileTransferDelegate.qml");
const qint64 kSmall = 1536;                   // "1.5 KB"
// The LL suffix makes the whole product 64-bit. In plain int, 3 * 1024 * 1024 * 1024 = 3221225472
// would overflow.
const qint64 kHuge = 3LL * 1024 * 1024 * 1024; // "3.0 GB", over the 2 GiB limit
const int kTick = 100;                         // fileTransferTick
// Ten ticks carry a transfer to its end: the tests expect SSuccess after this advance, and partial
// progress after fewer ticks.
const int kWholeTransfer = 10 * kTick;
// The order matters. shownLinks() returns names in this order and the tests compare whole lists,
// so expected lists must follow it, such as acceptLink before declineLink.
const QStringList kTransferLinks{"acceptLink", "declineLink", "cancelLink", "viewFileLink", "showInFolderLink"};

// The links and buttons a transfer row shows.
QStringList shownLinks(QQuickItem* row)
{
    QStringList names;
    // Each link is looked up by name, so a link that is missing from this list would go unnoticed
    // when a row shows it.
    for (const QString& name : kTransferLinks)
        if (shown(row, name))
            names << name;
    return names;
}

// The status as the row shows it: the plain text, or the link standing in its place.
QString shownStatus(QQuickItem* row)
{
    QQuickItem* status = shown(row, QStringLiteral("statusText"));
    QQuickItem* view = shown(row, QStringLiteral("viewFileLink"));
    // The plain text wins if both are shown. With neither shown the result is an empty string,
    // which fails the comparison with any expected text.
    return status ? status->property("text").toString() : view ? view->property("text").toString() : QString();
}

// What status() does to a fresh transfer before the row is created. Fail is also the way to reach
// SDone, since an outgoing transfer's end comes from the service.
enum class Step {
    Wait,         // as offered or sent
    Invalid,      // a transfer record without id
    Receive,      // accepted into a file, three ticks in
    Received,     // accepted and written
    ReceivedGone, // written, then deleted from disk
    Cancel,       // the transfer's cancel()
    Fail,         // the service ends it in failState with failReason
};

// One row of the status table. failState and failReason are read for Step::Fail alone and stay 0
// in the other cases; text, links and arc are the expected display.
struct StatusCase
{
    const char* name;
    bool outgoing;
    qint64 size;
    Step step;
    int failState;
    int failReason;
    QString text;
    QStringList links;
    bool arc;
};

} // namespace

// Lets QTest keep a Step in a data column and fetch it again. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Step)

class TestFileTransferRow : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    // One simulation serves all data rows. It is created here, not in the constructor, and
    // released in cleanupTestCase(), before the test object itself goes away.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }

    // What a transfer row shows, by state, direction, validity, file on disk, size and type.
    void status_data()
    {
        // The columns must keep the order in which the loop at the end streams the fields, and
        // their names must match those in the QFETCH lines of status().
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("failState");
        QTest::addColumn<int>("failReason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        QTest::addColumn<bool>("arc");
        const QString cancelled = QStringLiteral("Transfer cancelled");
        const QString failed = QStringLiteral("Transfer failed");
        const QString refused = QStringLiteral("Transfer cancelled, file type not allowed.");
        const QString inTooLarge =
            QStringLiteral("File Size 3.0 GB. The incoming file is too large. The transfer was cancelled.");
        const QString outTooLarge =
            QStringLiteral("File Size 3.0 GB. The outgoing file is too large. The transfer was cancelled.");
        // Size takes precedence over the other reasons: with SCancelled and reason 2 the small
        // file gives the refused-type text, but the 3 GB file gives the too-large text. A
        // cancelled 3 GB transfer likewise reads as too large, not as plainly cancelled.
        const QList<StatusCase> cases{
            {"incoming waiting", false, kSmall, Step::Wait, 0, 0, "File Size 1.5 KB", {"acceptLink", "declineLink"}, false},
            {"outgoing waiting", true, kSmall, Step::Wait, 0, 0, "Waiting...", {"cancelLink"}, true},
            {"incoming not valid", false, kSmall, Step::Invalid, 0, 0, failed, {}, false},
            {"outgoing not valid", true, kSmall, Step::Invalid, 0, 0, failed, {}, false},
            {"receiving", false, kSmall, Step::Receive, 0, 0, "460 B of 1.5 KB", {"cancelLink"}, true},
            {"received", false, kSmall, Step::Received, 0, 0, "View File", {"viewFileLink", "showInFolderLink"}, false},
            {"received, deleted", false, kSmall, Step::ReceivedGone, 0, 0, "The file does not exist", {}, false},
            {"sent", true, kSmall, Step::Fail, FTAdapter::SDone, 0, "File sent", {}, false},
            {"incoming cancelled", false, kSmall, Step::Cancel, 0, 0, cancelled, {}, false},
            {"outgoing cancelled", true, kSmall, Step::Cancel, 0, 0, cancelled, {}, false},
            {"incoming too large", false, kHuge, Step::Cancel, 0, 0, inTooLarge, {}, false},
            {"outgoing too large", true, kHuge, Step::Cancel, 0, 0, outTooLarge, {}, false},
            {"incoming type refused", false, kSmall, Step::Fail, FTAdapter::SCancelled, 2, refused, {}, false},
            {"outgoing type refused", true, kSmall, Step::Fail, FTAdapter::SCancelled, 2, refused, {}, false},
            {"too large before refused type", false, kHuge, Step::Fail, FTAdapter::SCancelled, 2, inTooLarge, {}, false},
            {"failed", false, kSmall, Step::Fail, FTAdapter::SFailed, 3, failed, {}, false},
            {"timed out", true, kSmall, Step::Fail, FTAdapter::SRemoteFailed, 0, "Transfer timed out", {}, false},
            {"encryption", false, kSmall, Step::Fail, FTAdapter::SEncryptionRequired, 0,
             "Transfer failed. Incompatible encryption level.", {}, false},
        };
        for (const StatusCase& c : cases)
            QTest::newRow(c.name) << c.outgoing << c.size << c.step << c.failState << c.failReason << c.text
                                  << c.links << c.arc;
    }
    void status()
    {
        QFETCH(bool, outgoing);
        QFETCH(qint64, size);
        QFETCH(Step, step);
        QFETCH(int, failState);
        QFETCH(int, failReason);
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        QFETCH(bool, arc);
        ChatConversation conversation(kPeer);
        QVERIFY(conversation.uiData);
        TestSupport::ManualTime time;
        TestSupport::TempFiles files;
        FTAdapter* ft = nullptr;
        // The record is added directly, as offer() and send() are the normal ways in. It has the
        // usual waiting state for its direction but no id is set, so the row must say "Transfer
        // failed" and offer no links.
        if (step == Step::Invalid) {
            FTAdapter::Values values;
            values.senderJid = outgoing ? conversation.ownJid() : kPeer;
            values.remoteParty = kPeer;
            values.fileName = QStringLiteral("report.pdf");
            values.size = size;
            values.time = QDateTime::currentDateTimeUtc();
            values.direction = outgoing ? FTAdapter::OutgoingDirection : FTAdapter::IncomingDirection;
            values.state = outgoing ? FTAdapter::SBegin : FTAdapter::SAskingUser;
            ft = conversation.transfers->addTransfer(values, false);
        } else if (outgoing) {
            ft = conversation.send(files.make(QStringLiteral("report.pdf"), size));
        } else {
            ft = conversation.offer(QStringLiteral("report.pdf"), size);
        }
        QVERIFY(ft);
        // The placeholder only yields the temporary folder's path. saved.pdf is not created here,
        // so finding it later shows that the transfer wrote it.
        const QString saved = QDir(QFileInfo(files.make(QStringLiteral("placeholder")).toLocalFile()).absolutePath())
                                  .filePath(QStringLiteral("saved.pdf"));
        switch (step) {
        case Step::Wait:
        case Step::Invalid:
            break;
        case Step::Receive:
            ft->accept(QUrl::fromLocalFile(saved));
            // Three of ten ticks give 1536 * 3 / 10 = 460.8 bytes, which the row shows as "460 B
            // of 1.5 KB".
            time.advance(3 * kTick);
            break;
        case Step::Received:
        case Step::ReceivedGone:
            ft->accept(QUrl::fromLocalFile(saved));
            time.advance(kWholeTransfer);
            // Success and the file are checked before the removal, so ReceivedGone differs from
            // Received only by the missing file.
            QCOMPARE(ft->getState(), int(FTAdapter::SSuccess));
            QVERIFY(QFileInfo::exists(saved));
            if (step == Step::ReceivedGone)
                QVERIFY(QFile::remove(saved));
            break;
        case Step::Cancel:
            ft->cancel();
            break;
        case Step::Fail:
            // The state and reason come from the table, so this one call covers refusal, failure,
            // timeout, encryption and the completed sending.
            simService()->failFileTransfer(ft->getId(), failState, failReason);
            break;
        }
        // Ended transfers may add an information line; the transfer's row is the one here.
        QSortFilterProxyModel transferRows;
        // Filters on the role named itemType, looked up by name because role numbers belong to the
        // model. A fixed string matches anywhere in the value, and the count below confirms that
        // exactly one row is left, so row(0) is the transfer.
        transferRows.setSourceModel(conversation.sorted);
        transferRows.setFilterRole(conversation.sorted->roleNames().key("itemType"));
        transferRows.setFilterFixedString(QStringLiteral("2"));
        QCOMPARE(transferRows.rowCount(), 1);

        // Both collectors start after the setup, so they cover the row alone. The inner block
        // destroys the view before they are read, which includes messages from its teardown.
        TestSupport::QtWarningCollector warnings;
        TestSupport::LogCapture log;
        {
            ChatRowView view(kTransferRow, &transferRows, conversation.uiData);
            QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
            QVERIFY(view.exposed());
            // The delegate may appear only after some event processing, hence the retry before the
            // row is used.
            QTRY_VERIFY(view.row(0));
            QQuickItem* row = view.row(0);
            QCOMPARE(shownStatus(row), text);
            QCOMPARE(shownLinks(row), links);
            // Uses find() and not shown(), since in many cases the arc is expected to exist but be
            // hidden.
            QCOMPARE(ChatRowView::find(row, QStringLiteral("progressArc"))->isVisible(), arc);
            // The row as drawn: the progress ring paints, with no failed guard.
            QSignalSpy drawn(view.window(), &QQuickWindow::frameSwapped);
            // The update is requested after the spy is connected, so the frame cannot be missed.
            // wait() runs the event loop until a frame is swapped and returns false on timeout.
            view.window()->update();
            QVERIFY(drawn.wait());
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
        // The searched text has to stay equal to the guard's expression as logged, because a text
        // that never occurs also counts as 0.
        QCOMPARE(log.count(QStringLiteral("m_Color.isValid()"), 4), 0);
    }

    // Cancel and Decline clicked on a shown row reach the service; the row follows the state.
    void cancelAndDecline_data()
    {
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<bool>("receiving");
        QTest::addColumn<QString>("link");
        QTest::newRow("decline an offer") << false << false << "declineLink";
        QTest::newRow("cancel a sending") << true << false << "cancelLink";
        QTest::newRow("cancel a receiving") << false << true << "cancelLink";
    }
    void cancelAndDecline()
    {
        QFETCH(bool, outgoing);
        QFETCH(bool, receiving);
        QFETCH(QString, link);
        ChatConversation conversation(kPeer);
        QVERIFY(conversation.uiData);
        TestSupport::ManualTime time;
        TestSupport::TempFiles files;
        // Serves two purposes: the source of a sending, and the target when an offer is accepted.
        const QUrl file = files.make(QStringLiteral("report.pdf"), kSmall);
        FTAdapter* ft = outgoing ? conversation.send(file) : conversation.offer(QStringLiteral("report.pdf"), kSmall);
        QVERIFY(ft);
        if (receiving)
            ft->accept(file);
        // Here the row exists before the state changes, unlike in status(), so the test also
        // covers the update of a live row.
        ChatRowView view(kTransferRow, conversation.sorted, conversation.uiData);
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QVERIFY(QTest::qWaitForWindowExposed(view.window()));
        QTRY_VERIFY(view.row(0));
        QQuickItem* row = view.row(0);
        // The signal is declared in QML and row is typed as a plain QQuickItem, so it can only be
        // named by string.
        QSignalSpy used(row, SIGNAL(buttonClicked()));
        QQuickItem* pressed = shown(row, link);
        QVERIFY(pressed);

        click(view.window(), pressed);
        // Compared without retrying: the state, the signal and the row must all be up to date once
        // the click has been handled.
        QCOMPARE(ft->getState(), int(FTAdapter::SCancelled));
        QCOMPARE(used.count(), 1);
        QCOMPARE(shownStatus(row), QStringLiteral("Transfer cancelled"));
        QCOMPARE(shownLinks(row), QStringList());
        QVERIFY(!ChatRowView::find(row, QStringLiteral("progressArc"))->isVisible());
        // Receiving stopped: nothing is written later.
        time.advance(kWholeTransfer);
        QCOMPARE(ft->getState(), int(FTAdapter::SCancelled));
    }

    // View File opens the received file with the desktop, Show in Folder its folder; by a
    // click or by Return or Enter on the focused link.
    void openReceivedFile_data()
    {
        QTest::addColumn<QString>("link");
        // A key of 0 stands for a mouse click. Two links with three ways to use them give six data
        // rows.
        QTest::addColumn<int>("key");
        for (const char* link : {"viewFileLink", "showInFolderLink"}) {
            QTest::addRow("%s click", link) << link << 0;
            QTest::addRow("%s Return", link) << link << int(Qt::Key_Return);
            QTest::addRow("%s Enter", link) << link << int(Qt::Key_Enter);
        }
    }
    void openReceivedFile()
    {
        QFETCH(QString, link);
        QFETCH(int, key);
        ChatConversation conversation(kPeer);
        QVERIFY(conversation.uiData);
        TestSupport::ManualTime time;
        TestSupport::TempFiles files;
        // The two links report through different channels: View File through the file URL handler,
        // Show in Folder through the opener guard. Both recorders must be in place before the link
        // is used.
        TestSupport::UrlHandlers desktop({QStringLiteral("file")});
        TestSupport::UrlOpenerGuard folders;
        const QUrl target = files.make(QStringLiteral("saved.pdf"));
        FTAdapter* ft = conversation.offer(QStringLiteral("report.pdf"), kSmall);
        QVERIFY(ft);
        ft->accept(target);
        time.advance(kWholeTransfer);
        QCOMPARE(ft->getState(), int(FTAdapter::SSuccess));
        ChatRowView view(kTransferRow, conversation.sorted, conversation.uiData);
        QVERIFY2(view.error().isEmpty(), qPrintable(view.error()));
        QVERIFY(QTest::qWaitForWindowExposed(view.window()));
        QTRY_VERIFY(view.row(0));
        QQuickItem* pressed = shown(view.row(0), link);
        QVERIFY(pressed);

        if (key) {
            // Key events sent to the window go to the item with active focus, so the focus is
            // confirmed before the key is pressed.
            pressed->forceActiveFocus();
            QVERIFY(pressed->hasActiveFocus());
            QTest::keyClick(view.window(), Qt::Key(key));
        } else {
            click(view.window(), pressed);
        }
        const bool viewFile = link == QLatin1String("viewFileLink");
        // Each link must use its own channel and leave the other empty, so a link wired to the
        // wrong action fails here.
        QCOMPARE(desktop.catcher.urls, viewFile ? QList<QUrl>{target} : QList<QUrl>());
        QCOMPARE(folders.opened.size(), viewFile ? 0 : 1);
        if (!viewFile)
            QCOMPARE(QUrl(folders.opened.first()).toLocalFile(), QFileInfo(target.toLocalFile()).absolutePath());
    }

    // Accept asks where to save under the file's own name, one dialog at a time; cancelling
    // it leaves the offer waiting. The chosen file is written, in cloud sessions under a
    // free name of the chosen folder; the next dialog starts in that folder.
    void acceptSaves_data()
    {
        QTest::addColumn<bool>("cloud");
        QTest::addColumn<QString>("written");
        // In both runs the dialog returns chosen.pdf. The cloud run keeps only its folder and
        // takes the name from the offer: report.pdf exists there already, so the file becomes
        // "report (1).pdf".
        QTest::newRow("chat") << false << "chosen.pdf";
        QTest::newRow("cloud") << true << "report (1).pdf";
    }
    void acceptSaves()
    {
        QFETCH(bool, cloud);
        QFETCH(QString, written);
        ChatConversation conversation(kPeer, cloud ? QStringLiteral("pluvo") : QString(), cloud);
        QVERIFY(conversation.uiData);
        QCOMPARE(conversation.fixture.simulatedSession()->isPluvoSession(), cloud);
        TestSupport::ManualTime time;
        TestSupport::TempFiles files;
        // Taken already: a cloud download picks another name.
        const QString folder = QFileInfo(files.make(QStringLiteral("report.pdf")).toLocalFile()).absolutePath();
        // The offered name carries a folder part on purpose; the dialog must propose "report.pdf"
        // without "inbox/".
        FTAdapter* ft = conversation.offer(QStringLiteral("inbox/report.pdf"), kSmall);
        QVERIFY(ft);
        TestSupport::QtWarningCollector warnings;
        TestSupport::ChatViewHarness harness(
            conversation.uiData->getMessageModel(), {}, QSize(400, 600),
            TestSupport::ChatViewHarness::Document::Widget, conversation.uiData);
        QVERIFY2(harness.ready(), qPrintable(harness.error()));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window()));
        // Replaces the view's save dialog with a stub the test can control. It is built with the
        // harness's engine and has to be set before the first click on Accept.
        QQmlComponent dialogs(harness.engine());
        dialogs.setData(TestSupport::kSaveDialogStub, QUrl());
        harness.view()->setProperty("fileDialogComponent", QVariant::fromValue<QObject*>(&dialogs));
        QTRY_VERIFY(shown(harness.list(), QStringLiteral("acceptLink")));
        // Reads the property anew at each call, so a null result means that the view holds no open
        // dialog.
        auto openDialog = [&]() { return harness.view()->property("saveDialog").value<QObject*>(); };

        click(harness.window(), shown(harness.list(), QStringLiteral("acceptLink")));
        QObject* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("fileName").toString(), QStringLiteral("report.pdf"));
        QCOMPARE(dialog->property("saveMode").toBool(), true);
        QCOMPARE(dialog->property("folder").toUrl(), conversation.uiData->getAttachmentDownloadFolder());
        // A second click while the dialog is open must not make or open another: the object stays
        // the same and openCount stays 1.
        click(harness.window(), shown(harness.list(), QStringLiteral("acceptLink")));
        QCOMPARE(openDialog(), dialog);
        QCOMPARE(dialog->property("openCount").toInt(), 1);
        // Emits the stub's signal by name, as if the user had cancelled. The view must drop the
        // dialog, and the offer stays in SAskingUser so that it can be accepted again.
        QVERIFY(QMetaObject::invokeMethod(dialog, "rejected"));
        QVERIFY(!openDialog());
        QCOMPARE(ft->getState(), int(FTAdapter::SAskingUser));

        click(harness.window(), shown(harness.list(), QStringLiteral("acceptLink")));
        // Fetched again, because the earlier pointer belongs to the dialog that was rejected.
        dialog = openDialog();
        QVERIFY(dialog);
        const QString chosen = QDir(folder).filePath(QStringLiteral("chosen.pdf"));
        // The file URL is set before "accepted" is emitted, so that the choice is there when the
        // view handles the signal.
        dialog->setProperty("fileUrl", QUrl::fromLocalFile(chosen));
        QVERIFY(QMetaObject::invokeMethod(dialog, "accepted"));
        QVERIFY(!openDialog());
        QCOMPARE(ft->getState(), int(FTAdapter::STransferring));
        time.advance(kWholeTransfer);
        QCOMPARE(ft->getState(), int(FTAdapter::SSuccess));
        QCOMPARE(ft->getLocalFilePath(), QDir(folder).filePath(written));
        QVERIFY(QFileInfo(QDir(folder).filePath(written)).isFile());

        // The finished first transfer no longer shows acceptLink, so the lookup below finds the
        // link of this new offer.
        FTAdapter* next = conversation.offer(QStringLiteral("notes.txt"), kSmall);
        QVERIFY(next);
        QTRY_VERIFY(shown(harness.list(), QStringLiteral("acceptLink")));
        click(harness.window(), shown(harness.list(), QStringLiteral("acceptLink")));
        QVERIFY(openDialog());
        QCOMPARE(openDialog()->property("fileName").toString(), QStringLiteral("notes.txt"));
        // The start folder is now the one chosen last, not the download folder that the first
        // dialog began with. This holds in cloud sessions too.
        QCOMPARE(openDialog()->property("folder").toUrl(), QUrl::fromLocalFile(folder));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    // Empty until initTestCase() runs.
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this .cpp and not in a header.
KC_UTF8_WIDGETS_TEST_MAIN(TestFileTransferRow)

#include "tst_file_transfer_row.moc"
#include "libqml/utils/style.h"
