/*
 * Shows a MessageModel in the real QML message view, inside a harness window, and checks where the
 * view scrolls, what it reports as read, which day lines it draws and what a mouse drag selects.
 * Messages enter through the simulated chat service and travel by way of the chat and the model to
 * the list. ViewFixture signs in by itself and stores a long history; SmallFixture needs a session
 * made by the test and messages added beforehand. As the view lays out and repositions itself
 * later, the tests wait for the row count and then for pending repositioning to end before they
 * read a position.
 */
#include "Models/Chat/message_model.h"
#include "libqml/utils/style.h"
#include "Utils/text_selection.h"
#include "register_types.h"

#include <chat_view_harness.h>
#include <pinned_now.h>
#include <qt_warnings.h>
#include <sandboxed_sim.h>
#include <sim_contact_guard.h>
#include <sim_requests.h>
#include <sim_session.h>

#include <Zelq/Contacts/IContact.h>
#include <Zelq/Databases/Comms.h>
#include <Zelq/Models/ChatModel.h>
#include <Zelq/Models/ChatModelCommsDb.h>
#include <Zelq/Sessions/SessionManagerBase.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <sim_part.h>

using Models::Chat::MessageModel;
using TestSupport::simService;

namespace {

const QString kAlice = QStringLiteral("alice.view@kestrov.invalid");
// Has to be at least two history pages: one is loaded at the start, and the tests that load older
// messages expect exactly one full page more.
constexpr int kStored = 500;

// Asks the service on each call, because the current session changes with each sign-in. Call it
// only while a sign-in is alive.
Zelq::Sessions::SessionManagerBase* session() { return simService()->client()->currentSession(); }
QString ownJid() { return session()->contactsManager()->ownContact()->getJid(); }

// A stored conversation of 500 messages, its newest page loaded, shown by the view.
class ViewFixture
{
public:
    // signedIn and alice are members set up before this body, so the session and the contact exist
    // by now. The messages "m0" to "m499" are stored before the chat opens, and then each object
    // is built on the one before it.
    ViewFixture() : alice(kAlice, QStringLiteral("Alice"))
    {
        for (int i = 0; i < kStored; ++i)
            TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("m%1").arg(i));
        Zelq::Databases::Comms* db = session()->commsDatabase();
        chat = std::make_unique<Zelq::Models::ChatModelCommsDb>(db, nullptr, nullptr,
                                                                 db->getContextId(kAlice, 0, false), true, nullptr);
        model = std::make_unique<MessageModel>(chat.get(), nullptr, nullptr, session()->contactsManager(), nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(model.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        harness = std::make_unique<TestSupport::ChatViewHarness>(model.get());
    }
    // Takes things down from the view to the data, so that nothing is left pointing at a destroyed
    // object. The contact and the sign-in follow afterwards, as members declared earlier.
    ~ViewFixture()
    {
        harness.reset();
        tester.reset();
        model.reset();
        chat.reset();
    }

    // Ids stay with a message while its row number shifts when older history is put in above, so
    // tests remember ids rather than rows.
    QString idAt(int row) const { return model->index(row).data(MessageModel::IdRole).toString(); }

    // Settled: no repositioning pending and the rows laid out.
    bool settled() const { return !harness->repositionPending() && harness->list()->property("count").toInt() > 0; }

    // The user turns the wheel upwards over the history.
    void wheelUp(int notches)
    {
        const QPoint at = harness->centre();
        // One event for each notch: 120 is Qt's angle delta for one step of a common wheel, and a
        // positive value turns it away from the user, which scrolls up. sendEvent delivers at
        // once, without waiting for the event loop.
        for (int i = 0; i < notches; ++i) {
            QWheelEvent wheel(at, harness->window()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(harness->window(), &wheel);
        }
    }

    TestSupport::SignedIn signedIn;
    TestSupport::SimContactGuard alice;
    std::unique_ptr<Zelq::Models::ChatModelCommsDb> chat;
    std::unique_ptr<MessageModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::unique_ptr<TestSupport::ChatViewHarness> harness;
};

// A few live messages of Alice's chat, shown by the view; the test signs in first.
class SmallFixture
{
public:
    // Unlike ViewFixture this one doesn't sign in, since its messages must exist before it is made
    // and need a session themselves. The properties go to the harness, which lets a test set up
    // the view differently, and document picks what it loads.
    explicit SmallFixture(const QVariantMap& properties = {},
                          TestSupport::ChatViewHarness::Document document = TestSupport::ChatViewHarness::Document::MessagesView)
        : alice(kAlice, QStringLiteral("Alice"))
    {
        chat = std::make_unique<Zelq::Models::ChatModel>(kAlice, nullptr);
        model = std::make_unique<MessageModel>(chat.get(), nullptr, nullptr, session()->contactsManager(), nullptr);
        harness = std::make_unique<TestSupport::ChatViewHarness>(model.get(), properties, QSize(400, 600), document);
    }
    // The same order as in ViewFixture: the view lets go of the model before the model lets go of
    // the chat.
    ~SmallFixture()
    {
        harness.reset();
        model.reset();
        chat.reset();
    }
    // Messages from Alice at these local times, added before the fixture is made.
    static void add(const QList<QDateTime>& times)
    {
        // The pinned clock lives for one pass of the loop, so each message is received at its own
        // time and the real clock is back afterwards. Texts count from 0: "note 0", "note 1" and
        // so on.
        for (int i = 0; i < times.size(); ++i) {
            TestSupport::PinnedNow then(times.at(i));
            TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("note %1").arg(i));
        }
    }

    TestSupport::SimContactGuard alice;
    std::unique_ptr<Zelq::Models::ChatModel> chat;
    std::unique_ptr<MessageModel> model;
    std::unique_ptr<TestSupport::ChatViewHarness> harness;
};

} // namespace

class TestChatMessagesView : public QObject
{
    Q_OBJECT
    // QML reads the style the application gives its windows.
    QML::Style m_Style{true};

private slots:
    void initTestCase()
    {
        // The simulation has to be up before any test signs in, and the QML types must be
        // registered before the first harness loads a document.
        m_Sim = std::make_unique<TestSupport::SandboxedSim>();
        QML::registerTypes();
    }
    void cleanupTestCase() { m_Sim.reset(); }

    void opensAtTheNewestMessage()
    {
        // Created ahead of the fixture so that warnings raised while the QML loads are collected
        // too.
        TestSupport::QtWarningCollector warnings;
        ViewFixture f;
        QVERIFY2(f.harness->ready(), qPrintable(f.harness->error()));
        // Of the 500 stored messages just the newest page is in the model.
        QCOMPARE(f.model->rowCount(), int(Zelq::Models::ChatModel::KHistoryPage));
        QTRY_VERIFY(f.settled());
        QVERIFY(f.harness->atEnd());
        QVERIFY(f.harness->following());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Where the view is after an event, with the user at the end or reading older messages.
    void followMode_data()
    {
        // The first two columns are the starting state and what happens, the last two the result.
        // Incoming messages and loaded history leave a reader where they are, whereas the user's
        // own message and a message to show move the view from either state.
        QTest::addColumn<bool>("reading");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("atEnd");
        // Which row is expected at the top: the one there before, the one to show, or none.
        QTest::addColumn<QString>("top");
        QTest::newRow("at the end, incoming") << false << "incoming" << true << "";
        QTest::newRow("reading, incoming") << true << "incoming" << false << "before";
        QTest::newRow("at the end, outgoing") << false << "outgoing" << true << "";
        QTest::newRow("reading, outgoing") << true << "outgoing" << true << "";
        QTest::newRow("at the end, history load") << false << "history" << true << "";
        QTest::newRow("reading, history load") << true << "history" << false << "before";
        QTest::newRow("at the end, message to show") << false << "show" << false << "shown";
        QTest::newRow("reading, message to show") << true << "show" << false << "shown";
    }
    // Brings the view to the end, scrolls up if the row asks for it, notes what is on top,
    // triggers the event and then compares the settled view with the table.
    void followMode()
    {
        QFETCH(bool, reading);
        QFETCH(QString, event);
        QFETCH(bool, atEnd);
        QFETCH(QString, top);
        TestSupport::QtWarningCollector warnings;
        ViewFixture f;
        QVERIFY2(f.harness->ready(), qPrintable(f.harness->error()));
        QTRY_VERIFY(f.settled() && f.harness->atEnd());
        if (reading) {
            // Following stops at once with the wheel event, while the scrolling itself may take
            // some time; that is why the first check is immediate and the second one waits.
            f.wheelUp(6);
            QVERIFY(!f.harness->following());
            QTRY_VERIFY(!f.harness->atEnd());
        }
        const QString before = f.harness->firstVisibleId();
        const int rows = f.model->rowCount();
        // Taken before the event, since a history load gives row 10 to a different message.
        const QString shown = f.idAt(10);

        if (event == QLatin1String("incoming")) {
            TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("new"));
            QCOMPARE(f.model->rowCount(), rows + 1);
        } else if (event == QLatin1String("outgoing")) {
            // A message in Alice's chat whose sender is the own jid counts as outgoing; this is
            // the sole difference from the incoming case.
            TestSupport::simChat().incomingMessage(kAlice, ownJid(), QStringLiteral("mine"));
            QCOMPARE(f.model->rowCount(), rows + 1);
        } else if (event == QLatin1String("history")) {
            // The oldest loaded message seen: the page before it comes in above.
            f.model->updateVisibleMessageIds(f.idAt(0), f.idAt(rows - 1), true);
            // The page arrives within the call, so the count can be compared right away. The list
            // in the view catches up later and is waited for below.
            QCOMPARE(f.model->rowCount(), rows + Zelq::Models::ChatModel::KHistoryPage);
        } else {
            f.model->setMessageIdToShow(shown);
        }
        // The order of the waits matters. Until the list has taken over the new rows, "no
        // repositioning pending" may simply mean that it hasn't started yet, and the position read
        // would be the old one.
        QTRY_COMPARE(f.harness->list()->property("count").toInt(), f.model->rowCount());
        QTRY_VERIFY(!f.harness->repositionPending());
        QTRY_COMPARE(f.harness->atEnd(), atEnd);
        // An empty value in the table checks nothing here; atEnd already says where the view is.
        if (top == QLatin1String("before"))
            QCOMPARE(f.harness->firstVisibleId(), before);
        else if (top == QLatin1String("shown"))
            QCOMPARE(f.harness->firstVisibleId(), shown);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A message to show stays at the top, also as new ones arrive, until the user scrolls up
    // or clicks; then it is given up.
    void messageToShowHeldUntilTheUserActs_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("click") << true;
        QTest::newRow("wheel up") << false;
    }
    // Goes through three stages: the message is brought to the top, stays there when another one
    // arrives, and is given up on a click or one wheel notch.
    void messageToShowHeldUntilTheUserActs()
    {
        QFETCH(bool, click);
        ViewFixture f;
        QVERIFY2(f.harness->ready(), qPrintable(f.harness->error()));
        QTRY_VERIFY(f.settled() && f.harness->atEnd());
        const QString shown = f.idAt(5);
        f.model->setMessageIdToShow(shown);
        QTRY_VERIFY(!f.harness->repositionPending());
        QCOMPARE(f.harness->firstVisibleId(), shown);

        // This arrives below the visible part. A view that followed the end would jump to it and
        // lose the message being shown.
        TestSupport::simChat().incomingMessage(kAlice, kAlice, QStringLiteral("later"));
        QTRY_COMPARE(f.harness->list()->property("count").toInt(), f.model->rowCount());
        QTRY_VERIFY(!f.harness->repositionPending());
        QCOMPARE(f.harness->firstVisibleId(), shown);
        QCOMPARE(f.model->getMessageIdToShow(), shown);

        if (click)
            QTest::mouseClick(f.harness->window(), Qt::LeftButton, Qt::NoModifier, f.harness->centre());
        else
            f.wheelUp(1);
        // The id is cleared as part of handling the input, so there is no wait. Giving it up
        // doesn't make the view follow the newest message again.
        QCOMPARE(f.model->getMessageIdToShow(), QString());
        QVERIFY(!f.harness->following());
    }

    // Home brings the oldest loaded message into sight: the page before it loads above, and
    // that message stays at the top.
    void reachingTheOldestLoadedMessageLoadsOlderHistory()
    {
        TestSupport::QtWarningCollector warnings;
        ViewFixture f;
        QVERIFY2(f.harness->ready(), qPrintable(f.harness->error()));
        QTRY_VERIFY(f.settled() && f.harness->atEnd());
        const QString oldest = f.idAt(0);
        const int rows = f.model->rowCount();
        // Key events go to the item with the focus; without this the list might not get the Home
        // key.
        f.harness->list()->forceActiveFocus();
        QTest::keyClick(f.harness->window(), Qt::Key_Home);
        // Exactly one page is expected. Were the view to stay at the very top after the load, it
        // would see the new oldest message and could go on loading.
        QTRY_COMPARE(f.model->rowCount(), rows + int(Zelq::Models::ChatModel::KHistoryPage));
        QTRY_COMPARE(f.harness->list()->property("count").toInt(), f.model->rowCount());
        QTRY_VERIFY(!f.harness->repositionPending());
        // The row number of this message has grown by a page, but on the screen it must not have
        // moved.
        QCOMPARE(f.harness->firstVisibleId(), oldest);
        QVERIFY(!f.harness->atEnd());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The newest message in sight is reported read while the chat's window is active; an
    // inactive window holds the report back until it becomes active.
    void readReportFollowsTheActiveWindow_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("active window") << true;
        QTest::newRow("inactive window") << false;
    }
    void readReportFollowsTheActiveWindow()
    {
        QFETCH(bool, active);
        TestSupport::QtWarningCollector warnings;
        TestSupport::SignedIn signedIn;
        const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0), Qt::LocalTime);
        const QDateTime newest = noon.addSecs(20);
        {
            // This guard ends with the block, before the fixture creates its own for the same
            // contact. The messages remain, as the session outlives both.
            TestSupport::SimContactGuard alice(kAlice, QStringLiteral("Alice"));
            SmallFixture::add({noon, noon.addSecs(10), newest});
        }
        // Drops whatever the setup has sent, so that the count of chat.markRead below covers this
        // view's reports alone.
        simService()->clearRequests();
        // Inactive: the conversation comes into view while another window has the focus.
        SmallFixture f({{QStringLiteral("conversationShown"), active}}, TestSupport::ChatViewHarness::Document::Widget);
        QVERIFY2(f.harness->ready(), qPrintable(f.harness->error()));
        QCOMPARE(f.chat->getUnreadMessageCount(), 3);
        QQuickWindow other;
        other.resize(100, 100);
        // In the inactive case a second window takes the focus first, and conversationShown is set
        // after that. Done the other way round, the view could report the messages before it loses
        // the focus.
        if (active) {
            f.harness->window()->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(f.harness->window()));
        } else {
            other.show();
            other.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(!f.harness->window()->isActive());
            f.harness->view()->setProperty("conversationShown", true);
        }
        QQuickItem* view = f.harness->messagesView();
        // Holds in both cases: the view knows the newest visible message even while its window is
        // inactive. What the focus decides is whether this is reported.
        QTRY_COMPARE(view->property("lastVisibleItemDate").toDateTime(), newest);
        if (!active) {
            // A missing report proves something only once the delay is over. The test waits for
            // the timer to stop and then finds all three messages still unread and no request
            // sent.
            QObject* timer = f.harness->view()->findChild<QObject*>(QStringLiteral("lastVisibleDateTimer"));
            QVERIFY(timer);
            QTRY_VERIFY(!timer->property("running").toBool());
            QCOMPARE(f.chat->getUnreadMessageCount(), 3);
            QVERIFY(TestSupport::requestsNamed(QStringLiteral("chat.markRead")).isEmpty());
            f.harness->window()->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(f.harness->window()));
        }
        QTRY_COMPARE(f.chat->getUnreadMessageCount(), 0);
        // The three messages are covered by one request, sent for the newest of them, and not by
        // one each.
        QCOMPARE(TestSupport::requestsNamed(QStringLiteral("chat.markRead")).size(), 1);
        // The message was received at 12:00:20 local time; the marker is compared with the same
        // instant in UTC.
        QCOMPARE(f.chat->getReadMarkerTime(), newest.toUTC());
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A line with the day above the first message of each day; none in the thread view.
    void dayLines_data()
    {
        QTest::addColumn<bool>("threadView");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("history") << false << QStringList{QStringLiteral("Yesterday"), QStringLiteral("Today")};
        QTest::newRow("thread view") << true << QStringList();
    }
    void dayLines()
    {
        QFETCH(bool, threadView);
        QFETCH(QStringList, lines);
        TestSupport::QtWarningCollector warnings;
        TestSupport::SignedIn signedIn;
        // The three messages fall on 3 March at 11:00 and 12:00 and on 4 March at 11:59. The
        // second one shares its day with the first, so three rows give two lines.
        const QDateTime today(QDate(2026, 3, 4), QTime(12, 0), Qt::LocalTime);
        {
            TestSupport::SimContactGuard alice(kAlice, QStringLiteral("Alice"));
            SmallFixture::add({today.addDays(-1).addSecs(-3600), today.addDays(-1), today.addSecs(-60)});
        }
        // Pinned before the fixture is made and kept until the end: "Today" and "Yesterday" are
        // relative to the clock, and with the real date these messages would be labelled
        // differently.
        TestSupport::PinnedNow now(today);
        SmallFixture f({{QStringLiteral("inThreadView"), threadView}});
        QVERIFY2(f.harness->ready(), qPrintable(f.harness->error()));
        QTRY_COMPARE(f.harness->list()->property("count").toInt(), 3);
        QTRY_VERIFY(!f.harness->repositionPending());
        QStringList shown;
        for (QQuickItem* line : f.harness->listItems(QStringLiteral("dayLine")))
            shown << line->findChild<QObject*>(QStringLiteral("dayText"))->property("text").toString();
        QCOMPARE(shown, lines);
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // Dragging from a row selects every row up to the pointer's, and beyond the top of a list
    // at its beginning up to the first row; the copy labels each row.
    void dragSelectsAcrossRows_data()
    {
        // toY counts in rows, with the fraction as the height within a row: 2.5 is the middle of
        // row 2. Below zero it is pixels instead, so -30 lies above the view.
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<qreal>("fromX"); // 17: before the text (rows start 16 pixels in), 300: after it
        QTest::addColumn<qreal>("toY");   // rows down the view; negative is pixels above it
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("down over three rows") << 0 << 17.0 << 2.5 << QStringList{"note 0", "note 1", "note 2"};
        QTest::newRow("above the list") << 2 << 300.0 << -30.0 << QStringList{"note 0", "note 1", "note 2"};
        QTest::newRow("within one row") << 1 << 17.0 << 1.5 << QStringList{"note 1"};
    }
    // Finds the pixel positions of the rows, presses, moves without releasing, and collects the
    // selected text row by row until it matches.
    void dragSelectsAcrossRows()
    {
        QFETCH(int, fromRow);
        QFETCH(qreal, fromX);
        QFETCH(qreal, toY);
        QFETCH(QStringList, selected);
        TestSupport::QtWarningCollector warnings;
        TestSupport::SignedIn signedIn;
        const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0), Qt::LocalTime);
        {
            TestSupport::SimContactGuard alice(kAlice, QStringLiteral("Alice"));
            SmallFixture::add({noon, noon.addSecs(10), noon.addSecs(20), noon.addSecs(30)});
        }
        SmallFixture f;
        QVERIFY2(f.harness->ready(), qPrintable(f.harness->error()));
        QTRY_COMPARE(f.harness->list()->property("count").toInt(), 4);
        QTRY_VERIFY(!f.harness->repositionPending());
        // The list's content item also has children that aren't rows, and these lack a valid
        // myIndex. If the row isn't found, -1000 puts the pointer far outside and the selection
        // check fails.
        auto rowTop = [&](int row) {
            for (QQuickItem* item : f.harness->list()->property("contentItem").value<QQuickItem*>()->childItems())
                if (item->property("myIndex").isValid() && item->property("myIndex").toInt() == row)
                    return item->mapToItem(f.harness->view(), QPointF(0, 0)).y();
            return qreal(-1000);
        };
        // On the text's first line.
        const QPoint start = f.harness->at(fromX, rowTop(fromRow) + 8);
        // For 2.5 this is the top of row 2 plus half of kRowHeight; for -30 the value is used as
        // it is.
        const qreal endY = toY < 0 ? toY : rowTop(int(toY)) + (toY - int(toY)) * TestSupport::ChatViewHarness::kRowHeight;
        const QPoint end = f.harness->at(300, endY);
        QTest::mousePress(f.harness->window(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(f.harness->window(), end);
        QStringList got;
        // The lambda runs anew at each try, so got is cleared first; otherwise texts of earlier
        // tries would pile up. A row may have no selection object, hence the null check. The
        // button is still down, so the selection must follow the pointer and not wait for the
        // release.
        QTRY_VERIFY2([&] {
            got.clear();
            for (int row = 0; row < 4; ++row) {
                Utils::TextSelection* part = f.harness->selection()->getSelection(row);
                if (part && !part->getText().isEmpty())
                    got << part->getText();
            }
            return got == selected;
        }(), qPrintable(got.join('|')));
        QTest::mouseRelease(f.harness->window(), Qt::LeftButton, Qt::NoModifier, end);
        // The sender's name is expected just when several rows are copied; for a single row
        // nothing is checked about labels.
        if (selected.size() > 1)
            QVERIFY(f.harness->selection()->getFullSelection().contains(QStringLiteral("Alice")));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

private:
    std::unique_ptr<TestSupport::SandboxedSim> m_Sim;
};

// The windows, the wheel and the mouse need a full QApplication. It is created before the test
// object, whose style member is set up in its constructor.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestChatMessagesView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chat_messages_view.moc"
