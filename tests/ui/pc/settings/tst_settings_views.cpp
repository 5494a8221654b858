/*
 * Builds settings rows, sections and pages in C++, shows them through small QML documents in a
 * test window, and checks that the views and the C++ objects stay in step. Row tests make items
 * answered by a fixture provider, load them into a scene, find the visual items by object name,
 * send mouse or key events and compare the item, the provider's recorded calls and the view. Page
 * tests put fixture rows in place first, then let the settings model build its pages and show them
 * in the selector, container or tab area. Locals are declared in dependency order, so the scene
 * goes before the rows and models it shows. Values that depend on layout, focus or timers are
 * polled, while plain comparisons demand that the change has already happened.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Models/tabbed_communications_model.h"
#include "Utils/Settings/settings_section.h"
#include "Utils/settings_tab_data.h"
#include "register_types.h"

#include <settings_fixture_provider.h>
#include <settings_view_scene.h>
#include <url_catcher.h>
#include <visual_items.h>

#include <Zelq/LoginHandler.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Utils::Settings;
using TestSupport::findQuickItem;
using TestSupport::RichSettingsItem;
using TestSupport::SettingsViewScene;
using TestSupport::ViewFixtureProvider;

namespace {

// The rows of a column, in the settings delegates' own folder.
const QByteArray kColumnDocument = "import QtQuick 2.15\n"
                                   "import \"qrc:/modules/Quorvane/Controls/Settings\"\n"
                                   "SettingsColumn { property var rows; model: rows }\n";

// The Repeater's parent is the Column, which is why the list declared there is reached as
// parent.rows. The property has to be called rows, because the loading test sets it by that name.
const QByteArray kSectionsDocument = "import QtQuick 2.15\n"
                                     "import \"qrc:/modules/Quorvane/Controls/Settings\"\n"
                                     "Column { property var rows\n"
                                     "  Repeater { model: parent.rows; delegate: SectionDelegate { width: 300 } } }\n";

// The container brings its own model property, so nothing is declared here; activeContainer() sets
// it.
const QByteArray kContainerDocument = "import QtQuick 2.15\n"
                                      "import Quorvane.Controls 2.0\n"
                                      "SettingsContainer { }\n";

// Collects the debug lines (console.log) while it lives and hands every message on.
class DebugLines
{
public:
    // Qt's message handler is a plain function with no user argument, so the object makes itself
    // known through instance(). Only one may live at a time: a second would take over the pointer,
    // and its end would leave the first without messages.
    DebugLines() : m_Previous(qInstallMessageHandler(&DebugLines::handler)) { instance() = this; }
    ~DebugLines()
    {
        // The old handler goes back first. Clearing the pointer earlier would leave a moment in
        // which handler() is still installed but has no object, and a message arriving then would
        // be dropped.
        qInstallMessageHandler(m_Previous);
        instance() = nullptr;
    }
    // A copy would put the old handler back a second time when it is destroyed, possibly while the
    // original is still collecting.
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    // Holds the bare message text without category or location. The tests look for whole entries,
    // since QStringList::contains() compares complete strings.
    QStringList lines;

private:
    // Returns a reference to the pointer so that the constructor and destructor can assign through
    // it. Being local to a function, the static needs no definition outside the class.
    static DebugLines*& instance()
    {
        static DebugLines* current = nullptr;
        return current;
    }
    // Has to be static with exactly this signature to be accepted as a QtMessageHandler.
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        DebugLines* self = instance();
        if (!self)
            return;
        // console.log arrives as QtDebugMsg, like qDebug(). Warnings and worse are not collected,
        // only passed on below.
        if (type == QtDebugMsg)
            self->lines << text;
        // The handler installed before still receives messages of each type, so collecting hides
        // nothing from the test log.
        if (self->m_Previous)
            self->m_Previous(type, context, text);
    }
    // Set by the very call that installs handler(), and needed twice: to pass messages on and to
    // restore the old state.
    QtMessageHandler m_Previous;
};

// A list a view's "var" property takes as an array of objects.
QVariant objectList(const QList<QObject*>& objects)
{
    // Each pointer is wrapped as QObject*, which the QML engine turns into an object whose
    // properties a delegate can read. The list does not own the objects, so they have to outlive
    // the view.
    QVariantList list;
    for (QObject* object : objects)
        list << QVariant::fromValue(object);
    return list;
}

QVariant itemList(const QList<SettingsItem*>& items)
{
    // A list of derived pointers does not convert to a list of base pointers, so a new one is
    // built from the iterator range, converting each pointer on the way.
    return objectList(QList<QObject*>(items.cbegin(), items.cend()));
}

// The preferences container of the model in the scene's window, once the window is active;
// null when either fails.
QQuickItem* activeContainer(SettingsViewScene& scene, SettingsModel& model)
{
    // The explicit QObject* fixes the type stored in the variant; deduced from the argument it
    // would be SettingsModel*.
    QQuickItem* container = scene.load(kContainerDocument, {{"model", QVariant::fromValue<QObject*>(&model)}});
    if (!container)
        return nullptr;
    // Items get active focus, and with it the keys, only in an active window. Tests that check
    // focus or press keys would otherwise depend on the state of the desktop.
    scene.window()->requestActivate();
    return QTest::qWaitForWindowActive(scene.window()) ? container : nullptr;
}

QQuickItem* rowOf(QQuickItem* root, int textId)
{
    // Text id 120 gives the name "settingsItem_120". A row that a test looks up therefore needs an
    // id used by no other row in the same view. The result is null when no such item exists, which
    // some tests rely on.
    return findQuickItem(root, QStringLiteral("settingsItem_%1").arg(textId));
}

// Lets the tests use free numbers such as 120 as text ids. The same number is then the key into
// the provider's maps and part of the row's object name.
SettingsItemTextId::Value id(int value) { return SettingsItemTextId::Value(value); }

// The entry of an open combo-box list that shows text.
QQuickItem* entryOf(QQuickItem* root, const QString& text)
{
    // Accepts null, so a caller can pass the result of a failed lookup.
    if (!root)
        return nullptr;
    // The class is compared by name, which avoids Qt's private headers. Checking it as well as the
    // text keeps a label or the closed box showing the same words from being taken for an entry.
    if (root->inherits("QQuickItemDelegate") && root->property("text").toString() == text)
        return root;
    // Searches depth first through the visual children and returns the first match. An open list
    // hangs in the window's overlay and not under its combo box, so the search has to start at the
    // window's content item.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = entryOf(child, text))
            return found;
    return nullptr;
}

// What the main window offers its tab area.
class TabAreaWindow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* tabbedCommunicationsModel MEMBER tabs CONSTANT)
    Q_PROPERTY(QObject* settingsModel MEMBER settingsModel CONSTANT)
    Q_PROPERTY(bool singleClickMode READ singleClickMode CONSTANT)
    Q_PROPERTY(QObject* textFieldActionsHandler MEMBER actionsHandler CONSTANT)
public:
    // The pointers are exposed as CONSTANT, so QML gets no notification when they change. Set them
    // before the view is loaded, because bindings already evaluated would keep the null.
    QAbstractItemModel* tabs = nullptr;
    QObject* settingsModel = nullptr;
    QObject* actionsHandler = nullptr;
    bool singleClickMode() const { return false; }
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the table for the
// slot of the same name. The login handler is a member because the tests that build pages need one
// for their SettingsConfig; it lives as long as the test object, longer than any model made in a
// slot.
class TestSettingsViews : public QObject
{
    Q_OBJECT

    Zelq::LoginHandler m_Handler;

    // A row of the given type, answered by provider.
    RichSettingsItem* row(ViewFixtureProvider& provider, SettingsItemType::Value type, int textId,
                          const QString& description = QString())
    {
        // The provider is both the source of the row's data and the last constructor argument, and
        // no test deletes a row itself. The text id is the key for what the provider answers:
        // descriptions, texts, values and errors. With an empty description no entry is made at
        // all.
        auto* item = new RichSettingsItem(type, &provider, id(textId), &provider);
        if (!description.isEmpty())
            provider.descriptions[textId] = description;
        return item;
    }

private slots:
    // QtTest calls this once before the first test. The documents import modules and types that
    // have to be registered by then.
    void initTestCase() { QML::registerTypes(); }

    // Every row type loads with no QML warning; the types without a view show nothing and
    // say so, and a side-by-side row leaves out what does not fit a cell.
    void everyTypeLoads()
    {
        ViewFixtureProvider provider;
        QList<SettingsItem*> rows;
        // Top-level rows have text ids 120 + type.
        RichSettingsItem* forwarding = nullptr;
        // The row for a type must sit at the index equal to that type, because child() below looks
        // parents up with rows[type]. So the loop starts at the first type, Switch, and appends
        // exactly one row per step. Type 12, for example, gets text id 132, and the child ids 60
        // to 77 stay clear of this range.
        for (int type = SettingsItemType::Switch; type <= SettingsItemType::SelectableLabel; ++type) {
            RichSettingsItem* item = row(provider, SettingsItemType::Value(type), 120 + type, QStringLiteral("row %1").arg(type));
            // Kept by its real type, since the list holds plain SettingsItem pointers and the
            // forwarding members are set further down.
            if (type == SettingsItemType::CallForwarding)
                forwarding = item;
            rows << item;
        }
        // Returns the new child so that a grandchild can be attached in the same statement, as the
        // combined radio buttons below need.
        auto child = [&](int parentType, SettingsItemType::Value type, int textId) {
            auto* item = row(provider, type, textId, QStringLiteral("child %1").arg(textId));
            rows[parentType]->addChildItem(item);
            return item;
        };
        // Each radio variant with an extra control gets that control as its own child: number
        // field 62 under 61, checkbox 64 under 63, address field 66 under 65 and number field 68
        // under 67.
        child(SettingsItemType::RadioButtonGroup, SettingsItemType::RadioButton, 60);
        child(SettingsItemType::RadioButtonGroup, SettingsItemType::RadioButtonWithPhoneNumberEdit, 61)
            ->addChildItem(row(provider, SettingsItemType::PhoneNumberInputField, 62, "number"));
        child(SettingsItemType::RadioButtonGroup, SettingsItemType::RadioButtonWithCheckBox, 63)
            ->addChildItem(row(provider, SettingsItemType::Checkbox, 64, "box"));
        child(SettingsItemType::RadioButtonGroup, SettingsItemType::RadioButtonWithEditOnSeparateLine, 65)
            ->addChildItem(row(provider, SettingsItemType::UrlInputField, 66, "address"));
        child(SettingsItemType::RadioButtonGroup, SettingsItemType::RadioButtonWithPhoneNumberEditOnSeparateLine, 67)
            ->addChildItem(row(provider, SettingsItemType::PhoneNumberInputField, 68, "number"));
        // The link is there to be left out of the cells and the button next to it to be shown, so
        // the checks on 70 and 71 tell a skipped cell from a row that failed as a whole.
        child(SettingsItemType::SideBySideItems, SettingsItemType::Link, 70);
        child(SettingsItemType::SideBySideItems, SettingsItemType::Button, 71);
        child(SettingsItemType::SideBySideItems, SettingsItemType::RadioButtonGroup, 72)
            ->addChildItem(row(provider, SettingsItemType::RadioButton, 73, "side radio"));
        child(SettingsItemType::SideBySideItems, SettingsItemType::InputField, 74);
        child(SettingsItemType::Column, SettingsItemType::Label, 75);
        child(SettingsItemType::SwitchWithColumn, SettingsItemType::Checkbox, 76);
        child(SettingsItemType::DropDownWithColumn, SettingsItemType::Button, 77);
        // These two rows show their column only while they are on; the checks on 76 and 77 depend
        // on it.
        rows[SettingsItemType::SwitchWithColumn]->setOn(true);
        rows[SettingsItemType::DropDownWithColumn]->setOn(true);
        // A forwarding kind with a number and rings before forwarding.
        forwarding->forwardToPhoneNumber = QStringLiteral("+15550100");
        // The ring count is shown only for a kind that uses it, so the flag goes together with the
        // text "3".
        forwarding->useNumberOfRings = true;
        forwarding->numberOfRings = QStringLiteral("3");

        // Declared after the provider, so it is destroyed first and the view is gone before the
        // rows it reads.
        SettingsViewScene scene;
        QVERIFY(scene.exposed());
        // Has to exist before the load, because the message about a type without a view is logged
        // while the rows are being created.
        DebugLines debug;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList(rows)}});
        QVERIFY2(column, qPrintable(scene.error()));
        // Drawing a frame makes Qt Quick carry out its pending layout, so the heights read below
        // are the final ones.
        QVERIFY(TestSupport::renderFrame(scene.window()));

        // Nothing for a shortcut field, and the log names its type.
        QVERIFY(!rowOf(column, 120 + SettingsItemType::ShortcutInputField));
        // Compares the whole line, so the number has to equal the value of ShortcutInputField. On
        // failure the collected lines are printed. If the types are renumbered, this text changes
        // with them.
        QVERIFY2(debug.lines.contains(QStringLiteral("no file for type: 12")), qPrintable(debug.lines.join('\n')));
        // A link shows in a column, not in a side-by-side row.
        QQuickItem* link = rowOf(column, 120 + SettingsItemType::Link);
        // The height is checked as well, since an item can count as visible and still be empty.
        QVERIFY(link && link->isVisible() && link->height() > 0);
        // The item must not exist at all; a hidden one would be found and fail here.
        QVERIFY(!rowOf(column, 70));
        QVERIFY(rowOf(column, 71));
        // A radio group shows its buttons in both.
        QQuickItem* radio = rowOf(column, 60);
        // The class name proves that the group made a real radio button and not some other item
        // under the same object name.
        QVERIFY(radio && radio->isVisible() && radio->inherits("QQuickRadioButton"));
        QQuickItem* sideRadio = rowOf(column, 73);
        QVERIFY(sideRadio && sideRadio->isVisible() && sideRadio->inherits("QQuickRadioButton"));
        // The open column rows show their children.
        QVERIFY(rowOf(column, 76) && rowOf(column, 76)->isVisible());
        QVERIFY(rowOf(column, 77) && rowOf(column, 77)->isVisible());
        // The forwarding row shows its number and rings.
        QQuickItem* forwardingRow = rowOf(column, 120 + SettingsItemType::CallForwarding);
        QVERIFY(forwardingRow && forwardingRow->isVisible());
        // Looked up inside the forwarding row, so that an item of the same name in another row
        // cannot be picked up.
        QQuickItem* number = findQuickItem(forwardingRow, QStringLiteral("callForwardingNumber"));
        QVERIFY(number && number->isVisible());
        QCOMPARE(number->property("text").toString(), QStringLiteral("+15550100"));
        QQuickItem* rings = findQuickItem(forwardingRow, QStringLiteral("callForwardingRings"));
        QVERIFY(rings && rings->isVisible());
        QCOMPARE(rings->property("currentText").toString(), QStringLiteral("3"));
        // Stands last on purpose: it covers the load and whatever the test did to the view
        // afterwards, and prints the warnings when it fails.
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // Forwarding kinds stacked in a column: each kind's number field lies inside its own row,
    // so the fields of neighbouring kinds never overlap.
    void forwardingNumberFieldsStayApart()
    {
        ViewFixtureProvider provider;
        const QList<int> kinds{130, 131, 132};
        QList<SettingsItem*> rows;
        for (int textId : kinds) {
            RichSettingsItem* item = row(provider, SettingsItemType::CallForwarding, textId,
                                         QStringLiteral("Forward kind %1").arg(textId));
            // The last digit of the id completes the number, so 130, 131 and 132 give +15550100,
            // +15550101 and +15550102.
            item->forwardToPhoneNumber = QStringLiteral("+1555010%1").arg(textId % 10);
            rows << item;
        }
        SettingsViewScene scene;
        QVERIFY(scene.exposed());
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList(rows)}});
        QVERIFY2(column, qPrintable(scene.error()));
        QVERIFY(TestSupport::renderFrame(scene.window()));

        // Items report positions relative to their parent. Mapping to the scene puts fields and
        // rows from different parents into one coordinate system, where they can be compared.
        const auto sceneRect = [](QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        // Fields already checked. Each new field is compared with those before it, which covers
        // each pair once: none for the first kind, one for the second, two for the third.
        QList<QRectF> fields;
        for (int textId : kinds) {
            QQuickItem* kind = rowOf(column, textId);
            QVERIFY(kind && kind->isVisible());
            QQuickItem* number = findQuickItem(kind, QStringLiteral("callForwardingNumber"));
            QVERIFY(number && number->isVisible());
            const QRectF field = sceneRect(number);
            // contains() accepts a field that reaches exactly to the edge of its row, and
            // intersects() below does not count touching edges as overlap, so rows may lie
            // directly against each other.
            QVERIFY2(sceneRect(kind).contains(field), qPrintable(QStringLiteral("kind %1").arg(textId)));
            for (const QRectF& above : fields)
                QVERIFY2(!above.intersects(field), qPrintable(QStringLiteral("kind %1").arg(textId)));
            fields << field;
        }
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // The switch shows "on" and follows the provider, also when it refuses the change.
    void switchFollowsItsRow_data()
    {
        // A refused change leaves both the row and the control off, although the click itself has
        // arrived.
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("expected");
        QTest::newRow("accepted") << false << true;
        QTest::newRow("refused") << true << false;
    }
    void switchFollowsItsRow()
    {
        QFETCH(bool, refuse);
        QFETCH(bool, expected);
        ViewFixtureProvider provider;
        RichSettingsItem* item = row(provider, SettingsItemType::Switch, 120, "Play a sound");
        // Stands in for a provider that rejects the change. The connection is direct, so the row
        // is switched back before the setOn(true) that caused the signal returns.
        if (refuse)
            connect(item, &SettingsItem::onChanged, item, [item](bool on) {
                // Reacts only to switching on. The nested setOn(false) can emit the signal again,
                // and without this condition the handler would answer its own change.
                if (on)
                    item->setOn(false);
            });
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        // Other rows use the object name "control" too, so the search starts at the row and not at
        // the column.
        QQuickItem* control = findQuickItem(rowOf(column, 120), "control");
        QVERIFY(control);
        QCOMPARE(control->property("checked").toBool(), false);

        bool clicked = false;
        // QTRY_VERIFY evaluates its expression repeatedly, and clickItem() returns false until the
        // click could be made. The flag stops the evaluation after the first success; without it a
        // later evaluation would click again and flip the switch back. The other tests click in
        // the same way.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(control)));
        // Read without waiting, since the click has to reach the row directly. The control is
        // polled next because it may follow a moment later.
        QCOMPARE(item->isOn(), expected);
        QTRY_COMPARE(control->property("checked").toBool(), expected);
        // A change made elsewhere shows too.
        item->setOn(!refuse);
        QCOMPARE(control->property("checked").toBool(), !refuse);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A read-only field with nothing to show takes no room.
    void readOnlyEmptyFieldTakesNoRoom_data()
    {
        // Only the combination of read-only and empty collapses to height 0. Either a text or the
        // right to edit keeps the full 28.
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qreal>("height");
        QTest::newRow("read-only, empty") << true << QString() << 0.0;
        QTest::newRow("read-only, with text") << true << QStringLiteral("alice") << 28.0;
        QTest::newRow("editable, empty") << false << QString() << 28.0;
    }
    void readOnlyEmptyFieldTakesNoRoom()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, value);
        QFETCH(qreal, height);
        ViewFixtureProvider provider;
        // texts supplies the value of the row with this id, and it is filled before the view first
        // reads it.
        provider.texts[120] = value;
        RichSettingsItem* field = row(provider, SettingsItemType::InputField, 120, "Name");
        field->setReadOnly(readOnly);
        // A neighbour that shows how much room the field really takes: its position would reveal a
        // gap left by a field that is merely invisible.
        RichSettingsItem* below = row(provider, SettingsItemType::Button, 121, "Below");
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({field, below})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* view = rowOf(column, 120);
        QVERIFY(view);
        QTRY_COMPARE(view->height(), height);
        QCOMPARE(view->isVisible(), height > 0);
        // The column positions the item around the row, not the row itself, hence parentItem().
        // With the first row at the top and no spacing, its y equals the field's height, either 0
        // or 28.
        QTRY_COMPARE(rowOf(column, 121)->parentItem()->y(), height);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // The entry shown is currentIndex, else the one equal to value.
    void comboBoxShowsTheRowsEntry_data()
    {
        // In the first case index and value disagree on purpose: index 2 is "Both" while the value
        // says "Left", and the index wins. With index -1 the value decides, so "Right" gives 1 and
        // the unknown "Centre" leaves nothing selected.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("index") << 2 << QStringLiteral("Left") << 2;
        QTest::newRow("value") << -1 << QStringLiteral("Right") << 1;
        QTest::newRow("no match") << -1 << QStringLiteral("Centre") << -1;
    }
    void comboBoxShowsTheRowsEntry()
    {
        QFETCH(int, index);
        QFETCH(QString, value);
        QFETCH(int, shown);
        ViewFixtureProvider provider;
        provider.values[120] = QStringList{"Left", "Right", "Both"};
        provider.texts[120] = value;
        RichSettingsItem* item = row(provider, SettingsItemType::DropDown, 120, "Speaker");
        item->setCurrentIndex(index);
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* combo = findQuickItem(rowOf(column, 120), "control");
        QVERIFY(combo);
        // The entries have to be there before currentIndex means anything, so the count is checked
        // first.
        QCOMPARE(combo->property("count").toInt(), 3);
        QCOMPARE(combo->property("currentIndex").toInt(), shown);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A list the provider fills late shows 300 ms after the view was made; choosing writes the
    // index, then the text.
    void comboBoxReadsTheListAgain()
    {
        ViewFixtureProvider provider;
        provider.values[120] = QStringList{"Headset"};
        RichSettingsItem* item = row(provider, SettingsItemType::DropDown, 120, "Device");
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* combo = findQuickItem(rowOf(column, 120), "control");
        QVERIFY(combo);
        // Confirms that the view has read the short list before it is replaced; otherwise the 2
        // expected below would prove nothing.
        QCOMPARE(combo->property("count").toInt(), 1);
        // Only the provider's map changes and no signal is sent, so the second entry can appear
        // only because the view asks again by itself. The polling below gives its timer time to
        // fire.
        provider.values[120] = QStringList{"Headset", "Speakers"};
        QTRY_COMPARE(combo->property("count").toInt(), 2);

        // The list opens over the window; a click on an entry chooses it.
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(combo)));
        QQuickItem* speakers = nullptr;
        // The assignment is inside the polled expression, so the search is repeated until the list
        // is open and the entry exists. Waiting for visibility keeps the click from coming too
        // early.
        QTRY_VERIFY((speakers = entryOf(scene.window()->contentItem(), "Speakers")) && speakers->isVisible());
        // The flag still holds the success of the first click; without the reset the entry would
        // never be clicked.
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(speakers)));
        QTRY_COMPARE(combo->property("currentIndex").toInt(), 1);
        // Compares the complete list of calls, so a second write or a write for another row would
        // fail too.
        QCOMPARE(provider.setIndexCalls, (QList<QPair<int, int>>{{120, 1}}));
        QCOMPARE(provider.setTextCalls, (QList<QPair<int, QString>>{{120, "Speakers"}}));
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A row that needs a file opens a file dialog: a chosen file goes to the row, a cancel
    // reads the list again at once.
    void comboBoxFileDialog()
    {
        ViewFixtureProvider provider;
        provider.values[120] = QStringList{"Chime"};
        RichSettingsItem* item = row(provider, SettingsItemType::DropDown, 120, "Ring sound");
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* combo = findQuickItem(rowOf(column, 120), "control");
        QQuickItem* loader = findQuickItem(rowOf(column, 120), "fileDialogLoader");
        QVERIFY(combo && loader);
        QTRY_COMPARE(combo->property("count").toInt(), 1);

        // Signals are public in Qt, so the test can send the request itself, as if the row needed
        // a file.
        emit item->openFileDialog("Choose a sound", "file:///tmp", {"Sounds (*.wav)"});
        // Read straight after the signal without polling, which requires the loader to create the
        // dialog synchronously.
        QObject* dialog = loader->property("item").value<QObject*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Choose a sound"));
        QCOMPARE(dialog->property("nameFilters").toStringList(), QStringList{"Sounds (*.wav)"});
        QTRY_VERIFY(dialog->property("visible").toBool());
        // The list grows while the dialog is open. The count is then compared without waiting, so
        // the cancel itself has to trigger the reading.
        provider.values[120] = QStringList{"Chime", "Bell"};
        QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
        QCOMPARE(combo->property("count").toInt(), 2);

        // Created after the cancel, so only the accepted dialog is counted.
        QSignalSpy chosen(item, &SettingsItem::fileSelected);
        emit item->openFileDialog("Choose a sound", "file:///tmp", {"Sounds (*.wav)"});
        // Uses the pointer from the first opening, so the loader has to keep its dialog and show
        // it again instead of making a new one.
        QTRY_VERIFY(dialog->property("visible").toBool());
        // Called by name because the dialog is known here only as a QObject.
        QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
        QCOMPARE(chosen.count(), 1);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // Ring counts skip 1.
    void ringCountsSkipOne()
    {
        ViewFixtureProvider provider;
        RichSettingsItem* item = row(provider, SettingsItemType::NumberOfRingsDropDown, 120, "Rings");
        item->numberOfRingsRangeMin = 0;
        item->numberOfRingsRangeMax = 5;
        provider.texts[120] = QStringLiteral("3");
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* combo = findQuickItem(rowOf(column, 120), "control");
        QVERIFY(combo);
        QStringList listed;
        // The entries are built inside the view, so they are read back through the combo box's own
        // textAt(), as a user would see them.
        for (int i = 0; i < combo->property("count").toInt(); ++i) {
            QString text;
            QMetaObject::invokeMethod(combo, "textAt", Q_RETURN_ARG(QString, text), Q_ARG(int, i));
            listed << text;
        }
        QCOMPARE(listed, (QStringList{"0", "2", "3", "4", "5"}));
        // The stored "3" is found by its text and not by its number: with 1 left out, the entries
        // 0, 2, 3 put it at index 2.
        QCOMPARE(combo->property("currentIndex").toInt(), 2);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // Every key writes editedText; value is written when the edit finishes.
    void passwordWritesEditedTextOnEveryKey()
    {
        ViewFixtureProvider provider;
        RichSettingsItem* item = row(provider, SettingsItemType::PasswordInputField, 120, "New password");
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* field = findQuickItem(rowOf(column, 120), "control");
        QVERIFY(field);
        // Without an active window the field could not get active focus, and the typed keys would
        // not reach it.
        scene.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(scene.window()));
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(field)));
        QTRY_VERIFY(field->hasActiveFocus());

        // Starts once the field has focus, so that the two typed keys are the only changes
        // counted.
        QSignalSpy edited(item, &SettingsItem::editedTextChanged);
        QTest::keyClick(scene.window(), Qt::Key_S);
        // Qt::Key_S without a modifier types a lower-case letter.
        QCOMPARE(item->getEditedText(), QStringLiteral("s"));
        QTest::keyClick(scene.window(), Qt::Key_4);
        QCOMPARE(item->getEditedText(), QStringLiteral("s4"));
        QCOMPARE(edited.count(), 2);
        // While typing goes on, neither the provider nor the row's value may have received
        // anything.
        QVERIFY(provider.setTextCalls.isEmpty());
        QCOMPARE(item->getValue(), QString());

        QTest::keyClick(scene.window(), Qt::Key_Return);
        // Return ends the edit and writes the whole text once, not once per key.
        QCOMPARE(provider.setTextCalls, (QList<QPair<int, QString>>{{120, "s4"}}));
        QCOMPARE(item->getValue(), QStringLiteral("s4"));
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // The error text of a row shows under it with a Reset link that the row reports.
    void errorTextOffersReset()
    {
        ViewFixtureProvider provider;
        RichSettingsItem* item = row(provider, SettingsItemType::SideBySideItems, 120, "Server");
        item->addChildItem(row(provider, SettingsItemType::InputField, 121, "Address"));
        // The message is looked up under the row's own id 120, while the error id set below only
        // tells the row that there is an error.
        provider.errors[120] = QStringLiteral("The server did not answer.");
        item->setUseErrorResetLink(true);
        item->setErrorTextId(SettingsItemTextId::WebpopError);
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* view = rowOf(column, 120);
        QQuickItem* text = findQuickItem(view, "errorText");
        QQuickItem* reset = findQuickItem(view, "errorResetLink");
        QVERIFY(text && reset);
        QTRY_VERIFY(text->isVisible());
        QCOMPARE(text->property("text").toString(), QStringLiteral("The server did not answer."));
        QVERIFY(reset->isVisible());
        QCOMPARE(reset->property("text").toString(), QStringLiteral("Reset"));

        QSignalSpy resetClicked(item, &SettingsItem::errorResetLinkClicked);
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(reset)));
        QCOMPARE(resetClicked.count(), 1);

        // Without the link only the text shows; without a text nothing does.
        item->setUseErrorResetLink(false);
        // The link has to disappear at once while the error is still set, which shows that its
        // visibility follows the flag and not just the text.
        QVERIFY(!reset->isVisible());
        item->setErrorTextId(SettingsItemTextId::NoError);
        QTRY_VERIFY(!text->isVisible());
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A link in an error text opens in the browser for http and https only.
    void errorTextLinks_data()
    {
        // The refused cases use schemes that are registered below as well, so an attempt to open
        // them would be recorded and not go unnoticed.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://help.kestrov.invalid/password") << true;
        QTest::newRow("http") << QStringLiteral("http://help.kestrov.invalid/password") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("other scheme") << QStringLiteral("kestrov:reset") << false;
    }
    void errorTextLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        // Lives through the whole test and records what would otherwise go to the system's browser
        // or file handler.
        TestSupport::UrlHandlers handlers({"https", "http", "file", "kestrov"});
        ViewFixtureProvider provider;
        RichSettingsItem* item = row(provider, SettingsItemType::PasswordInputField, 120, "Password");
        provider.errors[120] = QStringLiteral("<a href=\"%1\">Details</a>").arg(link);
        item->setErrorTextId(SettingsItemTextId::WebpopError);
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* text = findQuickItem(rowOf(column, 120), "errorText");
        QVERIFY(text);
        // The click point is computed from the height, so the text has to be laid out first.
        QTRY_VERIFY(text->isVisible() && text->height() > 0);
        // Coordinates taken while the column is still moving would be out of date by the time of
        // the click.
        QVERIFY(TestSupport::settledInPlace(text));
        // Begins after loading, so the lines collected come from the click.
        DebugLines debug;
        // The whole text is the link, so a point 4 pixels from the left and halfway down falls on
        // its first letter.
        const QPointF onLink = text->mapToScene(QPointF(4, text->height() / 2));
        QTest::mouseClick(scene.window(), Qt::LeftButton, {}, onLink.toPoint());
        // Compares the full list: exactly one address for http and https, and none otherwise.
        QCOMPARE(handlers.catcher.urls, opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
        if (!opened)
            QVERIFY2(debug.lines.contains(QStringLiteral("Error text: link not opened: ") + link), qPrintable(debug.lines.join('\n')));
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A user name typed different from the stored one drops the stored password at the first
    // key; the user name is written when the edit finishes.
    void credentialsDropThePasswordOfAnotherUser()
    {
        ViewFixtureProvider provider;
        RichSettingsItem* item = row(provider, SettingsItemType::Credentials, 120, "Proxy sign-in");
        // Set before loading, so the fields start out with the stored credentials and the first
        // key already makes a difference.
        item->username = QStringLiteral("alice");
        item->password = QStringLiteral("secret");
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        scene.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(scene.window()));
        QQuickItem* userName = findQuickItem(rowOf(column, 120), "userNameField");
        QQuickItem* password = findQuickItem(rowOf(column, 120), "passwordField");
        QVERIFY(userName && password);
        QCOMPARE(userName->property("text").toString(), QStringLiteral("alice"));
        QCOMPARE(password->property("text").toString(), QStringLiteral("secret"));
        QVERIFY(password->isEnabled());

        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(userName)));
        QTRY_VERIFY(userName->hasActiveFocus());
        // The click may put the cursor anywhere in the name. End moves it behind "alice", so the
        // next key gives "alice2".
        QTest::keyClick(scene.window(), Qt::Key_End);
        QTest::keyClick(scene.window(), Qt::Key_2);
        // After a single key the password is already gone from the row while the stored user name
        // is still the old one. Return then writes the new name.
        QCOMPARE(item->password, QString());
        QCOMPARE(item->username, QStringLiteral("alice"));
        QTest::keyClick(scene.window(), Qt::Key_Return);
        QCOMPARE(item->username, QStringLiteral("alice2"));

        // Without a user name there is no password to give.
        QTest::keyClick(scene.window(), Qt::Key_A, Qt::ControlModifier);
        // With all text selected, Delete empties the field in one step. The edit is not finished
        // with Return, so the password field has to react to the text as typed.
        QTest::keyClick(scene.window(), Qt::Key_Delete);
        QTRY_VERIFY(!password->isEnabled());
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // Choosing a proxy kind writes it true and the previous one false; the client proxy's
    // fields are usable only with it.
    void proxyChoiceWritesBothKinds()
    {
        ViewFixtureProvider provider;
        RichSettingsItem* item = row(provider, SettingsItemType::ProxySelection, 120, "Proxy");
        SettingsViewScene scene;
        QQuickItem* column = scene.load(kColumnDocument, {{"rows", itemList({item})}});
        QVERIFY2(column, qPrintable(scene.error()));
        QQuickItem* view = rowOf(column, 120);
        QQuickItem* system = findQuickItem(view, "systemProxy");
        QQuickItem* client = findQuickItem(view, "clientProxy");
        QQuickItem* server = findQuickItem(view, "server");
        QVERIFY(system && client && server);
        // No kind has been chosen by a click yet, so the server field has to start disabled;
        // otherwise the check at the end would prove nothing.
        QVERIFY(!server->isEnabled());

        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(system)));
        // All three kinds are compared after each choice, so that two can never be left true
        // together. The second click moves from system to client, which also covers clearing a
        // kind that was chosen here.
        QVERIFY(item->systemProxy);
        QVERIFY(!item->noProxy);
        QVERIFY(!item->clientProxy);
        clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(client)));
        QVERIFY(item->clientProxy);
        QVERIFY(!item->systemProxy);
        QVERIFY(!item->noProxy);
        QTRY_VERIFY(server->isEnabled());
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // In single-click mode the pages are a flat list of their titles; a click opens one.
    void flatPageListShowsTitles()
    {
        // Declared before the model, so the fixture rows are in place when initializePages() runs
        // and stay until the model is gone.
        TestSupport::PageProviderFactoryGuard rows(TestSupport::labelInEverySection());
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        // Checks the model against Qt's rules for item models each time it signals a change, and
        // reports a violation as a failure of this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        SettingsViewScene scene;
        QQuickItem* list = scene.load("import QtQuick 2.15\nimport Quorvane.Controls 2.0\nPageSelector { }\n",
                                      {{"model", QVariant::fromValue<QObject*>(&model)}});
        QVERIFY2(list, qPrintable(scene.error()));
        QCOMPARE(model.getActivePage()->property("type").toInt(), int(SettingsPageType::General));
        // Pairs a page type with the title expected for it; the type is also the number in the
        // entry's object name.
        const QList<QPair<int, QString>> pages{{SettingsPageType::General, "General"}, {SettingsPageType::Advanced, "Advanced"}};
        for (const auto& expected : pages) {
            QQuickItem* entry = nullptr;
            QTRY_VERIFY((entry = findQuickItem(list, QStringLiteral("settingsPageEntry_%1").arg(expected.first))));
            QCOMPARE(findQuickItem(entry, "pageTitle")->property("text").toString(), expected.second);
        }
        bool clicked = false;
        // The 7 in the name is the value of the Advanced page type, as the comparison after the
        // click confirms. The item is looked up again on each try, so an entry that is recreated
        // in between does no harm.
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(findQuickItem(list, "settingsPageEntry_7"))));
        QCOMPARE(model.getActivePage()->property("type").toInt(), int(SettingsPageType::Advanced));
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // The preferences tab shows the container with the page's title instead of the drop-down.
    void settingsTabShowsTheContainer()
    {
        TestSupport::FixturePageProvider::Rows button;
        button[SettingsSectionType::Language] << TestSupport::FixturePageProvider::Row{SettingsItemType::Button, SettingsItemTextId::None};
        // General takes its rows from the Language section and Advanced from Troubleshoot. With
        // both filled, the same map serves either page.
        button[SettingsSectionType::Troubleshoot] = button[SettingsSectionType::Language];
        TestSupport::PageProviderFactoryGuard rows({{SettingsPageType::General, button}, {SettingsPageType::Advanced, button}});
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        Models::TabbedCommunicationsModel tabs;
        QAbstractItemModelTester tester(&tabs, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Utils::TextFieldActionsHandler actions(nullptr);
        // Filled completely before the load, because its properties announce no changes, and
        // declared before the scene so that the view never outlives it.
        TabAreaWindow window;
        window.tabs = &tabs;
        window.settingsModel = &model;
        window.actionsHandler = &actions;
        SettingsViewScene scene;
        // The view refers to rootWindow by name, so the name has to exist in the context before
        // the document is loaded.
        scene.context()->setContextProperty(QStringLiteral("rootWindow"), &window);
        QQuickItem* view = scene.load("import QtQuick 2.15\n"
                                      "import \"qrc:/windows/MainWindow/TabbedCommunications\"\n"
                                      "TabbedCommunicationView { }\n");
        QVERIFY2(view, qPrintable(scene.error()));
        // Shows that the container comes with the tab and is not there from the start.
        QVERIFY(!findQuickItem(view, "settingsContainer"));

        // Destroyed before the tab model and the scene because it is declared after them, so it
        // has to be taken out of the model again before the test ends.
        Utils::SettingsTabData tab;
        tabs.addTab(&tab, 0);
        QQuickItem* container = nullptr;
        QTRY_VERIFY((container = findQuickItem(view, "settingsContainer")) && container->isVisible());
        QVERIFY(container->property("secondPanelView").toBool());
        // The selector still exists in this mode and is only hidden, which is why it is looked up
        // and then tested for visibility.
        QVERIFY(!findQuickItem(container, "pageSelector")->isVisible());
        QQuickItem* title = findQuickItem(container, "secondPanelTitle");
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->property("text").toString(), QStringLiteral("General"));
        model.activatePage(SettingsPageType::Advanced);
        // Compared at once: the title has to follow the model's active page directly.
        QCOMPARE(title->property("text").toString(), QStringLiteral("Advanced"));

        // The pointer over the tab is logged, and the rows keep their own hover.
        QQuickItem* rowButton = nullptr;
        QTRY_VERIFY((rowButton = findQuickItem(container, "control")) && rowButton->isVisible());
        QVERIFY(TestSupport::settledInPlace(rowButton));
        {
            // Starts the pointer outside the container, so that the next move really crosses its
            // border and counts as entering.
            QTest::mouseMove(scene.window(), QPoint(5, 5)); // over the tab strip
            DebugLines debug;
            QTest::mouseMove(scene.window(), rowButton->mapToScene(QPointF(rowButton->width() / 2, rowButton->height() / 2)).toPoint());
            // The button has to see the hover although the container tracks the pointer too; a
            // container that took the event for itself would fail here.
            QTRY_VERIFY(rowButton->property("hovered").toBool());
            QVERIFY2(debug.lines.contains(QStringLiteral("SettingsContainer second panel entered")), qPrintable(debug.lines.join('\n')));
            QTest::mouseMove(scene.window(), QPoint(5, 5));
            QTRY_VERIFY(debug.lines.contains(QStringLiteral("SettingsContainer second panel exited")));
        }

        tabs.removeTab(&tab);
        QTRY_VERIFY(!findQuickItem(view, "settingsContainer"));
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A section without a header shows no title line and gives it no Tab stop.
    void emptyHeaderTakesNoTabStop()
    {
        ViewFixtureProvider provider;
        SettingsSection withHeader(SettingsSectionType::Language);
        SettingsSection withoutHeader(SettingsSectionType::Voicemail);
        // Checks the assumption behind the test: should Voicemail get a header one day, this line
        // fails and not the layout checks.
        QVERIFY(!withHeader.getHeader().isEmpty());
        QVERIFY(withoutHeader.getHeader().isEmpty());
        withHeader.addItem(row(provider, SettingsItemType::Button, 120, "First"));
        withoutHeader.addItem(row(provider, SettingsItemType::Button, 121, "Second"));
        SettingsViewScene scene;
        QQuickItem* root = scene.load(kSectionsDocument,
                                      {{"rows", objectList(QList<QObject*>{&withHeader, &withoutHeader})}});
        QVERIFY2(root, qPrintable(scene.error()));
        // Both sections name their title line "sectionHeader", so the section is found first by
        // its type and the title inside it.
        QQuickItem* shown = findQuickItem(findQuickItem(root, QStringLiteral("settingsSection_%1").arg(int(SettingsSectionType::Language))), "sectionHeader");
        QQuickItem* empty = findQuickItem(findQuickItem(root, QStringLiteral("settingsSection_%1").arg(int(SettingsSectionType::Voicemail))), "sectionHeader");
        QVERIFY(shown && empty);
        QCOMPARE(shown->height(), 28.0);
        QVERIFY(shown->activeFocusOnTab());
        QCOMPARE(empty->height(), 0.0);
        QVERIFY(!empty->isVisible());
        QVERIFY(!empty->activeFocusOnTab());
        // Tab goes from the header to its row and on to the next section's row.
        QQuickItem* first = findQuickItem(rowOf(root, 120), "control");
        QQuickItem* second = findQuickItem(rowOf(root, 121), "control");
        QVERIFY(first && second);
        // Asks Qt Quick for the next item in Tab order without sending a key, so the window need
        // not be active. The chain runs from the shown header to row 120 and then straight to row
        // 121, passing over the empty header between them.
        QCOMPARE(shown->nextItemInFocusChain(true), first);
        QCOMPARE(first->nextItemInFocusChain(true), second);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // The page drop-down by keys: Space opens, Down and Return choose the next page and the
    // content starts at the top, Escape closes without a change; at most 10 rows high.
    void pageDropDownByKeys()
    {
        // Pages taller than the view.
        TestSupport::FixturePageProvider::Rows switches;
        // Ten switches per section make either page higher than the 200 pixel window, which the
        // scrolling part needs.
        for (int i = 0; i < 10; ++i)
            switches[SettingsSectionType::Troubleshoot] << TestSupport::FixturePageProvider::Row{SettingsItemType::Switch, SettingsItemTextId::None};
        switches[SettingsSectionType::Language] = switches[SettingsSectionType::Troubleshoot];
        TestSupport::PageProviderFactoryGuard rows({{SettingsPageType::General, switches}, {SettingsPageType::Advanced, switches}});
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.activatePage(SettingsPageType::General);
        SettingsViewScene scene(QSize(400, 200));
        QQuickItem* container = activeContainer(scene, model);
        QVERIFY2(container, qPrintable(scene.error()));
        QQuickItem* selector = findQuickItem(container, "pageSelector");
        QQuickItem* content = findQuickItem(container, "settingsContent");
        QVERIFY(selector && content);
        selector->forceActiveFocus();
        QTRY_VERIFY(selector->hasActiveFocus());
        // The scroll position can be set meaningfully only once the content is laid out and higher
        // than its view.
        QTRY_VERIFY(content->property("contentHeight").toReal() > content->height());
        // Any offset other than 0 would do; it makes the return to the top visible after the page
        // has changed.
        content->setProperty("contentY", 40);

        // The selector is known here only as a QQuickItem, so its signals have to be named as
        // strings.
        QSignalSpy next(selector, SIGNAL(nextItem()));
        QSignalSpy prev(selector, SIGNAL(prevItem()));
        // While the list is closed, Down must not change the page.
        QTest::keyClick(scene.window(), Qt::Key_Down);
        QCOMPARE(model.getActivePage()->property("type").toInt(), int(SettingsPageType::General));
        QTest::keyClick(scene.window(), Qt::Key_Space);
        QTRY_VERIFY(selector->property("expanded").toBool());
        // Searched from the window's content item, because an open list lies in the overlay and
        // not below the selector.
        QQuickItem* entries = findQuickItem(scene.window()->contentItem(), "navSelectorEntries");
        QVERIFY(entries);
        // Two pages give two entries of 28 each, so the list is 56 high, well below its limit.
        QTRY_COMPARE(entries->height(), 2 * 28.0);

        QTest::keyClick(scene.window(), Qt::Key_Escape);
        QTRY_VERIFY(!selector->property("expanded").toBool());
        QCOMPARE(model.getActivePage()->property("type").toInt(), int(SettingsPageType::General));

        // Return opens the list as Space did. It starts at the active page General, so the first
        // Down reaches Advanced.
        QTest::keyClick(scene.window(), Qt::Key_Return);
        QTRY_VERIFY(selector->property("expanded").toBool());
        QTest::keyClick(scene.window(), Qt::Key_Down);
        QTest::keyClick(scene.window(), Qt::Key_Down); // already the last one
        // Enter is the key on the number pad; it has to choose just as Return does.
        QTest::keyClick(scene.window(), Qt::Key_Enter);
        QTRY_VERIFY(!selector->property("expanded").toBool());
        QCOMPARE(model.getActivePage()->property("type").toInt(), int(SettingsPageType::Advanced));
        QCOMPARE(content->property("contentY").toReal(), 0.0);
        // Counted over the whole key sequence: neither the ignored Down nor the choice may be
        // reported as a step to the next or previous item.
        QCOMPARE(next.count(), 0);
        QCOMPARE(prev.count(), 0);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A long list opens 10 rows high and scrolls.
    void dropDownShowsTenRowsAtMost()
    {
        SettingsViewScene scene;
        // An integer model of 15 gives entries 0 to 14. The label looks up its index through its
        // parent, which can still be null while the label is being created, hence the condition.
        QQuickItem* selector = scene.load("import QtQuick 2.15\nimport Quorvane.Controls 2.0\n"
                                          "NavSelector { width: 200; height: 32\n"
                                          "  menuModel: 15\n"
                                          "  delegateSource: TextLabel { text: parent ? parent.entryIndex : \"\" } }\n");
        QVERIFY2(selector, qPrintable(scene.error()));
        bool clicked = false;
        QTRY_VERIFY(clicked || (clicked = TestSupport::clickItem(findQuickItem(selector, "navSelectorTitle"))));
        QTRY_VERIFY(selector->property("expanded").toBool());
        QQuickItem* entries = findQuickItem(scene.window()->contentItem(), "navSelectorEntries");
        QVERIFY(entries);
        // Ten rows of 28 make 280. The count below stays at 15, so the other five entries are
        // reached by scrolling and not cut off.
        QTRY_COMPARE(entries->height(), 10 * 28.0);
        QCOMPARE(entries->property("count").toInt(), 15);
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // Opened at a row far down the page, the row's control takes the keys and is scrolled
    // into view; a new view opens on the page shown last.
    void openingAtARowFocusesIt()
    {
        // Twenty switches come first, so the input field at the end lies well below the 300 pixel
        // window and can be seen only after scrolling.
        TestSupport::FixturePageProvider::Rows rowsOfAdvanced;
        for (int i = 0; i < 20; ++i)
            rowsOfAdvanced[SettingsSectionType::Troubleshoot] << TestSupport::FixturePageProvider::Row{SettingsItemType::Switch, SettingsItemTextId::None};
        rowsOfAdvanced[SettingsSectionType::Troubleshoot] << TestSupport::FixturePageProvider::Row{SettingsItemType::InputField, SettingsItemTextId::DMUrl};
        TestSupport::PageProviderFactoryGuard rows({{SettingsPageType::General, {{SettingsSectionType::Language, {{SettingsItemType::Switch, SettingsItemTextId::None}}}}},
                                                    {SettingsPageType::Advanced, rowsOfAdvanced}});
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        SettingsViewScene scene(QSize(400, 300));
        QQuickItem* container = activeContainer(scene, model);
        QVERIFY2(container, qPrintable(scene.error()));
        QQuickItem* content = findQuickItem(container, "settingsContent");
        QVERIFY(content);

        // The view already exists and shows another page, so the row has to be created first and
        // focused afterwards; that is why the result is polled.
        model.activatePage(SettingsPageType::Advanced, SettingsSectionType::Troubleshoot, SettingsItemTextId::DMUrl);
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = rowOf(container, SettingsItemTextId::DMUrl)) && field->hasActiveFocus());
        QTRY_VERIFY(content->property("contentY").toReal() > 0);
        QQuickItem* view = findQuickItem(container, "settingsPageView");
        // The visible area is computed once because it does not move. The field's rectangle is
        // taken anew on each try, since scrolling changes it.
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        QTRY_VERIFY(shown.contains(field->mapRectToScene(QRectF(0, 0, field->width(), field->height()))));

        // Set up before unloading, so it records what closing the view does: one change, to no
        // page at all.
        QSignalSpy pageShown(&model, &SettingsModel::activePageChanged);
        scene.unload();
        QCOMPARE(pageShown.count(), 1);
        QCOMPARE(pageShown.first().first().value<QObject*>(), nullptr);
        container = scene.load(kContainerDocument, {{"model", QVariant::fromValue<QObject*>(&model)}});
        QVERIFY(container);
        // The model still remembers the page after the null report, so a second view on the same
        // model comes back to Advanced and not to General.
        QCOMPARE(model.getActivePage()->property("type").toInt(), int(SettingsPageType::Advanced));
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }

    // A call-service row below the fold is scrolled into view when one of its fields takes
    // the keys.
    void callServiceRowsScrollIntoView_data()
    {
        // The enum values travel through the table as plain integers and are turned back into
        // enums when the row is built.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("textId");
        QTest::addColumn<QString>("control");
        QTest::newRow("simultaneous ring number")
            << int(SettingsItemType::SimultaneousRingDetail) << int(SettingsItemTextId::SimultaneousRingDetail)
            << "simultaneousRingNumber";
        QTest::newRow("anywhere location number")
            << int(SettingsItemType::VarnholtAnywhereLocation) << int(SettingsItemTextId::VarnholtAnywhereLocation)
            << "anywhereLocationNumber";
    }
    void callServiceRowsScrollIntoView()
    {
        QFETCH(int, type);
        QFETCH(int, textId);
        QFETCH(QString, control);
        TestSupport::FixturePageProvider::Rows rowsOfGeneral;
        for (int i = 0; i < 20; ++i)
            rowsOfGeneral[SettingsSectionType::Language] << TestSupport::FixturePageProvider::Row{SettingsItemType::Switch, SettingsItemTextId::None};
        rowsOfGeneral[SettingsSectionType::Language]
            << TestSupport::FixturePageProvider::Row{SettingsItemType::Value(type), SettingsItemTextId::Value(textId)};
        TestSupport::PageProviderFactoryGuard rows({{SettingsPageType::General, rowsOfGeneral}});
        SettingsModel model(nullptr);
        model.initializePages(SettingsConfig(&m_Handler));
        model.activatePage(SettingsPageType::General);
        SettingsViewScene scene(QSize(400, 300));
        QQuickItem* container = activeContainer(scene, model);
        QVERIFY2(container, qPrintable(scene.error()));
        QQuickItem* content = findQuickItem(container, "settingsContent");
        // Within this slot the name hides the member function row(); the rows here come from the
        // fixture pages instead.
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = rowOf(container, textId)));
        QQuickItem* field = findQuickItem(row, control);
        QVERIFY(content && field);
        QTRY_VERIFY(content->property("contentHeight").toReal() > content->height());
        // Confirms that the view starts at the top, so the row can come into view only through the
        // focus change below.
        QCOMPARE(content->property("contentY").toReal(), 0.0);

        // The reason makes the focus arrive as if by the Tab key, which is how a keyboard user
        // gets to a field out of sight.
        field->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(field->hasActiveFocus());
        QQuickItem* view = findQuickItem(container, "settingsPageView");
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        // The whole row has to fit into view, not just the field that took the focus, so that its
        // label can be read too.
        QTRY_VERIFY(shown.contains(row->mapRectToScene(QRectF(0, 0, row->width(), row->height()))));
        QVERIFY2(scene.warnings().isEmpty(), qPrintable(scene.warnings().join('\n')));
    }
};

// The classes with Q_OBJECT are defined in a .cpp, so their moc code has to be included below,
// after the definitions; without it the test would not link.
KC_OFFSCREEN_TEST_MAIN(TestSettingsViews, ZULKApplication, Made)

#include "tst_settings_views.moc"
