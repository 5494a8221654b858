// Right clicks on the history rows, the history buttons, the My Room button and the own
// picture of the real main window open their menus; their entries reach the service.
#include "Dialogs/message_window.h"
#include "libqml/components/main_window.h"
#include "Models/left_pane_buttons_model.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/menu_handler.h"

#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>
#include <Zelq/Simulation/Service.h>

#include <QAction>
#include <QDir>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

#include <desktop_openers_guard.h>
#include <main_window_fixture.h>
#include <main_window_root.h>
#include <message_boxes.h>
#include <qt_warnings.h>
#include <save_file_chooser_guard.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <url_opener_guard.h>
#include <visual_items.h>
#include <window_context_menu.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;
using View = Models::LeftPaneButtonsModel::ActiveViewType;
using TestSupport::itemsNamed;
using TestSupport::centreOf;
using TestSupport::leftPaneButton;
using Config = QMap<int, QVariant>;
using Zelq::Models::TimelineEntry;
using Zelq::Models::TimelineEntryVoiceMail;

namespace {
// Calls in the history, and the Voicemail tab.
const Config kVoicemail{{125, true}, {154, true}};
// The seed's voicemails, newest first; the first three are unread.
const QStringList kSeedVoicemailIds{"v1", "v2", "v3", "v4", "v5", "v6"};
// The recording of the seed's fourth voicemail, and the simulated account's fax document.
const char kFourthRecording[] = ":/zelq/simulation/media/voicemail-4.wav";
// Both paths point into the resources built into the program, which QFile reads like ordinary
// files. The tests compare the bytes behind them with what was saved or opened.
const char kFaxDocument[] = ":/zelq/simulation/media/fax-1.pdf";

// A file that cannot be opened gives the same empty array as an empty file. That is why
// voicemailSavedAs first makes sure that the recording it compares with is not empty.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QQuickItem* rootItem(QML::MainWindow* window) { return qobject_cast<QQuickItem*>(window->getRootObject()); }

QQuickItem* item(QQuickItem* within, const QString& name) { return TestSupport::findVisualItem(within, name); }

QQuickItem* item(QML::MainWindow* window, const QString& name) { return item(rootItem(window), name); }

// The button is a parameter because most menus here open on the right one. A failed check ends
// this helper and marks the test as failed, but the calling test continues with its next line.
void click(QML::MainWindow* window, QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QTest::mouseClick(window, button, Qt::NoModifier, centreOf(target));
}

QQuickItem* row(QML::MainWindow* window, int index)
{
    // The list is searched for inside the history, as its name alone does not say which list it
    // is.
    QQuickItem* history = item(window, QStringLiteral("historyList"));
    QQuickItem* list = history ? item(history, QStringLiteral("contactList")) : nullptr;
    if (!list)
        return nullptr;
    // Scrolls the row to the top of the view first, since itemAtIndex returns null for a row
    // without a delegate. Callers repeat the call with QTRY_VERIFY until the row is there. The
    // scrolling is a side effect of each call, also when the row was in view already.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
    QQuickItem* found = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
    return found;
}

QAbstractItemModel* entries(QML::MainWindow* window)
{
    return TestSupport::contextObject<QAbstractItemModel>(window, "proxyTimelineModel");
}

TimelineEntryVoiceMail* voicemail(QML::MainWindow* window, const QString& id)
{
    // Goes through the whole history rather than the filtered list, so the result does not depend
    // on the open tab. Null when the model or the id is not found; the tests check for that before
    // they use the entry.
    auto* timeline = TestSupport::contextObject<QAbstractItemModel>(window, "timelineModel");
    for (int i = 0; timeline && i < timeline->rowCount(); ++i) {
        auto* entry = qobject_cast<TimelineEntry*>(
            timeline->index(i, 0).data(Zelq::Models::Timeline::EntryRole).value<QObject*>());
        if (entry && entry->getType() == TimelineEntry::VoiceMail && entry->getId() == id)
            return qobject_cast<TimelineEntryVoiceMail*>(entry);
    }
    return nullptr;
}

// Drops the ampersands that mark keyboard shortcuts, so "&Delete" compares equal to "Delete". The
// text is taken by value, which leaves the action's own text as it was.
QString plain(QString text) { return text.remove(QLatin1Char('&')); }

// "-" for a separator, "(off)" before a disabled entry; hidden entries left out.
QStringList texts(const QMenu* menu)
{
    // Entries come in menu order, so a comparison of the lists also checks the order. A disabled
    // Delete would read "(off)Delete" and fail a test that expects "Delete", which catches an
    // entry that is shown but cannot be chosen.
    QStringList out;
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible())
            continue;
        const QString text = action->isSeparator() ? QStringLiteral("-") : plain(action->text());
        out << (action->isEnabled() ? text : QStringLiteral("(off)") + text);
    }
    return out;
}

// The first entry with that text, shortcut marks ignored, or null when there is none. It does not
// look at whether the entry is visible or enabled, so tests that care compare texts() first.
// Calling trigger() on a null result would crash, so the entry has to be known to exist.
QAction* entryOf(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (plain(action->text()) == text)
            return action;
    return nullptr;
}

// Keeps the menus the window's menu handler hands over, and closes the one on screen so that
// the next right click reaches the window.
struct MenuCatcher
{
    QML::MainWindow* window;
    // Each right click adds one menu, so the size tells how many were opened and last() is the
    // newest. The menus belong to others and can be deleted at any time; a QPointer then turns
    // null, which is why the tests check an entry before they read it.
    QList<QPointer<QMenu>> menus;
    explicit MenuCatcher(QML::MainWindow* w, Utils::MenuHandler* handler) : window(w)
    {
        // The lambda holds this catcher's address, and the connection lives as long as the
        // handler. The catcher must therefore stay where it is, not copied or moved, and must not
        // go away while menus can still be opened. It sees menus opened after it was made, so it
        // is created before the first right click.
        QObject::connect(handler, &Utils::MenuHandler::openMenu, handler,
                         [this](QMenu* menu, QPoint, bool, Utils::Menu::MenuModel*) { menus << menu; });
    }
    bool closeShown()
    {
        // The menu on screen is a QML object, apart from the QMenu kept above: triggering an entry
        // of the QMenu does not close it. Closing may take a moment, hence the wait. With no such
        // object, or none visible, the answer is true at once.
        QObject* qmlMenu = window->getRootObject()->findChild<QObject*>(QStringLiteral("windowContextMenu"));
        if (qmlMenu && qmlMenu->property("visible").toBool())
            QMetaObject::invokeMethod(qmlMenu, "close");
        return QTest::qWaitFor([&] { return !qmlMenu || !qmlMenu->property("visible").toBool(); });
    }
};

// The window shown on the Voicemail tab of the history with the messages fetched.
bool showVoicemailsWith(QML::MainWindow* window, const QStringList& ids)
{
    // Goes on from the window to the history, the tab and the messages, and gives up with false at
    // the first stage that fails, so that the caller's QVERIFY stops the test there.
    if (!TestSupport::showMainWindow(window))
        return false;
    window->showCallHistory();
    // Assigned inside the wait below, so the tab found by the last poll is the one clicked.
    QQuickItem* tab = nullptr;
    if (!QTest::qWaitFor([&] { return (tab = item(window, QStringLiteral("timelineTab1"))) && tab->isVisible(); }))
        return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(tab));
    return QTest::qWaitFor([&] {
        // The ids must be the complete set, as the number of rows has to match exactly: a test
        // that adds a fax to the six of the seed passes seven. Each message must also have its
        // media path, because Play, Save As and Open need the recording or document and not just
        // the row.
        if (!entries(window) || entries(window)->rowCount() != ids.size())
            return false;
        for (const QString& id : ids)
            if (!voicemail(window, id) || voicemail(window, id)->getMediaPath().isEmpty())
                return false;
        return true;
    });
}

bool showVoicemails(QML::MainWindow* window) { return showVoicemailsWith(window, kSeedVoicemailIds); }
} // namespace

// The tests share one course: make the window, attach a MenuCatcher, right-click, read the QMenu
// it caught and trigger an entry on it directly. The menu on screen is then closed with
// closeShown, since it would take the next click for itself. What the entry did is read from the
// models or from the service's log of requests.
class TestMainWindowHistoryMenus : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row too. Tests here count the shown boxes and take the first one, so a
    // box from an earlier row would be mistaken for their own.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // A read voicemail's row offers Play above the caller's actions; once it plays its next
    // menu offers Pause.
    void voicemailRowPlaysThenPauses()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemails(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(window, handler);
        // v4 is the newest message already read, the first three being unread. Its menu therefore
        // has "Mark as New" where that of an unread one has "Mark as Viewed".
        TimelineEntryVoiceMail* fourth = voicemail(window, kSeedVoicemailIds.at(3));
        QVERIFY(fourth && !fourth->hasNewComms());

        QTRY_VERIFY(row(window, 3));
        click(window, row(window, 3), Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        const QStringList first = texts(caught.menus.first());
        // Just the first five entries are compared, up to the separator. What follows depends on
        // the caller, so the test asks only that something does.
        QVERIFY2(first.mid(0, 5) == (QStringList{"Play", "Mark as New", "Save As...", "Delete", "-"}),
                 qPrintable(first.join(',')));
        // The caller's own actions follow.
        QVERIFY2(first.size() > 5, qPrintable(first.join(',')));
        entryOf(caught.menus.first(), QStringLiteral("Play"))->trigger();
        QTRY_VERIFY(fourth->isPlaying());
        QVERIFY(caught.closeShown());

        // The label is settled when a menu is built, so the change to Pause shows in a second
        // menu, not in the one already caught.
        click(window, row(window, 3), Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 2);
        QVERIFY(caught.menus.last());
        // value(0) gives an empty string for an empty menu, so the comparison fails in the normal
        // way where first() would stop the program.
        QCOMPARE(texts(caught.menus.last()).value(0), QStringLiteral("Pause"));
        entryOf(caught.menus.last(), QStringLiteral("Pause"))->trigger();
        QTRY_VERIFY(!fourth->isPlaying());
        QVERIFY(caught.closeShown());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Save As on a voicemail's row writes its recording where the user chose; a file there is
    // replaced only because the user confirmed it in the dialog, and a cancelled dialog writes
    // nothing.
    void voicemailSavedAs_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("new file") << false << false;
        QTest::newRow("replaces the chosen file") << true << false;
        // A file is already there in this row as well, so that an unchanged content proves nothing
        // was written. Without it there would be no file to compare.
        QTest::newRow("cancelled") << true << true;
    }
    void voicemailSavedAs()
    {
        QFETCH(bool, existing);
        QFETCH(bool, cancelled);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString target = folder.filePath(QStringLiteral("saved.wav"));
        const QByteArray old("what was there before");
        // The block closes the file at its end, which puts the old bytes on disk before the
        // program comes to replace them.
        if (existing) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QByteArray recording = contents(QString::fromLatin1(kFourthRecording));
        QVERIFY(!recording.isEmpty());
        MainWindowFixture fixture(kVoicemail);
        // Takes the place of the save dialog, and is set up before the window is made. It also
        // records the name offered for the file, so the list compared below shows that the dialog
        // was asked for exactly once, and with "voicemail.wav".
        TestSupport::SaveFileChooserGuard chooser(cancelled ? QString() : target);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemails(window));
        QTRY_VERIFY(row(window, 3));
        QVERIFY(TestSupport::openContextMenu(row(window, 3)));
        QVERIFY(TestSupport::chooseFromContextMenu(window, QStringLiteral("Save As...")));
        QTRY_COMPARE(chooser.suggestedNames(), QStringList{QStringLiteral("voicemail.wav")});
        // The target holds the recording byte for byte, or the old bytes after a cancel. Replacing
        // has to drop the old content entirely, not write over its beginning.
        QCOMPARE(contents(target), cancelled ? old : recording);
        // The folder holds this one file in all three cases, so neither a temporary file nor a
        // copy under another name has been left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.wav")});
    }

    // Open on a fax's row hands the fax document to the system's viewer.
    void faxOpensInTheViewer()
    {
        MainWindowFixture fixture(kVoicemail);
        // Collects the URLs that would go to the desktop, so no real viewer starts during the
        // test.
        TestSupport::UrlOpenerGuard opener;
        // The last argument makes the message a fax, and the call returns its id. It is added
        // before the window is made, and the wait below includes it: six of the seed and this one
        // make seven rows.
        const QString fax = TestSupport::simCalls().newVoicemail(QStringLiteral("tilda.harrowby@kestrov.invalid"), 0, false, true);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemailsWith(window, kSeedVoicemailIds + QStringList{fax}));
        // The newest message comes first.
        QTRY_VERIFY(row(window, 0));
        QVERIFY(TestSupport::openContextMenu(row(window, 0)));
        QVERIFY(TestSupport::chooseFromContextMenu(window, QStringLiteral("Open")));
        QTRY_COMPARE(opener.opened.size(), 1);
        // Another program cannot read from this program's resources, so the URL has to name a file
        // on disk. It is recognised by its bytes, since its name is of no concern here.
        const QUrl opened(opener.opened.first());
        QVERIFY2(opened.isLocalFile(), qPrintable(opener.opened.first()));
        QCOMPARE(contents(opened.toLocalFile()), contents(QString::fromLatin1(kFaxDocument)));
    }

    // A fax's row offers Open instead of Play, and pressed once hands the fax document to the
    // computer's viewer; when the computer has none the user is told and nothing plays.
    void faxRowOpensTheFax_data()
    {
        QTest::addColumn<bool>("viewerInstalled");
        QTest::newRow("viewer installed") << true;
        QTest::newRow("no viewer") << false;
    }
    void faxRowOpensTheFax()
    {
        QFETCH(bool, viewerInstalled);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        TestSupport::UrlOpenerGuard opener;
        // Held by pointer because only one of the two rows needs it. Once made it stays in force
        // until the test ends, so it covers the press on Open and the checks after it.
        std::unique_ptr<TestSupport::NoDesktopOpeners> noViewer;
        if (!viewerInstalled)
            noViewer = std::make_unique<TestSupport::NoDesktopOpeners>();
        const QString fax = TestSupport::simCalls().newVoicemail(QStringLiteral("tilda.harrowby@kestrov.invalid"), 12, false, true);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemailsWith(window, kSeedVoicemailIds + QStringList{fax}));
        // The newest message comes first.
        QQuickItem* faxRow = nullptr;
        QTRY_VERIFY((faxRow = row(window, 0)));
        QQuickItem* play = item(faxRow, QStringLiteral("voicemailPlay"));
        // A fax's row may leave the Play button out or keep it hidden; either is right, as long as
        // the user cannot see it.
        QVERIFY(!play || !play->isVisible());
        QQuickItem* open = item(faxRow, QStringLiteral("faxOpen"));
        QVERIFY(open);
        // The button must have stopped moving as well as be visible. While the row is still being
        // laid out, a click aimed at its position could land beside it.
        QTRY_VERIFY(open->isVisible() && TestSupport::settledInPlace(open));
        QCOMPARE(open->property("label").toString(), QStringLiteral("Open"));
        // Empties the log, so that the single openFaxMessage request counted below can only come
        // from this press.
        simService()->clearRequests();
        QVERIFY(TestSupport::clickItem(open));

        TimelineEntryVoiceMail* entry = voicemail(window, fax);
        QVERIFY(entry);
        QTRY_COMPARE(requestsNamed(QStringLiteral("timeline.openFaxMessage")).size(), 1);
        QVERIFY(!entry->isPlaying());
        if (viewerInstalled) {
            QTRY_COMPARE(opener.opened.size(), 1);
            const QUrl opened(opener.opened.first());
            QVERIFY2(opened.isLocalFile(), qPrintable(opener.opened.first()));
            QCOMPARE(contents(opened.toLocalFile()), contents(QString::fromLatin1(kFaxDocument)));
            QVERIFY(TestSupport::messageBoxes(TestSupport::AllBoxes, QStringLiteral("Action failed")).isEmpty());
        } else {
            // The request reaches the service in both rows; what differs is the outcome. Without a
            // viewer one box appears, the refused list holds the file that would have been opened,
            // and the URL guard has seen nothing.
            QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes, QStringLiteral("Action failed")).size(), 1);
            Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
            QCOMPARE(box->getMessageLabel()->text(),
                     QStringLiteral("Unable to open the fax. No program to show it is installed."));
            QCOMPARE(TestSupport::NoDesktopOpeners::refused().size(), 1);
            QVERIFY(QUrl(TestSupport::NoDesktopOpeners::refused().first()).isLocalFile());
            QVERIFY(opener.opened.isEmpty());
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // An unread voicemail's row offers Mark as Viewed; chosen, the service marks it read.
    void unreadVoicemailIsMarkedViewed()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemails(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(window, handler);
        // v1 is one of the three unread messages, which hasNewComms confirms before the menu is
        // opened. Without that check a message that was already read would satisfy the wait
        // further down.
        TimelineEntryVoiceMail* firstEntry = voicemail(window, kSeedVoicemailIds.at(0));
        QVERIFY(firstEntry && firstEntry->hasNewComms());

        QTRY_VERIFY(row(window, 0));
        click(window, row(window, 0), Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        const QStringList shown = texts(caught.menus.first());
        QVERIFY2(shown.mid(0, 5) == (QStringList{"Play", "Mark as Viewed", "Save As...", "Delete", "-"}),
                 qPrintable(shown.join(',')));
        // Cleared just before the entry is chosen, so that a setVoicemailRead request from opening
        // the window or the tab cannot be counted.
        simService()->clearRequests();
        entryOf(caught.menus.first(), QStringLiteral("Mark as Viewed"))->trigger();
        QTRY_VERIFY(!firstEntry->hasNewComms());
        // The entry's own state could change without the service hearing of it. The request is
        // therefore checked too: exactly one, for v1, with read set to true.
        const QList<QVariantMap> marked = requestsNamed(QStringLiteral("timeline.setVoicemailRead"));
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.first().value(QStringLiteral("id")).toString(), kSeedVoicemailIds.at(0));
        QCOMPARE(marked.first().value(QStringLiteral("read")).toBool(), true);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Delete and Delete Selected ask first; yes deletes what is selected.
    void deleteFromTheMenuAsksFirst_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("question");
        QTest::newRow("one, yes") << 1 << true << "Delete" << "Are you sure you want to delete this message?";
        QTest::newRow("one, no") << 1 << false << "Delete" << "Are you sure you want to delete this message?";
        QTest::newRow("two, yes") << 2 << true << "Delete Selected" << "Are you sure you want to delete these messages?";
    }
    void deleteFromTheMenuAsksFirst()
    {
        QFETCH(int, count);
        QFETCH(bool, yes);
        QFETCH(QString, choice);
        QFETCH(QString, question);
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemails(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(window, handler);
        // Rows 4 and 5 are the last two of the six, v5 and v6. Both must exist before the clicks,
        // as the second is looked up again without a wait.
        QTRY_VERIFY(row(window, 4) && row(window, 5));
        click(window, item(row(window, 4), QStringLiteral("historyName")));
        if (count == 2)
            QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier,
                              centreOf(item(row(window, 5), QStringLiteral("historyName"))));
        // The right click falls on a row that is already selected, and must leave the selection as
        // it is. If it reduced it to this row, the menu would not offer "Delete Selected" for two.
        click(window, row(window, 4), Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        QAction* remove = entryOf(caught.menus.first(), choice);
        // On failure the message lists the entries the menu did have, which tells a renamed entry
        // from a missing one.
        QVERIFY2(remove, qPrintable(texts(caught.menus.first()).join(',')));
        simService()->clearRequests();
        remove->trigger();
        // The menu is closed before the box is looked for, so that the question is the one thing
        // left open when its button is pressed.
        QVERIFY(caught.closeShown());
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
        QCOMPARE(box->text(), question);
        box->buttonBox()->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)->click();
        QStringList deleted;
        for (const QVariantMap& args : requestsNamed(QStringLiteral("timeline.deleteVoiceMail")))
            deleted << args.value(QStringLiteral("id")).toString();
        // Sorted because the requests may come in either order. The expected ids are none after
        // No, v5 for one message, and v5 and v6 for two.
        deleted.sort();
        const QStringList expected = !yes ? QStringList() : count == 1 ? QStringList{"v5"} : QStringList{"v5", "v6"};
        QCOMPARE(deleted, expected);
    }

    // The call-history button's menu by visual voicemail (key 154); Mark Calls as Viewed
    // clears the missed calls of the history.
    void callHistoryButtonMenu_data()
    {
        QTest::addColumn<bool>("visualVoiceMail");
        QTest::addColumn<QStringList>("shown");
        // With voicemail off, calls are the only kind to mark, so the menu has no "Mark All as
        // Viewed" and no separator. The full list is compared here, as this menu has no entries
        // from elsewhere.
        QTest::newRow("154 off") << false << QStringList{"Mark Calls as Viewed"};
        QTest::newRow("154 on") << true
                                << QStringList{"Mark All as Viewed", "-", "Mark Calls as Viewed",
                                               "Mark Voicemails as Viewed"};
    }
    void callHistoryButtonMenu()
    {
        QFETCH(bool, visualVoiceMail);
        QFETCH(QStringList, shown);
        MainWindowFixture fixture({{125, true}, {154, visualVoiceMail}});
        // A missed incoming call dated tomorrow is later than any visit to the history so far, so
        // it counts as new when the window opens.
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "+1 555 0199"}, {"direction", 1}, {"missed", true},
                                                 {"time", QDateTime::currentDateTime().addDays(1)}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(window, handler);
        auto* timeline = TestSupport::contextObject<Zelq::Models::Timeline>(window, "timelineModel");
        QVERIFY(timeline);
        // The count has to be above 0 first. Otherwise the 0 expected after "Mark Calls as Viewed"
        // would hold even if the entry did nothing.
        QTRY_VERIFY(timeline->property("newCallsCount").toInt() > 0);
        QQuickItem* calls = nullptr;
        // The button comes with the left pane's model and may not be there at once, so it is
        // assigned inside the condition and looked up again on each try.
        QTRY_VERIFY((calls = leftPaneButton(window, View::CallHistory)));
        click(window, calls, Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        QCOMPARE(texts(caught.menus.first()), shown);
        entryOf(caught.menus.first(), QStringLiteral("Mark Calls as Viewed"))->trigger();
        QTRY_COMPARE(timeline->property("newCallsCount").toInt(), 0);
        QVERIFY(caught.closeShown());
    }

    // The conversations button's menu marks the unread chats read; without chat there is no
    // such button.
    void conversationsButtonMarksChatsRead()
    {
        MainWindowFixture fixture({{125, true}, {158, true}});
        // Type 1 is a chat entry where the call tests use type 0. Incoming and missed, it stands
        // for a message not read yet.
        TestSupport::simCalls().addHistoryEntry({{"type", 1}, {"party", "ines.lindqvale@kestrov.invalid"}, {"direction", 1},
                                                 {"missed", true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(window, handler);
        QQuickItem* chats = nullptr;
        QTRY_VERIFY((chats = leftPaneButton(window, View::ChatHistory)));
        click(window, chats, Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        QCOMPARE(texts(caught.menus.first()), QStringList{"Mark All as Read"});
        QVERIFY(caught.closeShown());
    }

    // The My Room button's right click offers joining the room; chosen, the room starts.
    void myRoomButtonMenuJoinsTheRoom()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{125, true}, {97, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(window, handler);
        QQuickItem* button = nullptr;
        // Key 97 brings the button, which can exist before it is shown. Both are waited for, since
        // click() fails on a hidden item without trying again.
        QTRY_VERIFY((button = item(window, QStringLiteral("myRoomButton"))) && button->isVisible());
        click(window, button, Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        QCOMPARE(texts(caught.menus.first()).value(0), QStringLiteral("Join Room"));
        // The spy is attached before the entry is triggered, as it records nothing from earlier.
        // The signal is sent during trigger() itself, so its count is compared without a wait.
        QSignalSpy started(window, &QML::MainWindow::startMyRoom);
        entryOf(caught.menus.first(), QStringLiteral("Join Room"))->trigger();
        QCOMPARE(started.count(), 1);
        QVERIFY(caught.closeShown());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The own picture's right click offers the profile photo.
    void ownPictureMenuOffersThePhoto()
    {
        MainWindowFixture fixture({{125, true}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(TestSupport::showMainWindow(window));
        auto* handler = TestSupport::contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(handler);
        MenuCatcher caught(window, handler);
        // The menu is opened only after the window reports this connection, so that its entries
        // are read in the connected state.
        QTRY_VERIFY(window->property("xmppConnected").toBool());
        QQuickItem* avatar = item(window, QStringLiteral("ownAvatarButton"));
        click(window, avatar, Qt::RightButton);
        QTRY_COMPARE(caught.menus.size(), 1);
        QVERIFY(caught.menus.first());
        // Compared in full and without "(off)", so both entries must be enabled and nothing else
        // may be offered.
        QCOMPARE(texts(caught.menus.first()), (QStringList{"Change Profile Photo", "Clear Profile Photo"}));
        // A left click still opens the own popover, not a menu.
        QVERIFY(caught.closeShown());
        click(window, avatar);
        QTRY_VERIFY(item(window, QStringLiteral("ownPopover"))->property("visible").toBool());
        // The catcher still holds the one menu from the right click, so the left click has opened
        // the popover and no second menu.
        QCOMPARE(caught.menus.size(), 1);
    }
};

// Supplies main for this test program. The moc include follows the class because Q_OBJECT is used
// in a .cpp file and not in a header.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowHistoryMenus)
#include "tst_main_window_history_menus.moc"
