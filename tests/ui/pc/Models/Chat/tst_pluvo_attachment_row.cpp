// A file of a cloud conversation shown as a picture: its size, the buttons its state and
// direction offer, and what each does when pressed on the shown row.
#include "Providers/profile_picture_helper.h"
#include "libqml/utils/style.h"

#include <chat_conversation.h>
#include <chat_row_view.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <save_dialog_stub.h>
#include <temp_files.h>
#include <url_opener_guard.h>
#include <utf8_widgets_main.h>

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/FtController.h>
#include <Zelq/Data/FTAdapter.h>
#include <Zelq/Models/FTModel.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QWidget>

#include <memory>

using TestSupport::ChatConversation;
using TestSupport::centreOf;
using TestSupport::ChatRowView;
using TestSupport::click;
using TestSupport::shown;
using TestSupport::simService;
using Zelq::Data::FTAdapter;

namespace {

// The .invalid top-level domain is reserved, so this address can never belong to a real host.
const QString kPeer = QStringLiteral("hugo.cloud@kestrov.invalid");
const QString kRowDocument = QStringLiteral("windows/CommunicationsWindow/Chat/PluvoAttachmentDelegate.qml");
// Both pictures are twice as wide as high, and the tests rely on it by comparing the area's height
// with half its width. A replacement needs the same shape, and previewWindow also checks the exact
// 240 x 120.
const QString kPhoto = QStringLiteral("qrc:/zelq/simulation/media/attachment-photo.png"); // 240 x 120
const QString kAnimation = QStringLiteral("qrc:/zelq/simulation/media/attachment-animation.gif"); // 160 x 80
// 10240 / 1024 gives the 10.0 that the tests look for in the size label and the tooltip, so the
// number and those texts change together.
const qint64 kSize = 10240; // "10.0 KB"
// The tests count on ten percent of a transfer per tick: three ticks read 30%, four read 40% and
// ten complete it.
const int kTick = 100;                                                                        // fileTransferTick
// The order matters: shownButtons() reports names in this order, and lists of strings compare
// equal only when their order matches too. Expected lists in the tests must follow it.
const QStringList kButtons{"playButton", "openButton", "downloadButton", "previewButton", "deleteAttachmentButton"};

// Gives the visible buttons in the order of kButtons, not in their order on screen. A button whose
// name is not in that list goes unnoticed, so a new one has to be added there first.
QStringList shownButtons(QQuickItem* row)
{
    QStringList names;
    for (const QString& name : kButtons)
        if (shown(row, name))
            names << name;
    return names;
}

// Rests the pointer on the item, coming from outside the row.
void hover(QQuickWindow* window, QQuickItem* item)
{
    // Moving away first makes the second move a fresh entry. Without it, hovering an item the
    // pointer already rests on, as cutNameShownWhole does the second time, would not enter it
    // again.
    QTest::mouseMove(window, QPoint(599, 599));
    QTest::mouseMove(window, centreOf(item));
}

QWidget* shownPreviewWindow()
{
    // The preview is a window of its own and not an item inside the row, so it is looked up among
    // the application's top-level widgets. A hidden one is passed over, since closing a widget
    // need not destroy it. The null result lets callers poll with QTRY_VERIFY.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("attachmentPreview") && widget->isVisible())
            return widget;
    return nullptr;
}

// A step names both the direction and the progress of a transfer, so that one value in a test's
// data table is enough for make() to build it.
enum class Step {
    Offered,   // the peer's file, not fetched
    Receiving, // being fetched, three ticks in
    Received,  // fetched and written
    Failed,    // the service failed it
    Waiting,   // the user's file, not uploaded yet
    Uploading, // the user's file at 40 %
    Posted,    // the user's file uploaded
};

// A cloud conversation with presence on, so that rows may show avatars.
struct CloudConversation : ChatConversation
{
    CloudConversation()
        : ChatConversation(kPeer, QStringLiteral("pluvo"), true, {{Zelq::Configuration::KPresenceEnabled, true}})
    {
    }
    // The transfer after the step, with the service's pictures when given.
    FTAdapter* make(Step step, const QString& picture = QString(), const QString& animation = QString())
    {
        // The last three steps are the user's own files; the others start from an offer by the
        // peer.
        const bool outgoing = step == Step::Waiting || step == Step::Uploading || step == Step::Posted;
        // The user's files reach the service as the chat's attachments.
        Zelq::Controllers::FtController* service = fixture.session()->ftController();
        // sendFile() gives an id, which findTransfer() turns into the adapter. If there is none,
        // make() returns null, so callers verify the result before using it.
        FTAdapter* ft = outgoing ? service->findTransfer(service->sendFile(
                                       peer, ownJid(), files.make(QStringLiteral("holiday.png"), kSize).toLocalFile()))
                                 : offer(QStringLiteral("holiday.png"), kSize);
        if (!ft)
            return nullptr;
        // The pictures are stored under the transfer's id, so this can come only after the
        // transfer exists. It comes before the step is played, so the pictures are known by the
        // time a row is built.
        if (!picture.isEmpty() || !animation.isEmpty())
            simService()->setAttachmentPreview(ft->getId(), picture, animation);
        switch (step) {
        case Step::Receiving:
            ft->accept(files.make(QStringLiteral("fetched.png")));
            // Three ticks of ten percent stop the fetch at the 30% which the "receiving" case
            // expects.
            time.advance(3 * kTick);
            break;
        case Step::Received:
            ft->accept(files.make(QStringLiteral("fetched.png")));
            // Ten ticks complete the fetch, which leaves the transfer in SSuccess.
            time.advance(10 * kTick);
            break;
        case Step::Failed:
            simService()->failFileTransfer(ft->getId(), FTAdapter::SFailed, 3);
            break;
        case Step::Uploading:
            // The upload's percentage is set directly, without moving the clock, so the row stays
            // at 40 for as long as the test looks at it.
            simService()->attachmentUpload(ft->getId(), 40);
            break;
        case Step::Posted:
            simService()->attachmentUpload(ft->getId(), 100);
            break;
        // Offered and Waiting are the states a new transfer starts in, so nothing more is played.
        default:
            break;
        }
        return ft;
    }

    // Transfers are moved on by advance(), which lets a test stop one half way and check it
    // without racing a real timer.
    TestSupport::ManualTime time;
    TestSupport::TempFiles files;
};

// The conversation's transfer rows (ended transfers may add information lines), each an
// attachment row, in a shown list.
struct ShownRows
{
    // The view is handed a pointer to the proxy, and the proxy one to the conversation's model.
    // The conversation must therefore outlive this object, which is why the tests declare it
    // first.
    explicit ShownRows(CloudConversation& conversation)
        : transferRows(conversation.sorted), view(kRowDocument, &transferRows.proxy, conversation.uiData)
    {
    }
    struct TransferRows
    {
        explicit TransferRows(QAbstractItemModel* sorted)
        {
            proxy.setSourceModel(sorted);
            // The role's number is found from its name, so the filter does not depend on how the
            // model numbers its roles.
            proxy.setFilterRole(sorted->roleNames().key("itemType"));
            // The proxy matches the role's value as text, hence a string for what is a number in
            // the model.
            proxy.setFilterFixedString(QStringLiteral("2"));
        }
        QSortFilterProxyModel proxy;
    };
    // A document that failed to load ends the check at once, without waiting for a window. An
    // exposed window does not mean that the rows exist yet, so the tests go on to poll row().
    bool ready() { return view.error().isEmpty() && QTest::qWaitForWindowExposed(view.window()); }
    QQuickItem* row(int index = 0) const { return view.row(index); }

    // Members are built in the order declared and destroyed in reverse. The collector comes first
    // so that it also catches warnings given while the view loads, and the proxy comes before the
    // view that uses it.
    TestSupport::QtWarningCollector warnings;
    TransferRows transferRows;
    ChatRowView view;
};

} // namespace

// Lets a Step travel in a QVariant, which addColumn and QFETCH need. The macro has to stand
// outside any namespace and before the first use of the type in a data table.
Q_DECLARE_METATYPE(Step)

class TestPluvoAttachmentRow : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    // One simulation serves all the tests of the class, while each test builds a conversation of
    // its own.
    void initTestCase() { m_Sim = std::make_unique<TestSupport::SandboxedSim>(); }
    void cleanupTestCase() { m_Sim.reset(); }
    void cleanup()
    {
        // Runs after every test and every data row, also after a failed one. The preview is a
        // separate window, so one left open would make the next previewWindow case fail its check
        // that none is shown.
        if (QWidget* window = shownPreviewWindow())
            window->close();
    }

    // The picture takes the row's width less the avatar and margins, between the narrowest
    // row's and 324 pixels.
    void attachmentWidth_data()
    {
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<bool>("avatars");
        QTest::addColumn<int>("width");
        // Without avatars the margins take 24 pixels, and the avatar slot takes 32 more. A 300
        // pixel row leaves 300 - 24 = 276, or 300 - 56 = 244 with avatars. A 100 pixel row is
        // measured as if it were 204 wide, giving 180 or 148. At 590 the remaining 534 is cut to
        // 324.
        QTest::newRow("narrow, avatars") << 100 << true << 148;
        QTest::newRow("narrow, no avatars") << 100 << false << 180;
        QTest::newRow("medium, avatars") << 300 << true << 244;
        QTest::newRow("medium, no avatars") << 300 << false << 276;
        QTest::newRow("wide") << 590 << true << 324;
    }
    void attachmentWidth()
    {
        QFETCH(int, rowWidth);
        QFETCH(bool, avatars);
        QFETCH(int, width);
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        auto* pictures = qobject_cast<Providers::ProfilePictureHelper*>(
            conversation.uiData->property("profilePictureHelper").value<QObject*>());
        QVERIFY(pictures);
        const bool before = pictures->getShowProfilePictures();
        // A failed check returns from the function at once, and the guard puts the setting back on
        // that path too. It is declared after the conversation, so it runs while the helper's
        // owner still exists.
        auto restore = qScopeGuard([&] { pictures->setShowProfilePictures(before); });
        pictures->setShowProfilePictures(avatars);
        QVERIFY(conversation.make(Step::Offered));
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        // The list is narrowed and not the window, so the row is laid out for the width under test
        // while the window keeps its size.
        rows.view.list()->setWidth(rowWidth);
        QTRY_VERIFY(rows.row());
        QQuickItem* area = ChatRowView::find(rows.row(), QStringLiteral("attachmentArea"));
        // The new width reaches the row through QML bindings and layout, so it is polled. The
        // height and the avatar slot are compared directly once it has settled.
        QTRY_COMPARE(area->width(), qreal(width));
        // No picture: the height of the file strip.
        QCOMPARE(area->height(), qreal(60));
        QCOMPARE(ChatRowView::find(rows.row(), QStringLiteral("avatarSlot"))->width(), qreal(avatars ? 32 : 0));
        // A QML mistake such as a failed binding is often only a warning, so the test would
        // otherwise pass over it. The collected lines are printed when the check fails. It stands
        // last to cover everything the test did.
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // On a narrow row the name is cut: resting on the strip shows the name and size whole.
    void cutNameShownWhole()
    {
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        QVERIFY(conversation.make(Step::Offered));
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QQuickItem* row = rows.row();
        QQuickItem* strip = ChatRowView::find(row, QStringLiteral("attachmentControls"));
        // The signal belongs to the QML row and has no C++ member to point to, so the spy takes it
        // by its text signature.
        QSignalSpy tooltips(row, SIGNAL(showTooltip(QString)));
        hover(rows.view.window(), strip);
        // At full width the name fits, and hovering must then show no tooltip. This also makes
        // sure that the count of one further down comes from the second hover alone.
        QVERIFY(tooltips.isEmpty());
        rows.view.list()->setWidth(100);
        // The text reports itself cut only after the new layout. Hovering before that would meet a
        // name that still counts as whole, and no tooltip would come.
        QTRY_VERIFY(shown(row, QStringLiteral("attachmentName"))->property("truncated").toBool());
        hover(rows.view.window(), strip);
        QTRY_COMPARE(tooltips.count(), 1);
        QCOMPARE(tooltips.first().first().toString(), QStringLiteral("holiday.png\n10.0 KB"));
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // What the strip offers by the transfer's state and direction, and the upload's progress.
    void buttons_data()
    {
        // Each case gives the step and pictures for make(), then the visible buttons in the order
        // of kButtons, the text on the download button and the upload's percentage. Zero there
        // means that neither bar nor label may be shown.
        QTest::addColumn<Step>("step");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("animation");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("progressText");
        QTest::addColumn<int>("sendingPercent");
        const QString none;
        QTest::newRow("offered") << Step::Offered << none << none << QStringList{"downloadButton"} << none << 0;
        // The download button stays during the fetch and carries the percentage. The user's own
        // upload reports its progress through the bar instead, as the "own, uploading" case has
        // it.
        QTest::newRow("receiving") << Step::Receiving << none << none << QStringList{"downloadButton"} << "30%" << 0;
        QTest::newRow("received") << Step::Received << none << none << QStringList{"openButton"} << none << 0;
        QTest::newRow("failed") << Step::Failed << none << none << QStringList{"downloadButton"} << none << 0;
        QTest::newRow("own, waiting") << Step::Waiting << none << none
                                      << QStringList{"downloadButton", "deleteAttachmentButton"} << none << 0;
        QTest::newRow("own, uploading") << Step::Uploading << none << none << QStringList{"deleteAttachmentButton"}
                                        << none << 40;
        QTest::newRow("own, posted") << Step::Posted << none << none << QStringList{"deleteAttachmentButton"} << none
                                     << 0;
        QTest::newRow("with picture") << Step::Offered << kPhoto << none
                                      << QStringList{"downloadButton", "previewButton"} << none << 0;
        QTest::newRow("moving picture") << Step::Offered << kPhoto << kAnimation
                                        << QStringList{"playButton", "downloadButton", "previewButton"} << none << 0;
        QTest::newRow("own moving picture") << Step::Posted << kPhoto << kAnimation
                                            << QStringList{"playButton", "previewButton", "deleteAttachmentButton"}
                                            << none << 0;
    }
    void buttons()
    {
        QFETCH(Step, step);
        QFETCH(QString, picture);
        QFETCH(QString, animation);
        QFETCH(QStringList, buttons);
        QFETCH(QString, progressText);
        QFETCH(int, sendingPercent);
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        QVERIFY(conversation.make(step, picture, animation));
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QQuickItem* row = rows.row();
        // The strip stands over a picture only while the pointer is on it.
        if (!picture.isEmpty()) {
            // Until the picture has loaded the strip may still stand there as for a plain file.
            // Waiting for it to go first proves that the hover brings it back.
            QTRY_VERIFY(!shown(row, QStringLiteral("controlPanel")));
            hover(rows.view.window(), ChatRowView::find(row, QStringLiteral("attachmentArea")));
        }
        QTRY_VERIFY(shown(row, QStringLiteral("controlPanel")));
        QCOMPARE(shownButtons(row), buttons);
        QQuickItem* progress = shown(row, QStringLiteral("downloadProgress"));
        // A hidden progress text counts as an empty one, so the cases without progress need no
        // check of their own.
        QCOMPARE(progress ? progress->property("text").toString() : QString(), progressText);
        // The double negation turns the pointer into a bool for QCOMPARE. The check also ends the
        // test here if the name is hidden, before the next line reads a property from it.
        QCOMPARE(!!shown(row, QStringLiteral("attachmentName")), true);
        QCOMPARE(shown(row, QStringLiteral("attachmentName"))->property("text").toString(), QStringLiteral("holiday.png"));
        QCOMPARE(shown(row, QStringLiteral("attachmentSize"))->property("text").toString(), QStringLiteral("10.0 KB"));
        // The file-type icon stands in for a missing picture.
        QCOMPARE(!!shown(row, QStringLiteral("fileTypeIcon")), picture.isEmpty());

        QQuickItem* bar = shown(row, QStringLiteral("progressBar"));
        QQuickItem* sending = shown(row, QStringLiteral("sendingText"));
        // The bar and the label come and go together. Both are null at zero percent, so their
        // geometry is read only inside the branch below.
        QCOMPARE(!!bar, sendingPercent > 0);
        QCOMPARE(!!sending, sendingPercent > 0);
        if (sendingPercent > 0) {
            QQuickItem* panel = shown(row, QStringLiteral("controlPanel"));
            // The bar covers the uploaded share of the strip: at 40 percent, a strip 300 wide
            // would have a bar of 120.
            QCOMPARE(bar->width(), panel->width() * sendingPercent / 100);
            QCOMPARE(sending->property("text").toString(), QStringLiteral("Sending..."));
            QQuickItem* area = ChatRowView::find(row, QStringLiteral("attachmentArea"));
            // The label stands directly below the picture area and starts at the same left edge.
            QCOMPARE(sending->y(), area->y() + area->height());
            QCOMPARE(sending->x(), area->x());
        }
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // A file sent with a message is uploaded as an attachment row of the user's: the bar and
    // "Sending..." follow the upload until the service has it.
    void sentFileUploads()
    {
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        // The rows are shown before anything is sent, unlike in the other tests, so this also
        // covers a row that joins a list already on screen.
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        // The file is handed over first and goes out with the message that follows. One transfer
        // must come of the two calls.
        conversation.uiData->transferFiles({conversation.files.make(QStringLiteral("holiday.png"), kSize)});
        conversation.uiData->sendMessage(QStringLiteral("from the trip"), QString());
        QCOMPARE(conversation.transfers->rowCount(), 1);
        FTAdapter* ft = conversation.transfers->getLastFt();
        QVERIFY(!ft->isIncoming());
        // The clock has not moved yet, so the upload is still being prepared and the row shows no
        // "Sending...".
        QCOMPARE(ft->getState(), int(FTAdapter::SPrepare));
        QTRY_VERIFY(rows.row());
        QQuickItem* row = rows.row();
        QVERIFY(!shown(row, QStringLiteral("sendingText")));

        // Four ticks of ten percent make 40.
        conversation.time.advance(4 * kTick);
        QCOMPARE(ft->getProgress(), 40);
        QTRY_VERIFY(shown(row, QStringLiteral("sendingText")));
        QQuickItem* panel = shown(row, QStringLiteral("controlPanel"));
        QCOMPARE(shown(row, QStringLiteral("progressBar"))->width(), panel->width() * 40 / 100);
        QCOMPARE(shownButtons(row), QStringList{"deleteAttachmentButton"});

        // Six more ticks complete the ten. A sent file ends in SDone, while a fetched one ends in
        // SSuccess.
        conversation.time.advance(6 * kTick);
        QCOMPARE(ft->getState(), int(FTAdapter::SDone));
        QTRY_VERIFY(!shown(row, QStringLiteral("sendingText")));
        QVERIFY(!shown(row, QStringLiteral("progressBar")));
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // A finished upload drops the bar and the label.
    void uploadEnds()
    {
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        FTAdapter* ft = conversation.make(Step::Uploading);
        QVERIFY(ft);
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QVERIFY(shown(rows.row(), QStringLiteral("sendingText")));
        // The height is taken while "Sending..." still adds its line to the row. After the upload
        // the row must be lower than this, so the label may not leave an empty gap behind.
        const qreal tall = rows.row()->height();
        simService()->attachmentUpload(ft->getId(), 100);
        QCOMPARE(ft->getState(), int(FTAdapter::SDone));
        QTRY_VERIFY(!shown(rows.row(), QStringLiteral("sendingText")));
        QVERIFY(!shown(rows.row(), QStringLiteral("progressBar")));
        QVERIFY(rows.row()->height() < tall);
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // Open shows the received file in its folder.
    void openShowsTheFile()
    {
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        // Set up before the click so that it records the address being opened, which the test then
        // compares.
        TestSupport::UrlOpenerGuard folders;
        FTAdapter* ft = conversation.make(Step::Received);
        QVERIFY(ft);
        QCOMPARE(ft->getState(), int(FTAdapter::SSuccess));
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QSignalSpy used(rows.row(), SIGNAL(buttonClicked()));
        click(rows.view.window(), shown(rows.row(), QStringLiteral("openButton")));
        QCOMPARE(used.count(), 1);
        QCOMPARE(folders.opened.size(), 1);
        // The folder is what gets opened, not the file: for a file /a/fetched.png the address must
        // be /a.
        QCOMPARE(QUrl(folders.opened.first()).toLocalFile(), QFileInfo(ft->getLocalFilePath()).absolutePath());
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // The keyboard reaches the strip over a picture: in the focused row it shows, Tab walks
    // its buttons, and Return, Enter or Space presses the focused one.
    void keyboardPressesButtons_data()
    {
        QTest::addColumn<int>("key");
        // Return on the main keys and Enter on the keypad have separate key codes in Qt, so each
        // needs its own case.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keyboardPressesButtons()
    {
        QFETCH(int, key);
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        TestSupport::UrlOpenerGuard folders;
        FTAdapter* ft = conversation.make(Step::Received, kPhoto);
        QVERIFY(ft);
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QQuickItem* row = rows.row();
        // With the strip seen hidden first, its appearance below can be put down to the focus
        // alone.
        QTRY_VERIFY(!shown(row, QStringLiteral("controlPanel")));
        // An item can have active focus only in an active window, so the window is activated
        // before the row is focused.
        rows.view.window()->requestActivate();
        row->forceActiveFocus();
        QTRY_VERIFY(shown(row, QStringLiteral("controlPanel")));
        QTest::keyClick(rows.view.window(), Qt::Key_Tab);
        QQuickItem* open = shown(row, QStringLiteral("openButton"));
        QTRY_VERIFY(open->hasActiveFocus());
        QVERIFY(shown(open, QStringLiteral("buttonFocusRing")));
        QSignalSpy used(row, SIGNAL(buttonClicked()));
        QTest::keyClick(rows.view.window(), Qt::Key(key));
        QCOMPARE(used.count(), 1);
        QCOMPARE(folders.opened.size(), 1);
        QCOMPARE(QUrl(folders.opened.first()).toLocalFile(), QFileInfo(ft->getLocalFilePath()).absolutePath());
        // The first Tab went to Open, and this one must go on to Preview, the next visible button.
        // Pressing a button must not have taken the focus away from the strip.
        QTest::keyClick(rows.view.window(), Qt::Key_Tab);
        QTRY_VERIFY(shown(row, QStringLiteral("previewButton"))->hasActiveFocus());
        QTest::keyClick(rows.view.window(), Qt::Key(key));
        QTRY_VERIFY(shownPreviewWindow());
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // Download asks where to save, one dialog at a time, starting in the download folder;
    // the file is fetched into the chosen folder, which the next dialog starts in. While it
    // is fetched the button shows how far and does nothing.
    void downloadSaves()
    {
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        FTAdapter* ft = conversation.make(Step::Offered);
        QVERIFY(ft);
        // Taken already: the service picks a free name.
        const QString folder = QFileInfo(conversation.files.make(QStringLiteral("holiday.png")).toLocalFile()).absolutePath();
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QQuickItem* row = rows.row();
        // The component is made in the row's own engine, and the row creates its dialogs from it
        // once the property is set. That must happen before the first click, or the row would use
        // its usual dialog.
        QQmlComponent dialogs(qmlEngine(row));
        dialogs.setData(TestSupport::kSaveDialogStub, QUrl());
        row->setProperty("fileDialogComponent", QVariant::fromValue<QObject*>(&dialogs));
        QSignalSpy used(row, SIGNAL(buttonClicked()));
        // The property is read afresh each time, because the row clears it when a dialog ends and
        // may hold another one later.
        auto openDialog = [&]() { return row->property("saveDialog").value<QObject*>(); };

        click(rows.view.window(), shown(row, QStringLiteral("downloadButton")));
        QObject* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("fileName").toString(), QStringLiteral("holiday.png"));
        QCOMPARE(dialog->property("saveMode").toBool(), true);
        QCOMPARE(dialog->property("folder").toUrl(), conversation.uiData->getAttachmentDownloadFolder());
        // A second press while the dialog is open must neither replace it nor open it again. The
        // press itself is still signalled, which makes two.
        click(rows.view.window(), shown(row, QStringLiteral("downloadButton")));
        QCOMPARE(openDialog(), dialog);
        QCOMPARE(dialog->property("openCount").toInt(), 1);
        QCOMPARE(used.count(), 2);
        // Calling the signal by name stands in for the user's Cancel. The row lets go of the
        // dialog, and the transfer stays on offer.
        QVERIFY(QMetaObject::invokeMethod(dialog, "rejected"));
        QVERIFY(!openDialog());
        QCOMPARE(ft->getState(), int(FTAdapter::SAskingUser));

        click(rows.view.window(), shown(row, QStringLiteral("downloadButton")));
        dialog = openDialog();
        QVERIFY(dialog);
        // The chosen address is set before "accepted" is raised, since the row reads it while
        // handling that signal.
        dialog->setProperty("fileUrl", QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("chosen.png"))));
        QVERIFY(QMetaObject::invokeMethod(dialog, "accepted"));
        QVERIFY(!openDialog());
        QCOMPARE(ft->getState(), int(FTAdapter::STransferring));
        QCOMPARE(row->property("saveFolder").toUrl(), QUrl::fromLocalFile(folder));
        conversation.time.advance(4 * kTick);
        QTRY_COMPARE(shown(row, QStringLiteral("downloadProgress"))->property("text").toString(), QStringLiteral("40%"));
        // During the fetch a press is still signalled, the fourth in all, but no dialog follows.
        click(rows.view.window(), shown(row, QStringLiteral("downloadButton")));
        QVERIFY(!openDialog());
        QCOMPARE(used.count(), 4);

        conversation.time.advance(6 * kTick);
        QCOMPARE(ft->getState(), int(FTAdapter::SSuccess));
        // Only the folder of the chosen address counts. The name chosen.png is dropped, the file
        // keeps its own name, and as holiday.png is taken there it becomes "holiday (1).png".
        QCOMPARE(ft->getLocalFilePath(), QDir(folder).filePath(QStringLiteral("holiday (1).png")));
        QTRY_COMPARE(shownButtons(row), QStringList{"openButton"});
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // Preview, and a double click on the picture, show the service's picture in a window.
    void previewWindow_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("preview button") << false;
        QTest::newRow("double click") << true;
    }
    void previewWindow()
    {
        QFETCH(bool, doubleClick);
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        QVERIFY(conversation.make(Step::Offered, kPhoto));
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QQuickItem* area = ChatRowView::find(rows.row(), QStringLiteral("attachmentArea"));
        // The picture's shape: 240 x 120.
        QTRY_COMPARE(area->height(), area->width() / 2);
        QVERIFY(!shownPreviewWindow());
        if (doubleClick) {
            // The mouse functions take window coordinates, so the point inside the area is mapped
            // to the scene first.
            QTest::mouseDClick(rows.view.window(), Qt::LeftButton, Qt::NoModifier,
                               area->mapToScene(QPointF(area->width() / 2, 10)).toPoint());
        } else {
            hover(rows.view.window(), area);
            QTRY_VERIFY(shown(rows.row(), QStringLiteral("previewButton")));
            click(rows.view.window(), shown(rows.row(), QStringLiteral("previewButton")));
        }
        QTRY_VERIFY(shownPreviewWindow());
        auto* picture = shownPreviewWindow()->findChild<QLabel*>(QStringLiteral("attachmentPreviewPicture"));
        QVERIFY(picture);
        // The window shows the picture at its full size, not at the size the row scaled it to.
        QCOMPARE(picture->pixmap()->size(), QSize(240, 120));
        QCOMPARE(shownPreviewWindow()->windowTitle(), QStringLiteral("holiday.png"));
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // A moving picture of an unread message plays at once; one already read stands still
    // until Play. Play and Pause swap, each hiding the tooltip.
    void playPause_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("playsAtOnce");
        QTest::newRow("unread, the peer's") << Step::Offered << true;
        QTest::newRow("read, own") << Step::Posted << false;
    }
    void playPause()
    {
        QFETCH(Step, step);
        QFETCH(bool, playsAtOnce);
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        QVERIFY(conversation.make(step, kPhoto, kAnimation));
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QQuickItem* row = rows.row();
        QQuickItem* area = ChatRowView::find(row, QStringLiteral("attachmentArea"));
        // The moving picture's shape: 160 x 80.
        QTRY_VERIFY(shown(row, QStringLiteral("previewAnimation")));
        QTRY_COMPARE(area->height(), area->width() / 2);
        // The row's own property and the animation item must agree, so both are checked.
        QCOMPARE(row->property("previewPlaying").toBool(), playsAtOnce);
        QCOMPARE(shown(row, QStringLiteral("previewAnimation"))->property("playing").toBool(), playsAtOnce);

        hover(rows.view.window(), area);
        QTRY_VERIFY(shown(row, QStringLiteral("playButton")));
        // The same button serves as Play and Pause and only its description changes, so the
        // pointer stays good for both clicks.
        QQuickItem* play = shown(row, QStringLiteral("playButton"));
        QCOMPARE(play->property("description").toString(), playsAtOnce ? QStringLiteral("Pause") : QStringLiteral("Play"));
        QSignalSpy hidden(row, SIGNAL(hideTooltip()));
        click(rows.view.window(), play);
        QCOMPARE(row->property("previewPlaying").toBool(), !playsAtOnce);
        QCOMPARE(play->property("description").toString(), playsAtOnce ? QStringLiteral("Play") : QStringLiteral("Pause"));
        QVERIFY(!hidden.isEmpty());
        QQuickItem* animation = shown(row, QStringLiteral("previewAnimation"));
        // An animated image that is paused still reports itself as playing. It moves only when it
        // is playing and not paused, so both properties are read.
        QCOMPARE(animation->property("playing").toBool() && !animation->property("paused").toBool(), !playsAtOnce);
        // A second press must bring back the state the test began with, which covers the change in
        // both directions whichever case is run.
        click(rows.view.window(), play);
        QCOMPARE(row->property("previewPlaying").toBool(), playsAtOnce);
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // The action bar of a hovered row: never an edit button, delete only on the user's own
    // files; flag and delete reach the service, start thread names the row's message.
    void actionBar_data()
    {
        QTest::addColumn<bool>("own");
        QTest::newRow("the peer's") << false;
        QTest::newRow("own") << true;
    }
    void actionBar()
    {
        QFETCH(bool, own);
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        FTAdapter* ft = conversation.make(own ? Step::Posted : Step::Offered);
        QVERIFY(ft);
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        QTRY_VERIFY(rows.row());
        QQuickItem* row = rows.row();
        // The bar must be absent before the hover, so that its appearance afterwards is due to the
        // pointer.
        QVERIFY(!shown(row, QStringLiteral("messageActions")));
        hover(rows.view.window(), ChatRowView::find(row, QStringLiteral("attachmentArea")));
        QTRY_VERIFY(shown(row, QStringLiteral("messageActions")));
        QQuickItem* bar = shown(row, QStringLiteral("messageActions"));
        QVERIFY(!shown(bar, QStringLiteral("editButton")));
        QCOMPARE(!!shown(bar, QStringLiteral("deleteButton")), own);

        click(rows.view.window(), shown(bar, QStringLiteral("flagButton")));
        // The flag is read from the transfer and not from the button, which shows that the press
        // went beyond the row.
        QVERIFY(ft->isFlagged());
        QSignalSpy threads(row, SIGNAL(createThread(QString)));
        click(rows.view.window(), shown(bar, QStringLiteral("threadButton")));
        QCOMPARE(threads.count(), 1);
        QCOMPARE(threads.first().first().toString(), ft->getId());
        if (own) {
            const int rowsBefore = conversation.transfers->rowCount();
            // The id is copied before the delete, because the adapter must not be relied on once
            // its transfer is removed.
            const QString id = ft->getId();
            click(rows.view.window(), shown(bar, QStringLiteral("deleteButton")));
            QCOMPARE(conversation.transfers->rowCount(), rowsBefore - 1);
            QVERIFY(!conversation.transfers->getFt(id));
        }
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

    // The strip's Delete removes the user's own file; the peer's cannot be deleted.
    void deleteFromStrip()
    {
        CloudConversation conversation;
        QVERIFY(conversation.uiData);
        FTAdapter* theirs = conversation.make(Step::Offered);
        FTAdapter* mine = conversation.make(Step::Posted);
        QVERIFY(theirs && mine);
        const QString theirId = theirs->getId();
        ShownRows rows(conversation);
        QVERIFY(rows.ready());
        // Waiting for the second row makes sure that both exist before they are told apart.
        QTRY_VERIFY(rows.row(1));
        // The order of the two rows is not assumed: the user's own is the one that is not
        // incoming.
        QQuickItem* own = rows.row(0)->property("incoming").toBool() ? rows.row(1) : rows.row(0);
        QSignalSpy used(own, SIGNAL(buttonClicked()));
        click(rows.view.window(), shown(own, QStringLiteral("deleteAttachmentButton")));
        QCOMPARE(used.count(), 1);
        QCOMPARE(conversation.transfers->rowCount(), 1);
        QVERIFY(conversation.transfers->getFt(theirId));
        // The service keeps the peer's file whoever asks.
        conversation.uiData->deletePluvoMessage(theirId);
        QCOMPARE(conversation.transfers->rowCount(), 1);
        QVERIFY2(rows.warnings.lines().isEmpty(), qPrintable(rows.warnings.lines().join('\n')));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// Supplies the program's main function. The .moc include below is needed because the class with
// Q_OBJECT is declared in this source file and not in a header.
KC_UTF8_WIDGETS_TEST_MAIN(TestPluvoAttachmentRow)

#include "tst_pluvo_attachment_row.moc"
