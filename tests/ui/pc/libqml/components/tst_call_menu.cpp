// The call menu over the call controls on its own, over stand-in actions: its rows and texts,
// which rows show and can be chosen, the keys, and how it closes.
#include "Utils/shared_qml_engine_helper.h"
#include "libqml/utils/style.h"

#include <main_window_fixture.h>
#include <qt_warnings.h>
#include <quick_scene.h>
#include <visual_items.h>

#include <QAction>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

using TestSupport::findVisualItem;

namespace {

// ActionType values the menu asks for.
enum Type {
    // Only the numbers cross into QML: the menu passes them to getCallMenuAction and
    // getCallSubMenu, and they are the keys of the maps in FakeActions. A number without an entry
    // gives a null action or an empty list.
    RecordSubmenu = 9,
    RecordStart = 10,
    RecordStop = 11,
    TransferCall = 4,
    TransferCallNew = 5,
    AddParticipants = 6,
    AddParticipantsNew = 7,
    CallPark = 8,
};

// Supplies the session state that decides which rows show. The properties are CONSTANT, so QML
// gets no signal when a test changes a field. Tests therefore set the fields after MenuView is
// built but before open(), and count on the menu reading them when it opens.
class FakeSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isOndrel READ isOndrel CONSTANT)
    Q_PROPERTY(bool isMyRoom READ isMyRoom CONSTANT)
    Q_PROPERTY(QObject* call READ call CONSTANT)
public:
    bool isOndrel() const { return ondrel; }
    bool isMyRoom() const { return myRoom; }
    // The object serves as its own call, since a non-null QObject is enough here. The const_cast
    // is needed because the getter is const while the property type is a plain QObject pointer.
    QObject* call() const { return hasCall ? const_cast<FakeSession*>(this) : nullptr; }
    Q_INVOKABLE bool hasApiDisabledControlPanel() const { return apiDisabled; }

    bool ondrel = false;
    bool myRoom = false;
    bool apiDisabled = false;
    bool hasCall = true;
};

// The conversation's actions and sub-menus, as the main window and the conversation state
// hand them out.
class FakeActions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool dialpadVisible MEMBER dialpadVisible NOTIFY dialpadVisibleChanged)
public:
    QAction* add(int type, const QString& text, bool enabled = true)
    {
        // The parent matters beyond clean-up: QML takes ownership of a parentless QObject returned
        // from an invokable method and may garbage-collect it, so actions and targets are children
        // of this object.
        auto* action = new QAction(text, this);
        action->setEnabled(enabled);
        actions.insert(type, action);
        return action;
    }
    // Entries keep the order in which they are added; keyboardNavigation relies on the first one
    // being the entry that Space chooses.
    QAction* addTarget(int subMenu, const QString& text)
    {
        auto* action = new QAction(text, this);
        subMenus[subMenu] << action;
        return action;
    }

    // The main window's form (isInLeftPane).
    Q_INVOKABLE QObject* getCallMenuAction(QObject*, int type) const { return actions.value(type); }
    // MenuView hands the same object to the menu both as rootWindow and as uiData, so both
    // signatures live here and the number of arguments picks the overload. This form returns
    // variants and the other object pointers, but both hold the same actions in the same order.
    Q_INVOKABLE QVariantList getCallSubMenu(QObject*, int type) const
    {
        QVariantList out;
        for (QAction* action : subMenus.value(type))
            out << QVariant::fromValue<QObject*>(action);
        return out;
    }
    Q_INVOKABLE QString getCallActionIcon(QObject*, int) const { return QString(); }
    // The conversation state's form.
    Q_INVOKABLE QObject* getCallMenuAction(int type) const { return actions.value(type); }
    Q_INVOKABLE QList<QObject*> getCallSubMenu(int type) const
    {
        QList<QObject*> out;
        for (QAction* action : subMenus.value(type))
            out << action;
        return out;
    }
    Q_INVOKABLE QString getCallActionIcon(QObject*) const { return QString(); }

    QHash<int, QAction*> actions;
    QHash<int, QList<QAction*>> subMenus;
    bool dialpadVisible = false;
signals:
    void dialpadVisibleChanged();
};

// The menu in a window of its own, hidden until open() shows it.
struct MenuView
{
    // Builds the menu in two stages: beginCreate makes the object, the properties are set, and
    // completeCreate finishes it, so completion handlers find session and uiData in place. If
    // creation fails, menu stays null, error holds the component's message and the rest is
    // skipped, which is why tests check menu before anything else.
    explicit MenuView(bool leftPane = true)
    {
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        context = std::make_unique<QQmlContext>(engine->rootContext());
        context->setContextProperty(QStringLiteral("rootWindow"), &fakes);
        context->setContextProperty(QStringLiteral("languageChangeProperty"), QString());
        context->setContextProperty(QStringLiteral("newZulkStyle"), QML::Style::instance());
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/windows/MainWindow/CallMenu.qml")));
        menu.reset(qobject_cast<QQuickItem*>(component.beginCreate(context.get())));
        if (!menu) {
            error = component.errorString();
            return;
        }
        menu->setVisible(false);
        menu->setProperty("isInLeftPane", leftPane);
        menu->setProperty("session", QVariant::fromValue<QObject*>(&session));
        menu->setProperty("uiData", QVariant::fromValue<QObject*>(&fakes));
        component.completeCreate();
        // This sets only the visual parent; the unique_ptr still owns the item.
        menu->setParentItem(scene.root());
        menu->setPosition(QPointF(20, 20));
    }
    // Shows the menu and waits until the focus has settled. Either a row has it, or no row is
    // enabled and the menu itself has it, as in the meeting case, where there are no rows at all.
    // A timeout returns false. The fakes must be set up before this call, and keys sent after it.
    bool open()
    {
        menu->setVisible(true);
        menu->forceActiveFocus();
        // The first row that can be chosen takes the focus, when there is one.
        return QTest::qWaitFor([this] {
            bool choosable = false;
            for (QQuickItem* row : rowItems())
                choosable = choosable || row->isEnabled();
            return focusedRow() != nullptr || (!choosable && menu->hasActiveFocus());
        });
    }
    // Takes the direct children of the container whose names carry the row prefix, in the
    // container's order, which the list comparisons in the tests depend on. Visibility is not
    // looked at, so a row that is not meant to show must have no item here. Without the container
    // the list is empty.
    QList<QQuickItem*> rowItems() const
    {
        QList<QQuickItem*> out;
        QQuickItem* rows = findVisualItem(menu.get(), QStringLiteral("callMenuRows"));
        for (QQuickItem* child : rows ? rows->childItems() : QList<QQuickItem*>())
            if (child->objectName().startsWith(QLatin1String("callMenuItem_")))
                out << child;
        return out;
    }
    // Strips the prefix, so callMenuItem_transfer becomes transfer, the short form that row()
    // takes.
    QStringList shownRows() const
    {
        QStringList out;
        for (QQuickItem* row : rowItems())
            out << row->objectName().mid(int(qstrlen("callMenuItem_")));
        return out;
    }
    QQuickItem* row(const QString& name) const
    {
        return findVisualItem(menu.get(), QStringLiteral("callMenuItem_") + name);
    }
    QStringList texts() const
    {
        QStringList out;
        for (QQuickItem* row : rowItems())
            out << row->property("text").toString();
        return out;
    }
    QQuickItem* focusedRow() const
    {
        for (QQuickItem* row : rowItems())
            if (row->hasActiveFocus())
                return row;
        return nullptr;
    }
    QQuickItem* subMenu() const { return findVisualItem(menu.get(), QStringLiteral("callSubMenu")); }
    void key(Qt::Key key) { QTest::keyClick(scene.window(), key); }

    // Members are destroyed in reverse order, so the order here matters: the menu goes before its
    // context, the fakes, the session and the scene it uses. The collector comes first so that it
    // is already listening when the menu is created.
    TestSupport::QtWarningCollector warnings;
    TestSupport::QuickScene scene{QSize(400, 600), Qt::white};
    FakeSession session;
    FakeActions fakes;
    std::unique_ptr<QQmlContext> context;
    std::unique_ptr<QQuickItem> menu;
    QString error;
};

// Every row of the menu, with its action enabled or not.
void addAll(FakeActions& fakes, bool enabled = true)
{
    // No targets and no RecordSubmenu action are added here. Tests add those themselves, which is
    // what turns Transfer into Transfer to and gives the recording row its sub-menu.
    fakes.add(RecordStart, QStringLiteral("&Start Recording"), enabled);
    fakes.add(TransferCall, QStringLiteral("Transfer to"), enabled);
    fakes.add(TransferCallNew, QStringLiteral("New"), enabled);
    fakes.add(AddParticipants, QStringLiteral("Conference with"), enabled);
    fakes.add(AddParticipantsNew, QStringLiteral("New"), enabled);
    fakes.add(CallPark, QStringLiteral("&Park Call"), enabled);
}

} // namespace

class TestCallMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Environment = std::make_unique<TestSupport::WindowEnvironment>(); }
    void cleanupTestCase() { m_Environment.reset(); }

    // The transfer and conference rows name their sub-menus only when these hold targets.
    void textsFollowTheSubMenus_data()
    {
        QTest::addColumn<bool>("transferTargets");
        QTest::addColumn<bool>("conferenceTargets");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("arrows");
        // The action's own text is Transfer to in all three cases; with no target behind it the
        // menu shows Transfer, and likewise Conference for Conference with. The flags follow the
        // order of the texts, so a true in second place means that the transfer row has a
        // sub-menu.
        QTest::newRow("none") << false << false
                              << QStringList{QStringLiteral("Start Recording"), QStringLiteral("Transfer"),
                                             QStringLiteral("Conference"), QStringLiteral("Park Call")}
                              << QList<bool>{false, false, false, false};
        QTest::newRow("both") << true << true
                              << QStringList{QStringLiteral("Start Recording"), QStringLiteral("Transfer to"),
                                             QStringLiteral("Conference with"), QStringLiteral("Park Call")}
                              << QList<bool>{false, true, true, false};
        QTest::newRow("conference only") << false << true
                                         << QStringList{QStringLiteral("Start Recording"), QStringLiteral("Transfer"),
                                                        QStringLiteral("Conference with"), QStringLiteral("Park Call")}
                                         << QList<bool>{false, false, true, false};
    }
    void textsFollowTheSubMenus()
    {
        QFETCH(bool, transferTargets);
        QFETCH(bool, conferenceTargets);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, arrows);
        MenuView v;
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes);
        // The fakes send no signal when a target is added, so targets have to be in place before
        // open().
        if (transferTargets)
            v.fakes.addTarget(TransferCall, QStringLiteral("Elsa"));
        if (conferenceTargets)
            v.fakes.addTarget(AddParticipants, QStringLiteral("Elsa"));
        QVERIFY(v.open());
        QCOMPARE(v.texts(), texts);
        QList<bool> shownArrows;
        for (QQuickItem* row : v.rowItems())
            shownArrows << row->property("hasSubMenu").toBool();
        QCOMPARE(shownArrows, arrows);
        // Rows of 40 px in a menu at least 182 px wide.
        QCOMPARE(v.rowItems().first()->height(), 40.0);
        QVERIFY(v.menu->width() >= 182);
        QVERIFY2(v.warnings.lines().isEmpty(), qPrintable(v.warnings.lines().join(QLatin1Char('\n'))));
    }

    // Which rows show and which can be chosen.
    void visibleAndEnabledRows_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("myRoom");
        QTest::addColumn<bool>("leftPane");
        QTest::addColumn<bool>("apiDisabled");
        QTest::addColumn<bool>("meeting");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("choosable");
        const QStringList all{QStringLiteral("record_call_start"), QStringLiteral("transfer"),
                              QStringLiteral("conference"), QStringLiteral("parkCall")};
        QTest::newRow("enabled, left pane") << true << false << true << false << false << all << all;
        QTest::newRow("enabled, conversation view")
            << true << false << false << false << false << (all + QStringList{QStringLiteral("dialpad")})
            << (all + QStringList{QStringLiteral("dialpad")});
        QTest::newRow("disabled") << false << false << true << false << false << all << QStringList();
        // A room loses the transfer and conference rows altogether, while disabled actions alone,
        // as in the case above, leave their rows on show but not choosable.
        QTest::newRow("disabled, room") << false << true << true << false << false
                                        << QStringList{QStringLiteral("record_call_start"), QStringLiteral("parkCall")}
                                        << QStringList();
        QTest::newRow("control panel off") << true << false << false << true << false
                                           << QStringList{QStringLiteral("dialpad")}
                                           << QStringList{QStringLiteral("dialpad")};
        // The actions are enabled and the menu is outside the left pane, where the dial pad would
        // otherwise show, yet a meeting has no rows. open() still succeeds because the menu itself
        // takes the focus.
        QTest::newRow("meeting") << true << false << false << false << true << QStringList() << QStringList();
    }
    void visibleAndEnabledRows()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, myRoom);
        QFETCH(bool, leftPane);
        QFETCH(bool, apiDisabled);
        QFETCH(bool, meeting);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, choosable);
        MenuView v(leftPane);
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes, enabled);
        v.session.myRoom = myRoom;
        v.session.apiDisabled = apiDisabled;
        v.session.ondrel = meeting;
        QVERIFY(v.open());
        QCOMPARE(v.shownRows(), shown);
        QStringList canChoose;
        for (QQuickItem* row : v.rowItems())
            if (row->isEnabled())
                canChoose << row->objectName().mid(int(qstrlen("callMenuItem_")));
        QCOMPARE(canChoose, choosable);
        QVERIFY2(v.warnings.lines().isEmpty(), qPrintable(v.warnings.lines().join(QLatin1Char('\n'))));
    }

    // Down and Up walk the rows, Right opens a sub-menu and Left leaves it; Return chooses.
    void keyboardNavigation()
    {
        MenuView v;
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes);
        QAction* elsa = v.fakes.addTarget(TransferCall, QStringLiteral("Elsa"));
        v.fakes.addTarget(TransferCall, QStringLiteral("Ines"));
        QSignalSpy chosen(elsa, &QAction::triggered);
        // closeRequested is declared in QML and has no C++ member function to point to, so the spy
        // needs the string form of the signal.
        QSignalSpy closed(v.menu.get(), SIGNAL(closeRequested()));
        QVERIFY(v.open());
        QCOMPARE(v.focusedRow(), v.row(QStringLiteral("record_call_start")));

        v.key(Qt::Key_Down);
        QCOMPARE(v.focusedRow(), v.row(QStringLiteral("transfer")));
        v.key(Qt::Key_Up);
        QCOMPARE(v.focusedRow(), v.row(QStringLiteral("record_call_start")));
        // Right on a row without a sub-menu moves on.
        v.key(Qt::Key_Right);
        QCOMPARE(v.focusedRow(), v.row(QStringLiteral("transfer")));
        v.key(Qt::Key_Right);
        QTRY_VERIFY(v.subMenu()->isVisible());
        QCOMPARE(v.subMenu()->property("title").toString(), QStringLiteral("Transfer to"));
        v.key(Qt::Key_Left);
        QTRY_VERIFY(!v.subMenu()->isVisible());
        // Leaving the sub-menu gives the focus back to the row that opened it, so Return can open
        // it again.
        QCOMPARE(v.focusedRow(), v.row(QStringLiteral("transfer")));

        v.key(Qt::Key_Return);
        QTRY_VERIFY(v.subMenu()->isVisible());
        v.key(Qt::Key_Space);
        // Space chose the first entry, Elsa. One close request for the whole run also shows that
        // opening and leaving the sub-menu asked for none.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(closed.size(), 1);
        QVERIFY2(v.warnings.lines().isEmpty(), qPrintable(v.warnings.lines().join(QLatin1Char('\n'))));
    }

    // A target's name is shown as it is; only the recording entries drop their mnemonic.
    void subMenuEntryTexts_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("subMenu");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("shown");
        // A target's name may hold an ampersand of its own, so R&D Team has to come through whole,
        // while &Pause Recording becomes Pause Recording.
        QTest::newRow("transfer targets") << "transfer" << int(TransferCall)
                                          << QStringList{"R&D Team", "Elsa"} << QStringList{"R&D Team", "Elsa"};
        QTest::newRow("recording") << "record_call" << int(RecordSubmenu)
                                   << QStringList{"&Pause Recording", "Stop &Recording"}
                                   << QStringList{"Pause Recording", "Stop Recording"};
    }
    void subMenuEntryTexts()
    {
        QFETCH(QString, row);
        QFETCH(int, subMenu);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, shown);
        MenuView v;
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes);
        // With this action and its two entries in place, the recording row is looked up as
        // record_call. In the tests that add neither, it is record_call_start.
        v.fakes.add(RecordSubmenu, QStringLiteral("Record"));
        for (const QString& text : texts)
            v.fakes.addTarget(subMenu, text);
        QVERIFY(v.open());
        v.row(row)->forceActiveFocus();
        v.key(Qt::Key_Return);
        QTRY_VERIFY(v.subMenu()->isVisible());
        QStringList entries;
        for (QQuickItem* entry : TestSupport::itemsNamed(v.subMenu(), QStringLiteral("callSubMenuItem")))
            entries << entry->property("text").toString();
        QCOMPARE(entries, shown);
        KC_VERIFY_NO_WARNINGS(v.warnings);
    }

    // A row without a sub-menu runs its action and closes the menu; the dial pad opens the
    // conversation's keypad; Escape closes.
    void choosingAndEscape_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("return") << Qt::Key_Return;
        QTest::newRow("enter") << Qt::Key_Enter;
        QTest::newRow("space") << Qt::Key_Space;
    }
    void choosingAndEscape()
    {
        QFETCH(Qt::Key, key);
        MenuView v(false);
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes);
        QSignalSpy park(v.fakes.actions.value(CallPark), &QAction::triggered);
        QSignalSpy closed(v.menu.get(), SIGNAL(closeRequested()));
        QVERIFY(v.open());
        v.row(QStringLiteral("parkCall"))->forceActiveFocus();
        v.key(key);
        QCOMPARE(park.size(), 1);
        QCOMPARE(closed.size(), 1);

        // Hidden by the test so that the next open() takes the menu from hidden to visible again.
        // The spies are not cleared, so the expected counts run on: one close request after
        // parking, two after the dial pad, three after Escape.
        v.menu->setVisible(false);
        QVERIFY(v.open());
        v.row(QStringLiteral("dialpad"))->forceActiveFocus();
        v.key(key);
        QVERIFY(v.fakes.dialpadVisible);
        QCOMPARE(closed.size(), 2);

        v.menu->setVisible(false);
        QVERIFY(v.open());
        v.key(Qt::Key_Escape);
        QCOMPARE(closed.size(), 3);
        QCOMPARE(park.size(), 1);
        KC_VERIFY_NO_WARNINGS(v.warnings);
    }

    // A press outside the menu closes it after 200 ms, a press inside does not.
    void outsidePressClosesLater()
    {
        MenuView v;
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes);
        QSignalSpy closed(v.menu.get(), SIGNAL(closeRequested()));
        QVERIFY(v.open());
        // Two pixels above the bottom edge at half the width, mapped to scene coordinates because
        // the menu sits at (20, 20). A press here must not start the close timer, and the zero
        // close requests checked below show that it chose no row either.
        const QPoint inside = v.menu->mapToScene(QPointF(v.menu->width() / 2, v.menu->height() - 2)).toPoint();
        QTest::mousePress(v.scene.window(), Qt::LeftButton, Qt::NoModifier, inside);
        QTest::mouseRelease(v.scene.window(), Qt::LeftButton, Qt::NoModifier, inside);
        QObject* timer = v.menu->findChild<QObject*>(QStringLiteral("callMenuCloseTimer"));
        QVERIFY(timer);
        QVERIFY(!timer->property("running").toBool());

        QElapsedTimer elapsed;
        // Started before the click, so the measured time cannot come out shorter than the timer's
        // own.
        elapsed.start();
        // Close to the bottom right corner of the 400 by 600 scene, away from a menu that starts
        // at (20, 20) and has four rows of 40 pixels.
        QTest::mouseClick(v.scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(390, 590));
        QCOMPARE(closed.size(), 0);
        QCOMPARE(timer->property("interval").toInt(), 200);
        QTRY_COMPARE(closed.size(), 1);
        // Ten milliseconds less than the interval leave room for a timer that fires slightly
        // early.
        QVERIFY(elapsed.elapsed() >= 190);
        KC_VERIFY_NO_WARNINGS(v.warnings);
    }

    // Leaving the window closes the menu after 200 ms.
    void deactivationClosesLater()
    {
        MenuView v;
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes);
        QSignalSpy closed(v.menu.get(), SIGNAL(closeRequested()));
        v.scene.window()->requestActivate();
        // The scene's window has to be active first, or activating the other one would take
        // nothing away from it.
        QVERIFY(QTest::qWaitForWindowActive(v.scene.window()));
        QVERIFY(v.open());

        QWindow other;
        other.resize(50, 50);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_COMPARE(closed.size(), 1);
        KC_VERIFY_NO_WARNINGS(v.warnings);
    }

    // Taller than its room, the menu stops there and scrolls.
    void scrollsBeyondItsHeight()
    {
        MenuView v(false);
        QVERIFY2(v.menu, qPrintable(v.error));
        addAll(v.fakes);
        // Room for three rows, while five show outside the left pane: 200 pixels of rows against
        // 120, so the menu has to stop at its limit and scroll.
        v.menu->setProperty("maxHeight", 3 * 40);
        QVERIFY(v.open());
        QCOMPARE(v.menu->height(), 120.0);
        QQuickItem* bar = findVisualItem(v.menu.get(), QStringLiteral("callMenuScrollBar"));
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        KC_VERIFY_NO_WARNINGS(v.warnings);
    }

private:
    std::unique_ptr<TestSupport::WindowEnvironment> m_Environment;
};

// Classes with Q_OBJECT that are defined in a source file need their moc output included there.
// FakeSession and FakeActions also sit in an unnamed namespace, which no other source file can
// reach.
QTEST_MAIN(TestCallMenu)

#include "tst_call_menu.moc"
