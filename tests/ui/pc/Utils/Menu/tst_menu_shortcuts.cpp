#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/menu_shortcuts.h"
#include "Utils/aggregation_voter.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
using Utils::Menu::MenuShortcuts;

namespace {
const unsigned kMain = 2;
const unsigned kComms = 4;

// A bar of two menus as a window's store builds it: File (Open Ctrl+O, a separator, Close
// Ctrl+W for conversation windows only) and Tools (Find Ctrl+F, a More sub-menu holding Print
// Ctrl+P and a second Open Ctrl+O).
struct Bar
{
    Bar()
        : root(nullptr, kMain)
    {
        file = root.addMenuItem(root.createMenuItem(QStringLiteral("&File")));
        MenuModel* fileMenu = file->getCreateMenuModel(false);
        open = add(fileMenu, QStringLiteral("Open"), QStringLiteral("Ctrl+O"));
        fileMenu->addSeparator();
        MenuModel commsOnly(nullptr, kComms);
        close = fileMenu->addMenuItem(commsOnly.createMenuItem(QStringLiteral("Close")));
        close->setParent(fileMenu);
        close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));

        tools = root.addMenuItem(root.createMenuItem(QStringLiteral("&Tools")));
        MenuModel* toolsMenu = tools->getCreateMenuModel(false);
        find = add(toolsMenu, QStringLiteral("Find"), QStringLiteral("Ctrl+F"));
        more = toolsMenu->addMenuItem(toolsMenu->createMenuItem(QStringLiteral("More")));
        MenuModel* moreMenu = more->getCreateMenuModel(false);
        print = add(moreMenu, QStringLiteral("Print"), QStringLiteral("Ctrl+P"));
        secondOpen = add(moreMenu, QStringLiteral("Open Again"), QStringLiteral("Ctrl+O"));
    }

    static MenuItem* add(MenuModel* menu, const QString& text, const QString& keys)
    {
        MenuItem* item = menu->addMenuItem(menu->createMenuItem(text));
        item->setShortcut(QKeySequence(keys));
        return item;
    }

    MenuModel root;
    MenuItem* file = nullptr;
    MenuItem* open = nullptr;
    MenuItem* close = nullptr;
    MenuItem* tools = nullptr;
    MenuItem* find = nullptr;
    MenuItem* more = nullptr;
    MenuItem* print = nullptr;
    MenuItem* secondOpen = nullptr;
};

// A window's keys over a menu tree, checked by the model tester from the start.
struct WindowKeys
{
    WindowKeys(MenuModel* menus, unsigned context)
        : tester(&shortcuts)
    {
        shortcuts.setWindowContext(int(context));
        shortcuts.setMenuModel(menus);
    }
    MenuShortcuts shortcuts;
    QAbstractItemModelTester tester;
};

QStringList sequences(const MenuShortcuts& shortcuts)
{
    QStringList list;
    for (int row = 0; row < shortcuts.rowCount(); ++row)
        list << shortcuts.index(row).data(MenuShortcuts::SequenceRole).toString();
    return list;
}

QStringList usable(const MenuShortcuts& shortcuts)
{
    QStringList list;
    for (int row = 0; row < shortcuts.rowCount(); ++row)
        if (shortcuts.index(row).data(MenuShortcuts::UsableRole).toBool())
            list << shortcuts.index(row).data(MenuShortcuts::SequenceRole).toString();
    return list;
}

// Lets the pass that follows a burst of menu changes run.
void settle(MenuShortcuts& shortcuts)
{
    QTimer* pass = shortcuts.findChild<QTimer*>();
    QVERIFY(pass);
    QTRY_VERIFY(!pass->isActive());
}
} // namespace

// The keys of a window's menus: one row per sequence, usable while an entry with it can be
// chosen in that window, and the entry a key chooses.
class TestMenuShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheWindowContext_data()
    {
        QTest::addColumn<unsigned>("context");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("main window") << kMain << QStringList{"Ctrl+O", "Ctrl+F", "Ctrl+P"};
        QTest::newRow("conversation window") << kComms << QStringList{"Ctrl+W"};
        QTest::newRow("both") << (kMain | kComms) << QStringList{"Ctrl+O", "Ctrl+W", "Ctrl+F", "Ctrl+P"};
        QTest::newRow("none") << 0u << QStringList{};
    }
    void rowsFollowTheWindowContext()
    {
        QFETCH(unsigned, context);
        QFETCH(QStringList, rows);
        Bar bar;
        WindowKeys keys(&bar.root, context);
        MenuShortcuts& shortcuts = keys.shortcuts;
        QCOMPARE(sequences(shortcuts), rows);
        QCOMPARE(usable(shortcuts), rows);
    }

    // An entry counts only while it and every menu above it are shown and enabled in the
    // window; a key shared by two entries chooses the first that can be chosen.
    void usableEntries_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("usableRows");
        QTest::addColumn<QString>("openChooses");
        QTest::newRow("all usable") << "" << QStringList{"Ctrl+O", "Ctrl+F", "Ctrl+P"} << "Open";
        QTest::newRow("first Open disabled") << "open disabled" << QStringList{"Ctrl+O", "Ctrl+F", "Ctrl+P"}
                                             << "Open Again";
        QTest::newRow("first Open hidden") << "open hidden" << QStringList{"Ctrl+O", "Ctrl+F", "Ctrl+P"}
                                           << "Open Again";
        QTest::newRow("sub-menu disabled") << "more disabled" << QStringList{"Ctrl+O", "Ctrl+F"} << "Open";
        QTest::newRow("menu hidden") << "tools hidden" << QStringList{"Ctrl+O"} << "Open";
        QTest::newRow("both Opens disabled")
            << "open disabled, second open disabled" << QStringList{"Ctrl+F", "Ctrl+P"} << "";
    }
    void usableEntries()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, usableRows);
        QFETCH(QString, openChooses);
        Bar bar;
        WindowKeys keys(&bar.root, kMain);
        MenuShortcuts& shortcuts = keys.shortcuts;
        if (change.contains(QLatin1String("open disabled")))
            bar.open->getCreateVoter(this)->setEnabled(false);
        if (change.contains(QLatin1String("open hidden")))
            bar.open->getCreateVoter(this)->setVisible(false);
        if (change.contains(QLatin1String("second open disabled")))
            bar.secondOpen->getCreateVoter(this)->setEnabled(false);
        if (change.contains(QLatin1String("more disabled")))
            bar.more->getCreateVoter(this)->setEnabled(false);
        if (change.contains(QLatin1String("tools hidden")))
            bar.tools->getCreateVoter(this)->setVisible(false);
        // The entry a key chooses is looked up when it is pressed, before the rows follow.
        MenuItem* chosen = shortcuts.itemFor(QStringLiteral("Ctrl+O"));
        QCOMPARE(chosen ? chosen->getText() : QString(), openChooses);
        settle(shortcuts);
        QCOMPARE(usable(shortcuts), usableRows);
    }

    // An entry whose visibility mask leaves this window out shows elsewhere only: its key is
    // listed (its window context is this one) but chooses nothing here.
    void visibilityMask()
    {
        MenuModel root(nullptr, kMain);
        MenuItem* menu = root.addMenuItem(root.createMenuItem(QStringLiteral("Menu")));
        MenuModel* sub = menu->getCreateMenuModel(false);
        Bar::add(sub, QStringLiteral("Shown"), QStringLiteral("Ctrl+1"));
        const Utils::MenuBarLayoutItem elsewhere(kMain, Utils::MenuBar::ItemType::EMenuBarAction, 1,
                                                 Utils::KeyboardShortcuts::sDialpad, kComms);
        sub->addMenuItem(MenuItem::fromLayoutItem(elsewhere, sub));
        WindowKeys keys(&root, kMain);
        MenuShortcuts& shortcuts = keys.shortcuts;
        QCOMPARE(sequences(shortcuts), (QStringList{"Ctrl+1", "Ctrl+Shift+D"}));
        QCOMPARE(usable(shortcuts), (QStringList{"Ctrl+1"}));
        QVERIFY(!shortcuts.itemFor(QStringLiteral("Ctrl+Shift+D")));
    }

    // Rows follow the menus as entries come, go, change their key or their votes.
    void followsChanges()
    {
        Bar bar;
        WindowKeys keys(&bar.root, kMain);
        MenuShortcuts& shortcuts = keys.shortcuts;
        QSignalSpy changed(&shortcuts, &QAbstractItemModel::dataChanged);

        bar.find->getCreateVoter(this)->setEnabled(false);
        settle(shortcuts);
        QCOMPARE(usable(shortcuts), (QStringList{"Ctrl+O", "Ctrl+P"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);

        bar.find->getCreateVoter(this)->setEnabled(true);
        Bar::add(bar.file->getMenuModel(), QStringLiteral("Save"), QStringLiteral("Ctrl+S"));
        bar.print->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
        settle(shortcuts);
        QCOMPARE(sequences(shortcuts), (QStringList{"Ctrl+O", "Ctrl+S", "Ctrl+F", "Ctrl+Shift+P"}));
        QCOMPARE(usable(shortcuts), sequences(shortcuts));

        delete bar.more;
        settle(shortcuts);
        QCOMPARE(sequences(shortcuts), (QStringList{"Ctrl+O", "Ctrl+S", "Ctrl+F"}));
        QVERIFY(!shortcuts.itemFor(QStringLiteral("Ctrl+Shift+P")));

        shortcuts.setMenuModel(nullptr);
        QCOMPARE(shortcuts.rowCount(), 0);
        QVERIFY(!shortcuts.itemFor(QStringLiteral("Ctrl+O")));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMenuShortcuts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menu_shortcuts.moc"
