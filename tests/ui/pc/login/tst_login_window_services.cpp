/*
 * Drives the text-field handler, the press area and the sign-in window with clipboard changes, key
 * presses, clicks, touches and focus changes, then checks the properties, signals and QML items
 * that result. init() gives each test a new set of fields and a new LoginHandler, while the QML
 * engine and the temporary Press.qml last for the whole run. Tests of the sign-in window first
 * prepare the handler, then call makeWindow() and look items up by objectName. cleanup() takes all
 * of this down in a fixed order and fails the test if a Qt warning was collected on the way.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Utils/text_field_actions_handler.h"
#include "libqml/components/login_window.h"
#include "libqml/items/outside_item_press_area.h"
#include "register_types.h"

#include <Zelq/LoginHandler.h>
#include <Zelq/Simulation/Service.h>

#include <clipboard_guard.h>
#include <qt_warnings.h>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTouchDevice>

#include <memory>
#include <sim_part.h>

using Zelq::LoginHandler;

// The services the sign-in views stand on: the text-field actions handler, the outside-press
// area and the settings pop-over built on it, and the network notice.
namespace {

// The fields with text share "hello world", so select(0, 5) picks "hello" in each of them and
// leaves " world". They differ only in type, echo mode or readOnly, which ties a different result
// to that one difference. field() finds them by objectName.
const char* const kFields = R"(
import QtQuick 2.15
Item {
    TextInput { objectName: "plain"; text: "hello world" }
    TextInput { objectName: "password"; text: "hello world"; echoMode: TextInput.Password }
    TextInput { objectName: "echoOnEdit"; text: "hello world"; echoMode: TextInput.PasswordEchoOnEdit }
    TextInput { objectName: "noEcho"; text: "hello world"; echoMode: TextInput.NoEcho }
    TextInput { objectName: "readOnly"; text: "hello world"; readOnly: true }
    TextEdit { objectName: "edit"; text: "hello world" }
    TextInput { objectName: "empty" }
}
)";

// The box covers 50 to 150 on both axes. The press area is declared after the MouseArea and so
// lies above it: if it swallowed a press, the presses counter on the root would stay at 0.
const char* const kPressView = R"(
import QtQuick 2.15
import Quorvane 2.0
Item {
    property int presses: 0
    width: 300
    height: 300
    MouseArea { anchors.fill: parent; onPressed: parent.presses++ }
    Rectangle {
        id: box
        objectName: "box"
        x: 50; y: 50; width: 100; height: 100
    }
    OutsideItemPressArea { objectName: "area"; anchors.fill: parent; item: box }
}
)";

using Messages = TestSupport::QtWarnings;

// The search goes down the QObject tree and gives null for an unknown name. A caller that uses the
// result at once relies on the objectName in the QML staying as it is.
QQuickItem* item(QQuickWindow* window, const char* name)
{
    return window->contentItem()->findChild<QQuickItem*>(name);
}

// An empty text empties the clipboard instead of storing an empty string on it, so a row with ""
// tests a clipboard that holds nothing.
void setClipboard(const QString& text)
{
    if (text.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(text);
}

// A field that pastes by itself, whatever its canPaste says.
class PasteHandlingField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedText MEMBER m_SelectedText)
    Q_PROPERTY(bool readOnly MEMBER m_ReadOnly)
    Q_PROPERTY(bool canPaste MEMBER m_CanPaste)
    Q_PROPERTY(bool handlingPaste MEMBER m_HandlingPaste)
public:
    // The two counters tell which route a paste took: paste() raises this one, handlePaste() the
    // other.
    int pastes = 0;
    int handledPastes = 0;
    Q_INVOKABLE void copy() {}
    Q_INVOKABLE void cut() {}
    Q_INVOKABLE void paste() { ++pastes; }
    Q_INVOKABLE void handlePaste() { ++handledPastes; }
    Q_INVOKABLE void selectAll() {}

private:
    // A selection that is there from the start lets Cut and Copy be on, so the loss of the field
    // has something to turn off.
    QString m_SelectedText = QStringLiteral("picked");
    bool m_ReadOnly = false;
    // With canPaste false and handlingPaste true, Paste can be on only because the field handles
    // pastes itself.
    bool m_CanPaste = false;
    bool m_HandlingPaste = true;
};

} // namespace

// init() and cleanup() frame every test, so the members below carry nothing from one test to the
// next except the files and the engine.
class TestLoginWindowServices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Files;
    // A child of the test object, used only to build m_Fields. The views from pressView() are made
    // from a URL and bring their own engines.
    QQmlEngine* m_Engine = nullptr;
    std::unique_ptr<QObject> m_Fields;
    LoginHandler* m_Handler = nullptr;
    // Stays null in tests that never call makeWindow(); deleting null in cleanup() is harmless.
    QML::LoginWindow* m_Window = nullptr;

    QObject* field(const QString& name) const { return m_Fields->findChild<QObject*>(name); }

    // The caller owns the view and must check for null. QVERIFY cannot be used here because it
    // returns without a value, so a view that does not become active is deleted and reported as
    // null.
    QQuickView* pressView()
    {
        auto* view = new QQuickView(QUrl::fromLocalFile(m_Files.filePath("Press.qml")));
        view->show();
        view->requestActivate();
        if (!QTest::qWaitForWindowActive(view)) {
            delete view;
            return nullptr;
        }
        return view;
    }

    // The login state is set before the window is built, so the window starts in it. Other handler
    // properties a test needs, such as the password, are likewise set before this call.
    void makeWindow(LoginHandler::LoginState state)
    {
        m_Handler->setLoginState(state);
        // Stored in the member before the first check, so cleanup() deletes the window even when
        // activation fails.
        m_Window = new QML::LoginWindow(m_Handler, nullptr, nullptr);
        QVERIFY(m_Window->activate());
        m_Window->show();
        m_Window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_Window));
    }

    // A click as a person makes it: the event loop runs between press and release.
    void click(const QPoint& point)
    {
        QTest::mousePress(m_Window, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
        QTest::mouseRelease(m_Window, Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }

    // Gives null both when the menu is not found and when the click did not open it, so callers
    // need one check only.
    QObject* openSettingsMenu()
    {
        QQuickItem* button = item(m_Window, "settingsButton");
        // Mouse events take window coordinates, so the point 12, 12 inside the button is mapped to
        // the scene first.
        click(button->mapToScene(QPointF(12, 12)).toPoint());
        QObject* menu = item(m_Window, "settingsMenu");
        if (menu && !menu->property("opened").toBool())
            return nullptr;
        return menu;
    }

private slots:
    void initTestCase()
    {
        // Must run before any QML that imports Quorvane is loaded, otherwise OutsideItemPressArea
        // is an unknown type.
        QML::registerTypes();
        qInstallMessageHandler(Messages::handler);
        // QQuickView loads from a URL, so the text has to be a file. The local QFile closes at the
        // end of this function, which writes out its buffer before the first view reads it.
        QFile press(m_Files.filePath("Press.qml"));
        QVERIFY(press.open(QIODevice::WriteOnly));
        press.write(kPressView);
        m_Engine = new QQmlEngine(this);
    }
    void init()
    {
        // Cleared before the fields are created, so a warning from building them counts against
        // this test and an older one does not.
        Messages::warnings().clear();
        QQmlComponent component(m_Engine);
        component.setData(kFields, QUrl());
        m_Fields.reset(component.create());
        QVERIFY2(m_Fields, qPrintable(component.errorString()));
        m_Handler = new LoginHandler();
    }
    void cleanup()
    {
        // The window was given the handler's pointer, so it goes first.
        delete m_Window;
        m_Window = nullptr;
        delete m_Handler;
        m_Handler = nullptr;
        m_Fields.reset();
        // Runs after a failed test too, so a test that stops while the network is off does not
        // spoil the next one.
        TestSupport::simHost().setNetworkAvailable(true);
        // Checked last, so warnings raised while the window, handler and fields are destroyed also
        // count.
        QVERIFY2(Messages::warnings().isEmpty(), qPrintable(Messages::warnings().join('\n')));
    }

    // What the menu may offer for a field: a masked field never gives its text away, a
    // read-only one takes nothing in.
    void handlerStates_data()
    {
        // An empty fieldName stands for no field at all. The columns from cut to selectAll hold
        // the expected states.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("plain, selection, clipboard") << "plain" << true << "x" << true << true << true << true;
        QTest::newRow("plain, nothing selected, clipboard empty") << "plain" << false << "" << false << false << false << true;
        QTest::newRow("password") << "password" << true << "x" << false << false << true << true;
        // This mode counts as masked even though it shows the text while it is typed.
        QTest::newRow("password echo on edit") << "echoOnEdit" << true << "x" << false << false << true << true;
        // Paste is off here because the clipboard is empty, not because of the echo mode; the
        // password row, with "x" on the clipboard, has it on.
        QTest::newRow("no echo") << "noEcho" << true << "" << false << false << false << true;
        QTest::newRow("read-only") << "readOnly" << true << "x" << false << true << false << true;
        QTest::newRow("text edit") << "edit" << true << "x" << true << true << true << true;
        QTest::newRow("empty field") << "empty" << false << "x" << false << false << true << true;
        // Text on the clipboard is not enough: without a field Paste is off as well.
        QTest::newRow("no field") << "" << false << "x" << false << false << false << false;
    }
    void handlerStates()
    {
        QFETCH(QString, fieldName);
        QFETCH(bool, selection);
        QFETCH(QString, clipboard);
        // Set before the handler exists, so the test covers the states it works out when it takes
        // the field, not its reaction to a clipboard change.
        setClipboard(clipboard);
        QObject* input = fieldName.isEmpty() ? nullptr : field(fieldName);
        // A misspelt field name fails here instead of passing as the row without a field.
        QVERIFY(fieldName.isEmpty() || input);
        if (input && selection)
            QMetaObject::invokeMethod(input, "select", Q_ARG(int, 0), Q_ARG(int, 5));
        Utils::TextFieldActionsHandler handler(nullptr);
        handler.setEnabled(true, input);
        // For the row without a field the answer must be false: null does not count as the served
        // field even while none is served.
        QCOMPARE(handler.checkContext(input), input != nullptr);
        // Read by property name, the way QML reaches it, and compared with the column of the same
        // name in the current row.
        QTEST(handler.property("canCut").toBool(), "cut");
        QTEST(handler.property("canCopy").toBool(), "copy");
        QTEST(handler.property("canPaste").toBool(), "paste");
        QTEST(handler.property("canSelectAll").toBool(), "selectAll");
    }

    // The actions reach the field and the clipboard only where the states allow them.
    void handlerActions_data()
    {
        // The columns text, clipboard and selected describe the state after the action. Each row
        // starts with "hello" selected and "pasted" on the clipboard.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("selected");
        // Cut takes characters 0 to 4, so the leading space stays in " world" and "hello" replaces
        // "pasted" on the clipboard.
        QTest::newRow("cut") << "plain" << "cut" << " world" << "hello" << "";
        QTest::newRow("copy") << "plain" << "copy" << "hello world" << "hello" << "hello";
        // "pasted" takes the place of "hello" in front of " world", which gives "pasted world" and
        // leaves nothing selected.
        QTest::newRow("paste over the selection") << "plain" << "paste" << "pasted world" << "pasted" << "";
        QTest::newRow("select all") << "plain" << "selectAll" << "hello world" << "pasted" << "hello world";
        // A refused action must leave all three values at their start: the full text, "pasted" and
        // the selection "hello".
        QTest::newRow("cut from a password") << "password" << "cut" << "hello world" << "pasted" << "hello";
        QTest::newRow("copy from a password") << "password" << "copy" << "hello world" << "pasted" << "hello";
        QTest::newRow("paste into a password") << "password" << "paste" << "pasted world" << "pasted" << "";
        QTest::newRow("cut from read-only") << "readOnly" << "cut" << "hello world" << "pasted" << "hello";
        QTest::newRow("paste into read-only") << "readOnly" << "paste" << "hello world" << "pasted" << "hello";
        QTest::newRow("cut from a text edit") << "edit" << "cut" << " world" << "hello" << "";
    }
    void handlerActions()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, action);
        setClipboard(QStringLiteral("pasted"));
        QObject* input = field(fieldName);
        QMetaObject::invokeMethod(input, "select", Q_ARG(int, 0), Q_ARG(int, 5));
        Utils::TextFieldActionsHandler handler(nullptr);
        handler.setEnabled(true, input);
        // The action column is the method's name, and an unknown name makes this check fail. A
        // refused action still passes here; the three comparisons below show that it did nothing.
        QVERIFY(QMetaObject::invokeMethod(&handler, action.toLatin1().constData()));
        QTEST(input->property("text").toString(), "text");
        QTEST(QGuiApplication::clipboard()->text(), "clipboard");
        QTEST(input->property("selectedText").toString(), "selected");
    }

    // The handler serves the focused field, follows its changes and the clipboard, and lets
    // go of a field that is destroyed.
    void handlerFollowsFieldAndClipboard()
    {
        setClipboard(QStringLiteral("x"));
        QObject* plain = field("plain");
        QObject* edit = field("edit");
        Utils::TextFieldActionsHandler handler(nullptr);
        QSignalSpy states(&handler, &Utils::TextFieldActionsHandler::actionStatesChanged);

        handler.setEnabled(true, plain);
        QCOMPARE(handler.getTextInput(), plain);
        QVERIFY(handler.canSelectAll() && handler.canPaste());
        handler.setEnabled(false, edit); // not the served field
        QCOMPARE(handler.getTextInput(), plain);
        handler.setEnabled(false, plain);
        QCOMPARE(handler.getTextInput(), nullptr);
        QVERIFY(!handler.canSelectAll() && !handler.canPaste());

        handler.setEnabled(true, plain);
        // Drops the signals from taking the field, so the count below belongs to the selection
        // alone.
        states.clear();
        QMetaObject::invokeMethod(plain, "selectAll");
        QVERIFY(handler.canCopy() && handler.canCut());
        // Cut and Copy both turn on, yet they are announced by one signal, not one each.
        QCOMPARE(states.count(), 1);
        plain->setProperty("readOnly", true); // drops the selection
        QMetaObject::invokeMethod(plain, "selectAll");
        QVERIFY(!handler.canCut() && !handler.canPaste() && handler.canCopy());
        plain->setProperty("readOnly", false);
        plain->setProperty("echoMode", 2);
        QVERIFY(!handler.canCopy());
        plain->setProperty("echoMode", 0);
        plain->setProperty("text", QString());
        // Select All needs only the field's method, an empty field keeps it.
        QVERIFY(handler.canSelectAll() && !handler.canCopy());
        // From here the field is left alone and only the clipboard changes. Emptying it gives the
        // first signal and filling it again the second.
        states.clear();
        setClipboard(QString());
        QVERIFY(!handler.canPaste());
        QCOMPARE(states.count(), 1);
        setClipboard(QStringLiteral("again"));
        QVERIFY(handler.canPaste());
        QCOMPARE(states.count(), 2);

        // Opening a menu on another field serves that one, focused or not.
        QVERIFY(!handler.checkContext(edit));
        // The plain field is still being served; a new field replaces it without being released
        // first.
        handler.setEnabled(true, edit);
        QCOMPARE(handler.getTextInput(), edit);
        // The field belongs to the tree in m_Fields. Deleting it takes it out of its parent, so
        // the reset in cleanup() does not delete it twice.
        delete edit;
        QCOMPARE(handler.getTextInput(), nullptr);
        QVERIFY(!handler.canPaste() && !handler.canSelectAll());
        handler.paste(); // nothing to act on
    }

    // A field that handles pastes itself gets Paste through its own method; letting go of a
    // field that is not served changes nothing; a served field that goes takes every action.
    void handlerWithAFieldThatPastesItself()
    {
        // A picture, not a text: the program keeps the clipboard, so no change comes later.
        TestSupport::ClipboardGuard savedClipboard;
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        TestSupport::ClipboardGuard::putImage(picture);
        auto field = std::make_unique<PasteHandlingField>();
        Utils::TextFieldActionsHandler handler(nullptr);
        // One spy for each action, because these signals carry the new state of a single action as
        // their argument.
        QSignalSpy copy(&handler, &Utils::TextFieldActionsHandler::copyEnabled);
        QSignalSpy cut(&handler, &Utils::TextFieldActionsHandler::cutEnabled);
        QSignalSpy paste(&handler, &Utils::TextFieldActionsHandler::pasteEnabled);
        QSignalSpy selectAll(&handler, &Utils::TextFieldActionsHandler::selectAllEnabled);
        handler.setEnabled(true, field.get());
        // Paste is announced as on although canPaste is false and the clipboard holds a picture:
        // handlingPaste decides.
        QCOMPARE(paste.count(), 1);
        QVERIFY(paste.first().first().toBool());
        handler.paste();
        QCOMPARE(field->handledPastes, 1);
        QCOMPARE(field->pastes, 0);

        // Never handed to the handler as its field, so releasing it must leave the served field in
        // place and send no signal.
        PasteHandlingField other;
        QList<QSignalSpy*> spies{&copy, &cut, &paste, &selectAll};
        for (QSignalSpy* spy : spies)
            spy->clear();
        handler.setEnabled(false, &other);
        QCOMPARE(handler.getTextInput(), field.get());
        for (QSignalSpy* spy : spies)
            QCOMPARE(spy->count(), 0);

        // Without text on the clipboard the menu has no Paste.
        QObject owner;
        QStringList texts;
        // Separators become "-", so one comparison checks the order, the grouping and the missing
        // entry together. Paste is absent even though pasteEnabled last reported true.
        for (QAction* action : handler.getActions(&owner, false))
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(texts, (QStringList{"Cut", "Copy", "-", "Select All"}));

        for (QSignalSpy* spy : spies)
            spy->clear();
        field.reset();
        QCOMPARE(handler.getTextInput(), nullptr);
        // Each action was on before the field went, so each must report exactly one change, to
        // off.
        for (QSignalSpy* spy : spies) {
            QCOMPARE(spy->count(), 1);
            QVERIFY(!spy->first().first().toBool());
        }
    }

    // Presses outside the area's item are reported, once per press, only while the area is
    // shown; every press still reaches what lies below the area.
    void pressOutside_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("reports");
        // The box spans 50 to 150, so 100, 100 is inside. The next two rows leave it on one axis
        // only: 10 is left of it at a matching height, 250 is below it at a matching x.
        QTest::newRow("inside") << QPoint(100, 100) << false << true << 0;
        QTest::newRow("outside left") << QPoint(10, 100) << false << true << 1;
        QTest::newRow("outside below") << QPoint(100, 250) << false << true << 1;
        QTest::newRow("outside, area hidden") << QPoint(10, 10) << false << false << 0;
        QTest::newRow("touch inside") << QPoint(100, 100) << true << true << 0;
        QTest::newRow("touch outside") << QPoint(10, 10) << true << true << 1;
    }
    void pressOutside()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, touch);
        QFETCH(bool, shown);
        std::unique_ptr<QQuickView> view(pressView());
        QVERIFY(view);
        QQuickItem* area = item(view.get(), "area");
        // Hidden only after the view is active, so the hidden row also shows that an area already
        // in a window stops reporting.
        area->setVisible(shown);
        QSignalSpy reports(area, SIGNAL(pressOutsideItem(QPoint)));
        if (touch) {
            // Static, so the touch rows share one registered device.
            static QTouchDevice* device = QTest::createTouchDevice();
            // Each touchEvent() temporary sends its event when it is destroyed at the end of the
            // statement, so press and release arrive as two events. The cast picks the overload
            // for windows.
            QTest::touchEvent(static_cast<QWindow*>(view.get()), device).press(0, point, static_cast<QWindow*>(view.get()));
            QTest::touchEvent(static_cast<QWindow*>(view.get()), device).release(0, point, static_cast<QWindow*>(view.get()));
        } else {
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, point);
        }
        QCoreApplication::processEvents();
        QTEST(reports.count(), "reports");
        if (!reports.isEmpty())
            QCOMPARE(reports.first().first().toPoint(), point);
        // The MouseArea sees a touch as a mouse press made from it. The touch rows therefore also
        // prove that one touch is not reported twice.
        QCOMPARE(view->rootObject()->property("presses").toInt(), 1);
    }

    // The signal marks the loss of activation only: it comes once when another window takes over,
    // and getting the activation back adds none.
    void windowDeactivation()
    {
        std::unique_ptr<QQuickView> view(pressView());
        QVERIFY(view);
        QQuickItem* area = item(view.get(), "area");
        QSignalSpy deactivated(area, SIGNAL(windowDeactivated()));
        QWindow other;
        other.resize(50, 50);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The other window can be active before the area has heard of it, so this comparison is
        // retried.
        QTRY_COMPARE(deactivated.count(), 1);
        view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QCOMPARE(deactivated.count(), 1);
    }

    // Moved to another window the area listens there only; a window that goes first leaves
    // nothing dangling.
    void windowChangesAndDies()
    {
        std::unique_ptr<QQuickView> first(pressView());
        std::unique_ptr<QQuickView> second(pressView());
        QVERIFY(first && second);
        // Made without a QObject parent. setParentItem() sets only the visual parent, so the area
        // outlives the window it is shown in and has to be deleted by hand at the end.
        auto* area = new QML::OutsideItemPressArea;
        area->setItem(item(first.get(), "box"));
        area->setParentItem(first->contentItem());
        area->setSize(QSizeF(300, 300));
        QSignalSpy reports(area, &QML::OutsideItemPressArea::pressOutsideItem);
        QTest::mouseClick(first.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(reports.count(), 1);

        area->setItem(item(second.get(), "box"));
        area->setParentItem(second->contentItem());
        // The first window still gets the click, but the area has moved, so the count stays at 1.
        // The same point in the second window then raises it to 2.
        QTest::mouseClick(first.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(reports.count(), 1);
        QTest::mouseClick(second.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(reports.count(), 2);

        // Destroys the second window together with the box the area points to; getItem() must then
        // give null, not the old pointer.
        second.reset();
        QVERIFY(!area->getItem());
        QTest::mouseClick(first.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(reports.count(), 2);
        delete area;
    }

    // The settings pop-over: Escape at once; a press outside or focus loss only 200 ms after
    // it opened; a press on the settings button closes it without opening it again.
    void settingsMenuClosing_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("afterDelay");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("escape at once") << "escape" << false << false;
        // A press outside inside the delay is ignored, while Escape and the settings button close
        // the pop-over in that same time.
        QTest::newRow("press outside at once") << "outside" << false << true;
        QTest::newRow("press outside later") << "outside" << true << false;
        QTest::newRow("focus loss at once") << "deactivate" << false << true;
        QTest::newRow("focus loss later") << "deactivate" << true << false;
        QTest::newRow("press inside later") << "inside" << true << true;
        QTest::newRow("settings button at once") << "button" << false << false;
        QTest::newRow("settings button later") << "button" << true << false;
    }
    void settingsMenuClosing()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, afterDelay);
        makeWindow(LoginHandler::SignedOut);
        QObject* menu = openSettingsMenu();
        QVERIFY(menu);
        auto* frame = qobject_cast<QQuickItem*>(menu);
        QCOMPARE(frame->width(), 220.0);
        // The pop-over opens unarmed. The gestures that depend on the delay close it only once
        // armed has become true.
        QVERIFY(!menu->property("armed").toBool());
        // The delay restarts with a new length: an hour keeps "at once" true however slow the
        // machine, a millisecond makes "later" quick.
        QVERIFY(menu->setProperty("closeDelay", afterDelay ? 1 : 3600 * 1000));
        if (afterDelay)
            QTRY_VERIFY(menu->property("armed").toBool());

        // Declared outside the branches so that it lives until the final check. Inside its branch
        // it would be destroyed first and could hand the activation back.
        QWindow other;
        if (gesture == QLatin1String("escape")) {
            QTest::keyClick(m_Window, Qt::Key_Escape);
        } else if (gesture == QLatin1String("outside")) {
            click(QPoint(5, 5));
        } else if (gesture == QLatin1String("inside")) {
            // The margin beside the arrow belongs to the pop-over.
            click(frame->mapToScene(QPointF(3, frame->height() - 2)).toPoint());
        } else if (gesture == QLatin1String("button")) {
            click(item(m_Window, "settingsButton")->mapToScene(QPointF(12, 12)).toPoint());
        } else {
            other.resize(50, 50);
            other.show();
            other.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // Lets a close that the gesture queued take effect before opened is read.
        QCoreApplication::processEvents();
        QTEST(menu->property("opened").toBool(), "staysOpen");
    }

    // Arrow keys move between the entries and stay in the menu at its ends; Return runs the
    // entry; the focus goes back where it was.
    void settingsMenuKeys()
    {
        m_Handler->setProperty("username", QStringLiteral("alice"));
        makeWindow(LoginHandler::SignedOut);
        QQuickItem* focusedBefore = item(m_Window, "passwordField");
        // Gives the focus a known place to return to, which the last comparison of this test
        // relies on.
        focusedBefore->forceActiveFocus();
        QVERIFY(focusedBefore->hasActiveFocus());
        QObject* menu = openSettingsMenu();
        QVERIFY(menu);
        QQuickItem* entries = item(m_Window, "settingsMenuEntries");
        QVERIFY(entries->hasActiveFocus());
        // Two entries mean the indexes 0 and 1. Down, Down, Up, Up must give 1, 1, 0, 0; a list
        // that wraps around would give 0 after the second Down.
        QCOMPARE(entries->property("count").toInt(), 2);
        QCOMPARE(entries->property("currentIndex").toInt(), 0);
        QTest::keyClick(m_Window, Qt::Key_Down);
        QCOMPARE(entries->property("currentIndex").toInt(), 1);
        QTest::keyClick(m_Window, Qt::Key_Down);
        QCOMPARE(entries->property("currentIndex").toInt(), 1);
        QTest::keyClick(m_Window, Qt::Key_Up);
        QCOMPARE(entries->property("currentIndex").toInt(), 0);
        QTest::keyClick(m_Window, Qt::Key_Up);
        QCOMPARE(entries->property("currentIndex").toInt(), 0);

        // Moves to index 1, the entry whose action is showHelpClicked, before Return is pressed.
        QTest::keyClick(m_Window, Qt::Key_Down);
        QSignalSpy help(m_Window, &QML::LoginWindow::showHelpClicked);
        QTest::keyClick(m_Window, Qt::Key_Return);
        QCOMPARE(help.count(), 1);
        // Running an entry also closes the menu, and that is what gives the focus back to the
        // password field.
        QVERIFY(!menu->property("opened").toBool());
        QCOMPARE(m_Window->activeFocusItem(), focusedBefore);
    }

    // The notice follows the network; without one nothing signs in.
    void networkNotice()
    {
        Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
        // With a password present the main button starts enabled, so its change below can be put
        // down to the network.
        m_Handler->setProperty("password", QStringLiteral("secret"));
        makeWindow(LoginHandler::SignedOut);
        QQuickItem* notice = item(m_Window, "networkUnavailable");
        QQuickItem* button = item(m_Window, "mainButton");
        // The Loader's item property holds the view it loaded. That view is checked on its own
        // because it must be disabled along with the main button.
        QQuickItem* view = item(m_Window, "signInLoader")->property("item").value<QQuickItem*>();
        QVERIFY(notice && button && view);
        QVERIFY(!notice->isVisible());
        QVERIFY(button->isEnabled());

        // The checks follow without running the event loop, so the notice and the button have to
        // change within this call.
        TestSupport::simHost().setNetworkAvailable(false);
        QVERIFY(notice->isVisible());
        QVERIFY(!button->isEnabled());
        QVERIFY(!view->isEnabled());
        QVERIFY(!item(m_Window, "networkUnavailableText")->property("text").toString().isEmpty());

        TestSupport::simHost().setNetworkAvailable(true);
        QVERIFY(!notice->isVisible());
        QVERIFY(button->isEnabled());
        QVERIFY(view->isEnabled());

        // A reset brings the network back.
        TestSupport::simHost().setNetworkAvailable(false);
        // Called while the network is off; no setNetworkAvailable(true) follows, so only the reset
        // can hide the notice.
        service->reset();
        QVERIFY(!notice->isVisible());
    }
};

KC_OFFSCREEN_TEST_MAIN(TestLoginWindowServices, ZULKApplication, Made)

#include "tst_login_window_services.moc"
