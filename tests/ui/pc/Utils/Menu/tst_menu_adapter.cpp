/*
 * Checks, against real Qt widgets on the offscreen platform, that MenuAdapter mirrors a MenuModel
 * into a QMenu or QMenuBar and that MenuItemAdapter carries the state of a QAction or QMenu the
 * other way, into items. A typical test fills a model, attaches an adapter with a window-context
 * mask, changes the model or an item, and compares the native actions through texts() and
 * actionOf(). QAbstractItemModelTester watches the models' row signals meanwhile, and LogCapture
 * collects failed-assertion text. Captures and spies have to exist before the step they observe.
 * main() builds the application itself because the platform must be chosen first.
 */
#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"

#include "menu_test_support.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Utils::MenuBarLayoutItem;
using Utils::Menu::MenuAdapter;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuItemAdapter;
using Utils::Menu::MenuModel;
namespace MB = Utils::MenuBar;

namespace {
// Has every context bit set, so it overlaps any non-zero mask and keeps context filtering out of
// tests that are about something else.
const unsigned kAll = 0xFFFFFFFFu;

// Flattens the actions into one list in native order, with "-" for a separator, so a single
// comparison covers order, count and separator places. Taking a QWidget lets it serve both QMenu
// and QMenuBar.
QStringList texts(const QWidget* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Matches the whole text and returns the first hit, or nullptr when nothing matches. Several
// callers dereference the result directly, so they must ask for a text that is present.
QAction* actionOf(const QWidget* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Goes through MenuItem::fromLayoutItem so that the item carries a layout type and id, which the
// role tests depend on and createMenuItem() does not supply. The item is not yet a row of the
// model; the caller still has to pass it to addMenuItem().
MenuItem* layoutEntry(MenuModel* model, MB::ItemType::Value type, unsigned id,
                      const QString& text = QString())
{
    MenuItem* item = MenuItem::fromLayoutItem(
        MenuBarLayoutItem(MB::WindowContext::EMainWindow, type, id,
                          Utils::KeyboardShortcuts::sNone, kAll,
                          MB::Context::EInvalid),
        model);
    // The result may be null, so it is checked before use; with an empty text the item keeps
    // whatever it got from the layout entry.
    if (item && !text.isEmpty())
        item->setText(text);
    return item;
}

// Row -1 appends, any other row inserts at that place.
MenuItem* add(MenuModel* model, const QString& text, int row = -1)
{
    return model->addMenuItem(model->createMenuItem(text), row);
}
} // namespace

class TestMenuAdapter : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy keeps signal arguments as QVariants, so MenuItem* must be a registered type
    // before followsModel() can read one back with value<MenuItem*>().
    void initTestCase() { qRegisterMetaType<MenuItem*>(); }
    void followsModel();
    void subMenuSwap();
    void bindings();
    void checkableRoundTrip();
    void hiddenThenShownKeepsVotedEnabled();
    void windowContextShortcut_data();
    void windowContextShortcut();
    void actionDetails_data();
    void actionDetails();
    void menuBarRoot();
    void menuBarEndDeletesRoleActions();
    void itemOntoMenu();
    void nativeMenuDestroyed();
    void rootGuards();
    void itemAdapter();
    void itemAdapterGuards();
};

// Walks one menu through insert, remove, move and reset. The expected lists build on each other,
// so changing one step shifts the rows used by those after it.
void TestMenuAdapter::followsModel()
{
    MenuModel model(nullptr, kAll);
    // Checks that each announced row change agrees with the model's contents. It is declared after
    // the model and therefore destroyed before it.
    QAbstractItemModelTester tester(&model);
    add(&model, "A");
    add(&model, "B");
    QMenu menu;
    // The model already has two rows here, so the first comparison covers the initial fill and the
    // later ones cover the model's change signals.
    new MenuAdapter(&model, &menu, kAll);
    QCOMPARE(texts(&menu), QStringList({"A", "B"}));

    add(&model, "N", 0);
    QCOMPARE(texts(&menu), QStringList({"N", "A", "B"}));
    // Rows count in the model as it stands now: with N, A, B, row 2 is B's place, so M lands
    // between A and B.
    add(&model, "M", 2);
    QCOMPARE(texts(&menu), QStringList({"N", "A", "M", "B"}));
    model.addSeparator(1);
    QCOMPARE(texts(&menu), QStringList({"N", "-", "A", "M", "B"}));

    // The action has to leave the menu at once, but its deletion may wait for the event loop,
    // which is why the pointer is checked with QTRY_VERIFY.
    QPointer<QAction> a = actionOf(&menu, "A");
    model.removeMenuItem(2);
    QCOMPARE(texts(&menu), QStringList({"N", "-", "M", "B"}));
    QTRY_VERIFY(a.isNull());

    // The second argument is the item's final row, not Qt's insert-before position. Taking N out
    // of N, -, M, B leaves -, M, B, and row 3 is then the end; read as insert-before, 3 would put
    // N in front of B.
    model.moveItem(0, 3);
    QCOMPARE(texts(&menu), QStringList({"-", "M", "B", "N"}));
    model.moveItem(2, 0);
    QCOMPARE(texts(&menu), QStringList({"B", "-", "M", "N"}));

    // Sub-menus follow too, row 0 first.
    MenuItem* opener = model.createMenuItem("Sub");
    // The sub-model is made and filled before its opener joins the model, so the adapter has to
    // pick up an existing sub-menu while handling the row insert.
    MenuModel* sub = opener->getCreateMenuModel(false);
    QAbstractItemModelTester subTester(sub);
    add(sub, "X");
    model.addMenuItem(opener);
    QMenu* subMenu = actionOf(&menu, "Sub")->menu();
    QVERIFY(subMenu);
    // Ownership by the parent menu means the native sub-menu goes away together with it.
    QCOMPARE(subMenu->parent(), &menu);
    QCOMPARE(texts(subMenu), QStringList({"X"}));
    add(sub, "Y", 0);
    QCOMPARE(texts(subMenu), QStringList({"Y", "X"}));

    // Native clicks perform the item.
    QSignalSpy triggered(&model, &MenuModel::triggered);
    actionOf(subMenu, "X")->trigger();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<MenuItem*>(), sub->getItemAt(1));

    // A reset empties the native menu at once.
    model.clear();
    // Uses no waiting macro: the actions must be out of the menu by the time clear() returns.
    QVERIFY(menu.actions().isEmpty());
}

// Replacing an opener's model must swap the native sub-menu under the same opener action. The old
// menu and its actions live on until the event loop deletes them, so in that gap they must already
// be cut off from their items.
void TestMenuAdapter::subMenuSwap()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    MenuItem* opener = model.createMenuItem("Sub");
    QPointer<MenuModel> oldModel = opener->getCreateMenuModel(false);
    MenuItem* x = add(oldModel, "X");
    // Gives the old action a shortcut whose removal can be observed after the swap.
    x->setShortcut(QKeySequence("Ctrl+K"));
    model.addMenuItem(opener);

    QMenu menu;
    new MenuAdapter(&model, &menu, kAll);
    QAction* openerAction = actionOf(&menu, "Sub");
    QPointer<QMenu> oldMenu = openerAction->menu();
    QPointer<QAction> oldX = actionOf(oldMenu, "X");
    QCOMPARE(oldX->shortcut(), QKeySequence("Ctrl+K"));

    // The new model is filled before it is set, so the swap has to build its menu from rows that
    // exist already and later follow the insert of W.
    auto* newModel = new MenuModel(opener, kAll);
    QAbstractItemModelTester newTester(newModel);
    add(newModel, "Z");
    // Started before the swap and read after W is added, so it also covers messages logged while
    // the old objects are being deleted.
    LogCapture failures;
    opener->setMenuModel(newModel);

    QCOMPARE(actionOf(&menu, "Sub"), openerAction);
    QVERIFY(openerAction->menu() != oldMenu.data());
    QCOMPARE(texts(openerAction->menu()), QStringList({"Z"}));
    // The old entries cannot fire any more, before they are gone.
    QVERIFY(oldX);
    QVERIFY(oldX->shortcut().isEmpty());
    // The item x is still alive too, so a count of zero means the connection was cut, not that the
    // receiver had gone.
    QSignalSpy xTriggered(x, &MenuItem::triggered);
    oldX->trigger();
    QCOMPARE(xTriggered.count(), 0);
    // Tests the other direction: a change to the item must no longer reach the old action, or its
    // shortcut would come back to life.
    x->setShortcut(QKeySequence("Ctrl+L"));
    QVERIFY(oldX->shortcut().isEmpty());
    // The swapped-out model is released along with its native menu, so x must not be used from
    // here on.
    QTRY_VERIFY(oldMenu.isNull() && oldX.isNull() && oldModel.isNull());

    add(newModel, "W", 0);
    QCOMPARE(texts(openerAction->menu()), QStringList({"W", "Z"}));
    QVERIFY2(failures.texts(4).isEmpty(), qPrintable(failures.texts(4).join('\n')));

    // Without a sub-menu the entry is a plain action again.
    opener->setMenuModel(nullptr);
    QVERIFY(!openerAction->menu());
}

// Follows single properties from the item to its action. The same QAction pointer is used
// throughout, so a change has to update the action in place and not replace it.
void TestMenuAdapter::bindings()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    MenuItem* item = add(&model, "A");
    QMenu menu;
    new MenuAdapter(&model, &menu, kAll);
    QAction* action = menu.actions().value(0);
    QVERIFY(action);

    item->setText("A2");
    QCOMPARE(action->text(), QStringLiteral("A2"));

    QObject context;
    // Votes belong to the object passed in. Asking again with the same context gives access to the
    // same vote, so setting true withdraws the earlier false instead of competing with it.
    item->getCreateVoter(&context)->setEnabled(false);
    QVERIFY(!action->isEnabled());
    item->getCreateVoter(&context)->setEnabled(true);
    QVERIFY(action->isEnabled());
    // The item stays hidden from here on, so the shortcut and icon changes below must reach an
    // invisible action as well.
    item->getCreateVoter(&context)->setVisible(false);
    QVERIFY(!action->isVisible());

    item->setShortcut(QKeySequence("Ctrl+T"));
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+T"));

    const QString icon = QStringLiteral("/qt-project.org/styles/commonstyle/images/standardbutton-apply-16.png");
    // The image comes from Qt's own style resources, and this part is skipped where the Qt build
    // lacks it. The item is given the path without the ':' that the existence check needs.
    if (QFile::exists(QLatin1Char(':') + icon)) {
        item->setIconSource(icon);
        QVERIFY(!action->icon().isNull());
        item->setIconSource(QString());
        QVERIFY(!action->icon().isNull()); // the last icon stays
    }
}

// Checks that one click is one toggle on both sides. If action and item each toggled in answer to
// the other, the state would flip back or the signal count would exceed one.
void TestMenuAdapter::checkableRoundTrip()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    MenuItem* item = model.createMenuItem("Check");
    // Set before the row is added, so the adapter finds the item checkable when it creates the
    // action.
    item->setIsCheckable(true);
    model.addMenuItem(item);
    QMenu menu;
    new MenuAdapter(&model, &menu, kAll);
    QAction* action = menu.actions().value(0);
    QVERIFY(action->isCheckable());

    QSignalSpy triggered(item, &MenuItem::triggered);
    action->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(action->isChecked());
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).toBool(), true);

    action->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(!action->isChecked());

    // Starts from the item this time, so the check state has to travel to the action without a
    // native click.
    item->trigger();
    QVERIFY(action->isChecked());
}

// Hiding a QAction also disables it in Qt, so showing it again can lose the enabled state the
// voters decided on. D must come back disabled and E enabled.
void TestMenuAdapter::hiddenThenShownKeepsVotedEnabled()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    MenuItem* disabled = add(&model, "D");
    MenuItem* enabled = add(&model, "E");
    QMenu menu;
    new MenuAdapter(&model, &menu, kAll);
    QAction* d = actionOf(&menu, "D");
    QAction* e = actionOf(&menu, "E");

    // Two voter objects keep the votes apart: the enabled vote on D comes from one and the
    // visibility votes from the other, so hiding and showing never withdraws the disabling vote.
    QObject enabler;
    QObject shower;
    disabled->getCreateVoter(&enabler)->setEnabled(false);
    for (MenuItem* item : {disabled, enabled}) {
        item->getCreateVoter(&shower)->setVisible(false);
        item->getCreateVoter(&shower)->setVisible(true);
    }
    QVERIFY(d->isVisible());
    QVERIFY(!d->isEnabled());
    QVERIFY(e->isVisible());
    QVERIFY(e->isEnabled());
}

// A shortcut reaches the native action when the two masks share a bit: 2 & 4 is 0 and gives none,
// 6 & 4 is 4 and gives one. An item with mask 0 gets none even in an adapter with all bits set.
void TestMenuAdapter::windowContextShortcut_data()
{
    QTest::addColumn<unsigned>("itemContext");
    QTest::addColumn<unsigned>("adapterContext");
    QTest::addColumn<bool>("hasShortcut");
    QTest::newRow("same") << 2u << 2u << true;
    QTest::newRow("other window") << 2u << 4u << false;
    QTest::newRow("item everywhere") << kAll << 4u << true;
    QTest::newRow("popup of all bits") << 4u << kAll << true;
    QTest::newRow("shared bit") << 6u << 4u << true;
    QTest::newRow("no context") << 0u << kAll << false;
}

void TestMenuAdapter::windowContextShortcut()
{
    QFETCH(unsigned, itemContext);
    QFETCH(unsigned, adapterContext);
    QFETCH(bool, hasShortcut);

    // The item is created without a context of its own, so the mask under test is handed to its
    // model.
    MenuModel model(nullptr, itemContext);
    QAbstractItemModelTester tester(&model);
    MenuItem* item = add(&model, "A");
    item->setShortcut(QKeySequence("Ctrl+1"));
    QMenu menu;
    new MenuAdapter(&model, &menu, adapterContext);
    QAction* action = menu.actions().value(0);
    QCOMPARE(action->shortcut().isEmpty(), !hasShortcut);

    // The first shortcut was there when the action was made and this one arrives later, so the
    // mask has to be applied on updates too.
    item->setShortcut(QKeySequence("Ctrl+2"));
    QCOMPARE(action->shortcut() == QKeySequence("Ctrl+2"), hasShortcut);
    // QML still sees the item's shortcut.
    QCOMPARE(item->getShortcutText(), QStringLiteral("Ctrl+2"));
}

// Pairs an item type and id with the expected native details. The type matters as much as the id:
// 10000 is the about entry for a provider action but keeps the default role on a plain item.
void TestMenuAdapter::actionDetails_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("standardKey"); // 0: none

    // QTest checks that streamed values have exactly the column's type, so enum values are turned
    // into int here and in the casts below, and ids carry a u suffix.
    const int provider = MB::ItemType::EProviderAction;
    const int menuBar = MB::ItemType::EMenuBarAction;
    const int window = Qt::WindowShortcut;
    QTest::newRow("about") << provider << 10000u << int(QAction::AboutRole) << false << window << 0;
    QTest::newRow("preferences")
        << provider << 10001u << int(QAction::PreferencesRole) << false
        << int(Qt::ApplicationShortcut) << int(QKeySequence::Preferences);
    for (unsigned id = 10010; id <= 10013; ++id)
        QTest::addRow("checkable %u", id) << provider << id << int(QAction::NoRole) << true << window << 0;
    QTest::newRow("help") << provider << 10016u << int(QAction::NoRole) << false
                          << int(Qt::WidgetShortcut) << int(QKeySequence::HelpContents);
    QTest::newRow("emergency address")
        << provider << 10017u << int(QAction::ApplicationSpecificRole) << false << window << 0;
    QTest::newRow("other provider") << provider << 10005u << int(QAction::NoRole) << false << window << 0;
    QTest::newRow("quit") << menuBar << 98u << int(QAction::QuitRole) << false
                          << int(Qt::WidgetShortcut) << 0;
    QTest::newRow("sign out") << menuBar << 99u << int(QAction::ApplicationSpecificRole) << false
                              << int(Qt::WidgetShortcut) << 0;
    // Listed one by one because 194 stands apart from the run 100 to 103.
    for (unsigned id : {100u, 101u, 102u, 103u, 194u})
        QTest::addRow("application %u", id)
            << menuBar << id << int(QAction::ApplicationSpecificRole) << false << window << 0;
    for (unsigned id : {104u, 105u, 106u, 107u})
        QTest::addRow("text %u", id)
            << menuBar << id << int(QAction::TextHeuristicRole) << false << window << 0;
    // Lies just past the run 104 to 107, so it pins down where the text-heuristic role stops.
    QTest::newRow("other menu-bar action")
        << menuBar << 108u << int(QAction::NoRole) << false << window << 0;
    QTest::newRow("core action") << int(MB::ItemType::EZelqAction) << 4u << int(QAction::NoRole)
                                 << false << window << 0;
    QTest::newRow("window action") << int(MB::ItemType::ECommsWindowAction) << 3u
                                   << int(QAction::NoRole) << false << window << 0;
    QTest::newRow("text") << int(MB::ItemType::EText) << 208u << int(QAction::NoRole) << false
                          << window << 0;
    QTest::newRow("separator") << int(MB::ItemType::ESeparator) << 0x80000000u
                               << int(QAction::NoRole) << false << window << 0;
    // Items not built from the layout keep Qt's default role.
    QTest::newRow("plain item") << int(MB::ItemType::EInvalid) << 10000u
                                << int(QAction::TextHeuristicRole) << false << window << 0;
}

void TestMenuAdapter::actionDetails()
{
    QFETCH(int, type);
    QFETCH(unsigned, id);
    QFETCH(int, role);
    QFETCH(bool, checkable);
    QFETCH(int, context);
    QFETCH(int, standardKey);

    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    // EInvalid serves as the marker for an item made without a layout entry; the other types go
    // through layoutEntry().
    MenuItem* item = type == MB::ItemType::EInvalid
                         ? model.createMenuItem("plain")
                         : layoutEntry(&model, static_cast<MB::ItemType::Value>(type), id, "x");
    QVERIFY(item);
    model.addMenuItem(item);
    LogCapture failures;
    QMenu menu;
    new MenuAdapter(&model, &menu, kAll);
    QAction* action = menu.actions().value(0);
    QVERIFY(action);
    QCOMPARE(int(action->menuRole()), role);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(int(action->shortcutContext()), context);
    // A standard key can map to several key sequences depending on the platform, so the whole list
    // is compared with Qt's own bindings rather than with a fixed shortcut.
    if (standardKey)
        QCOMPARE(action->shortcuts(),
                 QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(standardKey)));
    else
        QVERIFY(action->shortcut().isEmpty());
    QVERIFY2(failures.texts(4).isEmpty(), qPrintable(failures.texts(4).join('\n')));
}

// A menu bar is mirrored differently from a menu: its top-level entries are made once, when the
// adapter is attached, while the sub-menus below them stay live.
void TestMenuAdapter::menuBarRoot()
{
    MenuModel model(nullptr, MB::WindowContext::EMainWindow);
    QAbstractItemModelTester tester(&model);
    // Both entries have to be added before the adapter exists to show up in the bar. An EMenu
    // layout entry brings its own sub-model, so getMenuModel() can be used without creating one.
    MenuItem* file = model.addMenuItem(layoutEntry(&model, MB::ItemType::EMenu,
                                                   MB::MenuId::EFileOrAppName, "File"));
    MenuItem* calls = model.addMenuItem(layoutEntry(&model, MB::ItemType::EMenu,
                                                    MB::MenuId::ECalls, "Calls"));
    add(file->getMenuModel(), "Open");
    add(calls->getMenuModel(), "Dial");

    QMenuBar bar;
    LogCapture failures;
    new MenuAdapter(&model, &bar, MB::WindowContext::EMainWindow);
    QCOMPARE(texts(&bar), QStringList({"File", "Calls"}));
    QMenu* fileMenu = bar.actions().at(0)->menu();
    QVERIFY(fileMenu);
    QCOMPARE(fileMenu->parent(), &bar);
    QCOMPARE(texts(fileMenu), QStringList({"Open"}));

    // Top-level entries are made once; their sub-menus follow.
    model.addMenuItem(layoutEntry(&model, MB::ItemType::EMenu, MB::MenuId::EHelp, "Help"));
    // The model now has three rows and the bar two actions, so model rows and bar positions no
    // longer match beyond the first two.
    QCOMPARE(texts(&bar), QStringList({"File", "Calls"}));
    add(file->getMenuModel(), "New", 0);
    QCOMPARE(texts(fileMenu), QStringList({"New", "Open"}));

    // Replacing a top-level entry's sub-menu keeps the entry in the bar.
    auto* other = new MenuModel(calls, MB::WindowContext::EMainWindow);
    QAbstractItemModelTester otherTester(other);
    add(other, "Hold");
    calls->setMenuModel(other);
    // Runs the pending deletions now. Without this, a bar entry that vanished together with its
    // old sub-menu would still be present when the texts are compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(texts(&bar), QStringList({"File", "Calls"}));
    QCOMPARE(texts(bar.actions().at(1)->menu()), QStringList({"Hold"}));
    add(other, "Park");
    QCOMPARE(texts(bar.actions().at(1)->menu()), QStringList({"Hold", "Park"}));
    QVERIFY2(failures.texts(4).isEmpty(), qPrintable(failures.texts(4).join('\n')));

    // An entry that is not a menu is checked and still made.
    MenuModel plain(nullptr, kAll);
    QAbstractItemModelTester plainTester(&plain);
    add(&plain, "P");
    QMenuBar plainBar;
    new MenuAdapter(&plain, &plainBar, kAll);
    // The capture was empty a few lines above, so this message must come from the plain bar's
    // adapter.
    QVERIFY(failures.contains("condition: ( item->getLayoutItemType() == MenuBar::ItemType::EMenu ) failed", 4));
    QCOMPARE(texts(&plainBar), QStringList({"P"}));
}

// Ends the model while the bar lives on. Actions with a menu role must be deleted at that moment;
// others stay with their menu but lose their shortcut.
void TestMenuAdapter::menuBarEndDeletesRoleActions()
{
    // Declared outside the block so that the bar and its menus outlive the model.
    QMenuBar bar;
    QPointer<QAction> quit;
    QPointer<QAction> plainAction;
    {
        MenuModel model(nullptr, kAll);
        MenuItem* file = model.addMenuItem(
            layoutEntry(&model, MB::ItemType::EMenu, MB::MenuId::EFileOrAppName, "File"));
        MenuItem* quitItem = file->getMenuModel()->addMenuItem(
            layoutEntry(file->getMenuModel(), MB::ItemType::EMenuBarAction, MB::ActionId::EQuit, "Quit"));
        quitItem->setShortcut(QKeySequence("Ctrl+Q"));
        MenuItem* plain = file->getMenuModel()->addMenuItem(
            layoutEntry(file->getMenuModel(), MB::ItemType::EMenuBarAction, 108, "Plain"));
        // Id 108 gets no menu role, which makes it the counterpart to the quit entry.
        plain->setShortcut(QKeySequence("Ctrl+P"));
        new MenuAdapter(&model, &bar, kAll);
        QMenu* fileMenu = bar.actions().at(0)->menu();
        quit = actionOf(fileMenu, "Quit");
        plainAction = actionOf(fileMenu, "Plain");
        QCOMPARE(plainAction->shortcut(), QKeySequence("Ctrl+P"));
    }
    // Checked without running the event loop, so the action has to be deleted directly and not
    // through a deferred delete.
    QVERIFY(quit.isNull());
    QVERIFY(plainAction); // no menu role: left to the menu
    // The action survives its item, so a shortcut left on it would remain active with nothing
    // behind it.
    QVERIFY(plainAction->shortcut().isEmpty());
}

// Attaches an item, not a model, to a menu: the item's sub-model supplies the rows and its text
// the menu's title.
void TestMenuAdapter::itemOntoMenu()
{
    MenuModel model(nullptr, kAll);
    MenuItem* item = add(&model, "Presence");
    QMenu menu;
    auto* adapter = new MenuAdapter(item, &menu, kAll);
    // The item had no sub-model before, so the adapter must have created this one.
    MenuModel* sub = item->getMenuModel();
    QVERIFY(sub);
    QAbstractItemModelTester tester(sub);
    // Being a child of the sub-model ties the adapter's life to the rows it follows.
    QCOMPARE(adapter->parent(), sub);
    add(sub, "Available");
    add(sub, "Away", 0);
    QCOMPARE(texts(&menu), QStringList({"Away", "Available"}));
    QCOMPARE(menu.menuAction()->text(), QStringLiteral("Presence"));
    item->setText("Status");
    QCOMPARE(menu.menuAction()->text(), QStringLiteral("Status"));
}

// Here the native side goes first. The adapter must follow it and leave the model and its items
// untouched.
void TestMenuAdapter::nativeMenuDestroyed()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    MenuItem* opener = add(&model, "Sub");
    add(opener->getCreateMenuModel(false), "X");
    add(&model, "A");
    // Allocated on the heap so that it can be deleted while the model is still in scope.
    auto* menu = new QMenu;
    QPointer<MenuAdapter> adapter = new MenuAdapter(&model, menu, kAll);

    LogCapture failures;
    delete menu;
    QTRY_VERIFY(adapter.isNull());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(opener->getMenuModel()->rowCount(), 1);
    // An adapter still listening would now act on a deleted menu, so the log is read after this
    // insert.
    add(&model, "B");
    QVERIFY2(failures.texts(4).isEmpty(), qPrintable(failures.texts(4).join('\n')));
}

// A target that is neither a menu nor a menu bar is reported by a failed assertion, and the
// constructor returns early.
void TestMenuAdapter::rootGuards()
{
    MenuModel model(nullptr, kAll);
    add(&model, "A");
    QObject notAMenu;
    LogCapture failures;
    new MenuAdapter(&model, &notAMenu, kAll);
    QVERIFY(failures.contains("qobject_cast< QMenuBar * >( menuOrMenuBar ) failed. Returning from failed assertion", 4));
}

// Exercises the direction from QAction to item. Two items share one action: one starts blank and
// copies its text and shortcut, the other already has a shortcut and must keep it.
void TestMenuAdapter::itemAdapter()
{
    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    QAction action("Act");
    action.setShortcut(QKeySequence("Ctrl+1"));
    MenuItem* copying = model.createMenuItem(QString());
    new MenuItemAdapter(copying, &action);
    MenuItem* keeping = model.createMenuItem(QString());
    // Has to come before the adapter is attached, because that is when an existing shortcut wins
    // over the action's.
    keeping->setShortcut(QKeySequence("Ctrl+9"));
    new MenuItemAdapter(keeping, &action);
    model.addMenuItem(copying);
    model.addMenuItem(keeping);

    QCOMPARE(copying->getText(), QStringLiteral("Act"));
    QCOMPARE(copying->getShortcut(), QKeySequence("Ctrl+1"));
    QCOMPARE(keeping->getShortcut(), QKeySequence("Ctrl+9"));
    action.setShortcut(QKeySequence("Ctrl+2"));
    QCOMPARE(copying->getShortcut(), QKeySequence("Ctrl+2"));
    QCOMPARE(keeping->getShortcut(), QKeySequence("Ctrl+9"));

    // An empty action text leaves the item's text.
    action.setText(QString());
    QCOMPARE(copying->getText(), QStringLiteral("Act"));

    action.setEnabled(false);
    QVERIFY(!copying->isEnabled());
    action.setEnabled(true);
    action.setVisible(false);
    QVERIFY(!copying->isVisible());
    action.setVisible(true);
    // Both states are checked again because hiding a QAction disables it, and that must not stick
    // to the item.
    QVERIFY(copying->isVisible() && copying->isEnabled());

    // Triggering the item triggers the action, and the check state stays shared.
    action.setCheckable(true);
    QVERIFY(copying->isCheckable());
    QSignalSpy actionTriggered(&action, &QAction::triggered);
    // The item triggers the action once and with the new state. The second item follows because it
    // listens to the same action, although it was not triggered itself.
    copying->trigger();
    QCOMPARE(actionTriggered.count(), 1);
    QCOMPARE(actionTriggered.at(0).at(0).toBool(), true);
    QVERIFY(action.isChecked());
    QVERIFY(copying->isChecked());
    QVERIFY(keeping->isChecked());

    // A menu's actions become items of the model.
    QMenu menu;
    menu.addAction("One");
    menu.addSeparator();
    menu.addAction("Two");
    MenuModel fromMenu(nullptr, kAll);
    QAbstractItemModelTester menuTester(&fromMenu);
    new MenuItemAdapter(&fromMenu, &menu);
    // The separator counts as a row, so "Two" is found at row 2.
    QCOMPARE(fromMenu.rowCount(), 3);
    QVERIFY(fromMenu.getItemAt(1)->isSeparator());
    QCOMPARE(fromMenu.getItemAt(2)->getText(), QStringLiteral("Two"));

    MenuItem* opener = model.createMenuItem("Opener");
    // Needed first: filling an item from a menu requires an existing sub-model and does not create
    // one.
    opener->getCreateMenuModel(false);
    new MenuItemAdapter(opener, &menu);
    QCOMPARE(opener->getMenuModel()->rowCount(), 3);
}

// Each block has its own LogCapture, so a message found there cannot stem from an earlier block.
void TestMenuAdapter::itemAdapterGuards()
{
    QAction action("A");
    QMenu menu;
    menu.addAction("One");
    MenuModel model(nullptr, kAll);
    MenuItem* item = model.createMenuItem("I");

    {
        LogCapture failures;
        // The cast gives the null pointer a type for choosing the constructor. With no item to
        // attach to, the adapter lives on the stack.
        MenuItemAdapter orphan(static_cast<MenuItem*>(nullptr), &action);
        QVERIFY(failures.contains("menuItem failed. Returning from failed assertion", 4));
    }
    {
        LogCapture failures;
        new MenuItemAdapter(item, &menu); // no sub-menu model
        QVERIFY(failures.contains("menu && menuModel failed. Returning from failed assertion", 4));
        QVERIFY(!item->getMenuModel());
    }
    {
        LogCapture failures;
        MenuItem* other = model.createMenuItem("O");
        // Two messages are expected for a null action: one for the missing signal receiver and one
        // for the early return.
        new MenuItemAdapter(other, static_cast<QAction*>(nullptr));
        QVERIFY(failures.contains("Signal receiver must not be NULL", 4));
        QVERIFY(failures.contains("action failed. Returning from failed assertion", 4));
    }
}

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, since that is when Qt loads its platform
    // plugin. It also replaces a value given from outside, so the tests need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMenuAdapter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menu_adapter.moc"
