// The Anywhere block of the Incoming Calls page: rows per location, a number changed, cleared
// or typed into the empty row, where failures show, and the row's view.
#include "zulk_application.h"
#include "libqml/utils/style.h"
#include <test_main.h>

#include <incoming_calls_page.h>
#include <manual_time.h>
#include <qt_warnings.h>
#include <sim_requests.h>

#include "Utils/Settings/varnholt_anywhere_location_item.h"

#include <Zelq/Controllers/VHALocation.h>
#include <Zelq/Controllers/VHALocationList.h>
#include <Zelq/Controllers/VarnholtAnywhereController.h>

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

namespace {

// What a row or the column shows after failNext is given 500 and "Busy": the message, a line
// break, then the code. Change those arguments in a test and this text must change with them.
const QString kBusy = QStringLiteral("Busy\nError Code: 500");
const QString kNoLocation = QStringLiteral("Location is required to activate Varnholt Anywhere");

// Builds one location entry in the form the simulated service takes. It leaves "dontDivert" out,
// which is why the second location in threeLocations is written out by hand.
QVariantMap location(const QString& number, const QString& description, bool active, bool callControl = false)
{
    return {{"number", number}, {"description", description}, {"active", active}, {"callControl", callControl}};
}

// Three locations, the second with options of its own.
QVariantMap threeLocations()
{
    // The tests lean on these starting values. Alert-all is off and Home has call control off, so
    // switching either on is a real change; Home and Car are enabled, so the block starts active;
    // the third location is disabled and has no description.
    return {{"alertAll", false},
            {"locations", QVariantList{location("+1 555 0301", "Home", true),
                                       QVariantMap{{"number", "+1 555 0302"}, {"description", "Car"},
                                                   {"active", true}, {"callControl", true}, {"dontDivert", true}},
                                       location("+1 555 0303", "", false)}}};
}

// Opens the page with a given Anywhere block and finds its parts. The lookups keep no pointers:
// each call searches the page again, so a test should call rows() or emptyRow() anew after answers
// have come in, because the rows may have been rebuilt.
class AnywherePage : public IncomingCallsPage
{
public:
    // Service 7 has to be assigned for the block to be there. The same number appears in the
    // failNext calls and in withdrawn(), so they must change together.
    AnywherePage(ZULKApplication* app, const QVariantMap& block = threeLocations())
        : IncomingCallsPage(app, {}, {{7, {{"active", true}}}}, {{"anywhere", block}})
    {
    }
    SettingsItem* dropDown() const { return item(Id::VarnholtAnywhere); }
    SettingsItem* column() const { return blockColumn(Id::VarnholtAnywhere); }
    // Holds just the rows that stand for a location. The empty row is not among them and is
    // reached through emptyRow(), so rows().last() is the last listed location.
    QList<VarnholtAnywhereLocationItem*> rows() const { return blockRows<VarnholtAnywhereLocationItem>(Id::VarnholtAnywhere); }
    QStringList shownNumbers() const
    {
        QStringList texts;
        for (VarnholtAnywhereLocationItem* row : rows())
            texts << row->getPhoneNumber();
        return texts;
    }
    // Relies on the empty row being the last child of the drop-down. The result is null if there
    // is no drop-down or if its last child is of another type; last() itself needs at least one
    // child.
    VarnholtAnywhereLocationItem* emptyRow() const
    {
        return dropDown() ? qobject_cast<VarnholtAnywhereLocationItem*>(dropDown()->getChildItems().last()) : nullptr;
    }
    Zelq::Controllers::VarnholtAnywhereController* controller() const { return session()->anywhereController(); }
    // Reads the controller's list instead of the rows, so a test can tell what the server side
    // holds from what the page shows. The two may differ in order: after a renumbering the new
    // location is last here but keeps the old place on the page.
    QStringList serverNumbers() const
    {
        QStringList numbers;
        auto* list = qobject_cast<Zelq::Controllers::VHALocationList*>(controller()->getLocations());
        for (Zelq::Controllers::VHALocation* location : list->getLocations())
            numbers << location->getPhoneNumber();
        return numbers;
    }
};

// Names of the Anywhere requests in the order they were sent, repeats included, so comparing the
// whole list also proves that nothing extra was asked. Requests to other services are skipped.
QStringList anywhereRequests()
{
    QStringList names;
    for (const QVariant& request : simService()->requests()) {
        const QString what = request.toMap().value(QStringLiteral("what")).toString();
        // The prefix "anywhere." is nine characters long, so "anywhere.addLocation" becomes
        // "addLocation".
        if (what.startsWith(QLatin1String("anywhere.")))
            names << what.mid(9);
    }
    return names;
}

} // namespace

class TestAnywhereBlock : public QObject
{
    Q_OBJECT
public:
    ZULKApplication* app = nullptr;

private slots:
    // Qt Test runs this after each test function and after each data row, so a message box left by
    // one case does not reach the next.
    void cleanup() { TestSupport::deleteMessageBoxes(); }

    // One row per location with its values; the empty row comes last, without the details.
    void rows()
    {
        AnywherePage page(app);
        QVERIFY(page.dropDown());
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0301", "+1 555 0302", "+1 555 0303"}));
        VarnholtAnywhereLocationItem* car = page.rows().at(1);
        QCOMPARE(car->getLocationDescription(), QStringLiteral("Car"));
        QVERIFY(car->isActive() && car->getCallControl() && car->getDontDivertCalls());
        QVERIFY(car->getAllowExpansion());
        // The missing location is what tells the empty row from a listed one whose fields happen
        // to be blank.
        QVERIFY(page.emptyRow() && !page.emptyRow()->getLocation());
        QVERIFY(!page.emptyRow()->getAllowExpansion());
        QVERIFY(page.dropDown()->isActive());
        // The text is there to read even while the drop-down is active, as it is here.
        QCOMPARE(page.dropDown()->getInactiveText(), QStringLiteral("OFF - Location not enabled"));
        SettingsItem* alertAll = page.item(Id::VarnholtAnywhereAlertAllLocationsClickToDial);
        QVERIFY(alertAll && !alertAll->isOn());
        QCOMPARE(alertAll->getDescription(), QStringLiteral("Alert all enabled locations for Click-to-Dial"));
    }

    // The new number is added first; once it is listed it takes the old row's place and values,
    // is saved, and only then is the old location removed.
    void renumbering()
    {
        AnywherePage page(app);
        // Created after the page, so the page is already filled. From here the test decides when
        // answers arrive, through completeAll or completeNext, and can check the state between a
        // request and its answer.
        TestSupport::ManualTime time;
        page.rows().at(1)->setPhoneNumber(QStringLiteral("+1 555 0312"));
        // Checked before any answer: only the add may be out. If the removal went out now, a
        // refused add would lose the location.
        QCOMPARE(anywhereRequests(), QStringList{"addLocation"});
        const QVariantMap add = TestSupport::requestsNamed("anywhere.addLocation").first();
        QCOMPARE(add.value("number").toString(), QStringLiteral("+1 555 0312"));
        // Car is enabled, so its replacement is added enabled. A number typed into the empty row
        // is added with false instead, see newLocation().
        QCOMPARE(add.value("active").toBool(), true);
        // One call is enough for the whole chain: the answer to the add sets off the save and the
        // removal, and those are answered too.
        TestSupport::simCompletions().completeAll();
        QCOMPARE(anywhereRequests(), (QStringList{"addLocation", "saveLocationDetails", "removeLocation"}));
        const QVariantMap saved = TestSupport::requestsNamed("anywhere.saveLocationDetails").first();
        QCOMPARE(saved.value("number").toString(), QStringLiteral("+1 555 0312"));
        QCOMPARE(saved.value("description").toString(), QStringLiteral("Car"));
        QCOMPARE(saved.value("callControl").toBool(), true);
        QCOMPARE(saved.value("dontDivert").toBool(), true);
        QCOMPARE(TestSupport::requestsNamed("anywhere.removeLocation").first().value("number").toString(),
                 QStringLiteral("+1 555 0302"));
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0301", "+1 555 0312", "+1 555 0303"}));
        VarnholtAnywhereLocationItem* moved = page.rows().at(1);
        QCOMPARE(moved->getLocationDescription(), QStringLiteral("Car"));
        QVERIFY(moved->getCallControl() && moved->getDontDivertCalls());
        // The server list has the new location at the end, while the page above keeps it second,
        // where Car was.
        QCOMPARE(page.serverNumbers(), (QStringList{"+1 555 0301", "+1 555 0303", "+1 555 0312"}));
        QCOMPARE(page.emptyRow()->getPhoneNumber(), QString());
    }

    // A refused new number loses nothing: the old location stays, its row shows it again with
    // the error, and nothing is removed.
    void renumberingRefused()
    {
        AnywherePage page(app);
        TestSupport::ManualTime time;
        // Has to be set before the edit, since it applies to the next matching request.
        TestSupport::simCompletions().failNext("anywhere", "addLocation", 7, 500, "Busy");
        page.rows().at(1)->setPhoneNumber(QStringLiteral("+1 555 0312"));
        TestSupport::simCompletions().completeAll();
        // Still the add alone after all answers: neither a save nor a removal may follow a
        // failure.
        QCOMPARE(anywhereRequests(), QStringList{"addLocation"});
        QCOMPARE(page.serverNumbers(), (QStringList{"+1 555 0301", "+1 555 0302", "+1 555 0303"}));
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0301", "+1 555 0302", "+1 555 0303"}));
        QCOMPARE(page.rows().at(1)->getErrorText(), kBusy);
        // An add started from the empty row shows its failure there, so this checks that a failed
        // renumbering is not mistaken for one.
        QCOMPARE(page.emptyRow()->getErrorText(), QString());
        QCOMPARE(page.column()->getErrorText(), QString());
        // The copy is gone: a later add of that number is a new location.
        simService()->clearRequests();
        page.emptyRow()->setPhoneNumber(QStringLiteral("+1 555 0312"));
        TestSupport::simCompletions().completeAll();
        // A copy left over from the refused attempt would show up here as a further
        // saveLocationDetails and removeLocation, and the list below would have three numbers
        // instead of four.
        QCOMPARE(anywhereRequests(), QStringList{"addLocation"});
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0301", "+1 555 0302", "+1 555 0303", "+1 555 0312"}));
    }

    // A status report while the new number is on its way rebuilds the rows without touching the
    // other locations; the copy waits for its own location.
    void rebuildWhileRenumbering()
    {
        AnywherePage page(app);
        TestSupport::ManualTime time;
        // The status is asked first and answered before the add.
        page.show(true);
        page.rows().at(1)->setPhoneNumber(QStringLiteral("+1 555 0312"));
        // The spy may be set up after the requests were sent, because no answer is delivered until
        // the loop below asks for it.
        QSignalSpy status(page.controller(), &Zelq::Controllers::VarnholtAnywhereController::serviceStatusReady);
        // Answers one request at a time and stops right after the status, with the add still open.
        // The check on pending completions ends the loop if no status ever comes, so the count
        // below fails instead of the test hanging.
        while (status.isEmpty() && TestSupport::simCompletions().pendingCompletions() > 0)
            TestSupport::simCompletions().completeNext();
        QCOMPARE(status.count(), 1);
        // If the rebuild handed the copied values to whichever row came first, a save for a wrong
        // location would already be here.
        QCOMPARE(TestSupport::requestsNamed("anywhere.saveLocationDetails").size(), 0);
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0301", "+1 555 0302", "+1 555 0303"}));
        TestSupport::simCompletions().completeAll();
        const QList<QVariantMap> saves = TestSupport::requestsNamed("anywhere.saveLocationDetails");
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().value("number").toString(), QStringLiteral("+1 555 0312"));
        // Home must keep its own description; "Car" here would mean the copy landed on the wrong
        // location.
        QCOMPARE(page.rows().first()->getLocationDescription(), QStringLiteral("Home"));
        QCOMPARE(page.serverNumbers(), (QStringList{"+1 555 0301", "+1 555 0303", "+1 555 0312"}));
        QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0301", "+1 555 0312", "+1 555 0303"}));
    }

    // Each row names an edit, which rowEdits() turns into a call, and the full list of requests
    // expected from it. An edit name that rowEdits() does not know falls into its last branch, the
    // details report.
    void rowEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("description") << "description" << QStringList{"saveLocationDetails"};
        QTest::newRow("option") << "callControl" << QStringList{"saveLocationDetails"};
        QTest::newRow("enabled") << "active" << QStringList{"saveLocationDetails"};
        QTest::newRow("number cleared") << "clear" << QStringList{"removeLocation"};
        QTest::newRow("details report") << "report" << QStringList{"fetchLocationDetails"};
    }
    // What an edit of a listed row asks of the server; a refill from the server asks nothing more.
    void rowEdits()
    {
        QFETCH(QString, edit);
        QFETCH(QStringList, requests);
        AnywherePage page(app);
        TestSupport::ManualTime time;
        VarnholtAnywhereLocationItem* home = page.rows().first();
        if (edit == "description")
            home->setLocationDescription(QStringLiteral("Kitchen"));
        else if (edit == "callControl")
            home->setCallControl(true);
        else if (edit == "active")
            home->setActive(false);
        else if (edit == "clear")
            home->setPhoneNumber(QString());
        else
            page.controller()->fetchLocationDetails(home->getLocation());
        // The requests are compared only after the answers are in, so a row that saved again while
        // being refilled would add a second entry and fail.
        TestSupport::simCompletions().completeAll();
        QCOMPARE(anywhereRequests(), requests);
        if (edit == "clear")
            QCOMPARE(page.shownNumbers(), (QStringList{"+1 555 0302", "+1 555 0303"}));
        if (edit == "description")
            QCOMPARE(page.rows().first()->getLocationDescription(), QStringLiteral("Kitchen"));
    }

    // The op is the request made to fail and the target says where its error belongs. Changing
    // alert-all concerns no single location, so its failure goes to the column.
    void errorPlacement_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("target");
        QTest::newRow("adding from the empty row") << "addLocation" << "empty";
        QTest::newRow("listed location") << "saveLocationDetails" << "row";
        QTest::newRow("no location") << "setAlertAll" << "column";
    }
    // A failure shows under the row concerned; a later success clears a row's error.
    void errorPlacement()
    {
        QFETCH(QString, op);
        QFETCH(QString, target);
        AnywherePage page(app);
        TestSupport::ManualTime time;
        TestSupport::simCompletions().failNext("anywhere", op, 7, 500, "Busy");
        if (target == "empty")
            page.emptyRow()->setPhoneNumber(QStringLiteral("+1 555 0399"));
        else if (target == "row")
            page.rows().first()->setLocationDescription(QStringLiteral("Kitchen"));
        else
            page.item(Id::VarnholtAnywhereAlertAllLocationsClickToDial)->setOn(true);
        TestSupport::simCompletions().completeAll();
        // All three places are checked in every case: one shows the error and the other two must
        // stay empty.
        QCOMPARE(page.emptyRow()->getErrorText(), target == "empty" ? kBusy : QString());
        QCOMPARE(page.rows().first()->getErrorText(), target == "row" ? kBusy : QString());
        QCOMPARE(page.column()->getErrorText(), target == "column" ? kBusy : QString());
        if (target == "row") {
            // The server's description is back in the row.
            QCOMPARE(page.rows().first()->getLocationDescription(), QStringLiteral("Home"));
            // The injected failure was used up by the first save, so this same edit now succeeds
            // and its answer clears the error.
            page.rows().first()->setLocationDescription(QStringLiteral("Kitchen"));
            TestSupport::simCompletions().completeAll();
            QCOMPARE(page.rows().first()->getErrorText(), QString());
        }
        if (target == "empty") {
            // Emptying the row drops its error at once; no answer is run in between.
            page.emptyRow()->setPhoneNumber(QString());
            QCOMPARE(page.emptyRow()->getErrorText(), QString());
        }
    }

    // A number typed into the empty row adds a location that is not enabled; the row empties
    // itself when the location arrives.
    void newLocation()
    {
        AnywherePage page(app);
        TestSupport::ManualTime time;
        page.emptyRow()->setPhoneNumber(QStringLiteral("+1 555 0304"));
        const QList<QVariantMap> adds = TestSupport::requestsNamed("anywhere.addLocation");
        QCOMPARE(adds.size(), 1);
        QCOMPARE(adds.first().value("active").toBool(), false);
        TestSupport::simCompletions().completeAll();
        // The new location is listed last, directly ahead of the empty row.
        QCOMPARE(page.shownNumbers().last(), QStringLiteral("+1 555 0304"));
        QVERIFY(!page.rows().last()->isActive());
        QCOMPARE(page.emptyRow()->getPhoneNumber(), QString());
    }

    // Opening the panel with no enabled location asks for one; enabling one clears it.
    void noEnabledLocation()
    {
        QVariantMap block = threeLocations();
        // Replaces all three locations with a single disabled one, so that nothing in the block is
        // enabled.
        block["locations"] = QVariantList{location("+1 555 0301", "Home", false)};
        AnywherePage page(app, block);
        TestSupport::ManualTime time;
        SettingsItem* dropDown = page.dropDown();
        QVERIFY(!dropDown->isActive());
        // With nothing enabled there is still no error until the panel is opened.
        QCOMPARE(dropDown->getErrorText(), QString());
        dropDown->setOn(true);
        QCOMPARE(dropDown->getErrorText(), kNoLocation);
        page.rows().first()->setActive(true);
        // The message goes as soon as the row is enabled, before the server has answered. The
        // check after completeAll makes sure that the answer does not undo it.
        QCOMPARE(dropDown->getErrorText(), QString());
        QVERIFY(dropDown->isActive());
        TestSupport::simCompletions().completeAll();
        QVERIFY(dropDown->isActive());
    }

    // The check box follows the server both ways.
    void alertAllBothWays()
    {
        AnywherePage page(app);
        TestSupport::ManualTime time;
        SettingsItem* alertAll = page.item(Id::VarnholtAnywhereAlertAllLocationsClickToDial);
        alertAll->setOn(true);
        QCOMPARE(anywhereRequests(), QStringList{"setAlertAll"});
        // Lets the server take the value true first, so that the false sent below is a real change
        // coming from its side.
        TestSupport::simCompletions().completeAll();
        QVariantMap block = threeLocations();
        block["alertAll"] = false;
        TestSupport::simSession().setAnywhere(block);
        QVERIFY(!alertAll->isOn());
        // Still the one request made by the user's change: taking over the server's value must not
        // send it back.
        QCOMPARE(TestSupport::requestsNamed("anywhere.setAlertAll").size(), 1);
    }

    // The block goes with service 7.
    void withdrawn()
    {
        AnywherePage page(app);
        // A QPointer becomes null when its object is destroyed, so it can be tested safely after
        // the block is gone.
        QPointer<SettingsItem> dropDown = page.dropDown();
        QVERIFY(dropDown);
        TestSupport::simSession().unassignService(7);
        // Keeps running the event loop until the condition holds or time runs out, so the
        // drop-down need not be destroyed within the call above.
        QTRY_VERIFY(!dropDown);
    }

    // The location list is a well-behaved model through adds, removals and a server change.
    void locationListModel()
    {
        AnywherePage page(app);
        QAbstractItemModel* list = page.controller()->getLocations();
        // Attached before the first change, because it checks the model as its signals arrive. In
        // QtTest mode a broken model rule fails this test.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
        page.rows().first()->setPhoneNumber(QString());
        // There is no ManualTime in this test, so the removal is waited for with the event loop
        // running.
        QTRY_COMPARE(removed.count(), 1);
        auto* first = qobject_cast<Zelq::Controllers::VHALocation*>(
            list->index(0, 0).data(Zelq::Controllers::VHALocationList::LocationRole).value<QObject*>());
        QVERIFY(first);
        // With Home removed, Car has moved up to row 0; a stale index or role would still give the
        // first number.
        QCOMPARE(first->getPhoneNumber(), QStringLiteral("+1 555 0302"));
        // Home is on the server's list again, so the model has to grow from two rows back to
        // three.
        TestSupport::simSession().setAnywhere(threeLocations());
        QCOMPARE(list->rowCount(), 3);
    }

    // The row's view loads without a warning; "+" opens the details with their texts, and a
    // check box there is one save.
    void rowView()
    {
        AnywherePage page(app);
        // Starts collecting before the engine exists, so warnings from loading the view are
        // included.
        TestSupport::QtWarningCollector warnings;
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        QQmlComponent component(
            &engine, QUrl(QStringLiteral("qrc:/modules/Quorvane/Controls/Settings/SettingsVarnholtAnywhereLocation.qml")));
        // Creation is split in two so that settingsItem is set before the component completes. The
        // view is declared after the engine and the page, so it is destroyed before both.
        std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        QVERIFY2(view, qPrintable(component.errorString()));
        view->setProperty("settingsItem", QVariant::fromValue<QObject*>(page.rows().at(1)));
        component.completeCreate();
        auto* details = view->findChild<QQuickItem*>(QStringLiteral("anywhereLocationDetails"));
        auto* expand = view->findChild<QQuickItem*>(QStringLiteral("anywhereLocationExpand"));
        auto* number = view->findChild<QQuickItem*>(QStringLiteral("anywhereLocationNumber"));
        QVERIFY(details && expand && number);
        QCOMPARE(number->property("placeholderText").toString(), QStringLiteral("Add number"));
        QCOMPARE(number->property("text").toString(), QStringLiteral("+1 555 0302"));
        QCOMPARE(expand->property("text").toString(), QStringLiteral("+"));
        QVERIFY(!details->isVisible());
        // Invokes the signal directly, so the test needs no mouse event or window position.
        QVERIFY(QMetaObject::invokeMethod(expand, "clicked"));
        QCOMPARE(expand->property("text").toString(), QStringLiteral("-"));
        QVERIFY(details->isVisible());
        const QStringList texts{"Do not Divert Calls (e.g. Do not Forward)", "Answer Confirmation", "Call Control"};
        const char* names[] = {"anywhereLocationDontDivert", "anywhereLocationAnswerConfirmation",
                               "anywhereLocationCallControl"};
        // Texts and names are paired by index, so both lists must keep the same order.
        for (int i = 0; i < 3; ++i) {
            auto* box = view->findChild<QQuickItem*>(QLatin1String(names[i]));
            QVERIFY(box);
            QCOMPARE(box->property("text").toString(), texts.at(i));
        }
        auto* description = view->findChild<QQuickItem*>(QStringLiteral("anywhereLocationDescription"));
        QCOMPARE(description->property("placeholderText").toString(), QStringLiteral("Set Description"));
        QCOMPARE(description->property("text").toString(), QStringLiteral("Car"));
        auto* answer = view->findChild<QQuickItem*>(QStringLiteral("anywhereLocationAnswerConfirmation"));
        // Setting the property and then invoking the signal stands in for a user's click. The
        // single request below shows that the two together do not save twice.
        answer->setProperty("checked", true);
        QVERIFY(QMetaObject::invokeMethod(answer, "toggled"));
        QCOMPARE(anywhereRequests(), QStringList{"saveLocationDetails"});

        // Swaps the item in the live view. The empty row does not allow expansion, so the button
        // must hide without the view being rebuilt.
        view->setProperty("settingsItem", QVariant::fromValue<QObject*>(page.emptyRow()));
        QVERIFY(!expand->isVisible());
        // Comes last so that it also covers warnings from opening the details and from swapping
        // the item.
        QCOMPARE(warnings.lines(), QStringList());
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
KC_OFFSCREEN_TEST_MAIN(TestAnywhereBlock, ZULKApplication, Initialized)
#include "tst_anywhere_block.moc"
