// The call history on the real main window: its tabs and badges, what each row shows, and
// the voicemail controls.
#include "libqml/components/main_window.h"
#include "libqml/items/full_screen_video_window.h"

#include <Zelq/Models/Timeline.h>
#include <Zelq/Models/TimelineEntry.h>
#include <Zelq/Models/TimelineEntryVoiceMail.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include <event_drain.h>
#include <main_window_fixture.h>
#include <manual_time.h>
#include <message_boxes.h>
#include <pinned_now.h>
#include <qt_warnings.h>
#include <sim_part.h>
#include <sim_requests.h>
#include <visual_items.h>

using TestSupport::MainWindowFixture;
using TestSupport::requestsNamed;
using TestSupport::simService;
using Zelq::Models::TimelineEntry;
using Config = QMap<int, QVariant>;

namespace {
// Calls in the history and the Voicemail tab.
const Config kVoicemail{{125, true}, {154, true}};

// The seed's voicemails, newest first; the first three are unread.
const QStringList kSeedVoicemailSenders{"Tilda Harrowby",   "Greta Thornquist", "Sven Pellridge",
                                        "Nils Morrowfield", "Lior Islemont",    "Dorian Pellridge"};
// Kept in step with the senders above: index i is the same message in both lists and row i of the
// Voicemail tab. So "v3" from Sven Pellridge is at index 2, and the size, 6, is the row count the
// tests wait for.
const QStringList kSeedVoicemailIds{"v1", "v2", "v3", "v4", "v5", "v6"};

QQuickItem* rootItem(QML::MainWindow* window) { return qobject_cast<QQuickItem*>(window->getRootObject()); }

QQuickItem* item(QQuickItem* within, const QString& name) { return TestSupport::findVisualItem(within, name); }

QQuickItem* item(QML::MainWindow* window, const QString& name) { return item(rootItem(window), name); }

QString text(QQuickItem* label) { return label ? label->property("text").toString() : QStringLiteral("<none>"); }

// Clicks the middle of the item with the left button. A failed QVERIFY leaves this helper alone:
// the test is marked as failed, but the caller runs on to its next line.
void click(QML::MainWindow* window, QQuickItem* target)
{
    QVERIFY(target);
    QVERIFY(target->isVisible());
    // mouseClick wants a point in the window, while the item knows its own coordinates. The centre
    // of a 100 by 40 item is (50, 20) in the item, and mapToScene moves that to where the item
    // sits in the scene.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
}

// Returns once the window is exposed and then active, in that order, since the mouse and key
// events of the tests need a window that is on screen and has the focus. As in click, a failure
// here does not stop the calling test.
void show(QML::MainWindow* window)
{
    QVERIFY(window->activate());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QQuickItem* entriesList(QML::MainWindow* window)
{
    // Looked up in two steps, so that "contactList" is the list inside the history and not another
    // item of that name elsewhere in the window. Null while the history is not there.
    QQuickItem* history = item(window, QStringLiteral("historyList"));
    return history ? item(history, QStringLiteral("contactList")) : nullptr;
}

// The row's delegate, made when the list shows it.
QQuickItem* row(QML::MainWindow* window, int index)
{
    QQuickItem* list = entriesList(window);
    if (!list)
        return nullptr;
    // itemAtIndex gives null for a row whose delegate does not exist, so the view is first moved
    // to put the row at its top (mode 0, ListView.Beginning). This scrolls the list on each call,
    // and a delegate scrolled far out of view may be released, so a row pointer should not be kept
    // across calls for distant rows. Callers wait with QTRY_VERIFY until the result is not null.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
    QQuickItem* found = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
    return found;
}

// Tabs are named by position from 0: "timelineTab0" is Recents and "timelineTab1" is Voicemail
// when both are configured. Null until the tab's item has been made.
QQuickItem* tab(QML::MainWindow* window, int index)
{
    return item(window, QStringLiteral("timelineTab%1").arg(index));
}

// The window shown on the history with both its tabs; false when the tabs never showed.
bool showHistoryTabs(QML::MainWindow* window)
{
    show(window);
    window->showCallHistory();
    // Waiting for the second tab is enough, as the row of tabs is hidden when there is just one.
    // The lambda looks the tab up afresh on each poll because it may not exist at first. With key
    // 154 off this would time out and return false.
    return QTest::qWaitFor([&] { return tab(window, 1) && tab(window, 1)->isVisible(); });
}

// The badge text a tab shows, or empty while it shows none.
QString badge(QML::MainWindow* window, int index)
{
    // A missing tab, a missing badge and a hidden badge all give the same empty string. A test
    // that expects no badge must therefore first wait until the tab itself is visible, or it would
    // pass on a tab that is not there yet.
    QQuickItem* t = tab(window, index);
    QQuickItem* b = t ? item(t, QStringLiteral("tabBadge")) : nullptr;
    return b && b->isVisible() ? text(item(b, QStringLiteral("tabBadgeText"))) : QString();
}

// The model behind the list, which follows the chosen tab: its row count becomes the number of
// voicemails once the Voicemail tab is picked. The whole history is in "timelineModel", which
// voicemail() reads.
QAbstractItemModel* entries(QML::MainWindow* window)
{
    return TestSupport::contextObject<QAbstractItemModel>(window, "proxyTimelineModel");
}

// The window shown on the Voicemail tab with the seed's messages listed; false when they never
// showed.
bool showVoicemails(QML::MainWindow* window)
{
    if (!showHistoryTabs(window))
        return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(tab(window, 1)));
    // The row count is the sign that the filter has taken hold and the messages have come. It has
    // to equal the seed's six, so a test that adds a voicemail beforehand cannot use this helper.
    return QTest::qWaitFor([&] { return entries(window)->rowCount() == kSeedVoicemailIds.size(); });
}

TimelineEntry* entryAt(QAbstractItemModel* model, int index)
{
    // The role carries the entry as a plain QObject pointer. The cast gives null when it holds
    // something else, which voicemail() checks for before using it.
    return qobject_cast<TimelineEntry*>(
        model->index(index, 0).data(Zelq::Models::Timeline::EntryRole).value<QObject*>());
}

// The voicemail of that id in the whole history.
Zelq::Models::TimelineEntryVoiceMail* voicemail(QML::MainWindow* window, const QString& id)
{
    // Reads the unfiltered model, so a message is found whatever tab is open, and even before the
    // history has been shown. If the model is missing the loop does not run and the result is
    // null, as it is for an unknown id.
    auto* timeline = TestSupport::contextObject<QAbstractItemModel>(window, "timelineModel");
    for (int i = 0; timeline && i < timeline->rowCount(); ++i) {
        TimelineEntry* entry = entryAt(timeline, i);
        if (entry && entry->getType() == TimelineEntry::VoiceMail && entry->getId() == id)
            return qobject_cast<Zelq::Models::TimelineEntryVoiceMail*>(entry);
    }
    return nullptr;
}

// The ids in the order the service was asked to delete them, read from its log of requests. An
// empty list means no deletion was requested, which is how the tests prove that a "No" was
// respected.
QStringList deletedVoicemails()
{
    QStringList ids;
    for (const QVariantMap& args : requestsNamed(QStringLiteral("timeline.deleteVoiceMail")))
        ids << args.value(QStringLiteral("id")).toString();
    return ids;
}

// A missed call from a number, after every call-log visit so far.
void missCall(const QString& number)
{
    // Type 0 is a call and direction 1 an incoming one. The time lies a day ahead because a call
    // counts as new when it is later than the last visit to the history; dated now, it could fall
    // before a visit made in the same moment.
    TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", number}, {"direction", 1}, {"missed", true},
                                             {"time", QDateTime::currentDateTime().addDays(1)}});
}
} // namespace

// Each test builds its own fixture and window, so nothing done to the history carries over to the
// next. Where a test checks for Qt warnings, the collector is declared before the fixture, so that
// warnings from loading the QML are caught too. The settings are read when the window is made, so
// they go to the fixture's constructor.
class TestMainWindowHistory : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, also after a failed one. A box left behind would
    // otherwise be counted by the next test that expects exactly one, or none.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    void tabsShowWithTwoOrMore_data()
    {
        QTest::addColumn<bool>("voicemailTab");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("Recents and Voicemail") << true << QStringList{"Recents", "Voicemail"};
        QTest::newRow("Recents alone") << false << QStringList{"Recents"};
    }
    // The row of tabs shows only with a choice to make; each tab has its icon and tooltip.
    void tabsShowWithTwoOrMore()
    {
        QFETCH(bool, voicemailTab);
        QFETCH(QStringList, tips);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture({{125, true}, {154, voicemailTab}});
        QML::MainWindow* window = fixture.make();
        // Checks the model's signals and indexes at every change for as long as the tester lives,
        // and reports a breach as a failure of this test.
        QAbstractItemModelTester tester(window->getTimelinetabsSorted(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        show(window);
        window->showCallHistory();
        QQuickItem* tabs = item(window, QStringLiteral("timelineTabs"));
        QVERIFY(tabs);
        // The wait is on the tab count; once it is right, the layout below is read without
        // waiting. With two tabs the row is 40 high and the list starts at y 40; with one, both
        // are 0 and the list takes the freed space.
        QTRY_COMPARE(item(window, QStringLiteral("historyContainer"))->property("tabCount").toInt(), tips.size());
        QCOMPARE(tabs->isVisible(), tips.size() > 1);
        QCOMPARE(tabs->height(), tips.size() > 1 ? 40.0 : 0.0);
        QCOMPARE(item(window, QStringLiteral("historyList"))->y(), tabs->height());
        for (int i = 0; i < tips.size(); ++i) {
            QCOMPARE(tab(window, i)->property("tip").toString(), tips.at(i));
            auto* icon = item(tab(window, i), QStringLiteral("tabIcon"));
            // An image can still be loading when its item appears, so its status is waited for. A
            // wrong path would never reach 1.
            QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready
        }
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A click on a tab filters the list; the tab marked current follows the filter, and
    // hovering asks the window's tooltip to show the tab's name.
    void tabClickSetsFilter()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showHistoryTabs(window));
        // The history opens on the calls, so the mark starts on tab 0. Both tabs are checked each
        // time, since a mark shown on both would pass a check of the chosen one alone.
        QCOMPARE(window->getTimelineFilterFlag(), int(TimelineEntry::Call));
        QVERIFY(item(tab(window, 0), QStringLiteral("currentTabMark"))->isVisible());
        QVERIFY(!item(tab(window, 1), QStringLiteral("currentTabMark"))->isVisible());

        click(window, tab(window, 1));
        QTRY_COMPARE(window->getTimelineFilterFlag(), int(TimelineEntry::VoiceMail));
        // Choosing the tab also makes the service fetch the messages again. At least one request
        // is asked for, not an exact number, as the history may refresh on other occasions.
        QVERIFY(!requestsNamed(QStringLiteral("timeline.refreshVoiceMails")).isEmpty());
        QTRY_VERIFY(item(tab(window, 1), QStringLiteral("currentTabMark"))->isVisible());
        QVERIFY(!item(tab(window, 0), QStringLiteral("currentTabMark"))->isVisible());
        // Attached after the switch to Voicemail, it watches the proxy as the messages settle and
        // again when the filter goes back to calls at the end of the test.
        QAbstractItemModelTester tester(entries(window), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(entries(window)->rowCount(), kSeedVoicemailIds.size());

        // The tooltip waits on a timer before it appears. Looking at the timer shows that a tip
        // has been asked for without waiting for it to be drawn: idle after the click on
        // Voicemail, running once the pointer moves onto Recents, and stopped again by the click
        // there.
        QObject* tip = window->getRootObject()->findChild<QObject*>(QStringLiteral("toolTip"));
        QVERIFY(tip);
        auto* showTimer = tip->findChild<QTimer*>(QStringLiteral("showTimer"));
        QVERIFY(showTimer);
        QVERIFY(!showTimer->isActive());
        QTest::mouseMove(window, tab(window, 0)->mapToScene(QPointF(10, 10)).toPoint());
        QTRY_VERIFY(showTimer->isActive());

        click(window, tab(window, 0));
        QTRY_COMPARE(window->getTimelineFilterFlag(), int(TimelineEntry::Call));
        QVERIFY(!showTimer->isActive());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    void rowsShowTimeKindAndDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<int>("mediaKind");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("kindIcon");
        QTest::addColumn<QString>("mark");
        // A missed call says "Missed" in place of "Incoming", and with 0 seconds no length
        // follows.
        QTest::newRow("missed audio, today") << 1 << true << 0 << 0 << 0 << "Missed · Audio call"
                                             << "history_kind_call_normal.png" << "missedMark";
        // Lengths are written as minutes and seconds: 1694 = 28 × 60 + 14 gives "28:14", and the
        // 65 of the next row gives "1:05", with the seconds padded to two digits.
        QTest::newRow("incoming video, two days ago") << 1 << false << 1 << 1694 << 2 << "Incoming · Video call · 28:14"
                                                      << "history_kind_video_normal.png" << "directionMark";
        QTest::newRow("outgoing audio, today") << 0 << false << 0 << 65 << 0 << "Outgoing · Audio call · 1:05"
                                               << "history_kind_call_normal.png" << "directionMark";
    }
    // A call row shows its party, when it was, its kind and direction with their icons, its
    // length, and a mark when it was missed.
    void rowsShowTimeKindAndDirection()
    {
        QFETCH(int, direction);
        QFETCH(bool, missed);
        QFETCH(int, mediaKind);
        QFETCH(int, seconds);
        QFETCH(int, daysAgo);
        QFETCH(QString, detail);
        QFETCH(QString, kindIcon);
        QFETCH(QString, mark);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        // Newer than every entry of the seed, so that it is the first row.
        const QDateTime now(QDate::currentDate().addDays(30), QTime(15, 0));
        // "Today" is judged against this pinned time, so it has to be in place before the window
        // is made. Even the row of two days ago is then dated 28 days after the real today, and
        // stays on top.
        TestSupport::PinnedNow pinned(now);
        // Five past nine lies before the pinned 15:00, so a call of today is in the past. Its
        // single-digit hour and minute also show how the row pads them.
        const QDateTime when(now.date().addDays(-daysAgo), QTime(9, 5));
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "5550142"}, {"direction", direction},
                                                 {"missed", missed}, {"time", when}, {"durationSeconds", seconds},
                                                 {"mediaKind", mediaKind}});
        QML::MainWindow* window = fixture.make();
        show(window);
        window->showCallHistory();
        QTRY_VERIFY(row(window, 0));
        QQuickItem* first = row(window, 0);
        QCOMPARE(text(item(first, QStringLiteral("historyName"))), QStringLiteral("5550142"));
        QCOMPARE(text(item(first, QStringLiteral("historyDetail"))), detail);
        const QString time = text(item(first, QStringLiteral("historyTime")));
        // Only "Today, " and "9:05" are required here, because the locale decides on a leading
        // zero or an AM; "9:05" is contained in "09:05" as well. The older date is compared in
        // full.
        if (daysAgo == 0) {
            QVERIFY2(time.startsWith(QLatin1String("Today, ")) && time.contains(QLatin1String("9:05")),
                     qPrintable(time));
        } else {
            // The narrow date and the time of day, without the seconds the narrow format has.
            QCOMPARE(time, QLocale::system().toString(when.date(), QLocale::NarrowFormat) + QStringLiteral(" 09:05"));
        }
        QQuickItem* kind = item(first, QStringLiteral("historyKindIcon"));
        QVERIFY2(kind->property("source").toUrl().toString().endsWith(kindIcon),
                 qPrintable(kind->property("source").toUrl().toString()));
        QTRY_COMPARE(kind->property("status").toInt(), 1); // Image.Ready
        // The mark's name comes from the data row: missedMark for a missed call, directionMark for
        // the others.
        QQuickItem* shownMark = item(first, mark);
        QVERIFY(shownMark && shownMark->isVisible());
        QTRY_COMPARE(shownMark->property("status").toInt(), 1);
        // Asks whether the item exists, not whether it is visible: a call that was answered has no
        // missedMark in its row at all. The Play button of the next line is different, present in
        // a call's row but hidden.
        QCOMPARE(item(first, QStringLiteral("missedMark")) != nullptr, missed);
        QVERIFY(!item(first, QStringLiteral("voicemailPlay"))->isVisible());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The Recents badge counts missed calls until the history is left; above 99 it reads
    // "99+". The Voicemail badge counts unread messages.
    void badgesCountAndClearOnLeaving()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        show(window);
        auto* badges = TestSupport::contextObject<QObject>(window, "badgeHandler");
        QVERIFY(badges);
        // The seed's missed calls are seen on the first visit.
        window->showCallHistory();
        QTRY_VERIFY(tab(window, 0));
        // Leaving the history is what clears the count, so each visit in this test ends with the
        // contact list. The wait for 0 comes before going back, or the next visit could still show
        // the old badge.
        window->showContactList();
        QTRY_COMPARE(badges->property("missedCallCount").toInt(), 0);
        window->showCallHistory();
        QTRY_VERIFY(tab(window, 0) && tab(window, 0)->isVisible());
        QCOMPARE(badge(window, 0), QString());
        window->showContactList();

        // The handler's count is awaited while the contact list is shown, then the badge on the
        // tab. The two are checked apart because the call arrives with the history closed.
        missCall(QStringLiteral("5550171"));
        QTRY_COMPARE(badges->property("missedCallCount").toInt(), 1);
        window->showCallHistory();
        QTRY_COMPARE(badge(window, 0), QStringLiteral("1"));
        window->showContactList();
        QTRY_COMPARE(badges->property("missedCallCount").toInt(), 0);
        window->showCallHistory();
        QTRY_VERIFY(tab(window, 0)->isVisible());
        QCOMPARE(badge(window, 0), QString());
        window->showContactList();

        // The number is padded to two digits, so the calls come from 100 different parties,
        // 5550200 to 5550299. One hundred is the smallest count that must read "99+".
        for (int i = 0; i < 100; ++i)
            missCall(QStringLiteral("55502%1").arg(i, 2, 10, QLatin1Char('0')));
        QTRY_COMPARE(badges->property("missedCallCount").toInt(), 100);
        window->showCallHistory();
        QTRY_COMPARE(badge(window, 0), QStringLiteral("99+"));

        // The seed's three unread messages, then one more.
        QTRY_COMPARE(badge(window, 1), QStringLiteral("3"));
        // This message arrives while the history is open, so the badge has to go from 3 to 4 in
        // place, without leaving and coming back.
        TestSupport::simCalls().newVoicemail(QStringLiteral("+1 555 0101"), 4, false);
        QTRY_COMPARE(badge(window, 1), QStringLiteral("4"));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The Voicemail tab lists the seed's six messages with their length; Play and Pause reach
    // the message.
    void voicemailRowsPlay()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemails(window));
        QAbstractItemModelTester tester(entries(window), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < kSeedVoicemailSenders.size(); ++i) {
            QTRY_VERIFY(row(window, i));
            QQuickItem* r = row(window, i);
            QCOMPARE(text(item(r, QStringLiteral("historyName"))), kSeedVoicemailSenders.at(i));
            QCOMPARE(text(item(r, QStringLiteral("historyDetail"))), QStringLiteral("Voicemail · 0:01"));
            // Bold marks an unread message: rows 0 to 2, which are v1 to v3.
            QCOMPARE(item(r, QStringLiteral("historyName"))->property("font").value<QFont>().bold(), i < 3);
            QVERIFY(item(r, QStringLiteral("voicemailPlay"))->isVisible());
            QVERIFY(item(r, QStringLiteral("voicemailDelete"))->isVisible());
            QVERIFY(!item(r, QStringLiteral("voicemailFullScreen"))->isVisible());
        }

        auto* second = voicemail(window, kSeedVoicemailIds.at(1));
        QVERIFY(second);
        // A message gets the path of its recording some time after it is listed. Pressing Play
        // before that would test the fetching and not the playing.
        QTRY_VERIFY(!second->getMediaPath().isEmpty());
        QQuickItem* play = item(row(window, 1), QStringLiteral("voicemailPlay"));
        QCOMPARE(play->property("label").toString(), QStringLiteral("Play"));
        // Made before the first press of Play, so that the playback is timed by this clock from
        // its start. The message lasts one second, and the advance of 1000 ms further down takes
        // it to its end.
        TestSupport::ManualTime clock;
        click(window, play);
        QTRY_VERIFY(second->isPlaying());
        QCOMPARE(play->property("label").toString(), QStringLiteral("Pause"));
        // The press reached the message of its own row and no other: v2 plays while v1, just above
        // it, stays silent.
        QVERIFY(!voicemail(window, kSeedVoicemailIds.at(0))->isPlaying());
        click(window, play);
        QTRY_VERIFY(!second->isPlaying());
        QCOMPARE(play->property("label").toString(), QStringLiteral("Play"));

        // Played through, the one-second message offers Play again by itself.
        click(window, play);
        QTRY_COMPARE(play->property("label").toString(), QStringLiteral("Pause"));
        clock.advance(1000);
        QTRY_COMPARE(play->property("label").toString(), QStringLiteral("Play"));
        QVERIFY(!second->isPlaying());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    void voicemailDelete_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Delete button, yes") << false << true;
        QTest::newRow("Delete button, no") << false << false;
        QTest::newRow("Delete key, yes") << true << true;
        QTest::newRow("Delete key, no") << true << false;
    }
    // The row's Delete button and the Delete key ask first, then delete that message only;
    // no contact is offered for removal.
    void voicemailDelete()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, yes);
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemails(window));
        QTRY_VERIFY(row(window, 2));
        // Index 2 is neither the first row nor the last, so a deletion that took the wrong end of
        // the list would show in the id "v3".
        QQuickItem* third = row(window, 2);
        if (byKey) {
            // A click on the name selects the row and gives the list the focus. The key goes to
            // whatever has the focus, so it is pressed only after the list has it.
            click(window, item(third, QStringLiteral("historyName")));
            QTRY_VERIFY(entriesList(window)->hasActiveFocus());
            QTest::keyClick(window, Qt::Key_Delete);
        } else {
            click(window, item(third, QStringLiteral("voicemailDelete")));
        }
        // The question must open without blocking the click or key press above, as the test itself
        // goes on to find the box and press its button.
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Confirm Deletion"));
        QCOMPARE(box->text(), QStringLiteral("Are you sure you want to delete this message?"));
        box->buttonBox()->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)->click();
        // Compared without waiting: the request has been made by the time click() on the box's
        // button returns. Only the list, which follows the service's answer, needs the wait, going
        // from 6 rows to 5.
        QCOMPARE(deletedVoicemails(), yes ? QStringList{kSeedVoicemailIds.at(2)} : QStringList());
        if (yes)
            QTRY_COMPARE(entries(window)->rowCount(), kSeedVoicemailIds.size() - 1);
        QVERIFY(requestsNamed(QStringLiteral("contacts.remove")).isEmpty());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A Control-click adds a message to the selection: both rows show as selected, the one
    // between them does not, and Delete asks about and deletes the two.
    void controlClickSelectsTwoMessages()
    {
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        QVERIFY(showVoicemails(window));
        QQuickItem* first = nullptr;
        QQuickItem* second = nullptr;
        QQuickItem* third = nullptr;
        // The assignments sit inside the condition so that each retry looks the rows up again, and
        // && stops at the first one not made yet. All three must exist together, as their selected
        // properties are compared below.
        QTRY_VERIFY((first = row(window, 0)) && (second = row(window, 1)) && (third = row(window, 2)));
        click(window, item(first, QStringLiteral("historyName")));
        QQuickItem* name = item(third, QStringLiteral("historyName"));
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier,
                          name->mapToScene(QPointF(name->width() / 2, name->height() / 2)).toPoint());
        QTRY_VERIFY(first->property("selected").toBool() && third->property("selected").toBool());
        QVERIFY(!second->property("selected").toBool());
        // The question box draws a warning of its own on a display without a window manager.
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));

        QTRY_VERIFY(entriesList(window)->hasActiveFocus());
        // Set up before the key press so that it is there when the box opens. It presses Yes and
        // keeps the question, whose wording is in the plural for two messages.
        TestSupport::BoxAnswerer answerer(
            [](Dialogs::MessageWindow* box) { box->buttonBox()->button(QDialogButtonBox::Yes)->click(); });
        QTest::keyClick(window, Qt::Key_Delete);
        QTRY_COMPARE(answerer.text, QStringLiteral("Are you sure you want to delete these messages?"));
        QStringList deleted = deletedVoicemails();
        // The order in which the two deletions are requested does not matter, so the ids are
        // sorted before they are compared with v1 and v3.
        deleted.sort();
        QCOMPARE(deleted, (QStringList{kSeedVoicemailIds.at(0), kSeedVoicemailIds.at(2)}));
    }

    // In the calls list Delete asks nothing: neither a voicemail nor a contact goes.
    void deleteKeyInCallsAsksNothing()
    {
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        show(window);
        window->showCallHistory();
        QTRY_VERIFY(row(window, 0));
        click(window, item(row(window, 0), QStringLiteral("historyName")));
        QTRY_VERIFY(entriesList(window)->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Delete);
        // There is no event to wait for when nothing should happen. Running the pending ones first
        // gives a box the chance to open; without this the checks below could pass merely by being
        // too early.
        TestSupport::drainEvents();
        QVERIFY(TestSupport::messageBoxes().isEmpty());
        QVERIFY(deletedVoicemails().isEmpty());
    }

    // A video message goes on full screen with its own recording, and comes back on Escape.
    void videoVoicemailOpensFullScreen()
    {
        MainWindowFixture fixture(kVoicemail);
        QML::MainWindow* window = fixture.make();
        show(window);
        auto* first = voicemail(window, kSeedVoicemailIds.at(0));
        QVERIFY(first);
        // The seed's messages are audio. Turning v1 into a video before the history is opened
        // means its row is built as a video row, while v2 stays audio and shows below that the
        // button is not offered there.
        first->setMediaKind(TimelineEntry::Video);
        QTRY_VERIFY(!first->getMediaPath().isEmpty());
        window->showCallHistory();
        QTRY_VERIFY(tab(window, 1) && tab(window, 1)->isVisible());
        click(window, tab(window, 1));
        QTRY_COMPARE(entries(window)->rowCount(), kSeedVoicemailIds.size());
        QTRY_VERIFY(row(window, 0));
        QCOMPARE(text(item(row(window, 0), QStringLiteral("historyDetail"))), QStringLiteral("Video voicemail · 0:01"));
        QVERIFY(!item(row(window, 1), QStringLiteral("voicemailFullScreen"))->isVisible());

        click(window, item(row(window, 0), QStringLiteral("voicemailFullScreen")));
        QML::FullScreenVideoWindow* full = nullptr;
        // The video plays in a top-level window of its own, outside the main window's items, so it
        // is found by type among the application's windows. The lambda is called inside the macro,
        // which makes each retry search again.
        QTRY_VERIFY([&full] {
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if (auto* candidate = qobject_cast<QML::FullScreenVideoWindow*>(w); candidate && candidate->isVisible())
                    full = candidate;
            return full != nullptr;
        }());
        // The entry holds a path and the window a URL. fromUserInput turns a local path into a
        // file URL, so that the two can be compared.
        QCOMPARE(full->property("mediaSource").toUrl(), QUrl::fromUserInput(first->getMediaPath()));
        QCOMPARE(full->visibility(), QWindow::FullScreen);
        // Full screen is the state asked for: no later change takes it back, nor shows the
        // window again once Escape has hidden it.
        auto* stateChange = full->findChild<QTimer*>(QStringLiteral("fullScreenTimer"));
        QVERIFY(stateChange);
        QVERIFY(!stateChange->isActive());
        // Escape is sent to this window, not to the main one, and only after it has become active.
        // The window must be hidden by the time the key press returns, as no wait follows.
        full->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(full));
        QTest::keyClick(full, Qt::Key_Escape);
        QVERIFY(!full->isVisible());
        QVERIFY(!stateChange->isActive());
    }
};

// Supplies the program's main function for the test class. The include after it is needed because
// a class with Q_OBJECT is declared in this .cpp, so its moc output must be compiled along with
// it.
KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowHistory)

#include "tst_main_window_history.moc"
