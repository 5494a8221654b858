/*
 * Tests the team telephony window against a simulated service: a fixture takes numbered settings
 * and makes the window, the test then changes line states, settings or contacts, or sends events,
 * and reads back the window, its row model or the requests the service recorded. The seed variable
 * is held by the test object, so it is set before any session starts, and init() empties the
 * recorded requests so that each test counts from zero. Picking up is judged by the
 * "action.trigger" request and, in pickup(), by the last dialled number. The last two tests need
 * no window and call the placement functions with plain rectangles.
 */
#include "Dialogs/team_telephony_close_dialog.h"
#include "libqml/components/blf_window.h"
#include "libqml/components/blf_window_placement.h"

#include <Zelq/Actions/Action.h>
#include <Zelq/Actions/ActionData.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/Controllers/CommsSessionController.h>
#include <Zelq/Models/SelectionHandler.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMargins>
#include <QPixmap>
#include <QPushButton>
#include <QQuickItem>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <blf_window_fixture.h>
#include <log_capture.h>
#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <sim_requests.h>
#include <user_setting_guard.h>
#include <visual_items.h>
#include <sim_part.h>

using TestSupport::BlfWindowFixture;
using TestSupport::simService;
using TestSupport::UserSettingGuard;
using Config = QMap<int, QVariant>;

// Table columns store their values as meta types, and keptPosition_data() has a column of margins.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QMargins)

namespace {
// The three monitored lines of the seed. The server lists them as Dora, Ben, Carl, which differs
// from the order by last name.
const QString kDora = QStringLiteral("dora@kestrov.invalid");
const QString kBen = QStringLiteral("ben@kestrov.invalid");
const QString kCarl = QStringLiteral("carl@kestrov.invalid");

// Keeps the order of the model, so comparing the result checks the sorting as well as the names.
QStringList rowNames(QAbstractItemModel* model)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data(Qt::DisplayRole).toString();
    return names;
}

// Takes the model from the context of the root object, where the view finds it too, so tests see
// the rows the view shows. The root object must be loaded before the call.
QAbstractItemModel* listOf(QML::BlfWindow* window)
{
    return qobject_cast<QAbstractItemModel*>(
        QQmlEngine::contextForObject(window->getRootObject())->contextProperty("blfSelectionModel").value<QObject*>());
}

// An answered dialog may still exist as a top-level widget until it is deleted, so only visible
// ones count as open questions.
QList<Dialogs::TeamTelephonyCloseDialog*> closeDialogs()
{
    QList<Dialogs::TeamTelephonyCloseDialog*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialogs::TeamTelephonyCloseDialog*>(widget))
            if (dialog->isVisible())
                found << dialog;
    return found;
}

// The event is delivered before the function returns, so callers can look for a question straight
// away. Whether the window accepted the event is not looked at.
void requestClose(QWindow* window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(window, &event);
}

// Closes every close question left behind.
struct CloseDialogCleaner
{
    // A check that fails while a question is open would otherwise leave a dialog that
    // closeDialogs() counts in the next test. Tests declare this ahead of the fixture, so it runs
    // after the fixture is gone.
    ~CloseDialogCleaner() { qDeleteAll(closeDialogs()); }
};
} // namespace

// The seed guard is a member and so lasts as long as the test object; pickup() puts a second guard
// over it for the length of one row.
class TestBlfWindow : public QObject
{
    Q_OBJECT

    // Every session of this program signs in to the account of the busy-lamp seed.
    TestSupport::EnvGuard m_Seed{"ZELQ_SIM_SEED", KC_SEED};

private slots:
    // Qt Test calls this before each test function and before each row of a table, so no row sees
    // the requests of the one before.
    void init() { simService()->clearRequests(); }

    // The view loads without warnings and lists the lines in the order asked for.
    void listOrder_data()
    {
        QTest::addColumn<bool>("sortByName");
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("by last name") << true << int(Zelq::Models::Helper::LastName)
                                      << QStringList{"Ben Adams", "Carl Moss", "Dora Zeller"};
        // Passes the same field as the row above, to show that with key 193 off it has no effect
        // and the server's order stays.
        QTest::newRow("as the server lists them") << false << int(Zelq::Models::Helper::LastName)
                                                  << QStringList{"Dora Zeller", "Ben Adams", "Carl Moss"};
    }
    void listOrder()
    {
        QFETCH(bool, sortByName);
        QFETCH(int, field);
        QFETCH(QStringList, names);
        TestSupport::QtWarningCollector warnings;
        BlfWindowFixture fixture(Config{{193, sortByName}});
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        QVERIFY(window->getRootObject());
        QCOMPARE(window->title(), QStringLiteral("Team Telephony"));
        // Qt reads this dynamic property when it shows a window and then does not activate it.
        // Without it, showing the window would take the focus from the one the user works in.
        QCOMPARE(window->property("_q_showWithoutActivating").toBool(), true);
        window->changePrimarySortField(Zelq::Models::Helper::PrimarySortField(field));
        QAbstractItemModel* list = listOf(window);
        QVERIFY(list);
        // Stays attached to the model and fails the test as soon as the model breaks the rules of
        // Qt's item models.
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(rowNames(list), names);
        // 40 * 3.5 is 140, and 4 more make a minimum height of 144.
        QCOMPARE(window->minimumSize(), QSize(320, qRound(40 * 3.5) + 4));
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // The first name orders a list whose last names tie.
    void firstNameOrderDiffers()
    {
        BlfWindowFixture fixture(Config{{193, true}});
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        // Each entry holds the account, the first name and the last name. Ben and Dora now share
        // "Zeller", while Carl keeps "Moss".
        const QList<QStringList> names{{kBen, "Ben", "Zeller"}, {kCarl, "Carl", "Moss"}, {kDora, "Dora", "Zeller"}};
        for (const QStringList& name : names) {
            fixture.contact(name.at(0))->setProperty(Zelq::Contacts::Properties::FirstName, name.at(1));
            fixture.contact(name.at(0))->setProperty(Zelq::Contacts::Properties::LastName, name.at(2));
        }
        window->changePrimarySortField(Zelq::Models::Helper::FirstName);
        // The rows still show "Ben Adams" although his last name property is now "Zeller": the new
        // properties decide the order, not the displayed text.
        QCOMPARE(rowNames(listOf(window)), (QStringList{"Ben Adams", "Carl Moss", "Dora Zeller"}));
        window->changePrimarySortField(Zelq::Models::Helper::LastName);
        // "Moss" puts Carl first; Ben and Dora tie on "Zeller", and the first name then puts Ben
        // ahead of Dora.
        QCOMPARE(rowNames(listOf(window)), (QStringList{"Carl Moss", "Ben Adams", "Dora Zeller"}));
    }

    // Who calls whom, for screen readers and tooltips, only with key 191 on.
    void callerTexts_data()
    {
        QTest::addColumn<bool>("callerNames");
        QTest::newRow("caller names on") << true;
        QTest::newRow("caller names off") << false;
    }
    void callerTexts()
    {
        QFETCH(bool, callerNames);
        BlfWindowFixture fixture(Config{{191, callerNames}});
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        QSignalSpy changes(window, &QML::BlfWindow::ringingStateChanged);
        // Dora comes first in the contact ids, whatever the order of the rings.
        simService()->setBlfState(kBen, 3, QStringLiteral("Erin"));
        simService()->setBlfState(kDora, 3, QStringLiteral("Frank"));
        // One signal per ringing line, already counted here without waiting, and the same with
        // caller names on or off: key 191 affects the texts, not the signal.
        QCOMPARE(changes.count(), 2);
        const int dora = fixture.contact(kDora)->getId();
        const int ben = fixture.contact(kBen)->getId();
        // The expected text rests on this order. Should the ids ever come out the other way round,
        // the test stops here and not at a puzzling difference between two sentences.
        QVERIFY(dora < ben);
        // Every sentence ends with a space, the last one included, so the parts are simply strung
        // together.
        QCOMPARE(window->getRingingAccessibleText(),
                 callerNames ? QStringLiteral("Frank is calling to Dora Zeller Erin is calling to Ben Adams ") : QString());
        QCOMPARE(window->getBlfAlertedContactTooltip(ben), callerNames ? QStringLiteral("Erin") : QString());
        // A line that stops ringing loses its caller.
        simService()->setBlfState(kBen, 5, QString());
        QCOMPARE(window->getBlfAlertedContactTooltip(ben), QString());
    }

    // Picking up dials the pick-up code and the line's number with the audio call, else the
    // call from the other device.
    void pickup_data()
    {
        QTest::addColumn<QByteArray>("seed");
        QTest::addColumn<bool>("sipCall");
        QTest::addColumn<bool>("audioCalls");
        QTest::addColumn<bool>("audioEnabled");
        QTest::addColumn<bool>("otherDevice");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("dialled");

        const QByteArray withCode = KC_SEED;
        const QByteArray withoutCode = KC_SEED_WITHOUT_PICKUP;
        // Action 4 is the audio call and 6 the call from the other device. The audio call wins
        // when it is asked for, present and enabled; if one of these fails, 6 is used, and if that
        // is not there either, nothing is triggered or dialled, written as 0 and an empty number.
        QTest::newRow("audio call") << withCode << true << true << true << true << 4 << "*982001";
        QTest::newRow("without pick-up code") << withoutCode << true << true << true << true << 4 << "2001";
        QTest::newRow("audio call disabled") << withCode << true << true << false << true << 6 << "*982001";
        QTest::newRow("no audio call") << withCode << true << false << false << true << 6 << "*982001";
        QTest::newRow("no action at all") << withCode << true << false << false << false << 0 << "";
        QTest::newRow("other device") << withCode << false << true << true << true << 6 << "*982001";
    }
    void pickup()
    {
        QFETCH(QByteArray, seed);
        QFETCH(bool, sipCall);
        QFETCH(bool, audioCalls);
        QFETCH(bool, audioEnabled);
        QFETCH(bool, otherDevice);
        QFETCH(int, action);
        QFETCH(QString, dialled);

        // Must come before the fixture, since a session signs in to the account of the seed in
        // force at that moment.
        TestSupport::EnvGuard seedFile("ZELQ_SIM_SEED", seed);
        // Key 125 governs the audio call and 418 the call from the other device. That an action is
        // present but disabled is a separate case, set further down.
        BlfWindowFixture fixture(Config{{125, audioCalls}, {418, otherDevice}});
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        auto* provider = window->findChild<Zelq::Actions::Provider*>();
        QVERIFY(provider);
        // With key 125 off there may be no audio action at all, hence the check for null.
        if (Zelq::Actions::Action* audio = provider->getActionById(Zelq::Actions::Action::AudioCall))
            audio->setEnabled(audioEnabled);
        // Making the window may already have sent requests; only those caused by the pick-up
        // should count.
        simService()->clearRequests();

        window->pickupBlfCall(fixture.contact(kDora), sipCall);

        const QList<QVariantMap> triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        // Comparing the size first also protects the call of first(), since a failed comparison
        // leaves the function before the list is read.
        QCOMPARE(triggered.size(), action ? 1 : 0);
        if (action)
            QCOMPARE(triggered.first().value("id").toInt(), action);
        QCOMPARE(fixture.session()->commsSessionController()->getLastDialedNumber(), dialled);
    }

    // The row menu's answer actions pick up by call and by the other device.
    void menuActionsPickUp_data()
    {
        QTest::addColumn<int>("menuAction");
        QTest::addColumn<int>("action");
        // The numbers of the menu entries are not those of the triggered actions: entry 1 leads to
        // action 4 and entry 2 to action 6. Entry 3 shows that other entries trigger nothing.
        QTest::newRow("answer") << 1 << 4;
        QTest::newRow("answer on the other device") << 2 << 6;
        QTest::newRow("another action") << 3 << 0;
    }
    void menuActionsPickUp()
    {
        QFETCH(int, menuAction);
        QFETCH(int, action);
        // No settings are passed, so both ways of answering have to be available with the
        // fixture's defaults.
        BlfWindowFixture fixture;
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        simService()->clearRequests();
        Zelq::Actions::ActionData data(menuAction);
        // Emits the menu handler's signal directly, so no menu has to be opened; it reaches the
        // window only through the connection made while the window was set up.
        emit fixture.menuHandler()->menuActionTriggered(data, *fixture.contact(kDora));
        const QList<QVariantMap> triggered = TestSupport::requestsNamed(QStringLiteral("action.trigger"));
        QCOMPARE(triggered.size(), action ? 1 : 0);
        if (action)
            QCOMPARE(triggered.first().value("id").toInt(), action);
    }

    // A line ringing raises the window, taking the focus from the user's other window only
    // with setting 27 on; the end of all rings hides it when it is not to show.
    // Pressing a line selects it; dragging it on carries the selection's contacts as the
    // contact drag that conversations take.
    void draggedLineCarriesTheSelection()
    {
        BlfWindowFixture fixture;
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem* row = nullptr;
        // The view may create and lay out its rows some time after the window is shown, so the
        // search is repeated. It matches the contact object, not a text or position, and skips
        // rows that are hidden or have no height; the assignment inside the macro keeps the row
        // that was found.
        QTRY_VERIFY((row = [&]() -> QQuickItem* {
            for (QQuickItem* candidate : TestSupport::itemsNamed(window->contentItem(), QStringLiteral("blfRow")))
                if (candidate->isVisible() && candidate->height() > 0
                    && candidate->property("contact").value<QObject*>() == fixture.contact(kDora))
                    return candidate;
            return nullptr;
        }()));
        QQuickItem* area = TestSupport::findVisualItem(row, QStringLiteral("blfRowArea"));
        QVERIFY(area);
        QVERIFY(TestSupport::settledInPlace(row));
        // The old SIGNAL() form is needed because the variable is a plain QQuickItem, a type that
        // does not declare this signal. The signature has to match that of the item itself.
        QSignalSpy drags(area, SIGNAL(startDrag(QString,QByteArray,QPixmap)));

        const QPoint from = TestSupport::centreOf(row);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // Moves in two steps to 40 pixels below the press, so there is clear movement with the
        // button held. Both steps together must start one drag, not one each.
        QTest::mouseMove(window, from + QPoint(0, 20));
        QTest::mouseMove(window, from + QPoint(0, 40));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, 40));
        QCOMPARE(drags.size(), 1);
        QCOMPARE(drags.first().at(0).toString(), QStringLiteral("application/zulk.contact"));
        // The dragged data is the contact id as plain text. Nothing was selected beforehand, so
        // finding Dora's id shows that the press itself selected her line.
        QCOMPARE(QString::fromUtf8(drags.first().at(1).toByteArray()), QString::number(fixture.contact(kDora)->getId()));
    }

    void alertsShowAndHide_data()
    {
        QTest::addColumn<bool>("moveFocus");
        QTest::newRow("with the focus") << true;
        QTest::newRow("without the focus") << false;
    }
    void alertsShowAndHide()
    {
        QFETCH(bool, moveFocus);
        BlfWindowFixture fixture;
        // The guards need the fixture's session, so they are declared after it and are destroyed
        // before it.
        UserSettingGuard show(fixture.session(), 21);
        UserSettingGuard bringToFront(fixture.session(), 24);
        UserSettingGuard focus(fixture.session(), 27);
        show.set(false);
        bringToFront.set(true);
        focus.set(moveFocus);
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        window->updateSettings();
        // With setting 21 off the window has to start hidden, otherwise its being visible after
        // the ring would prove nothing.
        QVERIFY(!window->isVisible());
        // Plays the part of the user's other window: it holds the focus first, so that taking or
        // leaving the focus can be told apart.
        QWindow work;
        work.resize(200, 100);
        work.show();
        work.requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), &work);
        // Made only now, so that changes of the flag during the set-up are not counted.
        QSignalSpy onTop(window, &QML::Window::alwaysOnTopChanged);

        simService()->setBlfState(kDora, 3, QString());
        QTRY_VERIFY(window->isVisible());
        if (moveFocus) {
            QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow*>(window));
            QCOMPARE(onTop.count(), 0);
        } else {
            // On top for a moment instead, leaving the focus where it was.
            QCOMPARE(onTop.count(), 2);
            QCOMPARE(onTop.at(0).at(0).toBool(), true);
            QCOMPARE(onTop.at(1).at(0).toBool(), false);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // Lets pending window system events through, so that a late change of focus would
            // still be caught by the comparison below.
            QGuiApplication::sync();
            // The offscreen platform activates every window it shows.
            if (QGuiApplication::platformName() != QLatin1String("offscreen"))
                QCOMPARE(QGuiApplication::focusWindow(), &work);
        }
        QCOMPARE(window->isAlwaysOnTop(), false);
        // Ends the only ring. The window must be hidden by the time the call returns, as setting
        // 21 does not ask for it.
        simService()->setBlfState(kDora, 2, QString());
        QVERIFY(!window->isVisible());
    }

    // Closing hides the window: at once without question, else after "Yes".
    void closeFlow_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("keepAsking");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("askAfter");
        // The last column is what setting 31 holds at the end. "No" keeps the window and both
        // settings, and "Yes" hides the window; only "Yes" with the box cleared turns the question
        // off for later.
        QTest::newRow("without question") << false << "" << false << true << false;
        QTest::newRow("no") << true << "No" << true << false << true;
        QTest::newRow("yes, ask again") << true << "Yes" << true << true << true;
        QTest::newRow("yes, stop asking") << true << "Yes" << false << true << false;
    }
    void closeFlow()
    {
        QFETCH(bool, ask);
        QFETCH(QString, answer);
        QFETCH(bool, keepAsking);
        QFETCH(bool, hidden);
        QFETCH(bool, askAfter);
        CloseDialogCleaner cleaner;
        BlfWindowFixture fixture;
        UserSettingGuard show(fixture.session(), 21);
        UserSettingGuard askSetting(fixture.session(), 31);
        show.set(true);
        askSetting.set(ask);
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        window->updateSettings();
        QVERIFY(window->isVisible());

        requestClose(window);
        // Closing must only hide the window; the object itself still has to be there.
        QVERIFY(fixture.window());
        if (ask) {
            QCOMPARE(closeDialogs().size(), 1);
            Dialogs::TeamTelephonyCloseDialog* dialog = closeDialogs().first();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Warning"));
            QCOMPARE(dialog->findChild<QLabel*>("label")->text(),
                     QStringLiteral("By closing this window, you will no longer be able to receive team call status "
                                    "updates. To open the window again, go to Options > Services.\n\nAre you sure you "
                                    "want to close the window?"));
            auto* box = dialog->findChild<QCheckBox*>("alwaysAskCheckBox");
            // The box starts checked, so keepAsking true leaves it as it is and false clears it.
            QVERIFY(box->isChecked());
            // A second close only raises the open question.
            requestClose(window);
            QCOMPARE(closeDialogs().size(), 1);
            box->setChecked(keepAsking);
            dialog->findChild<QPushButton*>(answer == QLatin1String("Yes") ? "yesButton" : "noButton")->click();
            // Waits until no question is open, so the checks below see the state after the answer
            // was dealt with.
            QTRY_VERIFY(closeDialogs().isEmpty());
        }
        QCOMPARE(window->isVisible(), !hidden);
        // Setting 21 has to follow the window: a confirmed close turns it off, and "No" leaves it
        // on.
        QCOMPARE(show.value().toBool(), !hidden);
        QCOMPARE(askSetting.value().toBool(), askAfter);
    }

    // The session's shutdown closes and deletes the window without question, also one that
    // asks before closing and has its question open.
    void shutdownDeletesTheWindow()
    {
        CloseDialogCleaner cleaner;
        BlfWindowFixture fixture;
        UserSettingGuard askSetting(fixture.session(), 31);
        askSetting.set(true);
        // Turns null once the window is deleted. The test needs that because the shutdown deletes
        // the window, not the test.
        QPointer<QML::BlfWindow> window = fixture.make();
        QVERIFY(window);
        window->show();
        requestClose(window);
        QCOMPARE(closeDialogs().size(), 1);
        QPointer<Dialogs::TeamTelephonyCloseDialog> question = closeDialogs().first();
        simService()->shutDownSession();
        // The deletion may happen after the shutdown call has returned, so it is waited for. The
        // question, which nobody answered, must be gone by then as well.
        QTRY_VERIFY(!window);
        QVERIFY(!question);
    }

    // A directory answer renames the monitored contact from its first and last name.
    void syncRenamesTheContact()
    {
        BlfWindowFixture fixture;
        QML::BlfWindow* window = fixture.make();
        QVERIFY(window);
        TestSupport::LogCapture log;
        // Field 5 of the answer holds the first name and field 7 the last name, which together
        // make "Carlos Mosse".
        TestSupport::simSearch().setSyncResult(kCarl, {{"5", "Carlos"}, {"7", "Mosse"}}, false);
        simService()->requestBlfContactSync(kCarl);
        QTRY_COMPARE(fixture.contact(kCarl)->getDisplayName(), QStringLiteral("Carlos Mosse"));
        // One entry for the old name and one for the new: the contact must be renamed once, not
        // again for the same answer.
        QVERIFY(log.texts(2).filter(QStringLiteral("Updating contact: Carl Moss")).size() == 1);
        QVERIFY(log.texts(2).filter(QStringLiteral("with new name: Carlos Mosse")).size() == 1);
        QVERIFY(rowNames(listOf(window)).contains(QStringLiteral("Carlos Mosse")));
    }

    // Kept inside the usable area, also on a screen left of the primary one, with and without a
    // decoration (8 px borders and a 30 px title bar) around the window's own rectangle. The
    // position is applied as the window applies it, ten times over, as every added row and
    // desktop change does: once kept, it stays where it is.
    void keptPosition_data()
    {
        // The client rectangle is the window without its decoration, and the kept point is that
        // rectangle's top left corner, not the frame's.
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("kept");
        const QMargins none;
        // Left, top, right and bottom: a client of 320 x 200 gets a frame of 336 x 238.
        const QMargins decorated(8, 30, 8, 8);
        const QRect origin(0, 0, 1280, 1000);
        const QRect left(-1280, 0, 1280, 1000);
        const QRect belowPanel(0, 40, 1280, 900);
        QTest::newRow("inside") << QRect(100, 100, 320, 200) << none << origin << QPoint(100, 100);
        QTest::newRow("left of the screen") << QRect(-50, 100, 320, 200) << none << origin << QPoint(0, 100);
        // The window is pushed back until its right edge meets the area's: 1280 - 320 = 960.
        QTest::newRow("right of the screen") << QRect(1100, 100, 320, 200) << none << origin << QPoint(960, 100);
        QTest::newRow("below the screen") << QRect(100, 900, 320, 200) << none << origin << QPoint(100, 800);
        QTest::newRow("inside the left screen") << QRect(-1000, 100, 320, 200) << none << left << QPoint(-1000, 100);
        // This screen spans x from -1280 to 0, so the limit is 0 - 320 = -320. Negative positions
        // are valid here and must not be pulled to 0.
        QTest::newRow("past the left screen's right edge") << QRect(-100, 100, 320, 200) << none << left
                                                           << QPoint(-320, 100);
        QTest::newRow("past the left screen's left edge") << QRect(-1300, 100, 320, 200) << none << left
                                                          << QPoint(-1280, 100);
        QTest::newRow("above the screen") << QRect(100, -40, 320, 200) << none << origin << QPoint(100, 0);
        // When both edges cannot fit, the top one wins: lining up the bottom would give 1000 -
        // 1100 = -100 and push the top out of view.
        QTest::newRow("taller than the screen") << QRect(100, 100, 320, 1100) << none << origin << QPoint(100, 0);

        // Frame (92, 70, 336, 238) around the client rectangle (100, 100, 320, 200).
        QTest::newRow("decorated, inside") << QRect(100, 100, 320, 200) << decorated << origin << QPoint(100, 100);
        QTest::newRow("decorated, at the top") << QRect(100, 30, 320, 200) << decorated << origin << QPoint(100, 30);
        // The frame ends exactly at the edge, 792 + 200 + 8 = 1000, and that still counts as
        // inside.
        QTest::newRow("decorated, at the bottom") << QRect(100, 792, 320, 200) << decorated << origin
                                                  << QPoint(100, 792);
        QTest::newRow("decorated, left of the screen") << QRect(-50, 100, 320, 200) << decorated << origin
                                                       << QPoint(8, 100);
        // The frame may start at 1280 - 336 = 944 at most, which puts the client at 944 + 8 = 952.
        QTest::newRow("decorated, right of the screen") << QRect(1100, 100, 320, 200) << decorated << origin
                                                        << QPoint(952, 100);
        // The frame ends at the area's bottom: 1000 - 238 = 762, plus the 30 px title bar.
        QTest::newRow("decorated, below the screen") << QRect(100, 900, 320, 200) << decorated << origin
                                                     << QPoint(100, 792);
        QTest::newRow("decorated, title bar above the screen") << QRect(100, 10, 320, 200) << decorated << origin
                                                               << QPoint(100, 30);
        QTest::newRow("decorated, taller than the screen") << QRect(100, 100, 320, 1000) << decorated << origin
                                                           << QPoint(100, 30);
        // The frame would start at 50 - 30 = 20, above the area's top at 40, so it moves to 40 and
        // the client to 70.
        QTest::newRow("decorated, under a top panel") << QRect(100, 50, 320, 200) << decorated << belowPanel
                                                      << QPoint(100, 70);
        // This area ends at 40 + 900 = 940: the frame starts at 940 - 238 = 702 and the client at
        // 702 + 30 = 732.
        QTest::newRow("decorated, below a shorter area") << QRect(100, 900, 320, 200) << decorated << belowPanel
                                                         << QPoint(100, 732);
        QTest::newRow("decorated, inside the left screen") << QRect(-1000, 100, 320, 200) << decorated << left
                                                           << QPoint(-1000, 100);
        // Here the frame is limited to 0 - 336 = -336, so the client lands at -328.
        QTest::newRow("decorated, past the left screen's right edge") << QRect(-100, 100, 320, 200) << decorated
                                                                      << left << QPoint(-328, 100);
        QTest::newRow("decorated, past the left screen's left edge") << QRect(-1300, 100, 320, 200) << decorated
                                                                     << left << QPoint(-1272, 100);
    }
    void keptPosition()
    {
        QFETCH(QRect, client);
        QFETCH(QMargins, margins);
        QFETCH(QRect, area);
        QFETCH(QPoint, kept);
        for (int pass = 1; pass <= 10; ++pass) {
            // The frame is built anew around the moved client in each pass. If the placement gave
            // back the frame's corner instead of the client's, the window would creep by 8 and 30
            // pixels per pass, and the loop would show it.
            const QRect frame = client.marginsAdded(margins);
            // An added row keeps y; a desktop change keeps x and y.
            const QPoint moved(QML::BlfPlacement::keptX(client, frame, area),
                               QML::BlfPlacement::keptY(client, frame, area));
            QVERIFY2(moved == kept,
                     qPrintable(QStringLiteral("pass %1: (%2, %3)").arg(pass).arg(moved.x()).arg(moved.y())));
            // Feeds the kept position into the next pass, which must give the same point again.
            client.moveTopLeft(moved);
        }
    }

    void positionNextTo_data()
    {
        QTest::addColumn<QRect>("mainFrame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("position");
        const QRect origin(0, 0, 1280, 1000);
        const QRect left(-1280, 0, 1280, 1000);
        // The right side is tried first: 100 + 400 = 500, and 500 + 320 = 820 still fits into
        // 1280. The top is that of the main window, 50.
        QTest::newRow("right of the main window") << QRect(100, 50, 400, 600) << origin << QPoint(500, 50);
        // On the right 1200 + 320 = 1520 would pass the edge at 1280, so the window goes to the
        // left: 900 - 320 = 580.
        QTest::newRow("left of the main window") << QRect(900, 50, 300, 600) << origin << QPoint(580, 50);
        // Neither side has room: the right one ends at 1520 and the left one would start at 100 -
        // 320 = -220, so the area's left edge is used.
        QTest::newRow("never left of the area") << QRect(100, 50, 1100, 600) << origin << QPoint(0, 50);
        QTest::newRow("left screen, right") << QRect(-1200, 50, 400, 600) << left << QPoint(-800, 50);
        // The right side would end at -100 + 320 = 220, past this screen's edge at 0, so the left
        // side is taken: -400 - 320 = -720.
        QTest::newRow("left screen, left") << QRect(-400, 50, 300, 600) << left << QPoint(-720, 50);
        QTest::newRow("left screen, area edge") << QRect(-1200, 50, 1100, 600) << left << QPoint(-1280, 50);
    }
    void positionNextTo()
    {
        QFETCH(QRect, mainFrame);
        QFETCH(QRect, area);
        QFETCH(QPoint, position);
        // The size to place is the same for all rows, and the expected x values rest on its width
        // of 320.
        QCOMPARE(QML::BlfPlacement::nextTo(mainFrame, QRect(0, 0, 320, 400), area), position);
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestBlfWindow)
#include "tst_blf_window.moc"
