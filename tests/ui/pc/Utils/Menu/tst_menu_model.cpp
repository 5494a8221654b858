/*
 * Checks the list model behind a menu: inserting, moving and removing rows, ownership of its
 * entries, the vote it casts on behalf of its content, and the passing on of triggers from
 * sub-menus. Most cases attach a QAbstractItemModelTester, which checks the model's row signals
 * and indexes while the case runs. Separators are worked out in a delayed pass started by a timer,
 * so a case that looks at them or at the timer first waits for a pending pass. Removed entries are
 * also deleted later, which is why some cases look both before and after the event loop has run.
 */
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"

#include "menu_test_support.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
namespace MB = Utils::MenuBar;

namespace {
const unsigned kAll = 0xFFFFFFFFu;

QTimer* separatorTimer(MenuModel* model)
{
    // Searches direct children only, so the timer of a sub-menu model deeper in the tree is not
    // picked up by mistake.
    return model->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

// Lets the pending separator pass run.
bool waitForSeparatorPass(MenuModel* model)
{
    QTimer* timer = separatorTimer(model);
    // An idle timer means that no pass is due. Returning false at once fails the caller without
    // waiting out the full second.
    if (!timer->isActive())
        return false;
    QSignalSpy spy(timer, &QTimer::timeout);
    // Holds only if the pass ran once and did not start the timer again.
    return spy.wait(1000) && spy.count() == 1 && !timer->isActive();
}

QStringList texts(const MenuModel& model)
{
    QStringList result;
    // Goes by rows, so an item standing in two rows gives its text twice.
    for (const MenuItem* item : model.getItems())
        result << item->getText();
    return result;
}
} // namespace

class TestMenuModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<MenuItem*>(); qRegisterMetaType<MenuModel*>(); }
    void roleAndData();
    void addRows_data();
    void addRows();
    void separators_data();
    void separators();
    void contentVote();
    void itemStandingTwice();
    void removalDeletesOwnItemsOnly();
    void destroyedItemLeavesModel();
    void clear();
    void isEmpty();
    void moveItem();
    void guards();
    void triggeredReachesRoot();
    void indexOfLayoutItemType();
    void createModelFromQMenu();
};

void TestMenuModel::roleAndData()
{
    MenuModel model(nullptr, MB::WindowContext::EMainWindow);
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{Qt::UserRole + 1, "menuItem"}}));
    // Qt::UserRole is 256, so the single role is 256 + 1 = 257. The number is spelled out because
    // data() is called with it below.
    QCOMPARE(int(MenuModel::MenuItemRole), 257);

    MenuItem* item = model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    QCOMPARE(item->parent(), &model);
    QCOMPARE(item->getWindowContext(), unsigned(MB::WindowContext::EMainWindow));
    const QModelIndex index = model.index(0);
    QCOMPARE(model.data(index, 257).value<MenuItem*>(), item);
    // Roles other than the model's own give an invalid value, the display role included.
    QVERIFY(!model.data(index, Qt::DisplayRole).isValid());
    QCOMPARE(model.getItemAt(0), item);
    // One row exists, so 1 is the first row past the end. Both sides out of range give null.
    QVERIFY(!model.getItemAt(1));
    QVERIFY(!model.getItemAt(-1));
    QCOMPARE(model.property("count").toInt(), 1);

    // Invokable for QML.
    MenuItem* viaMeta = nullptr;
    QVERIFY(QMetaObject::invokeMethod(&model, "getItemAt",
                                      Q_RETURN_ARG(Utils::Menu::MenuItem*, viaMeta),
                                      Q_ARG(int, 0)));
    QCOMPARE(viaMeta, item);
}

void TestMenuModel::addRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");
    // The row is the place the new entry takes. With two rows present 2 still counts as the end,
    // while -1 and 7 are out of range and append as well.
    QTest::newRow("first") << 0 << QStringList({"N", "A", "B"});
    QTest::newRow("middle") << 1 << QStringList({"A", "N", "B"});
    QTest::newRow("end") << 2 << QStringList({"A", "B", "N"});
    QTest::newRow("negative appends") << -1 << QStringList({"A", "B", "N"});
    QTest::newRow("beyond appends") << 7 << QStringList({"A", "B", "N"});
}

void TestMenuModel::addRows()
{
    QFETCH(int, row);
    QFETCH(QStringList, expected);

    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    model.addMenuItem(model.createMenuItem(QStringLiteral("B")));

    // The spies start after A and B are in, so they count the third insertion alone.
    QSignalSpy inserted(&model, &MenuModel::rowsInserted);
    QSignalSpy count(&model, &MenuModel::countChanged);
    model.addMenuItem(model.createMenuItem(QStringLiteral("N")), row);
    QCOMPARE(texts(model), expected);
    QCOMPARE(inserted.count(), 1);
    // Argument 1 is the first inserted row. For a requested row of 7 it must be 2, the row really
    // used, or views would go wrong.
    QCOMPARE(inserted.at(0).at(1).toInt(), expected.indexOf("N"));
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 3);
}

// Rows: "A" a visible entry, "a" a hidden entry, "-" a separator.
void TestMenuModel::separators_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("shown"); // one digit per separator, in order
    // A separator is shown only with a visible entry somewhere before and after it, and of several
    // in the same gap only the first stays. In A--B that gives 1 for the first and 0 for the
    // second.
    QTest::newRow("double separator") << "A--B" << "10";
    QTest::newRow("leading") << "-A" << "0";
    QTest::newRow("trailing") << "A-" << "0";
    QTest::newRow("before hidden end") << "A-c" << "0";
    // The hidden entry counts as absent, so both separators fall into the gap between A and B and
    // only the first is shown.
    QTest::newRow("hidden between") << "A-c-B" << "10";
    QTest::newRow("between") << "A-B" << "1";
    QTest::newRow("two groups") << "A-B-C" << "11";
    QTest::newRow("only separators") << "--" << "00";
}

void TestMenuModel::separators()
{
    QFETCH(QString, rows);
    QFETCH(QString, shown);

    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    // Context of the hiding votes. They last only as long as it does, so it has to live until the
    // separators are compared.
    QObject hider;
    QList<MenuItem*> separators;
    for (const QChar c : rows) {
        if (c == '-') {
            separators << model.addSeparator();
            continue;
        }
        // The letter becomes the entry's text, and lower case marks it as hidden.
        MenuItem* item = model.addMenuItem(model.createMenuItem(QString(c)));
        if (c.isLower())
            item->getCreateVoter(&hider)->setVisible(false);
    }
    // The 5 ms single shot gathers a burst of changes, so that filling a menu does not work out
    // the separators after each row.
    QCOMPARE(separatorTimer(&model)->interval(), 5);
    QVERIFY(separatorTimer(&model)->isSingleShot());

    // The whole burst gives one pass.
    QVERIFY(waitForSeparatorPass(&model));
    QString actual;
    for (const MenuItem* separator : separators)
        actual += separator->isVisible() ? '1' : '0';
    QCOMPARE(actual, shown);
}

void TestMenuModel::contentVote()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    // An empty model votes against both, which is what disables or hides the entry that opens it.
    QVERIFY(!model.getVoter()->isEnabled());
    QVERIFY(!model.getVoter()->isVisible());

    model.addSeparator();
    model.addTextItem(QStringLiteral("label"));
    QVERIFY(!model.getVoter()->isEnabled());
    QVERIFY(!model.getVoter()->isVisible());

    MenuItem* item = model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    // One usable entry turns both votes, whatever separators and labels stand beside it.
    QVERIFY(model.getVoter()->isEnabled());
    QVERIFY(model.getVoter()->isVisible());

    QObject context;
    item->getCreateVoter(&context)->setEnabled(false);
    // A disabled entry still counts for visibility, so the menu is shown but cannot be used.
    QVERIFY(!model.getVoter()->isEnabled());
    QVERIFY(model.getVoter()->isVisible());

    // A visibility change also re-runs the separator pass.
    QVERIFY(waitForSeparatorPass(&model));
    item->getCreateVoter(&context)->setVisible(false);
    QVERIFY(!model.getVoter()->isVisible());
    QVERIFY(separatorTimer(&model)->isActive());
}

void TestMenuModel::itemStandingTwice()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    // The QPointer shows whether the item still lives after each removal.
    QPointer<MenuItem> item = model.createMenuItem(QStringLiteral("A"));
    {
        LogCapture failures;
        model.addMenuItem(item);
        model.addMenuItem(item);
        // Adding the same item again is allowed, so no failure may be logged. Should there be one,
        // its text is printed.
        QVERIFY2(failures.texts(4).isEmpty(), qPrintable(failures.texts(4).join('\n')));
    }
    QCOMPARE(model.rowCount(), 2);

    QSignalSpy triggered(&model, &MenuModel::triggered);
    item->trigger();
    // The item fills two rows, yet a second connection would report each trigger twice.
    QCOMPARE(triggered.count(), 1); // one connection only

    // Takes out one of the two rows by index. While the other row remains, the item must neither
    // be deleted nor disconnected.
    model.removeMenuItem(0);
    QCOMPARE(model.rowCount(), 1);
    // Delivers pending deletions now, so the check that follows would catch one scheduled too
    // early.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(triggered.count(), 2);
    QCOMPARE(triggered.at(1).at(0).value<MenuItem*>(), item.data());

    // With its last row gone the item belongs to no row any more, and since the model is its
    // parent it is deleted on the next pass.
    model.removeMenuItem(item);
    QCOMPARE(model.rowCount(), 0);
    QTRY_VERIFY(item.isNull());
}

void TestMenuModel::removalDeletesOwnItemsOnly()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    QObject owner;
    // Its parent is another object, so the model may show it but must not delete it.
    auto* foreign = new MenuItem(QStringLiteral("F"), &owner, kAll);
    QPointer<MenuItem> own = model.addMenuItem(model.createMenuItem(QStringLiteral("O")));
    model.addMenuItem(foreign);

    QSignalSpy count(&model, &MenuModel::countChanged);
    QSignalSpy triggered(&model, &MenuModel::triggered);
    model.removeMenuItem(foreign);
    model.removeMenuItem(own.data());
    // Each removal reports the count once, whoever owns the item.
    QCOMPARE(count.count(), 2);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(own); // only on the next pass
    QTRY_VERIFY(own.isNull());
    // The loop has run by now, so a deletion wrongly scheduled for the foreign item would already
    // have struck.
    QCOMPARE(foreign->parent(), &owner);

    // A removed item is cut off from the model.
    foreign->trigger();
    QCOMPARE(triggered.count(), 0);
}

void TestMenuModel::destroyedItemLeavesModel()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    auto* doomed = new MenuItem(QStringLiteral("B"), nullptr, kAll);
    model.addMenuItem(doomed);
    // The rows are now B, A, B, with the same item in rows 0 and 2.
    model.addMenuItem(doomed, 0);

    QSignalSpy aboutToRemove(&model, &MenuModel::rowsAboutToBeRemoved);
    QSignalSpy removed(&model, &MenuModel::rowsRemoved);
    QSignalSpy count(&model, &MenuModel::countChanged);
    delete doomed;
    QCOMPARE(texts(model), QStringList({"A"}));
    QCOMPARE(aboutToRemove.count(), 2);
    QCOMPARE(removed.count(), 2);
    // Row 2 goes before row 0. Taking row 0 first would shift the other one to row 1 and leave its
    // known index wrong.
    QCOMPARE(aboutToRemove.at(0).at(1).toInt(), 2); // from the last row backwards
    QCOMPARE(aboutToRemove.at(1).at(1).toInt(), 0);
    QCOMPARE(count.count(), 2);
    // The count is reported after each row: 2 first and then 1.
    QCOMPARE(count.at(1).at(0).toInt(), 1);
}

void TestMenuModel::clear()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    QObject owner;
    QPointer<MenuItem> own = model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    auto* foreign = model.addMenuItem(new MenuItem(QStringLiteral("B"), &owner, kAll));
    // Uses up the pass started by adding, so the timer is idle and the later check shows that
    // clear() leaves none pending.
    QVERIFY(waitForSeparatorPass(&model));

    QSignalSpy reset(&model, &MenuModel::modelReset);
    QSignalSpy count(&model, &MenuModel::countChanged);
    QSignalSpy triggered(&model, &MenuModel::triggered);
    model.clear();
    // Clearing is one reset with one count of 0, not a removal for each row.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.at(0).at(0).toInt(), 0);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!separatorTimer(&model)->isActive());
    QVERIFY(!model.getVoter()->isVisible());
    // The model's own item is deleted once the loop runs. The foreign one survives but is
    // disconnected, so its trigger no longer arrives.
    QTRY_VERIFY(own.isNull());
    foreign->trigger();
    QCOMPARE(triggered.count(), 0);
}

void TestMenuModel::isEmpty()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    QVERIFY(model.isEmpty(false));
    QVERIFY(model.isEmpty(true));

    model.addTextItem(QStringLiteral("label"));
    model.addSeparator();
    // With false, labels and separators do not count as content; with true, any row does. The same
    // rows therefore give opposite answers.
    QVERIFY(model.isEmpty(false));
    QVERIFY(!model.isEmpty(true));

    // Visibility and enabled state play no part.
    MenuItem* hidden = model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    QObject context;
    hidden->getCreateVoter(&context)->setVisible(false);
    hidden->getCreateVoter(&context)->setEnabled(false);
    QVERIFY(!model.isEmpty(false));
    QVERIFY(!model.isEmpty(true));
}

void TestMenuModel::moveItem()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    for (const char* text : {"A", "B", "C", "D"})
        model.addMenuItem(model.createMenuItem(QString::fromLatin1(text)));
    // Uses up the pass from adding, so the timer shows from here on whether a move started a new
    // one.
    QVERIFY(waitForSeparatorPass(&model));

    QSignalSpy moved(&model, &MenuModel::rowsMoved);
    // Moving a row onto itself changes nothing: no signal and no separator pass. beginMoveRows()
    // would refuse such a move too.
    model.moveItem(2, 2);
    QCOMPARE(moved.count(), 0);
    QVERIFY(!separatorTimer(&model)->isActive());
    QCOMPARE(texts(model), QStringList({"A", "B", "C", "D"}));

    model.moveItem(0, 2);
    QCOMPARE(texts(model), QStringList({"B", "C", "A", "D"}));
    QCOMPARE(moved.count(), 1);
    // Qt names the row before which the moved one lands, counted before the move. Going from 0 to
    // 2 it therefore has to be 2 + 1 = 3.
    QCOMPARE(moved.at(0).at(4).toInt(), 3); // destination past the target when moving down
    QVERIFY(separatorTimer(&model)->isActive());

    // The variant that takes an item looks up its row first: D stands in row 3. Moving up needs no
    // correction, so the destination is the target row 0 itself.
    model.moveItem(model.getItemAt(3), 0);
    QCOMPARE(texts(model), QStringList({"D", "B", "C", "A"}));
    QCOMPARE(moved.at(1).at(4).toInt(), 0);
}

void TestMenuModel::guards()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    model.addMenuItem(model.createMenuItem(QStringLiteral("A")));

    // A call that breaks one precondition, paired with the text its failure must log.
    struct Case
    {
        std::function<void()> call;
        const char* text;
    };
    // The model has a single row, so row 1 is already out of range. Each text quotes the checked
    // condition, so rewording a condition in the model means changing it here too.
    const QList<Case> cases = {
        {[&] { QVERIFY(!model.addMenuItem(nullptr)); },
         "item failed. Returning from failed assertion with return value"},
        {[&] { model.removeMenuItem(1); },
         "index >= 0 && index < rowCount() failed. Returning from failed assertion"},
        {[&] { model.removeMenuItem(static_cast<MenuItem*>(nullptr)); },
         "index >= 0 && index < rowCount() failed. Returning from failed assertion"},
        {[&] { model.moveItem(-1, 0); },
         "fromIndex >= 0 && fromIndex < rowCount() failed. Returning from failed assertion"},
        {[&] { model.moveItem(0, 1); },
         "toIndex >= 0 && toIndex < rowCount() failed. Returning from failed assertion"},
        {[&] { QVERIFY(!model.data(model.index(0).sibling(5, 0), 257).isValid()); },
         "index >= 0 && index < rowCount() failed. Returning from failed assertion with return value"},
        {[&] { QVERIFY(!MenuModel::createModelFromQMenu(nullptr, nullptr)); },
         "menu failed. Returning from failed assertion with return value"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier message from satisfying a later check.
        LogCapture failures;
        c.call();
        QVERIFY2(failures.contains(c.text, 4), c.text);
    }
    // None of the refused calls may have changed the rows.
    QCOMPARE(model.rowCount(), 1);
}

void TestMenuModel::triggeredReachesRoot()
{
    MenuModel root(nullptr, kAll);
    QAbstractItemModelTester rootTester(&root);
    MenuItem* opener = root.createMenuItem(QStringLiteral("Sub"));
    // The sub-menu exists before its opener is added, so adding the opener has to connect a model
    // that is already there.
    MenuModel* sub = opener->getCreateMenuModel(false);
    QAbstractItemModelTester subTester(sub);
    MenuItem* leaf = sub->addMenuItem(sub->createMenuItem(QStringLiteral("Leaf")));
    root.addMenuItem(opener);

    QSignalSpy rootTriggered(&root, &MenuModel::triggered);
    QSignalSpy subTriggered(sub, &MenuModel::triggered);
    leaf->trigger();
    QCOMPARE(subTriggered.count(), 1);
    QCOMPARE(rootTriggered.count(), 1);
    // The item passed up is the leaf that was triggered and not the opener, so a listener at the
    // root can handle every level.
    QCOMPARE(rootTriggered.at(0).at(0).value<MenuItem*>(), leaf);

    // Separators are not followed.
    MenuItem* separator = root.addSeparator();
    separator->trigger();
    QCOMPARE(rootTriggered.count(), 1);
}

void TestMenuModel::indexOfLayoutItemType()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    model.addMenuItem(model.createMenuItem(QStringLiteral("A")));
    model.addTextItem(QStringLiteral("L1"));
    model.addMenuItem(model.createMenuItem(QStringLiteral("B")));
    model.addTextItem(QStringLiteral("L2"));

    // Rows are A, L1, B, L2, and the second argument is the row to start from. From 0 the first
    // label is in row 1 and from 2 it is in row 3.
    QCOMPARE(model.indexOfLayoutItemType(MB::ItemType::EText, 0), 1);
    QCOMPARE(model.indexOfLayoutItemType(MB::ItemType::EText, 2), 3);
    // A start past the last row finds nothing and gives -1, just like a type that no row has.
    QCOMPARE(model.indexOfLayoutItemType(MB::ItemType::EText, 4), -1);
    // An item made by createMenuItem() has the layout type EInvalid, so A matches. It also shows
    // that the starting row itself is searched.
    QCOMPARE(model.indexOfLayoutItemType(MB::ItemType::EInvalid, 0), 0);
    QCOMPARE(model.indexOfLayoutItemType(0, 0), -1);
    QCOMPARE(model.indexOf(model.getItemAt(2)), 2);
    QCOMPARE(model.indexOf(nullptr), -1);

    MenuItem* label = model.getItemAt(1);
    QCOMPARE(label->getText(), QStringLiteral("L1"));
    QVERIFY(!label->isEnabled());
    QCOMPARE(label->getWindowContext(), kAll); // the model's, not the layout item's
}

void TestMenuModel::createModelFromQMenu()
{
    QMenu menu;
    QAction* a = menu.addAction(QStringLiteral("A"));
    a->setCheckable(true);
    a->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    menu.addSeparator();
    QMenu* subMenu = menu.addMenu(QStringLiteral("S"));
    QAction* c = subMenu->addAction(QStringLiteral("C"));
    c->setEnabled(false);

    QObject parent;
    MenuModel* model = MenuModel::createModelFromQMenu(&menu, &parent);
    QVERIFY(model);
    QAbstractItemModelTester tester(model);
    QCOMPARE(model->parent(), &parent);
    // A QMenu carries no window context, so the model gets one with all bits set.
    QCOMPARE(model->getWindowContext(), kAll);
    // A separator keeps its row and has an empty text, so rows and actions stay in step.
    QCOMPARE(texts(*model), QStringList({"A", "", "S"}));
    QVERIFY(model->getItemAt(0)->isCheckable());
    QCOMPARE(model->getItemAt(0)->getShortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    QVERIFY(model->getItemAt(1)->isSeparator());

    MenuItem* s = model->getItemAt(2);
    MenuModel* sub = s->getMenuModel();
    QVERIFY(sub);
    QAbstractItemModelTester subTester(sub);
    // The converted sub-menu is owned by its item, while the outer model belongs to the given
    // parent.
    QCOMPARE(sub->parent(), s);
    QCOMPARE(texts(*sub), QStringList({"C"}));
    QVERIFY(!sub->getItemAt(0)->isEnabled());
    QVERIFY(!s->isEnabled()); // its only entry is disabled

    // The item follows its action, and triggering the item triggers the action.
    c->setEnabled(true);
    QVERIFY(sub->getItemAt(0)->isEnabled());
    QVERIFY(s->isEnabled());
    c->setText(QStringLiteral("C2"));
    QCOMPARE(sub->getItemAt(0)->getText(), QStringLiteral("C2"));

    QSignalSpy aTriggered(a, &QAction::triggered);
    QSignalSpy modelTriggered(model, &MenuModel::triggered);
    model->getItemAt(0)->trigger();
    // Item and action are linked both ways, yet one trigger must reach the action once and not
    // echo back and forth.
    QCOMPARE(aTriggered.count(), 1);
    // The action is checkable and starts unchecked, so it reports true, and item and action agree
    // afterwards.
    QCOMPARE(aTriggered.at(0).at(0).toBool(), true);
    QVERIFY(a->isChecked());
    QVERIFY(model->getItemAt(0)->isChecked());
    QCOMPARE(modelTriggered.count(), 1);
}

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, which picks the platform plugin. QMenu is a
    // widget and needs QApplication rather than a plain core application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMenuModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menu_model.moc"
