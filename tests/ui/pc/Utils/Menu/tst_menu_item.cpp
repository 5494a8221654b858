/*
 * Checks how a menu entry works out its type, shortcut, enabled and visible state from its own
 * flags, its sub-menu model and the votes cast on its aggregator. Entries are built directly,
 * through a model or from a layout item; a case then changes one input and compares getters, spied
 * signals or a recorded signal log. Order matters in several cases, so the log holds whole
 * sequences and not just counts. Replaced sub-menu models are deleted later, not at once, so those
 * cases have to let the event loop run before they look again.
 */
#include "Utils/Menu/menu_bar.h"
#include "Utils/Menu/menu_bar_layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"

#include "menu_test_support.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Utils::AggregationVoter;
using Utils::MenuBarLayoutItem;
using Utils::Menu::Appearance;
using Utils::Menu::ItemType;
using Utils::Menu::MenuItem;
using Utils::Menu::MenuModel;
namespace MB = Utils::MenuBar;

namespace {
// Has all 32 bits set. It serves as window context and as visibility mask, and it is also the
// visibility context that a directly built item reports in defaults().
const unsigned kAll = 0xFFFFFFFFu;

// The default id is the one a directly built item has. The window context is fixed to EMainWindow,
// so a test that uses a model with another context can tell which of the two an item took over.
MenuBarLayoutItem layoutItem(MB::ItemType::Value type, unsigned id = 0x80000000u,
                             Utils::KeyboardShortcuts::Shortcut shortcut =
                                 Utils::KeyboardShortcuts::sNone,
                             unsigned visibility = kAll,
                             MB::Context::Value context = MB::Context::EInvalid)
{
    return MenuBarLayoutItem(MB::WindowContext::EMainWindow, type, id, shortcut, visibility,
                             context);
}

// Records every signal of an item as "name(args)" in emission order.
QStringList* record(MenuItem* item, QStringList* log)
{
    // The connections copy this helper and the log pointer, not the list itself, so a test can
    // clear its list between steps and go on recording with the same connections.
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    QObject::connect(item, &MenuItem::triggered, [=](bool c) { *log << "triggered(" + b(c) + ")"; });
    QObject::connect(item, &MenuItem::isCheckedChanged,
                     [=](bool c) { *log << "isCheckedChanged(" + b(c) + ")"; });
    QObject::connect(item, &MenuItem::isSeparatorChanged,
                     [=](bool c) { *log << "isSeparatorChanged(" + b(c) + ")"; });
    QObject::connect(item, &MenuItem::itemTypeChanged,
                     [=](int t) { *log << QStringLiteral("itemTypeChanged(%1)").arg(t); });
    // Portable text keeps the expected strings equal on every platform; native text would differ,
    // for instance on macOS.
    QObject::connect(item, &MenuItem::shortcutChanged, [=](const QKeySequence& s) {
        *log << "shortcutChanged(" + s.toString(QKeySequence::PortableText) + ")";
    });
    QObject::connect(item, &MenuItem::shortcutTextChanged,
                     [=](const QString& s) { *log << "shortcutTextChanged(" + s + ")"; });
    // Only the name is logged, which is enough for the order. The pointers passed along are
    // checked in replacingSubMenuModel().
    QObject::connect(item, &MenuItem::menuModelAboutToChange,
                     [=](MenuModel*, MenuModel*) { *log << "menuModelAboutToChange"; });
    QObject::connect(item, &MenuItem::menuModelChanged,
                     [=](MenuModel*) { *log << "menuModelChanged"; });
    return log;
}
} // namespace

class TestMenuItem : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots. The registered pointer types let signal spies store such
    // arguments, which are read back later with value<MenuModel*>().
    void initTestCase() { qRegisterMetaType<MenuItem*>(); qRegisterMetaType<MenuModel*>(); }
    void defaults();
    void itemType_data();
    void itemType();
    void typeChangeAnnouncesShortcut();
    void silentShortcut_data();
    void silentShortcut();
    void settersEmitOnlyOnChange();
    void triggerOrder();
    void deferredTriggerIsQueued();
    void fromLayoutItem();
    void refusedLayoutItems_data();
    void refusedLayoutItems();
    void textLabelStaysDisabled();
    void appearanceById_data();
    void appearanceById();
    void replacingSubMenuModel();
    void voters();
    void destruction();
};

void TestMenuItem::defaults()
{
    // The context differs from kAll on purpose: it must come back as the window context while the
    // visibility context keeps its default of kAll.
    MenuItem item(QStringLiteral("A"), nullptr, MB::WindowContext::ECommsWindow);
    QCOMPARE(item.getItemType(), int(ItemType::EPlain));
    QVERIFY(item.isEnabled());
    QVERIFY(item.isVisible());
    QVERIFY(!item.isCheckable());
    QVERIFY(!item.isChecked());
    QVERIFY(!item.isSeparator());
    QCOMPARE(item.getItemId(), 0x80000000u);
    QCOMPARE(item.getVisibilityContext(), kAll);
    QCOMPARE(item.getWindowContext(), unsigned(MB::WindowContext::ECommsWindow));
    QCOMPARE(item.getLayoutItemType(), int(MB::ItemType::EInvalid));
    QCOMPARE(item.getLayoutContext(), int(MB::Context::EInvalid));
    QCOMPARE(item.getAppearance(), Appearance::EEnabled);
    QCOMPARE(item.getText(), QStringLiteral("A"));
    QVERIFY(!item.getData().isValid());
    QVERIFY(!item.getMenuModel());
    QVERIFY(item.getAggregator());
    // The aggregator is a child of the item and so is destroyed with it.
    QCOMPARE(item.getAggregator()->parent(), &item);
    // With all votes required, a single refusing vote is enough to disable or hide the item.
    // Without votes it is enabled and visible, as checked above.
    QVERIFY(item.getAggregator()->allVotesRequired());
    // The type must also be readable by name through the meta-object, as a plain int.
    QCOMPARE(item.property("itemType").toInt(), int(ItemType::EPlain));
}

// The rows spell out the precedence: a sub-menu beats a separator, a separator beats a label, and
// plain remains when nothing else applies. A label flagged as separator is thus ESeparator, and
// with a sub-menu it becomes EMenu.
void TestMenuItem::itemType_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<bool>("subMenu");
    QTest::addColumn<int>("type");
    QTest::newRow("plain") << false << false << false << int(ItemType::EPlain);
    QTest::newRow("separator") << false << true << false << int(ItemType::ESeparator);
    QTest::newRow("label") << true << false << false << int(ItemType::ELabel);
    QTest::newRow("separator label") << true << true << false << int(ItemType::ESeparator);
    QTest::newRow("sub-menu") << false << false << true << int(ItemType::EMenu);
    QTest::newRow("separator with sub-menu") << false << true << true << int(ItemType::EMenu);
    QTest::newRow("label with sub-menu") << true << false << true << int(ItemType::EMenu);
}

void TestMenuItem::itemType()
{
    QFETCH(bool, text);
    QFETCH(bool, separator);
    QFETCH(bool, subMenu);
    QFETCH(int, type);

    MenuModel model(nullptr, kAll);
    QAbstractItemModelTester tester(&model);
    // A label comes from a layout item of type EText, while the separator and sub-menu states are
    // added afterwards to either kind of item. This lets the table combine them freely.
    MenuItem* item = text ? MenuItem::fromLayoutItem(layoutItem(MB::ItemType::EText), &model)
                          : model.createMenuItem(QStringLiteral("x"));
    QVERIFY(item);
    item->setIsSeparator(separator);
    if (subMenu)
        item->getCreateMenuModel(false);
    QCOMPARE(item->getItemType(), type);
}

void TestMenuItem::typeChangeAnnouncesShortcut()
{
    MenuItem item(nullptr, kAll);
    // Set before recording starts, so the log below holds only what the new sub-menu causes.
    item.setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    QStringList log;
    record(&item, &log);

    MenuModel* sub = item.getCreateMenuModel(false);
    // Type 3 is EMenu here. An entry with a sub-menu offers no shortcut, so listeners first hear
    // of the type, then of an empty sequence and an empty text, and only then of the model.
    QCOMPARE(log, QStringList({"itemTypeChanged(3)", "shortcutChanged()", "shortcutTextChanged()",
                               "menuModelAboutToChange", "menuModelChanged"}));
    QVERIFY(item.getShortcut().isEmpty());
    QVERIFY(item.property("shortcut").value<QKeySequence>().isEmpty());
    // Passing true reads the stored sequence whatever the type. It has to survive, because it is
    // announced again once the sub-menu goes.
    QCOMPARE(item.getShortcut(true), QKeySequence(QStringLiteral("Ctrl+K")));
    QCOMPARE(item.getShortcutText(true), QStringLiteral("Ctrl+K"));
    QCOMPARE(item.getMenuModel(), sub);

    // Asking again gives the same model; a separator flag under a sub-menu changes no type.
    log.clear();
    // With false an existing model is handed back and nothing is emitted; true asks for a fresh
    // one, as in replacingSubMenuModel().
    QCOMPARE(item.getCreateMenuModel(false), sub);
    item.setIsSeparator(true);
    QCOMPARE(log, QStringList({"isSeparatorChanged(true)"}));

    log.clear();
    item.setMenuModel(nullptr);
    // The separator flag set above is still on, so type 2 is ESeparator and not EPlain. The stored
    // Ctrl+K is announced again all the same, in the same order as before.
    QCOMPARE(log, QStringList({"itemTypeChanged(2)", "shortcutChanged(Ctrl+K)",
                               "shortcutTextChanged(Ctrl+K)", "menuModelAboutToChange",
                               "menuModelChanged"}));
}

// Only a plain entry announces a new shortcut; the other three kinds store it silently.
void TestMenuItem::silentShortcut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("emits");
    QTest::newRow("plain") << "plain" << true;
    QTest::newRow("separator") << "separator" << false;
    QTest::newRow("label") << "label" << false;
    QTest::newRow("sub-menu") << "menu" << false;
}

void TestMenuItem::silentShortcut()
{
    QFETCH(QString, kind);
    QFETCH(bool, emits);

    MenuModel model(nullptr, kAll);
    MenuItem* item = kind == "label" ? MenuItem::fromLayoutItem(layoutItem(MB::ItemType::EText), &model)
                                     : model.createMenuItem(QString());
    if (kind == "separator")
        item->setIsSeparator(true);
    if (kind == "menu")
        item->getCreateMenuModel(false);

    // The spies start after the kind is set up, so signals caused by becoming a separator or a
    // sub-menu are not counted.
    QSignalSpy shortcut(item, &MenuItem::shortcutChanged);
    QSignalSpy text(item, &MenuItem::shortcutTextChanged);
    const QKeySequence keys(QStringLiteral("Ctrl+J"));
    item->setShortcut(keys);
    QCOMPARE(shortcut.count(), emits ? 1 : 0);
    QCOMPARE(text.count(), emits ? 1 : 0);
    if (emits) {
        QCOMPARE(shortcut.at(0).at(0).value<QKeySequence>(), keys);
        QCOMPARE(text.at(0).at(0).toString(), QStringLiteral("Ctrl+J"));
    }
    // The sequence is stored even when nothing was emitted.
    QCOMPARE(item->getShortcut(true), keys);

    // The same sequence again changes nothing.
    item->setShortcut(keys);
    QCOMPARE(shortcut.count(), emits ? 1 : 0);
}

void TestMenuItem::settersEmitOnlyOnChange()
{
    MenuItem item(nullptr, kAll);
    QSignalSpy text(&item, &MenuItem::textChanged);
    QSignalSpy icon(&item, &MenuItem::iconSourceChanged);
    QSignalSpy checkable(&item, &MenuItem::isCheckableChanged);
    QSignalSpy checked(&item, &MenuItem::isCheckedChanged);
    QSignalSpy separator(&item, &MenuItem::isSeparatorChanged);

    // The second round sets the same values again. A setter that emitted without comparing first
    // would bring its count to 2.
    for (int i = 0; i < 2; ++i) {
        item.setText(QStringLiteral("T"));
        item.setIconSource(QStringLiteral("images/a.png"));
        item.setIsCheckable(true);
        item.setIsChecked(true);
        item.setIsSeparator(true);
        // No spy watches the data, so only the stored value is checked for it.
        item.setData(42);
    }
    QCOMPARE(text.count(), 1);
    QCOMPARE(text.at(0).at(0).toString(), QStringLiteral("T"));
    QCOMPARE(icon.count(), 1);
    QCOMPARE(checkable.count(), 1);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(separator.count(), 1);
    QCOMPARE(item.getData(), QVariant(42));

    // Only text is writable from outside.
    QVERIFY(item.setProperty("text", QStringLiteral("U")));
    QCOMPARE(item.getText(), QStringLiteral("U"));
    // setProperty() returns false when the property cannot be written. The enabled state is
    // changed by votes, not by assignment.
    QVERIFY(!item.setProperty("enabled", false));
    QVERIFY(item.isEnabled());
}

void TestMenuItem::triggerOrder()
{
    MenuItem item(nullptr, kAll);
    QStringList log;
    record(&item, &log);

    // An item that is not checkable reports false and leaves its checked state alone, so no
    // isCheckedChanged comes first.
    item.trigger();
    QCOMPARE(log, QStringList({"triggered(false)"}));

    log.clear();
    // record() does not connect isCheckableChanged, so this call leaves no entry in the log.
    item.setIsCheckable(true);
    item.trigger();
    // The state flips before triggered is emitted, so a handler already sees the new value: false
    // becomes true on the first trigger and true becomes false on the second.
    QCOMPARE(log, QStringList({"isCheckedChanged(true)", "triggered(true)"}));
    log.clear();
    item.trigger();
    QCOMPARE(log, QStringList({"isCheckedChanged(false)", "triggered(false)"}));
}

void TestMenuItem::deferredTriggerIsQueued()
{
    MenuItem item(nullptr, kAll);
    QSignalSpy triggered(&item, &MenuItem::triggered);
    // Emitting this signal only queues the trigger. The count stays 0 until wait() runs the event
    // loop, which lets a caller finish its own work first.
    emit item.deferredTrigger();
    QCOMPARE(triggered.count(), 0);
    QVERIFY(triggered.wait());
    QCOMPARE(triggered.count(), 1);
}

void TestMenuItem::fromLayoutItem()
{
    // The model has ECommsWindow while layoutItem() sets EMainWindow, so the window context checks
    // below show that the model's value wins.
    MenuModel model(nullptr, MB::WindowContext::ECommsWindow);
    QAbstractItemModelTester tester(&model);

    MenuItem* action = MenuItem::fromLayoutItem(
        layoutItem(MB::ItemType::EMenuBarAction, MB::ActionId::EQuit,
                   Utils::KeyboardShortcuts::sQuit, MB::WindowContext::EMainWindow,
                   static_cast<MB::Context::Value>(53)),
        &model);
    QVERIFY(action);
    QCOMPARE(action->parent(), &model);
    QCOMPARE(model.rowCount(), 0); // made, not added
    QCOMPARE(action->getWindowContext(), unsigned(MB::WindowContext::ECommsWindow));
    QCOMPARE(action->getLayoutItemType(), int(MB::ItemType::EMenuBarAction));
    QCOMPARE(action->getItemId(), unsigned(MB::ActionId::EQuit));
    // Unlike the window context, the visibility context is taken from the layout item. The two
    // must not be mixed up.
    QCOMPARE(action->getVisibilityContext(), unsigned(MB::WindowContext::EMainWindow));
    // A layout context given as a cast number passes through unchanged.
    QCOMPARE(action->getLayoutContext(), 53);
    QCOMPARE(action->getShortcut(),
             Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sQuit));
    // Two empty sequences would also compare equal above, so this makes sure that the lookup gave
    // a real shortcut.
    QVERIFY(!action->getShortcut().isEmpty());
    QCOMPARE(action->getItemType(), int(ItemType::EPlain));
    QVERIFY(!action->getMenuModel());
    QVERIFY(action->isEnabled());

    MenuItem* separator = MenuItem::fromLayoutItem(layoutItem(MB::ItemType::ESeparator), &model);
    QCOMPARE(separator->getItemType(), int(ItemType::ESeparator));
    QVERIFY(separator->isSeparator());

    // A menu entry gets its sub-menu model at once. The item is the model's parent and so owns it,
    // and the window context is handed down from the outer model.
    MenuItem* menu = MenuItem::fromLayoutItem(layoutItem(MB::ItemType::EMenu, MB::MenuId::EGroups),
                                              &model);
    QCOMPARE(menu->getItemType(), int(ItemType::EMenu));
    QVERIFY(menu->getMenuModel());
    QCOMPARE(menu->getMenuModel()->parent(), menu);
    QCOMPARE(menu->getMenuModel()->getWindowContext(), unsigned(MB::WindowContext::ECommsWindow));
}

void TestMenuItem::refusedLayoutItems_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("action group") << int(MB::ItemType::EActionGroup);
    QTest::newRow("layout") << int(MB::ItemType::ELayout);
    QTest::newRow("invalid") << int(MB::ItemType::EInvalid);
}

void TestMenuItem::refusedLayoutItems()
{
    QFETCH(int, type);
    MenuModel model(nullptr, kAll);
    LogCapture failures;
    QVERIFY(!MenuItem::fromLayoutItem(layoutItem(static_cast<MB::ItemType::Value>(type)), &model));
    // A refusal returns null and logs exactly one failure.
    QCOMPARE(failures.texts(4).size(), 1);
    QVERIFY(failures.contains("!unallowedTypes.contains( item.getType() ) failed. Returning from "
                              "failed assertion with return value", 4));
    // The model starts with two children, so an item built and then left behind by a refusal would
    // show up as a third.
    QVERIFY(model.children().size() == 2); // voter and timer only
}

void TestMenuItem::textLabelStaysDisabled()
{
    MenuModel model(nullptr, kAll);
    MenuItem* label = MenuItem::fromLayoutItem(layoutItem(MB::ItemType::EText, 208), &model);
    QCOMPARE(label->getItemType(), int(ItemType::ELabel));
    QVERIFY(!label->isEnabled());
    QVERIFY(label->isVisible());

    QObject context;
    // Going to false and back to true makes the last vote a real change. Neither this voter nor a
    // direct call on the aggregator may enable a label.
    AggregationVoter* voter = label->getCreateVoter(&context);
    voter->setEnabled(false);
    voter->setEnabled(true);
    label->getAggregator()->setEnabledBySender(true, &context);
    QVERIFY(!label->isEnabled());
}

// The enabled and visible columns hold the state with an empty sub-menu. EUntouched ignores the
// content, EEnabled stays visible but is disabled, and EVisible is hidden as well.
void TestMenuItem::appearanceById_data()
{
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<int>("appearance");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    for (unsigned id : {67u, 70u, 74u, 77u})
        QTest::addRow("untouched %u", id) << id << int(Appearance::EUntouched) << true << true;
    for (unsigned id : {78u, 81u, 88u, 89u})
        QTest::addRow("enabled %u", id) << id << int(Appearance::EEnabled) << false << true;
    // Includes direct neighbours of the ids above, such as 66 beside 67, 79 and 80 between 78 and
    // 81, and 87 and 90 around 88 and 89, so a range that is off by one shows up here. The last id
    // is the default of layoutItem().
    for (unsigned id : {66u, 79u, 80u, 87u, 90u, 97u, 98u, 10000u, 0x80000000u})
        QTest::addRow("visible %u", id) << id << int(Appearance::EVisible) << false << false;
}

void TestMenuItem::appearanceById()
{
    QFETCH(unsigned, id);
    QFETCH(int, appearance);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    MenuModel model(nullptr, kAll);
    MenuItem* item = MenuItem::fromLayoutItem(layoutItem(MB::ItemType::EMenu, id), &model);
    QVERIFY(item);
    QCOMPARE(int(item->getAppearance()), appearance);
    MenuModel* sub = item->getMenuModel();
    QAbstractItemModelTester tester(sub);

    // Empty sub-menu.
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isVisible(), visible);

    // Separators and labels do not make a sub-menu usable.
    sub->addSeparator();
    sub->addTextItem(QStringLiteral("label"));
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isVisible(), visible);

    // A hidden entry counts for nothing; a visible but disabled one shows the item.
    MenuItem* entry = sub->addMenuItem(sub->createMenuItem(QStringLiteral("E")));
    QObject context;
    // The same context yields the same voter each time, so the calls further down change these two
    // votes and add no new ones.
    entry->getCreateVoter(&context)->setVisible(false);
    entry->getCreateVoter(&context)->setEnabled(false);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isVisible(), visible);
    entry->getCreateVoter(&context)->setVisible(true);
    // Showing the entry makes the item visible even for EVisible. Being enabled still needs an
    // enabled entry, so that column holds as before.
    QCOMPARE(item->isEnabled(), enabled);
    QVERIFY(item->isVisible());

    // One visible and enabled entry makes the item usable whatever its appearance.
    entry->getCreateVoter(&context)->setEnabled(true);
    QVERIFY(item->isEnabled());
    QVERIFY(item->isVisible());

    // Taking the entry out must restore the state of the empty sub-menu, with no vote of the entry
    // left over.
    sub->removeMenuItem(entry);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isVisible(), visible);
}

void TestMenuItem::replacingSubMenuModel()
{
    MenuModel owner(nullptr, kAll);
    MenuItem* item = MenuItem::fromLayoutItem(layoutItem(MB::ItemType::EMenu, 90), &owner);
    // The QPointer turns null when the model is destroyed, which is how the delayed deletion is
    // seen below.
    QPointer<MenuModel> own = item->getMenuModel();
    QVERIFY(!item->isVisible()); // EVisible, empty

    MenuModel foreign(nullptr, kAll);
    QAbstractItemModelTester tester(&foreign);
    foreign.addMenuItem(foreign.createMenuItem(QStringLiteral("F")));

    QSignalSpy aboutToChange(item, &MenuItem::menuModelAboutToChange);
    QSignalSpy changed(item, &MenuItem::menuModelChanged);
    item->setMenuModel(&foreign);
    QCOMPARE(aboutToChange.count(), 1);
    // The first argument is the model being left and the second the one taking over, so a listener
    // can detach from one and attach to the other.
    QCOMPARE(aboutToChange.at(0).at(0).value<MenuModel*>(), own.data());
    QCOMPARE(aboutToChange.at(0).at(1).value<MenuModel*>(), &foreign);
    QCOMPARE(changed.count(), 1);
    // The foreign model holds a usable entry, so the item switches from hidden to shown as soon as
    // the model is set.
    QVERIFY(item->isEnabled());
    QVERIFY(item->isVisible());
    QVERIFY(own); // deleted on the next pass only
    // The old model was the item's own child and is therefore deleted once the event loop runs.
    // The foreign one has no parent and must survive its own replacement later.
    QTRY_VERIFY(own.isNull());

    // The same model again: nothing.
    item->setMenuModel(&foreign);
    QCOMPARE(aboutToChange.count(), 1);

    // Replacing a foreign model keeps it alive and takes the item's registration back.
    MenuModel* fresh = item->getCreateMenuModel(true);
    QVERIFY(fresh != &foreign);
    QVERIFY(!item->isVisible());
    // Both the new row and the direct vote would show the item if it still listened to the foreign
    // model.
    foreign.addMenuItem(foreign.createMenuItem(QStringLiteral("G")));
    foreign.getVoter()->setVisible(true);
    QVERIFY(!item->isVisible());
    // Carries out pending deletions now, so one wrongly scheduled for the foreign model would
    // strike before its rows are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(foreign.rowCount(), 2);
}

void TestMenuItem::voters()
{
    MenuItem item(nullptr, kAll);
    {
        LogCapture failures;
        // A null context is refused with null and a logged failure, since a voter is tied to the
        // life of its context.
        QVERIFY(!item.getCreateVoter(nullptr));
        QVERIFY(failures.contains("context failed. Returning from failed assertion with return value", 4));
    }

    // On the heap, so that it can be deleted while the item lives on.
    auto* first = new QObject;
    QObject second;
    AggregationVoter* voter = item.getCreateVoter(first);
    QVERIFY(voter);
    QCOMPARE(item.getCreateVoter(first), voter);
    // The voter is a child of the aggregator and not of its context, so QObject ownership alone
    // would not remove it together with the context.
    QCOMPARE(voter->parent(), item.getAggregator());
    AggregationVoter* other = item.getCreateVoter(&second);
    QVERIFY(other != voter);

    voter->setEnabled(false);
    QVERIFY(!item.isEnabled());
    // Enabled and visible are counted apart: this vote hides the item while the other voter keeps
    // it disabled.
    other->setVisible(false);
    QVERIFY(!item.isVisible());
    other->setVisible(true);
    QVERIFY(item.isVisible());

    // The voter and its votes go with its context; a new context gets its own voter.
    QPointer<AggregationVoter> gone = voter;
    delete first;
    QVERIFY(!gone);
    // The deleted context's voter had cast the only vote against enabling, so the item is enabled
    // again without further calls.
    QVERIFY(item.isEnabled());
    QObject third;
    AggregationVoter* fresh = item.getCreateVoter(&third);
    // Compared only with the voter that still lives, because the address of the deleted one may be
    // used again.
    QVERIFY(fresh && fresh != other);
}

void TestMenuItem::destruction()
{
    MenuModel foreign(nullptr, kAll);
    QAbstractItemModelTester tester(&foreign);
    auto* item = new MenuItem(nullptr, kAll);
    item->setMenuModel(&foreign);
    // The spy keeps its recorded signals after the sender is gone, so the count can be read once
    // the item is deleted.
    QSignalSpy aboutToBeDestroyed(item, &MenuItem::aboutToBeDestroyed);
    delete item;
    QCOMPARE(aboutToBeDestroyed.count(), 1);
    // The foreign model's voter no longer reaches the dead item.
    foreign.addMenuItem(foreign.createMenuItem(QStringLiteral("A")));

    // A foreign sub-menu model that goes first leaves a plain entry behind.
    MenuItem owner(nullptr, kAll);
    // On the heap and without a parent, so the test decides when it dies, before the item that
    // uses it.
    auto* shortLived = new MenuModel(nullptr, kAll);
    owner.setMenuModel(shortLived);
    QCOMPARE(owner.getItemType(), int(ItemType::EMenu));
    // Starts after the model was set, so the one expected change is the step back from EMenu to
    // EPlain.
    QSignalSpy typeChanged(&owner, &MenuItem::itemTypeChanged);
    delete shortLived;
    QVERIFY(!owner.getMenuModel());
    QCOMPARE(owner.getItemType(), int(ItemType::EPlain));
    QCOMPARE(typeChanged.count(), 1);
}

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, since that loads the platform plugin. With
    // offscreen the tests need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestMenuItem test;
    // The result is zero only when every case passes, so it can serve as exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_menu_item.moc"
