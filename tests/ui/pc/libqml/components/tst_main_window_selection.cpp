/*
 * Drives the main window's selection handlers, partly by direct calls and partly by real clicks
 * and keys, and checks what follows from them: selected rows, sources of the window's actions,
 * menu entries, question boxes and the requests the simulated service received. Each case builds
 * its own MainWindowFixture and takes a window from it. The people and history entries a case adds
 * go into the simulated service before the window is made. The helpers in the unnamed namespace
 * find rows, click them and turn results into plain lists that can be compared whole. What arrives
 * through the event loop is awaited with the QTRY macros before a case goes on.
 */
#include "libqml/components/main_window.h"

#include "Utils/Search/search_manager.h"
#include "Utils/Search/search_page.h"
#include "Utils/active_selection_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/menu_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "register_types.h"

#include <Zelq/Actions/ActiveCommsSourceComposite.h>
#include <Zelq/Actions/ContactSourceComposite.h>
#include <Zelq/Actions/Provider.h>
#include <Zelq/Contacts/Contacts.h>
#include <Zelq/Contacts/IContact.h>
#include <Zelq/MediaEngine/CallControllerBase.h>
#include <Zelq/Simulation/Service.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QGuiApplication>
#include <QTest>

#include <message_boxes.h>
#include <popup_menu_catcher.h>
#include <qt_warnings.h>
#include <search_groups.h>
#include <main_window_fixture.h>
#include <main_window_root.h>
#include <sim_requests.h>
#include <visual_items.h>
#include <window_context_menu.h>

#include <algorithm>
#include <sim_part.h>

using TestSupport::MainWindowFixture;
using TestSupport::simService;
using Utils::Search::SearchPagesModel;
using Config = QMap<int, QVariant>;

namespace {
using TestSupport::contextObject;
using TestSupport::rowNamed;

// Audio calls, chat and the chat connection.
const Config kCallsAndChat{{125, true}, {158, true}, {390, true}};

// Three people the test adds, sorted first in the contact list and in this order, so that
// their rows lie on screen one below the other. Each has a number: a call is what the list's
// default action does for them.
const QString kAaron = QStringLiteral("Aaron Aabye");
// Abel sits between the other two, so that an arrow key pressed on his row has a neighbour to
// reach in either direction.
const QString kAbel = QStringLiteral("Abel Aabye");
const QString kAda = QStringLiteral("Ada Aabye");
// The service reports calls and removals by address, so these are what outgoingCalls() and the
// contacts.remove requests are compared with; the names serve to find rows and to read the
// selection.
const QString kAaronJid = QStringLiteral("aaron.aabye@kestrov.invalid");
const QString kAbelJid = QStringLiteral("abel.aabye@kestrov.invalid");
const QString kAdaJid = QStringLiteral("ada.aabye@kestrov.invalid");

// A shown window with its contacts view, the three people in its list.
QML::MainWindow* showThreePeople(MainWindowFixture& fixture)
{
    // Counted up once per person, so that no two share a number: Aaron gets +1 555 0190, Abel 0191
    // and Ada 0192.
    int number = 190;
    for (const auto& person : {qMakePair(kAaronJid, kAaron), qMakePair(kAbelJid, kAbel), qMakePair(kAdaJid, kAda)})
        TestSupport::simPeople().addContact({{"jid", person.first}, {"displayName", person.second},
                                             {"20", QStringLiteral("+1 555 0%1").arg(number++)}});
    QML::MainWindow* window = fixture.make();
    window->resize(452, 680);
    // A QVERIFY here would return without a value, which a function returning a pointer cannot do.
    // Failure is therefore handed back as null, and the calling test does the QVERIFY.
    if (!TestSupport::showMainWindow(window))
        return nullptr;
    window->showContactList();
    return window;
}

// Callers treat null as a row that is not there yet and ask again inside QTRY_VERIFY after the
// window has just been shown.
QQuickItem* personRow(QML::MainWindow* window, const QString& name)
{
    return TestSupport::contactListRow(window->contentItem(), name);
}

// The addresses the user called, as the simulated service received the calls.
QStringList outgoingCalls()
{
    QStringList called;
    // A missing level of the snapshot turns into an empty map, so the result is then an empty list
    // and not an error.
    const QVariantMap calls = simService()->snapshot().value("parts").toMap().value("calls").toMap().value("calls").toMap();
    // The map is walked in the order of its keys, which need not be the order in which the calls
    // were made. An entry without "incoming" reads as false and counts as outgoing.
    for (const QVariant& call : calls)
        if (!call.toMap().value("incoming").toBool())
            called << call.toMap().value("remote").toString();
    return called;
}

// Gives the names sorted, so that a comparison does not depend on the order in which the rows were
// selected. Objects that are no IContact are left out, as are null pointers.
QStringList namesOf(const QList<QObject*>& contacts)
{
    QStringList names;
    for (QObject* object : contacts)
        if (auto* contact = qobject_cast<Zelq::Contacts::IContact*>(object))
            names << contact->getDisplayName();
    names.sort();
    return names;
}


// An activated window whose default call is an audio call, with that contact selected.
QML::MainWindow* openOnContact(MainWindowFixture& fixture, const QString& name)
{
    QML::MainWindow* window = fixture.make();
    // Only activated, not shown: the cases that use this helper call the window's and the
    // handler's methods directly and need no row on screen.
    if (!window->activate())
        return nullptr;
    window->setDefaultCallAction(Zelq::Actions::Action::Id(4));
    auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
    // Selected without a modifier, like a plain click, so that handleDefaultAction() in the
    // calling test has this contact to act on.
    contacts->select(rowNamed(contacts, name), Qt::NoModifier);
    return window;
}

using Clicks = QList<QPair<int, int>>; // (row after the first of three entries, modifiers)

// The list view of a list container of the shown window.
QQuickItem* listView(QML::MainWindow* window, const QString& container)
{
    auto* root = qobject_cast<QQuickItem*>(window->getRootObject());
    // The search takes two steps because the inner view is named "contactList" in the history's
    // container too. Looking for that name from the root could find the view of the wrong list.
    QQuickItem* found = root ? TestSupport::findVisualItem(root, container) : nullptr;
    return found ? TestSupport::findVisualItem(found, QStringLiteral("contactList")) : nullptr;
}

// The first of three entry rows in a row (no group heading among them), or -1.
int firstOfThreeEntries(QAbstractItemModel* model)
{
    // The bound keeps row + 2 inside the model, so with fewer than three rows the loop never runs
    // and the result is -1. With a heading in row 0 and entries in rows 1 to 3, row 0 is rejected
    // and 1 returned.
    for (int row = 0; row + 2 < model->rowCount(); ++row) {
        bool entries = true;
        for (int i = row; i < row + 3; ++i) {
            // A heading is a row whose type is present and 0. An absent type would also convert to
            // 0, hence the isValid() test: such a row counts as an entry.
            const QVariant type = model->index(i, 0).data(Utils::SelectionHandlerBase::ItemTypeRole);
            entries = entries && !(type.isValid() && type.toInt() == 0);
        }
        if (entries)
            return row;
    }
    return -1;
}

// Clicks the row's delegate in its middle, as a person does.
bool clickRow(QML::MainWindow* window, QQuickItem* list, int row, int modifiers)
{
    QQuickItem* delegate = nullptr;
    // The view's method is called by name through the meta-object. A list view creates delegates
    // only for rows in or near its visible part, so the pointer stays null for a row far away and
    // the click is refused.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
    if (!delegate || !delegate->isVisible())
        return false;
    const QPointF middle = delegate->mapToScene(QPointF(delegate->width() / 2, delegate->height() / 2));
    // A delegate may exist and yet lie outside the window. Returning false makes the test fail
    // here, at the click, and not later on a selection that never changed.
    if (!QRectF(0, 0, window->width(), window->height()).contains(middle))
        return false;
    // The modifiers travel as int because the test tables store them that way, and they become a
    // flag type again only here.
    QTest::mouseClick(window, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), middle.toPoint());
    return true;
}

// The entries an open QML menu shows.
QStringList shownEntries(QObject* menu)
{
    // A menu whose entries are not shown yet gives an empty list, which the caller uses to keep
    // waiting.
    QStringList texts;
    for (QQuickItem* item : TestSupport::MenuBarView::items(menu))
        if (item && item->isVisible() && item->objectName() != QLatin1String("menuBarSeparator"))
            texts << item->property("text").toString();
    return texts;
}

QList<int> selectedRows(Utils::SelectionHandlerBase* handler)
{
    QList<int> rows;
    // The selection model promises no order by row, so the rows are sorted below before they are
    // compared with an ascending list.
    for (const QModelIndex& index : handler->getSelectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}
} // namespace

// Lets QTest store the list in a data column and QFETCH read it back. It has to stand outside the
// namespace and before the first use. The alias is needed as well: the comma in the pair type
// would split the macro's argument in two.
Q_DECLARE_METATYPE(Clicks)

class TestMainWindowSelection : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after every data row, also after one that failed halfway, so a box left open
    // by an early return does not reach the next case.
    void cleanup()
    {
        TestSupport::deleteMessageBoxes();
    }

    // A plain click in the conversations drops the selected contact; Control keeps both.
    void activeSelectionAndContacts_data()
    {
        QTest::addColumn<int>("modifiers");
        // Serves for two checks: the number of contact sources the window has left and the number
        // of contacts still selected in their own handler.
        QTest::addColumn<int>("contactsLeft");
        QTest::newRow("plain") << int(Qt::NoModifier) << 0;
        QTest::newRow("control") << int(Qt::ControlModifier) << 1;
    }

    void activeSelectionAndContacts()
    {
        QFETCH(int, modifiers);
        QFETCH(int, contactsLeft);
        MainWindowFixture fixture(kCallsAndChat);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        auto* active = contextObject<Utils::ActiveSelectionHandler>(window, "activeSelectionHandler");
        QVERIFY(contacts && active);

        const int ines = rowNamed(contacts, QStringLiteral("Ines Lindqvale"));
        QVERIFY(ines >= 0);
        contacts->select(ines, Qt::NoModifier);
        // Sets the starting point: without one source here, the 0 expected for the plain click
        // would prove nothing.
        QCOMPARE(window->getContactsSource()->getSources().size(), 1);

        TestSupport::simCalls().incomingCall(QStringLiteral("hugo.harrowby@kestrov.invalid"));
        // The call reaches the model through the event loop, so row 0 must be awaited before it
        // can be selected.
        QTRY_VERIFY(active->getModel()->rowCount() > 0);
        active->select(0, modifiers);
        // The conversation becomes a source with either modifier; only the fate of the contact
        // differs between the two data rows.
        QCOMPARE(window->getActiveCommsSource()->getSources().size(), 1);
        QCOMPARE(window->getContactsSource()->getSources().size(), contactsLeft);
        QCOMPARE(contacts->getSelection().size(), contactsLeft);
    }

    // Clicks with Control and Shift on the rows of the contact list and the history.
    void clicksWithModifiers_data()
    {
        QTest::addColumn<bool>("history");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QList<int>>("selected"); // counted from the first of the three rows
        QTest::addColumn<int>("current");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        // The same four cases run for both lists, which makes eight data rows. The current row is
        // counted from the first of the three rows, like the selected ones.
        for (const bool history : {false, true}) {
            const char* list = history ? "history" : "contacts";
            // The first click leaves {0} with row 0 current; the second adds row 2 and makes it
            // current.
            QTest::addRow("%s: ctrl adds", list) << history << Clicks{{0, 0}, {2, ctrl}} << QList<int>{0, 2} << 2;
            // The third click takes row 0 out of {0, 2} and still makes it current, so the current
            // row is here one that is not selected.
            QTest::addRow("%s: ctrl toggles and makes current", list)
                << history << Clicks{{0, 0}, {2, ctrl}, {0, ctrl}} << QList<int>{2} << 0;
            // The range runs from the current row to the clicked one, and the current row stays at
            // 0, where the next shift-click would start again.
            QTest::addRow("%s: shift keeps the anchor", list)
                << history << Clicks{{0, 0}, {2, shift}} << QList<int>{0, 1, 2} << 0;
            // The range also works backwards: from row 2 up to row 0 all three are selected and
            // row 2 stays current.
            QTest::addRow("%s: shift upwards", list)
                << history << Clicks{{2, 0}, {0, shift}} << QList<int>{0, 1, 2} << 2;
        }
    }
    void clicksWithModifiers()
    {
        QFETCH(bool, history);
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        MainWindowFixture fixture(kCallsAndChat);
        // Three entries give the history the unbroken run that firstOfThreeEntries() looks for.
        // They are added for the contact list's data rows too, where they play no part.
        for (int i = 0; i < 3; ++i)
            TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "ines.lindqvale@kestrov.invalid"}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        // The clicks go to delegates at positions in the window, so it must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (history)
            window->showCallHistory();
        else
            window->showContactList();
        // The two handlers are different types, and a conditional expression needs a common one.
        // Casting one branch to the base class lets the other convert by itself.
        auto* handler = history ? static_cast<Utils::SelectionHandlerBase*>(contextObject<Utils::TimelineSelectionHandler>(
                                      window, "timelineSelectionHandler"))
                                : contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        QVERIFY(handler);
        // Watches the model for the rest of the case and reports broken row or signal rules as
        // test failures while the clicks change the selection.
        QAbstractItemModelTester tester(handler->getModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int first = firstOfThreeEntries(handler->getModel());
        QVERIFY(first >= 0);
        QQuickItem* list = listView(window, history ? QStringLiteral("historyList") : QStringLiteral("contactListContainer"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        // Scrolls to the first of the three rows, so that all three can have delegates inside the
        // window; clickRow() fails for a row that has none.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, first), Q_ARG(int, 0));

        for (const auto& click : clicks)
            QVERIFY(clickRow(window, list, first + click.first, click.second));

        // The table counts from the first entry, the handler from the top of the model. With first
        // at 1, {0, 2} becomes {1, 3}.
        QList<int> expected;
        for (int row : selected)
            expected << first + row;
        QCOMPARE(selectedRows(handler), expected);
        QCOMPARE(handler->getCurrentIndex(), first + current);
        // The handler keeps the modifiers of the latest click only, not a combination of those
        // before.
        QCOMPARE(int(handler->getLastSelectionModifiers()), clicks.last().second);
    }

    // With no current row a shift-click selects from the top of the list.
    void shiftClickWithoutCurrentRow()
    {
        MainWindowFixture fixture(kCallsAndChat);
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->showContactList();
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        QVERIFY(contacts);
        const int first = firstOfThreeEntries(contacts->getModel());
        QVERIFY(first >= 0);
        QQuickItem* list = listView(window, QStringLiteral("contactListContainer"));
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        // A current row left from the start would act as the anchor, so it is cleared and the -1
        // checked before the click.
        contacts->clearSelection();
        QCOMPARE(contacts->getCurrentIndex(), -1);

        QVERIFY(clickRow(window, list, first + 1, Qt::ShiftModifier));

        QList<int> expected;
        // The range starts at row 0 and not at the first entry, so headings above it are included.
        // With first at 1, the click goes to row 2 and rows 0, 1 and 2 are expected.
        for (int row = 0; row <= first + 1; ++row)
            expected << row;
        QCOMPARE(selectedRows(contacts), expected);
        // The shift-click selects but sets no current row, so a second one would start from the
        // top again.
        QCOMPARE(contacts->getCurrentIndex(), -1);
    }

    // An empty history selection empties the contact sources even after a contact.
    void emptyHistorySelectionResetsContacts()
    {
        MainWindowFixture fixture(kCallsAndChat);
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "ines.lindqvale@kestrov.invalid"}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        auto* history = contextObject<Utils::TimelineSelectionHandler>(window, "timelineSelectionHandler");
        QVERIFY(contacts && history);
        QTRY_VERIFY(history->getModel()->rowCount() > 0);
        history->select(0, Qt::NoModifier);
        // Control asks for the contact to be added beside the history row selected just before,
        // and the contact is thus the later choice of the two.
        contacts->select(rowNamed(contacts, QStringLiteral("Ines Lindqvale")), Qt::ControlModifier);
        // Makes sure there is something to empty, as the last check would otherwise pass without
        // clearSelection() doing anything.
        QVERIFY(!window->getContactsSource()->getSources().isEmpty());
        history->clearSelection();
        QVERIFY(window->getContactsSource()->getSources().isEmpty());
    }

    // A row selected among the search results is the window's selection as well: its object
    // becomes a source of the window's actions.
    void searchSelectionReachesTheWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("group");
        QTest::newRow("a contact") << int(SearchPagesModel::Contacts) << "My Contacts";
        QTest::newRow("a call") << int(SearchPagesModel::Calls) << "Recents";
    }
    void searchSelectionReachesTheWindow()
    {
        QFETCH(int, page);
        QFETCH(QString, group);
        MainWindowFixture fixture(kCallsAndChat);
        TestSupport::simCalls().addHistoryEntry({{"type", 0}, {"party", "ines.lindqvale@kestrov.invalid"}});
        QML::MainWindow* window = fixture.make();
        QVERIFY(window->activate());
        auto* search = contextObject<Utils::Search::SearchManager>(window, "mainWindowSearchManager");
        QVERIFY(search);
        Utils::Search::SearchPage* results = search->getPage(SearchPagesModel::Page(page));
        QVERIFY(results);
        results->setSearchText(QStringLiteral("Ines"));
        // Results come in after the text is set, so the group must have a row before one is looked
        // up.
        QTRY_VERIFY(!TestSupport::rowsOfGroup(results->getModel(), group).isEmpty());
        // groupRow() gives the row of the group's heading; the first result is the one right after
        // it.
        const int row = TestSupport::groupRow(results->getModel(), group) + 1;
        QObject* item = results->getModel()->index(row, 0).data(Zelq::Models::SearchGroups::ModelItemRole).value<QObject*>();
        QVERIFY(item);
        // The object must not be a source yet, so that finding it afterwards can only come from
        // the selection made in between.
        QVERIFY(!window->getContactsSource()->getSources().contains(item));
        // Goes through the search page's own handler and not the contact list's, since the link
        // from there to the window is what is tested.
        results->getSelectionHandler()->select(row, Qt::NoModifier);
        QVERIFY(window->getContactsSource()->getSources().contains(item));
    }

    // The arrow keys move the selection itself: Return then calls the contact they reached,
    // not the one clicked before, and that row is the one drawn selected.
    void arrowKeysChooseWhomReturnCalls_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("reached");
        QTest::addColumn<QString>("called");
        QTest::newRow("down") << int(Qt::Key_Down) << kAda << kAdaJid;
        QTest::newRow("up") << int(Qt::Key_Up) << kAaron << kAaronJid;
    }
    void arrowKeysChooseWhomReturnCalls()
    {
        QFETCH(int, key);
        QFETCH(QString, reached);
        QFETCH(QString, called);
        // Made before the window, so that warnings from building and showing it are collected too.
        TestSupport::QtWarningCollector warnings;
        MainWindowFixture fixture(kCallsAndChat);
        QML::MainWindow* window = showThreePeople(fixture);
        QVERIFY(window);
        window->setDefaultCallAction(Zelq::Actions::Action::AudioCall);
        QQuickItem* abel = nullptr;
        // The inner parentheses mark the assignment as intended. The macro repeats the lookup
        // until the row exists, and the pointer is then set for the lines below.
        QTRY_VERIFY((abel = personRow(window, kAbel)));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(abel));
        QTRY_VERIFY(abel->property("isSelected").toBool());

        QTest::keyClick(window, Qt::Key(key));
        QQuickItem* row = personRow(window, reached);
        QVERIFY(row);
        QTRY_VERIFY(row->property("isSelected").toBool());
        QVERIFY(!abel->property("isSelected").toBool());
        // Moving the selection must not call anyone; checked before Return, after which a call is
        // expected.
        QVERIFY(outgoingCalls().isEmpty());
        QTest::keyClick(window, Qt::Key_Return);
        // Compares the whole list, so a second call or one to Abel fails as well.
        QTRY_COMPARE(outgoingCalls(), QStringList{called});
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));
    }

    // A Control-click adds the row to the selection: both rows are drawn selected, their menu
    // offers to delete the contacts and not one contact, and Delete removes both.
    void controlClickSelectsBoth()
    {
        TestSupport::QtWarningCollector warnings;
        TestSupport::MessageBoxCleaner boxes;
        MainWindowFixture fixture(kCallsAndChat);
        QML::MainWindow* window = showThreePeople(fixture);
        QVERIFY(window);
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");
        auto* menus = contextObject<Utils::MenuHandler>(window, "menuHandler");
        QVERIFY(contacts && menus);
        QQuickItem* aaron = nullptr;
        QQuickItem* abel = nullptr;
        QQuickItem* ada = nullptr;
        // Each row is looked up only once those before it were found, and the whole chain is
        // repeated until all three pointers are set in one pass.
        QTRY_VERIFY((aaron = personRow(window, kAaron)) && (abel = personRow(window, kAbel))
                    && (ada = personRow(window, kAda)));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, TestSupport::centreOf(aaron));
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, TestSupport::centreOf(abel));

        QCOMPARE(namesOf(contacts->getSelectedContacts()), (QStringList{kAaron, kAbel}));
        QTRY_VERIFY(aaron->property("isSelected").toBool() && abel->property("isSelected").toBool());
        QVERIFY(!ada->property("isSelected").toBool());
        // As drawn: the two selected rows alike, the third row unlike them (on a display; the
        // leak check's offscreen platform grabs no picture).
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            QVERIFY(TestSupport::renderFrame(window));
            const QImage shot = window->grabWindow();
            QVERIFY(!shot.isNull());
            // Takes one pixel, 4 from the left edge at half height. The same spot in each row is
            // compared, so only the way the rows are drawn can make a difference.
            const auto colourOf = [&shot](QQuickItem* row) {
                return shot.pixelColor(row->mapToScene(QPointF(4, row->height() / 2)).toPoint());
            };
            QCOMPARE(colourOf(aaron), colourOf(abel));
            QVERIFY(colourOf(aaron) != colourOf(ada));
        }

        // Stands ready before the menu is opened, so that the opening is not missed.
        TestSupport::PopupMenuCatcher caught(menus);
        QVERIFY(TestSupport::openContextMenu(abel));
        QTRY_COMPARE(caught.menus.size(), 1);
        QObject* menu = TestSupport::windowContextMenu(window);
        QStringList shown;
        QTRY_VERIFY(!(shown = shownEntries(menu)).isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("Delete Contacts")), qPrintable(shown.join('|')));
        // The list is searched for whole entries, so "Delete Contacts" does not count as "Delete
        // Contact" and both checks can hold together.
        QVERIFY2(!shown.contains(QStringLiteral("Delete Contact")), qPrintable(shown.join('|')));
        // The menu must be gone before Delete is pressed below, or the key could go to the menu
        // and not to the list.
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        QTRY_VERIFY(!menu->property("visible").toBool());
        // Opening the menu on one of the two selected rows and closing it must leave both
        // selected, as Delete acts on this selection.
        QCOMPARE(namesOf(contacts->getSelectedContacts()), (QStringList{kAaron, kAbel}));
        // The question box draws a warning of its own on a display without a window manager.
        QVERIFY2(warnings.lines().isEmpty(), qPrintable(warnings.lines().join('\n')));

        // Set up before the key is pressed, because the box appears in answer to it and has to be
        // met with Yes without the test's further help.
        TestSupport::BoxAnswerer answerer(
            [](Dialogs::MessageWindow* box) { box->buttonBox()->button(QDialogButtonBox::Yes)->click(); });
        QTest::keyClick(window, Qt::Key_Delete);
        QTRY_COMPARE(answerer.text,
                     QStringLiteral("Are you sure you want to remove the selected contacts from your contact list?"));
        QStringList removed;
        for (const QVariantMap& request : TestSupport::requestsNamed(QStringLiteral("contacts.remove")))
            removed << request.value("jid").toString();
        // The two requests may come in either order, so the addresses are sorted before the
        // comparison.
        removed.sort();
        QCOMPARE(removed, (QStringList{kAaronJid, kAbelJid}));
        Zelq::Contacts::Contacts* list = fixture.session()->contactsManager().Ptr();
        // The list drops the contacts only after the requests went out, hence the waiting; Ada is
        // checked last, when the removal has taken effect.
        QTRY_VERIFY(!list->getContactByJid(kAaronJid) && !list->getContactByJid(kAbelJid));
        QVERIFY(list->getContactByJid(kAdaJid));
    }

    // UCaaS with chat: Enter on a contact whose default is an audio call asks first; a
    // selection change closes the question; a second question replaces the first.
    void callsOnlyUserIsAskedFirst()
    {
        MainWindowFixture fixture(kCallsAndChat, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = openOnContact(fixture, QStringLiteral("Ines Lindqvale"));
        QVERIFY(window);
        auto* contacts = contextObject<Utils::ContactSelectionHandler>(window, "contactSelectionHandler");

        window->handleDefaultAction();
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        Dialogs::MessageWindow* box = TestSupport::messageBoxes(TestSupport::ShownBoxes).first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Call (Ines Lindqvale)"));
        QVERIFY(box->text().contains(QStringLiteral("This user is configured to accept calls only.")));
        QCOMPARE(TestSupport::buttonTexts(box, TestSupport::SortedTexts), (QStringList{"Call Now", "Cancel"}));
        // A QPointer turns null when its object is deleted, so waiting for that proves the box is
        // really gone and not just hidden.
        QPointer<Dialogs::MessageWindow> first(box);
        // No call may exist while the question is open.
        QCOMPARE(fixture.session()->callController()->callCount(), 0);

        window->handleDefaultAction();
        // The first box must be gone before the shown ones are counted, otherwise the one picked
        // up as second could still be the first.
        QTRY_VERIFY(!first);
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        QPointer<Dialogs::MessageWindow> second(TestSupport::messageBoxes(TestSupport::ShownBoxes).first());

        // Selecting another contact makes the open question pointless, as it names the one
        // selected before.
        contacts->select(rowNamed(contacts, QStringLiteral("Hugo Harrowby")), Qt::NoModifier);
        QTRY_VERIFY(!second);
    }

    // Follows the same question to its other end: the call comes into being only once Call Now is
    // clicked.
    void callNowCalls()
    {
        MainWindowFixture fixture(kCallsAndChat, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = openOnContact(fixture, QStringLiteral("Ines Lindqvale"));
        QVERIFY(window);
        window->handleDefaultAction();
        QTRY_COMPARE(TestSupport::messageBoxes(TestSupport::ShownBoxes).size(), 1);
        QVERIFY(TestSupport::clickButton(TestSupport::messageBoxes(TestSupport::ShownBoxes).first(),
                                         QStringLiteral("Call Now")));
        QTRY_COMPARE(fixture.session()->callController()->callCount(), 1);
    }

    // Without the chat connection the call starts at once.
    void withoutChatTheCallStarts()
    {
        // Differs from kCallsAndChat only in the last value, so the missing question can be put
        // down to that setting alone.
        MainWindowFixture fixture({{125, true}, {158, true}, {390, false}}, {}, true, QStringLiteral("ucaas"));
        QML::MainWindow* window = openOnContact(fixture, QStringLiteral("Ines Lindqvale"));
        QVERIFY(window);
        window->handleDefaultAction();
        QTRY_COMPARE(fixture.session()->callController()->callCount(), 1);
        // Looked at after the call has started, when a question asked on the way would already be
        // showing.
        QVERIFY(TestSupport::messageBoxes(TestSupport::ShownBoxes).isEmpty());
    }
};

KC_MAIN_WINDOW_TEST_MAIN(TestMainWindowSelection)
#include "tst_main_window_selection.moc"
