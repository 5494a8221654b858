// The simultaneous-ring block of the Incoming Calls page: its rows for the numbers the server
// holds, a number typed into the empty row, the controller's reports in manual time, the
// switches bound both ways, the offline state, and the row's view.
#include "zulk_application.h"
#include "libqml/utils/style.h"
#include <test_main.h>

#include <incoming_calls_page.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <sim_requests.h>

#include "Utils/Settings/simultaneous_ring_detail_item.h"

#include <Zelq/Configuration/ConfigKey.h>
#include <Zelq/Controllers/SimultaneousRingController.h>
#include <Zelq/Controllers/SimultaneousRingDetail.h>
#include <Zelq/Controllers/SimultaneousRingDetailList.h>
#include <Zelq/Sessions/SubSession.h>

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <sim_part.h>

using namespace Utils::Settings;
using TestSupport::IncomingCallsPage;
using TestSupport::simService;
using Id = SettingsItemTextId;
using ConfigValues = IncomingCallsPage::ConfigValues;

namespace {

// The drop-down's error text while no number row is there; rows() expects an empty text as soon as
// one number is shown.
const QString kNoNumber = QStringLiteral("Phone number is required to activate Simultaneous Ring");

// Builds the block in the shape that both the page's constructor and the simulated session take.
// An empty string still becomes a location, so {"+1 555 0201", "", "+1 555 0203"} gives three
// locations though the page shows two number rows. Each location starts with its confirmation on,
// so switching one off is a real change.
QVariantMap ringBlock(const QStringList& numbers, bool active = false, bool doNotRing = false)
{
    QVariantList locations;
    for (const QString& number : numbers)
        locations << QVariantMap{{"number", number}, {"answerConfirmation", true}};
    return {{"active", active}, {"doNotRing", doNotRing}, {"locations", locations}};
}

QStringList numbered(int count)
{
    QStringList numbers;
    // The index is padded to two digits: numbered(10) runs from "+1 555 0200" to "+1 555 0209",
    // all different, and a count of 0 gives an empty list.
    for (int i = 0; i < count; ++i)
        numbers << QStringLiteral("+1 555 02%1").arg(i, 2, 10, QLatin1Char('0'));
    return numbers;
}

// A page whose user has simultaneous ring with these numbers.
class RingPage : public IncomingCallsPage
{
public:
    // The active flag goes in twice, with service 8 and inside the ring block, so that the two
    // sources agree when the page is built.
    RingPage(ZULKApplication* app, const QStringList& numbers, bool answerConfirmation = true, bool active = false,
             bool doNotRing = false)
        : IncomingCallsPage(app, {{Zelq::Configuration::KSimultaneousRingAnswerConfirmation, answerConfirmation}},
                            {{8, {{"active", active}}}},
                            {{"simultaneousRing", ringBlock(numbers, active, doNotRing)}})
    {
    }
    SettingsItem* dropDown() const { return item(Id::SimultaneousRing); }
    SettingsItem* column() const { return blockColumn(Id::SimultaneousRing); }
    QList<SimultaneousRingDetailItem*> rows() const { return blockRows<SimultaneousRingDetailItem>(Id::SimultaneousRing); }
    // The number rows in page order, with the row that has no detail written as "<empty>". One
    // comparison thus checks the numbers, their order, and whether and where the empty row stands.
    QStringList shownNumbers() const
    {
        QStringList texts;
        for (SimultaneousRingDetailItem* row : rows())
            texts << (row->getDetail() ? row->getPhoneNumber() : QStringLiteral("<empty>"));
        return texts;
    }
    // The first row without a detail, or null when none is offered. Look it up again after each
    // completion instead of keeping the pointer, since reports change the rows.
    SimultaneousRingDetailItem* emptyRow() const
    {
        for (SimultaneousRingDetailItem* row : rows())
            if (!row->getDetail())
                return row;
        return nullptr;
    }
    Zelq::Controllers::SimultaneousRingController* controller() const { return session()->simultaneousRingController(); }
};

// Counts the recorded requests with this full name, such as "simultaneousRing.setActive". The
// cases here do not clear the record, so the counts add up over a case.
int requestCount(const QString& what) { return TestSupport::requestsNamed(what).size(); }

} // namespace

// Each case builds its own page on the shared application. Where a ManualTime is in scope, the
// server's answers wait for completeAll(), which lets a case look at the page between a request
// and its answer.
class TestSimultaneousRingBlock : public QObject
{
    Q_OBJECT
public:
    // Nothing in the class sets this, and each case builds its page from it, so it has to be
    // filled in before the first case runs.
    ZULKApplication* app = nullptr;

private slots:
    // Qt Test calls this after every case and data row, also after one that returned early on a
    // failed check, so a message box cannot leak into the next.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // Four lists of numbers with the confirmation off and on, and with and without an add on its
    // way: 16 rows in all.
    void rows_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("confirmation");
        QTest::addColumn<bool>("addPending");
        QTest::addColumn<int>("numberRows");
        QTest::addColumn<bool>("emptyRow");
        // The blank in the middle is a location without a number row: two number rows are expected
        // from three locations.
        const QStringList three{"+1 555 0201", "", "+1 555 0203"};
        for (bool confirmation : {false, true}) {
            for (bool pending : {false, true}) {
                const QByteArray tag = QByteArray(confirmation ? "251 on" : "251 off") + (pending ? ", add pending" : "");
                QTest::newRow(("none, " + tag).constData()) << QStringList() << confirmation << pending << 0 << !pending;
                QTest::newRow(("three, one empty, " + tag).constData()) << three << confirmation << pending << 2 << !pending;
                QTest::newRow(("nine, " + tag).constData()) << numbered(9) << confirmation << pending << 9 << !pending;
                // Ten numbers are the limit, so no empty row is expected here whether or not an
                // add is pending.
                QTest::newRow(("ten, " + tag).constData()) << numbered(10) << confirmation << pending << 10 << false;
            }
        }
    }
    // One row per number that is not empty, then the empty row below ten numbers while no
    // number is on its way; the confirmation box on every number row exactly with 251.
    void rows()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, confirmation);
        QFETCH(bool, addPending);
        QFETCH(int, numberRows);
        QFETCH(bool, emptyRow);
        RingPage page(app, numbers, confirmation);
        // Declared after the page, so that building the page is over before answers start to wait
        // for completeAll().
        TestSupport::ManualTime time;
        QVERIFY(page.dropDown());
        if (addPending) {
            // With ten numbers there is no empty row to type into, so no add can be started and
            // only its absence is checked.
            if (numbers.size() >= 10)
                QVERIFY(!page.emptyRow());
            else {
                // A refused add rebuilds the rows, the number still on its way.
                TestSupport::simCompletions().failNext("simultaneousRing", "addNewLocation", 7, 500, "Busy");
                // Typing sends the request at once, which is why the failure has to be set up on
                // the line before.
                page.emptyRow()->setPhoneNumber(QStringLiteral("+1 555 0299"));
                TestSupport::simCompletions().completeAll();
            }
        }
        int shown = 0;
        for (SimultaneousRingDetailItem* row : page.rows()) {
            QVERIFY(row);
            // The row for a new number has no detail; it is left out of the count and checked
            // apart below.
            if (!row->getDetail())
                continue;
            ++shown;
            QVERIFY(!row->getPhoneNumber().isEmpty());
            QCOMPARE(row->getShowAnswerConfirmation(), confirmation);
        }
        QCOMPARE(shown, numberRows);
        QCOMPARE(page.emptyRow() != nullptr, emptyRow);
        if (page.emptyRow())
            QVERIFY(!page.emptyRow()->getShowAnswerConfirmation());
        // The error depends on the rows shown, not on a pending add: with no numbers and a refused
        // add the text is still there.
        QCOMPARE(page.dropDown()->getErrorText(), numberRows == 0 ? kNoNumber : QString());
    }

    // A typed number goes once to the controller; the empty row comes back only with the status
    // report that follows a success, never after a failure.
    void typedNumberRoundTrips()
    {
        // The service starts off here, which matters for the active flag that the add carries.
        RingPage page(app, {"+1 555 0201"});
        TestSupport::ManualTime time;
        SimultaneousRingDetailItem* empty = page.emptyRow();
        QVERIFY(empty);
        TestSupport::simCompletions().failNext("simultaneousRing", "addNewLocation", 7, 500, "Busy");
        empty->setPhoneNumber(QStringLiteral("+1 555 0202"));
        // The first number is still on its way, so this second one must not become a request; the
        // checks below find only "+1 555 0202".
        empty->setPhoneNumber(QStringLiteral("+1 555 0203"));
        const QList<QVariantMap> adds = TestSupport::requestsNamed("simultaneousRing.addNewLocation");
        QCOMPARE(adds.size(), 1);
        QCOMPARE(adds.first().value("number").toString(), QStringLiteral("+1 555 0202"));
        // Adding a number also asks for the service to be turned on, although the page was built
        // with it off.
        QCOMPARE(adds.first().value("active").toBool(), true);
        // Until the answer comes the typed number is not a row of its own, and the empty row stays
        // where it was.
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0201", "<empty>"}));

        TestSupport::simCompletions().completeAll();
        // The failure takes the empty row away and the refused number does not appear.
        QCOMPARE(page.shownNumbers(), QStringList{"+1 555 0201"});
        QCOMPARE(page.column()->getErrorText(), QStringLiteral("Busy\nError Code: 500"));
        // A refused add must not leave the drop-down reading as on.
        QVERIFY(!page.dropDown()->isActive());

        // Another report that fails still offers no empty row.
        TestSupport::simCompletions().failNext("simultaneousRing", "setDoNotRing", 2, 0, QString());
        // The page was built with this box off, so turning it on is a change that sends
        // setDoNotRing, which then fails.
        page.item(Id::SimultaneousRingDontRingWhenOnACall)->setOn(true);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(page.shownNumbers(), QStringList{"+1 555 0201"});

        // Showing the page asks for one status report. Its success brings the empty row back and
        // clears the error left in the column.
        page.show(true);
        QCOMPARE(requestCount("simultaneousRing.fetchServiceStatus"), 1);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0201", "<empty>"}));
        QCOMPARE(page.column()->getErrorText(), QString());

        // The row is fetched anew because the one taken at the start had left the list with the
        // failure.
        page.emptyRow()->setPhoneNumber(QStringLiteral("+1 555 0204"));
        TestSupport::simCompletions().completeAll();
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0201", "+1 555 0204", "<empty>"}));
        // The refused add and this one; the record was not cleared in between.
        QCOMPARE(requestCount("simultaneousRing.addNewLocation"), 2);
    }

    void dropDownState_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("on");
        QTest::newRow("active with a number") << QStringList{"+1 555 0201"} << true << true;
        // The service is on at the server, yet the drop-down is expected off: without a number
        // there is nothing to ring.
        QTest::newRow("active, no number") << QStringList() << true << false;
        QTest::newRow("off with a number") << QStringList{"+1 555 0201"} << false << false;
    }
    // After a status report the drop-down reads "ON" exactly when the service is on and has a
    // number; activeChanged(true) turns it on at once, activeChanged(false) waits for the report.
    void dropDownState()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, active);
        QFETCH(bool, on);
        RingPage page(app, numbers, true, active);
        TestSupport::ManualTime time;
        SettingsItem* dropDown = page.dropDown();
        QVERIFY(dropDown);
        QCOMPARE(dropDown->getInactiveText(), QStringLiteral("OFF - Ring number not selected"));
        page.show(true);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(dropDown->isActive(), on);

        // What the drop-down shows while the controller reports its new state.
        QList<bool> duringReport;
        // The receiver of the connection below. It is declared after duringReport, so it is
        // destroyed first and the lambda is disconnected before the list it writes to is gone.
        QObject context;
        // Qt calls slots in the order they were connected. This one is connected after the page is
        // built, so it reads the drop-down after the slots the page connected earlier have run.
        QObject::connect(page.controller(), &Zelq::Controllers::SimultaneousRingController::activeChanged, &context,
                         [&duringReport, dropDown](bool) { duringReport << dropDown->isActive(); });
        SettingsItem* ringNumbers = page.item(Id::SimultaneousRingNumbers);
        QVERIFY(ringNumbers);
        // Unlike the drop-down, this switch shows the service's own state even when there is no
        // number.
        QCOMPARE(ringNumbers->isOn(), active);
        ringNumbers->setOn(!active);
        QCOMPARE(requestCount("simultaneousRing.setActive"), 1);
        TestSupport::simCompletions().completeAll();
        // One entry means that one report came. Turned on, the drop-down is on at once, number or
        // not. Turned off, it keeps its former state: true for "active with a number", false for
        // "active, no number".
        QCOMPARE(duringReport, QList<bool>{!active || on});
        // Once everything is answered the number counts again: only "off with a number" ends with
        // the drop-down on.
        QCOMPARE(dropDown->isActive(), !active && !numbers.isEmpty());
        // Still one: the switch following the report must not send the new state back.
        QCOMPARE(requestCount("simultaneousRing.setActive"), 1);
    }

    // The check box and the switch follow a change made on the server without a request, and
    // the user's change is one request.
    void switchesBothWays()
    {
        RingPage page(app, {"+1 555 0201"}, true, false, true);
        TestSupport::ManualTime time;
        SettingsItem* doNotRing = page.item(Id::SimultaneousRingDontRingWhenOnACall);
        SettingsItem* ringNumbers = page.item(Id::SimultaneousRingNumbers);
        QVERIFY(doNotRing && ringNumbers);
        QVERIFY(doNotRing->isOn());
        QVERIFY(!ringNumbers->isOn());
        doNotRing->setOn(false);
        QCOMPARE(TestSupport::requestsNamed("simultaneousRing.setDoNotRing").size(), 1);
        // The column is busy from the user's change until its answer, hence the check on both
        // sides of completeAll().
        QVERIFY(page.column()->isWaiting());
        TestSupport::simCompletions().completeAll();
        QVERIFY(!page.column()->isWaiting());
        QVERIFY(!doNotRing->isOn());

        // Both values differ from what the page shows, so both switches have to move, and they do
        // so without completeAll().
        TestSupport::simSession().setSimultaneousRing(ringBlock({"+1 555 0201"}, true, true));
        QVERIFY(doNotRing->isOn());
        QVERIFY(ringNumbers->isOn());
        QVERIFY(page.dropDown()->isActive());
        // The one request is the user's own from above; the server's change added none, and
        // nothing is left queued.
        QCOMPARE(requestCount("simultaneousRing.setDoNotRing"), 1);
        QCOMPARE(requestCount("simultaneousRing.setActive"), 0);
        QCOMPARE(TestSupport::simCompletions().pendingCompletions(), 0);
    }

    // A number edited in its row, or cleared, goes to the server; a cleared number leaves the
    // rows at once and the list at the next status report.
    void editedNumbers()
    {
        RingPage page(app, {"+1 555 0201", "+1 555 0202"});
        TestSupport::ManualTime time;
        QList<SimultaneousRingDetailItem*> rows = page.rows();
        // Two numbers and the empty row.
        QCOMPARE(rows.size(), 3);
        rows.at(0)->setPhoneNumber(QStringLiteral("+1 555 0211"));
        // The confirmation was built as on, so this is a change; it goes through the same
        // setDetail request as an edited number, which makes two.
        rows.at(1)->setAnswerConfirmation(false);
        QCOMPARE(requestCount("simultaneousRing.setDetail"), 2);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0211", "+1 555 0202", "<empty>"}));
        QVERIFY(!page.rows().at(1)->getAnswerConfirmation());

        page.rows().at(0)->setPhoneNumber(QString());
        TestSupport::simCompletions().completeAll();
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0202", "<empty>"}));
        // The cleared number is gone from the rows but still a location in the controller's list,
        // so the list counts 2 until the next status report makes it 1.
        QCOMPARE(page.controller()->getLocations()->rowCount(), 2);
        page.show(true);
        TestSupport::simCompletions().completeAll();
        QCOMPARE(page.controller()->getLocations()->rowCount(), 1);
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0202", "<empty>"}));
    }

    void presence_data()
    {
        QTest::addColumn<bool>("assigned");
        QTest::newRow("assigned") << true;
        QTest::newRow("not assigned") << false;
    }
    // The block is there only with service 8 and goes when it is withdrawn.
    void presence()
    {
        QFETCH(bool, assigned);
        // The plain page is used here, since a RingPage would bring service 8 with it in every
        // row.
        IncomingCallsPage page(app, {}, assigned ? IncomingCallsPage::ServiceValues{{8, {}}}
                                                 : IncomingCallsPage::ServiceValues{{1, {}}});
        // A guarded pointer turns null when the item is deleted, which is how the case sees the
        // withdrawn block go; the deletion may take a turn of the event loop.
        QPointer<SettingsItem> dropDown = page.item(Id::SimultaneousRing);
        QCOMPARE(dropDown != nullptr, assigned);
        if (!assigned)
            return;
        TestSupport::simSession().unassignService(8);
        QTRY_VERIFY(!dropDown);
        QCOMPARE(page.item(Id::SimultaneousRing), nullptr);
    }

    void offline_data()
    {
        QTest::addColumn<bool>("builtOffline");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        // The state column is an int and QTest checks the type of each value streamed in, so the
        // enumerators are turned into ints first.
        const int connected = Zelq::Sessions::SubSession::Connected;
        const int down = Zelq::Sessions::SubSession::None;
        QTest::newRow("online") << false << connected << true;
        QTest::newRow("going offline") << false << down << false;
        QTest::newRow("built offline") << true << down << false;
        QTest::newRow("built offline, back") << true << connected << true;
    }
    // The whole block is greyed while the services sub-session is down, also when built so.
    void offline()
    {
        QFETCH(bool, builtOffline);
        QFETCH(int, state);
        QFETCH(bool, enabled);
        RingPage page(app, {"+1 555 0201"});
        // The pages are built again while the sub-session is down, so the block starts greyed and
        // is not merely greyed by a later change.
        if (builtOffline) {
            TestSupport::simSession().setSubSessionState(Zelq::Sessions::SubSession::Qorx, Zelq::Sessions::SubSession::None);
            page.model()->initializePages(SettingsConfig(page.session()));
        }
        TestSupport::simSession().setSubSessionState(Zelq::Sessions::SubSession::Qorx, state);
        QVERIFY(page.column());
        QCOMPARE(page.column()->isEnabled(), enabled);
    }

    // The controller's list of numbers is a well-behaved model through adds and a change made
    // on the server.
    void detailListModel()
    {
        RingPage page(app, {"+1 555 0201"});
        QAbstractItemModel* list = page.controller()->getLocations();
        // Checks the model's rules at each of its signals from here on and reports a breach as a
        // test failure, so it must be in place before the first change.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        page.controller()->addNewLocation(QStringLiteral("+1 555 0202"), true);
        // No manual time here: the answer comes through the event loop and has to be waited for.
        QTRY_COMPARE(inserted.count(), 1);
        auto* detail = qobject_cast<Zelq::Controllers::SimultaneousRingDetail*>(
            list->index(1, 0).data(Zelq::Controllers::SimultaneousRingDetailList::DetailRole).value<QObject*>());
        QVERIFY(detail);
        QCOMPARE(detail->getPhoneNumber(), QStringLiteral("+1 555 0202"));
        // Three locations take the place of the two in the list, and the tester watches that
        // change too.
        TestSupport::simSession().setSimultaneousRing(ringBlock(numbered(3)));
        QCOMPARE(list->rowCount(), 3);
    }

    // The row's view loads without a warning, shows the confirmation box only where offered,
    // and a number finished in the empty row's field reaches the controller.
    void rowView()
    {
        RingPage page(app, {"+1 555 0201"}, true);
        QList<SimultaneousRingDetailItem*> rows = page.rows();
        QCOMPARE(rows.size(), 2);
        // Collecting starts before the engine exists, so that warnings from loading the view are
        // caught as well.
        TestSupport::QtWarningCollector warnings;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Controls/Settings/SettingsSimultaneousRingDetail.qml")));
        for (SimultaneousRingDetailItem* row : rows) {
            // Creation is split in two so that settingsItem is set before the bindings are
            // completed; otherwise they would first run without an item. The caller owns the
            // object from beginCreate().
            std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
            QVERIFY2(view, qPrintable(component.errorString()));
            view->setProperty("settingsItem", QVariant::fromValue<QObject*>(row));
            component.completeCreate();
            auto* box = view->findChild<QQuickItem*>(QStringLiteral("simultaneousRingAnswerConfirmation"));
            auto* field = view->findChild<QQuickItem*>(QStringLiteral("simultaneousRingNumber"));
            QVERIFY(box && field);
            // The confirmation is offered by the configuration, so only the missing detail hides
            // the box in the empty row.
            QCOMPARE(box->isVisible(), row->getDetail() != nullptr);
            QCOMPARE(box->property("text").toString(), QStringLiteral("Answer confirmation required"));
            QCOMPARE(field->property("text").toString(), row->getPhoneNumber());
            QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Set number"));
            if (!row->getDetail()) {
                field->setProperty("text", QStringLiteral("+1 555 0209"));
                // Setting the text from code does not make the field report the end of editing, so
                // the signal is raised by hand.
                QVERIFY(QMetaObject::invokeMethod(field, "editingFinished"));
                QCOMPARE(TestSupport::requestsNamed("simultaneousRing.addNewLocation").size(), 1);
            }
        }
        // Each view is destroyed at the end of its turn, so warnings given on the way out count
        // too.
        QCOMPARE(warnings.lines(), QStringList());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestSimultaneousRingBlock, ZULKApplication, Initialized)
#include "tst_simultaneous_ring_block.moc"
