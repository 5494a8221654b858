/*
 * Drives a real QML::Window offscreen through its keys, document loading, full screen, stacking,
 * activation and popup menus. TestWindow answers the questions the window puts to its subclass
 * with values the tests set. Many checks depend on when something happens: within the call, on a
 * later turn of the event loop, or when deferred deletions run, so the places of processEvents()
 * and processDeferredDeletes() are part of what is tested. The windows share one QML engine, the
 * stored settings and the log of native calls, and init() resets the settings and the log. main()
 * builds the whole application first, because the menu actions and the client come from it.
 */
#include "Providers/branded_image_provider.h"
#include "Providers/flipped_image_provider.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/functor.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/text_field_actions_handler.h"
#include "Utils/window_manager.h"
#include "register_types.h"
#include "libqml/window/window.h"
#include "zulk_application.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <Zelq/Client.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <Windows/CallLog.h>
#include <winapi/Windows.h>

#include <app_arguments.h>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <event_drain.h>
#include <menu_trigger_watch.h>
#include <qt_warnings.h>
#include <test_main.h>
#include <QTimer>
#include <sim_part.h>

namespace {

using TestSupport::LogCapture;

// A window whose decisions are plain fields, so that a test can refuse a close or change the
// minimum size at any point in its life.
class TestWindow : public QML::Window
{
public:
    TestWindow(bool alwaysOnTop, bool withApplicationShortcuts)
        : QML::Window(alwaysOnTop, false, withApplicationShortcuts, nullptr)
    {
    }
    // Counts refused requests too, so a test can tell a close that was turned down from one that
    // was never asked for.
    bool handleClose() override
    {
        ++closeRequests;
        return grantClose;
    }
    QSize computeMinimumSize() const override { return minimum; }

    // True lets the window close, after which a heap window is deleted by a deferred delete. A
    // window on the stack must therefore not be closed this way.
    bool grantClose = true;
    int closeRequests = 0;
    // A default QSize is invalid (-1 by -1), so there is no lower limit until a test sets one.
    QSize minimum;
};

// Writes to the stored settings, not to a window. The tests call it before they create the window
// that has to see the value.
void setAppSetting(Zelq::Setting::ApplicationKey key, const QVariant& value)
{
    Zelq::Setting::Settings(1).setValue(Zelq::Setting::SettingKey(key), value);
}

// Needs the application object from main(). The result may be null when the provider does not know
// the id, so callers check it.
QAction* appAction(int id)
{
    return Application::instance()->getMenuActionProvider()->getAction(id);
}

// A plain processEvents() called outside a running event loop leaves deleteLater() requests
// pending. Sending the DeferredDelete events by name carries them out, and the turn after that
// delivers whatever the destructors posted.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

// The tests run in one process and in the order they stand here. A test that changes something
// shared, such as the engine's image providers or a stored setting, has to put it back or rely on
// init().
class TestQmlWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_Files;

    // Returns the address as a file URL, or an empty string if the file cannot be opened, which
    // then makes the caller's loadQML() check fail. The file is closed when the function returns,
    // so its content is complete before anyone loads it.
    QString writeQml(const QString& name, const QByteArray& text)
    {
        const QString path = m_Files.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(text);
        return QUrl::fromLocalFile(path).toString();
    }

    // The timer is found by its object name, so renaming it in the window makes this return null.
    // fullScreenStateMachine() checks for that before using it.
    static QTimer* fullScreenTimer(QML::Window& window)
    {
        return window.findChild<QTimer*>(QStringLiteral("fullScreenTimer"));
    }

private slots:
    // Runs once before the tests. The types must be registered before a document imports
    // Quorvane.Controls. Disconnecting with null receivers cuts every listener of the three
    // actions, so the spies in shortcutAndClose() have to be attached later, as they are.
    void initTestCase()
    {
        QML::registerTypes();
        // The application's own reactions to Quit and Sign Out are not under test here.
        for (int id : {Providers::MenuActionId::ActionQuit, Providers::MenuActionId::ActionSignOut,
                       Providers::MenuActionId::ActionHelp})
            if (QAction* action = appAction(id))
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    }

    void init()
    {
        // alwaysOnTopSetting() leaves this setting true after its last row, which would put the
        // windows of later tests on top.
        setAppSetting(Zelq::Setting::ApplicationKey::AlwaysOnTop, false);
        // The QML menus are the starting point; popupMenus() and nativeMenuAtCursorClosesOnMove()
        // switch them off for themselves.
        setAppSetting(Zelq::Setting::ApplicationKey::QmlPopupMenus, true);
        Windows::clearCallLog();
    }

    // Objects released with deleteLater() go now, so that they do not disappear in the middle of
    // the next test.
    void cleanup() { processDeferredDeletes(); }

    // Close shortcut and the application's shortcuts: the key runs its functor on a later
    // loop turn and still reaches the focused QML item.
    void shortcutAndClose_data()
    {
        QTest::addColumn<bool>("appShortcuts");
        QTest::addColumn<bool>("grantClose");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closed");
        // The id of the one action expected to trigger, or -1 when none may.
        QTest::addColumn<int>("action");

        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("ctrl+w closes") << true << true << int(Qt::Key_W) << ctrl << true << -1;
        QTest::newRow("ctrl+w refused") << true << false << int(Qt::Key_W) << ctrl << false << -1;
        // Closing belongs to the window itself and works without the application's shortcuts. The
        // last two rows show that Quit and Help do not.
        QTest::newRow("ctrl+w without app shortcuts") << false << true << int(Qt::Key_W) << ctrl << true << -1;
        QTest::newRow("quit") << true << true << int(Qt::Key_Q) << ctrlShift << false
                              << int(Providers::MenuActionId::ActionQuit);
        QTest::newRow("sign out") << true << true << int(Qt::Key_O) << ctrlShift << false
                                  << int(Providers::MenuActionId::ActionSignOut);
        QTest::newRow("help") << true << true << int(Qt::Key_F1) << 0 << false
                              << int(Providers::MenuActionId::ActionHelp);
        QTest::newRow("quit without app shortcuts") << false << true << int(Qt::Key_Q) << ctrlShift
                                                    << false << -1;
        QTest::newRow("help without app shortcuts") << false << true << int(Qt::Key_F1) << 0 << false << -1;
    }

    // Follows one key through three stages: the key event itself, the next turn of the loop, and
    // the deferred deletion. Each stage has its own checks, so an extra loop turn in between would
    // hide a functor that runs too early or too late.
    void shortcutAndClose()
    {
        QFETCH(bool, appShortcuts);
        QFETCH(bool, grantClose);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closed);
        QFETCH(int, action);

        // A missing action is a fault of the provider, not a reason to skip.
        if (action >= 0)
            QVERIFY2(appAction(action), "the application's action provider lacks the action");

        const QString url = writeQml("keys.qml",
                                     "import QtQuick 2.15\n"
                                     "Item { width: 200; height: 100; focus: true\n"
                                     "  property int keys: 0\n"
                                     "  Keys.onPressed: keys++ }\n");
        // On the heap and behind a QPointer, because a granted close deletes the window. The
        // pointer then turns null, which is what the test looks at.
        QPointer<TestWindow> window = new TestWindow(false, appShortcuts);
        window->grantClose = grantClose;
        QVERIFY(window->loadQML(url, false));
        window->show();
        window->requestActivate();
        // An item has active focus only while its window is active, and without it Keys.onPressed
        // would not count the key.
        QVERIFY(QTest::qWaitForWindowActive(window));

        QList<QSignalSpy*> actionSpies;
        // The order of this array is also the order of the spies, and the loop further down reads
        // both with the same index.
        const int ids[] = {Providers::MenuActionId::ActionQuit, Providers::MenuActionId::ActionSignOut,
                           Providers::MenuActionId::ActionHelp};
        for (int id : ids) {
            QAction* a = appAction(id);
            // A missing action gets a null entry, so that the following spies keep their index.
            // Such an entry counts as zero below, and qDeleteAll() accepts it.
            actionSpies << (a ? new QSignalSpy(a, &QAction::triggered) : nullptr);
        }
        // The signal is overloaded, since QQuickWindow has a closing signal with an argument. The
        // empty qOverload picks the one without.
        QSignalSpy closing(window.data(), qOverload<>(&QML::Window::closing));

        // Sent straight, so nothing else turns the loop before the checks below.
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        // sendEvent() returns after the event has been handled, so the checks below see the state
        // before any posted work has run.
        QCoreApplication::sendEvent(window.data(), &press);
        // Delivered to QML within the key event; the functor has not run yet.
        QCOMPARE(window->rootObject()->property("keys").toInt(), 1);
        for (QSignalSpy* spy : actionSpies)
            QCOMPARE(spy ? spy->count() : 0, 0);
        // The close request is postponed like the actions: nothing has asked handleClose() yet.
        QCOMPARE(window->closeRequests, 0);

        // One turn is enough for the functor to run.
        QCoreApplication::processEvents();
        // For "sign out" the counts must be 0, 1 and 0: the wanted action once and the other two
        // not at all.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(actionSpies[i] ? actionSpies[i]->count() : 0, ids[i] == action ? 1 : 0);
        const bool closeKey = key == Qt::Key_W;
        QCOMPARE(window->closeRequests, closeKey ? 1 : 0);

        // A granted close deletes the window through a deferred delete, so the pointer may be
        // checked only after this call.
        processDeferredDeletes();
        QCOMPARE(window.isNull(), closed);
        QCOMPARE(closing.count(), closed ? 1 : 0);
        if (!closed) {
            QVERIFY(window->isVisible());
            // A window that was not closed still belongs to the test and has to be deleted here.
            delete window.data();
        }
        qDeleteAll(actionSpies);
    }

    void duplicateShortcutKeepsFirstFunctor()
    {
        LogCapture log;
        TestWindow window(false, false);
        int first = 0, second = 0;
        const QKeySequence sequence(Qt::CTRL | Qt::Key_K);
        // The functor gets the window as its parent. It captures the counters by reference, which
        // works because they live until the end of the test.
        window.addShortcut(sequence, new Utils::Functor([&] { ++first; }, &window));
        // The second functor for the same keys is refused with a logged condition, and the first
        // stays in force.
        window.addShortcut(sequence, new Utils::Functor([&] { ++second; }, &window));
        QVERIFY(log.indexOf("condition: ( !m_ShortcutSequences.contains( shortcut ) ) failed") >= 0);
        QCOMPARE(log.count("m_ShortcutSequences.contains( shortcut ) failed"), 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
        QCoreApplication::sendEvent(&window, &press);
        // As with the built-in shortcuts, the functor does not run inside the key event but on the
        // next turn.
        QCOMPARE(first, 0);
        QCoreApplication::processEvents();
        QCOMPARE(first, 1);
        // A further turn must not run it again: one key press is one call.
        QCoreApplication::processEvents();
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);
    }

    void loadQmlSizing_data()
    {
        // Each row gives a root item, the minimum the window reports and the size the window must
        // end up with.
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<int>("expectedWidth");
        QTest::addColumn<int>("expectedHeight"); // -1: the screen's available height minus the title bar

        QTest::newRow("root size") << QByteArray("Item { width: 320; height: 240 }") << QSize()
                                   << 320 << 240;
        // A height of 5000 does not fit, so the window is cut to the room the screen leaves below
        // a title bar, while the width of 300 stays.
        QTest::newRow("taller than the screen") << QByteArray("Item { width: 300; height: 5000 }")
                                                << QSize() << 300 << -1;
        // An Item without a size is 0 by 0, so both sides come from the minimum.
        QTest::newRow("empty root gets the minimum") << QByteArray("Item { }") << QSize(250, 150)
                                                     << 250 << 150;
        // Width and height are raised separately: 100 becomes 250, while 400 is already above 150
        // and stays.
        QTest::newRow("raised to the minimum") << QByteArray("Item { width: 100; height: 400 }")
                                               << QSize(250, 150) << 250 << 400;
    }

    void loadQmlSizing()
    {
        QFETCH(QByteArray, document);
        QFETCH(QSize, minimum);
        QFETCH(int, expectedWidth);
        QFETCH(int, expectedHeight);

        // The engine caches documents by address: one file per row.
        const QString url = writeQml(QStringLiteral("sized%1.qml").arg(QTest::currentDataTag()).remove(' '), "import QtQuick 2.15\n" + document + "\n");
        TestWindow window(false, false);
        // Must be set before loadQML(), which works out the size while loading.
        window.minimum = minimum;
        QVERIFY(window.loadQML(url, true));
        // The height for -1 can be worked out only now, because it takes the window's own screen.
        if (expectedHeight < 0)
            expectedHeight = window.screen()->availableGeometry().height()
                - Utils::WindowManager::getTitleBarHeight();
        QCOMPARE(window.size(), QSize(expectedWidth, expectedHeight));
    }

    // Three ways to fail: no such file, an unknown property, and a root that is not an item. In
    // each case loadQML() returns false and leaves a trace in the log.
    void loadQmlFailures()
    {
        LogCapture log;
        TestWindow window(false, false);
        QVERIFY(!window.loadQML(m_Files.filePath("missing.qml"), false));
        QVERIFY(log.count("4|AppLogger|") >= 2);
        QVERIFY(log.indexOf("missing.qml") >= 0);

        // Cleared between the cases so that a later search cannot find a line of an earlier one.
        log.clear();
        const QString broken = writeQml("broken.qml", "import QtQuick 2.15\nItem { nonsense: 1 }\n");
        QVERIFY(!window.loadQML(broken, true));
        QVERIFY(log.indexOf("nonsense") >= 0);

        // A root that is not an item leaves the view without a root item.
        log.clear();
        const QString notItem = writeQml("object.qml", "import QtQml 2.15\nQtObject { }\n");
        // Qt prints this warning itself. It has to be announced before the load, and the test also
        // fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("only supports loading of root objects"));
        QVERIFY(!window.loadQML(notItem, true));
        QVERIFY(log.indexOf("rootObject() failed. Returning from failed assertion with return value") >= 0);
    }

    void contextAndProviders()
    {
        // The engine is shared and outlives the windows, so whatever a window adds to it must be
        // taken out again when the window goes.
        QQmlEngine* engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
        QVERIFY(engine);
        // Added directly to the engine and not through a window. It has to survive the deletion of
        // the window below.
        engine->addImageProvider("foreign", new QQuickImageProvider(QQuickImageProvider::Image));

        QPointer<TestWindow> window = new TestWindow(false, false);
        QCOMPARE(window->engine(), engine);
        // The window passes these on to the engine under their names and has to remember both
        // names for its destructor.
        window->addImageProvider("mine1", new QQuickImageProvider(QQuickImageProvider::Image));
        window->addImageProvider("mine2", new QQuickImageProvider(QQuickImageProvider::Image));
        QObject published;
        // Set before the document is loaded, so that the name already exists when the binding to
        // it is evaluated for the first time.
        window->setContextProperty("published", &published);
        const QString url = writeQml("context.qml",
                                     "import QtQuick 2.15\n"
                                     "Item { property var seen: published\n"
                                     "  property var win: rootWindow\n"
                                     "  property string lang: 'x' + languageChangeProperty\n"
                                     "  property bool fs: isFullscreen }\n");
        QVERIFY(window->loadQML(url, false));
        QQuickItem* root = window->rootObject();
        QCOMPARE(root->property("seen").value<QObject*>(), &published);
        QCOMPARE(root->property("win").value<QObject*>(), window.data());
        // The property is an empty string: 'x' plus nothing is "x". Adding it to a text changes
        // nothing, but ties the binding to the language change signal.
        QCOMPARE(root->property("lang").toString(), QStringLiteral("x"));

        QSignalSpy language(window.data(), &QML::Window::languageChanged);
        QEvent change(QEvent::LanguageChange);
        // Sent straight to the window, so the signal must have been emitted by the time the call
        // returns.
        QCoreApplication::sendEvent(window.data(), &change);
        QCOMPARE(language.count(), 1);
        QVERIFY(window->getLanguageChangeProperty().isEmpty());

        QVERIFY(engine->imageProvider("mine1"));
        // Deleting the window removes "mine1" and "mine2" from the shared engine but leaves
        // "foreign" alone.
        delete window.data();
        QVERIFY(!engine->imageProvider("mine1"));
        QVERIFY(!engine->imageProvider("mine2"));
        QVERIFY(engine->imageProvider("foreign"));
        // The engine goes on to serve later tests, so the extra provider is taken out; the engine
        // deletes it.
        engine->removeImageProvider("foreign");
    }

    // Every window shows the program's image providers.
    void imageProviders_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QObject*>("provider");
        // Cast to QObject* because the column has that type, and the stream operator needs the
        // exact type of the column.
        QTest::newRow("branded") << QByteArray("brandedImgs")
                                 << static_cast<QObject*>(Providers::BrandedImageProvider::instance());
        QTest::newRow("flipped") << QByteArray("flippedImages")
                                 << static_cast<QObject*>(Providers::FlippedImageProvider::instance());
    }
    void imageProviders()
    {
        QFETCH(QByteArray, name);
        QFETCH(QObject*, provider);
        // Without this check a null instance would match a property that does not exist, since
        // both read as a null pointer.
        QVERIFY(provider);
        TestWindow window(false, false);
        // Read by name through the property system, the same way a document reaches it through
        // rootWindow.
        QCOMPARE(window.property(name.constData()).value<QObject*>(), provider);
    }

    void textFieldActionsHandler()
    {
        TestWindow window(false, false);
        // There is no handler until one is asked for, and the null is handed out as it is.
        QVERIFY(!window.getTextFieldActionsHandler());
        // Even a null argument yields a handler. The window becomes its parent and so deletes it.
        auto* handler = window.setTextFieldActionsHandler(nullptr);
        QVERIFY(handler);
        QCOMPARE(handler->parent(), &window);
        QCOMPARE(window.property("textFieldActionsHandler").value<QObject*>(), handler);
    }

    // Shows that a second request starts the delay again. The time is measured from that request:
    // a delay counted from the first would end about 100 ms too early.
    void fullScreenAfterLastRequest()
    {
        TestWindow window(false, false);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changed(&window, &QML::Window::isFullscreenChanged);
        // Not valid until started, which lets the test notice a change that came before the second
        // request.
        QElapsedTimer sinceLast;
        window.setFullscreen(true);
        // The window is the context object, so the callback is dropped if the window is gone
        // before the 100 ms are over.
        QTimer::singleShot(100, &window, [&] {
            window.setFullscreen(true);
            sinceLast.start();
        });
        QVERIFY(changed.wait(2000));
        QVERIFY(sinceLast.isValid());
        QVERIFY2(sinceLast.elapsed() >= 180, qPrintable(QString::number(sinceLast.elapsed())));
        // Two requests for the same state lead to one change.
        QCOMPARE(changed.count(), 1);
        QVERIFY(window.isFullscreen());
    }

    // Requests ("on", "off"), waits for the pending change ("wait"), the platform changing
    // the state itself ("platform:<state>") and an unwanted answer handed straight to the
    // window ("inject:<state>").
    void fullScreenStateMachine_data()
    {
        // Each row is a small script with the totals expected at its end. The changes count how
        // often isFullscreen flips, including flips caused by the platform, and the retries count
        // the window's own second attempts.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<int>("state"); // -1: not checked
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("changes");

        QTest::newRow("on") << QStringList{"on", "wait"} << true << int(Qt::WindowFullScreen) << 0 << 1;
        // The second request replaces the first while the timer is still running. When it fires,
        // the window is already as wanted, so nothing changes.
        QTest::newRow("on then off within the delay")
            << QStringList{"on", "off", "wait"} << false << int(Qt::WindowNoState) << 0 << 0;
        QTest::newRow("off when not full screen") << QStringList{"off", "wait"} << false
                                                  << int(Qt::WindowNoState) << 0 << 0;
        QTest::newRow("leaving restores normal")
            << QStringList{"on", "wait", "off", "wait"} << false << int(Qt::WindowNoState) << 0 << 2;
        // The state before full screen is remembered: leaving goes back to maximised, not to
        // normal.
        QTest::newRow("leaving restores maximised")
            << QStringList{"platform:maximized", "on", "wait", "off", "wait"} << false
            << int(Qt::WindowMaximized) << 0 << 2;
        // Change 1 is entering, change 2 is the platform taking it back, change 3 is the retry
        // succeeding.
        QTest::newRow("refused once, retried")
            << QStringList{"on", "wait", "platform:normal", "wait"} << true << int(Qt::WindowFullScreen)
            << 1 << 3;
        // Starts like the row above with three changes. The second refusal is the fourth, and no
        // further attempt follows, so the window does not fight the platform without end.
        QTest::newRow("refused twice, retried once")
            << QStringList{"on", "wait", "platform:normal", "wait", "platform:normal", "wait"} << false
            << int(Qt::WindowNoState) << 1 << 4;
        // Entering, refusal and retry make three changes, leaving makes the fourth. The new
        // request enters, is refused and is retried once more: seven changes and two retries.
        QTest::newRow("a new request re-arms the retry")
            << QStringList{"on", "wait", "platform:normal", "wait", "off", "wait", "on", "wait",
                           "platform:normal", "wait"}
            << true << int(Qt::WindowFullScreen) << 2 << 7;
        // An injected answer reaches the window's handler without changing the real window state,
        // so the two may differ at the end and the state is not compared.
        QTest::newRow("injected refusals retry once")
            << QStringList{"on", "wait", "inject:normal", "wait", "inject:fullscreen", "inject:normal", "wait"}
            << false << -1 << 1 << 4;
        // The same rule in the other direction: entering, leaving, the platform forcing full
        // screen, and the retried leave make four changes.
        QTest::newRow("refused leave, retried")
            << QStringList{"on", "wait", "off", "wait", "platform:fullscreen", "wait"} << false
            << int(Qt::WindowNoState) << 1 << 4;
    }

    void fullScreenStateMachine()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, fullscreen);
        QFETCH(int, state);
        QFETCH(int, retries);
        QFETCH(int, changes);

        LogCapture log;
        TestWindow window(false, false);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A running timer means that a request is still pending, which is what the "wait" step
        // looks at.
        QTimer* timer = fullScreenTimer(window);
        QVERIFY(timer);
        QSignalSpy changed(&window, &QML::Window::isFullscreenChanged);

        // Any name other than the two listed gives the normal state, so "normal" needs no case of
        // its own.
        auto stateOf = [](const QString& name) {
            if (name == "maximized")
                return Qt::WindowMaximized;
            if (name == "fullscreen")
                return Qt::WindowFullScreen;
            return Qt::WindowNoState;
        };
        for (const QString& step : steps) {
            if (step == "on" || step == "off") {
                window.setFullscreen(step == "on");
            } else if (step == "wait") {
                // Turns the loop until the pending request has been carried out. If no request is
                // pending it goes on at once, and the extra turn below delivers the state changes
                // that followed.
                QTRY_VERIFY(!timer->isActive());
                QCoreApplication::processEvents();
            } else if (step.startsWith("platform:")) {
                // "platform:" has nine characters and "inject:" seven, so mid() leaves the bare
                // state name.
                window.setWindowState(stateOf(step.mid(9)));
                QCoreApplication::processEvents();
            } else if (step.startsWith("inject:")) {
                // Called by name because the handler is reached through the meta-object. The call
                // runs at once and returns false if no method has this name and argument type, so
                // a changed signature fails here.
                QVERIFY(QMetaObject::invokeMethod(&window, "onWindowStateChanged",
                                                  Q_ARG(Qt::WindowState, stateOf(step.mid(7)))));
            }
        }
        QCOMPARE(window.isFullscreen(), fullscreen);
        if (state >= 0)
            QCOMPARE(int(window.windowState()), state);
        // The retries are counted by their log message, so changing its wording breaks this test.
        QCOMPARE(log.count("Window fullscreen state is not in the desired state. Trying to set the "
                           "fullscreen state again to "),
                 retries);
        QCOMPARE(changed.count(), changes);
        QCOMPARE(window.isMaximized(), window.windowState() == Qt::WindowMaximized);
    }

    void alwaysOnTop()
    {
        TestWindow window(false, false);
        QSignalSpy changed(&window, &QML::Window::alwaysOnTopChanged);
        QVERIFY(window.setAlwaysOnTop(true));
        // Asking for the state the window already has still succeeds but emits nothing, so the
        // count stays at one.
        QVERIFY(window.setAlwaysOnTop(true));
        QCOMPARE(changed.count(), 1);
        QVERIFY(window.isAlwaysOnTop());
        // The state is checked in three places that have to agree: the window's own property, the
        // native topmost mark and the Qt window flag.
        QVERIFY(Windows::isTopMost(window.winId()));
        QVERIFY(window.flags().testFlag(Qt::WindowStaysOnTopHint));
        // init() has cleared the log, so the call stems from this test.
        QVERIFY(Windows::callLog().contains("SetWindowPos"));

        // Writing the property, as a document would, has the same effect as calling the setter.
        window.setProperty("alwaysOnTop", false);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!window.isAlwaysOnTop());
        QVERIFY(!Windows::isTopMost(window.winId()));
    }

    void alwaysOnTopSetting_data()
    {
        // Either source is enough to put the window on top; the first row shows that it stays down
        // without both.
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("argument");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("argument") << false << true << true;
        QTest::newRow("setting 99") << true << false << true;
    }

    void alwaysOnTopSetting()
    {
        QFETCH(bool, setting);
        QFETCH(bool, argument);
        QFETCH(bool, onTop);
        // Stored before the window is created, since the result is checked right after
        // construction with no further call.
        setAppSetting(Zelq::Setting::ApplicationKey::AlwaysOnTop, setting);
        TestWindow window(argument, false);
        QCOMPARE(window.isAlwaysOnTop(), onTop);
        QCOMPARE(window.flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }

    void showAndActivate_data()
    {
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QString>("foreground"); // "other" window active, or "none"
        // The exact sequence of native calls. An added, dropped or reordered call fails the row,
        // so a change in the activation code has to be reflected here.
        QTest::addColumn<QStringList>("calls");

        // Without force the window looks at the foreground window and does not try to take its
        // place.
        QTest::newRow("not forced") << false << false << "other" << QStringList{"GetForegroundWindow"};
        // The other window belongs to this same thread, so the input queues need not be joined
        // before SetForegroundWindow.
        QTest::newRow("forced, same thread")
            << true << false << "other"
            << QStringList{"GetForegroundWindow", "GetCurrentThreadId", "GetForegroundWindow",
                           "GetWindowThreadProcessId", "SetForegroundWindow"};
        // With no window in front, the thread's input is attached first and detached last. In
        // between, the lock timeout is changed before SetForegroundWindow and touched once more
        // after it.
        QTest::newRow("forced, other thread")
            << true << false << "none"
            << QStringList{"GetForegroundWindow", "GetCurrentThreadId", "GetForegroundWindow",
                           "GetWindowThreadProcessId", "AttachThreadInput", "SystemParametersInfoW",
                           "SystemParametersInfoW", "AllowSetForegroundWindow", "SetForegroundWindow",
                           "SystemParametersInfoW", "AttachThreadInput"};
        // Here a simulated key press surrounds SetForegroundWindow: one keybd_event before it and
        // one after.
        QTest::newRow("forced, key press")
            << true << true << "other"
            << QStringList{"GetForegroundWindow", "IsWindow", "GetKeyboardState", "keybd_event",
                           "SetForegroundWindow", "keybd_event"};
    }

    void showAndActivate()
    {
        QFETCH(bool, force);
        QFETCH(bool, alt);
        QFETCH(QString, foreground);
        QFETCH(QStringList, calls);

        LogCapture log;
        TestWindow window(false, false);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Takes the focus away, so that the window under test really has to win it back.
        QPointer<QWindow> other = new QWindow;
        other->resize(100, 100);
        other->show();
        other->requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), other.data());
        // Deleting the focused window leaves none in front, which leads to the longer path. The
        // QPointer turns null, so the delete at the end of the test does no harm.
        if (foreground == "none") {
            delete other.data();
            QTRY_VERIFY(!QGuiApplication::focusWindow());
        }
        // Minimised on purpose: the call must also restore the window, which the check for the
        // normal state confirms.
        window.showMinimized();
        QCoreApplication::processEvents();

        DWORD timeoutBefore = 0;
        QVERIFY(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeoutBefore, 0));
        // Reading the timeout above is itself a logged call. The log is cleared after it, so that
        // it holds nothing but the calls of doShowAndActivate().
        Windows::clearCallLog();
        window.doShowAndActivate(force, alt);
        // Compared before the timeout is read again, for the same reason.
        QCOMPARE(Windows::callLog(), calls);
        QCOMPARE(window.windowState(), Qt::WindowNoState);
        QVERIFY(window.isVisible());
        QCOMPARE(log.count("Window has been set to foreground"), force ? 1 : 0);
        // The message says "No" when the key press variant is used and "Yes" otherwise.
        QCOMPARE(log.count("Trying to set Window foreground, redefined : " + QString(alt ? "No" : "Yes")), 1);
        DWORD timeoutAfter = 0;
        QVERIFY(SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeoutAfter, 0));
        // The foreground lock timeout is a setting of the whole system, so the window must leave
        // it as it found it.
        QCOMPARE(timeoutAfter, timeoutBefore);
        // The focus arrives with later events, hence the waiting comparison. It is expected in all
        // four rows, forced or not.
        QTRY_COMPARE(QGuiApplication::focusWindow(), &window);
        delete other.data();
    }

    // Setting 63 on/off × menu and model each null/empty/given.
    void popupMenus_data()
    {
        QTest::addColumn<bool>("qmlMenus");
        QTest::addColumn<QString>("menuKind");
        QTest::addColumn<QString>("modelKind");

        const QStringList kinds{"null", "empty", "given"};
        // Two settings, three menus and three models give 18 rows.
        for (bool qmlMenus : {true, false})
            for (const QString& menuKind : kinds)
                for (const QString& modelKind : kinds)
                    QTest::addRow("%s, menu %s, model %s", qmlMenus ? "qml" : "native",
                                  qPrintable(menuKind), qPrintable(modelKind))
                        << qmlMenus << menuKind << modelKind;
    }

    // Opens a menu with one combination of menu, model and setting, then checks which of three
    // ways it took: refused, shown by QML or shown as a native popup.
    void popupMenus()
    {
        QFETCH(bool, qmlMenus);
        QFETCH(QString, menuKind);
        QFETCH(QString, modelKind);
        setAppSetting(Zelq::Setting::ApplicationKey::QmlPopupMenus, qmlMenus);

        LogCapture log;
        TestWindow window(false, false);
        window.setGeometry(100, 100, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Menu and model are held by QPointer because the window may delete the menu, and the test
        // has to notice that.
        QPointer<QMenu> menu;
        if (menuKind != "null") {
            menu = new QMenu;
            if (menuKind == "given") {
                menu->addAction("One");
                menu->addAction("Two");
            }
        }
        QPointer<Utils::Menu::MenuModel> model;
        if (modelKind != "null") {
            model = new Utils::Menu::MenuModel(nullptr, 0xFFFFFFFF);
            // A model that holds nothing but a separator has nothing to pick and counts as empty.
            if (modelKind == "empty")
                model->addSeparator();
            else
                model->addMenuItem(model->createMenuItem("Entry"));
        }

        // Three of the nine combinations are accepted: a filled menu with no model, a filled menu
        // with a filled model, and no menu with a filled model. An empty menu is refused even
        // beside a filled model.
        const bool valid = menuKind == "given" ? modelKind != "empty" : menuKind == "null" && modelKind == "given";
        QSignalSpy opened(&window, &QML::Window::openQmlMenu);
        QSignalSpy modelChanged(&window, &QML::Window::menuModelChanged);
        // The third argument asks for the menu to be deleted when it closes. The checks below show
        // what that means for each way.
        window.openMenu(menu, QPoint(20, 30), true, model);
        // Taken before the loop turns, so the popup is found as openMenu() left it.
        QPointer<QMenu> popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        processDeferredDeletes();

        if (!valid) {
            const int first = log.indexOf(QStringLiteral("4|AppLogger|%1 menu").arg(menuKind == "null" ? "null" : "empty"));
            QVERIFY(first >= 0);
            // The search starts behind the first hit, because the text looked for first is also
            // the beginning of a line about the menuModel.
            QVERIFY(log.indexOf(QStringLiteral("4|AppLogger|%1 menuModel").arg(modelKind == "null" ? "null" : "empty"), first + 1) > first);
            QCOMPARE(opened.count(), 0);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(menu.isNull()); // deleted, as it was to be deleted on close
        } else if (qmlMenus) {
            QCOMPARE(opened.count(), 1);
            // The point is passed on as it was given, in the window's own coordinates.
            QCOMPARE(opened.first().first().toPoint(), QPoint(20, 30));
            QCOMPARE(modelChanged.count(), 1);
            QVERIFY(!QApplication::activePopupWidget());
            Utils::Menu::MenuModel* shown = window.getMenuModel();
            QVERIFY(shown);
            if (model) {
                QCOMPARE(shown, model.data());
                // With a model at hand the menu is not needed for showing, so it is deleted at
                // once although the QML menu is still open.
                QVERIFY(menu.isNull() || menuKind == "null");
            } else {
                // Mirrors the menu and dies with the window; the menu goes with it.
                QCOMPARE(shown->parent(), &window);
                // "One" and "Two" of the menu become two rows.
                QCOMPARE(shown->rowCount(), 2);
                QVERIFY(menu);
                // The wish to delete is kept as a property on the menu, which has to stay alive as
                // long as the model mirrors it.
                QCOMPARE(menu->property("deleteOnClose").toBool(), true);
            }
        } else {
            QCOMPARE(opened.count(), 0);
            QVERIFY(popup);
            if (menu)
                QCOMPARE(popup.data(), menu.data());
            // A given menu is shown itself, with its two actions. Without one, a popup is built
            // from the model and has the single entry.
            QCOMPARE(popup->actions().size(), menu ? 2 : 1);
            popup->close();
            processDeferredDeletes();
            // Both kinds of popup go after closing: the given menu because that was asked for, the
            // built one because nobody else holds it.
            QVERIFY(popup.isNull());
        }
        // Whatever the window has already deleted reads as null here, so these deletions cannot
        // hit an object twice.
        delete model.data();
        processDeferredDeletes();
        delete menu.data();
    }

    void secondQmlMenuDeletesTheFirst()
    {
        TestWindow window(false, false);
        // Opened in the order kept, first, third. Just "first" is passed with the wish to be
        // deleted, so it alone may go when another menu takes its place.
        QPointer<QMenu> first = new QMenu;
        first->addAction("A");
        QPointer<QMenu> kept = new QMenu;
        kept->addAction("B");
        QPointer<QMenu> third = new QMenu;
        third->addAction("C");

        window.openMenu(kept, QPoint(), false, nullptr);
        // The window made this model from the menu, as none was passed in. It is replaced as soon
        // as another menu opens.
        QPointer<Utils::Menu::MenuModel> keptModel = window.getMenuModel();
        window.openMenu(first, QPoint(), true, nullptr);
        processDeferredDeletes();
        QVERIFY(keptModel.isNull()); // the window's own model is replaced
        QVERIFY(kept);               // not marked "deleteOnClose"
        QVERIFY(first);

        // Starts here so that the message must come from opening the third menu, which replaces
        // one still waiting to be deleted.
        LogCapture log;
        window.openMenu(third, QPoint(), false, nullptr);
        QVERIFY(log.indexOf("can't open new menu before the previous menu has been destroyed") >= 0);
        processDeferredDeletes();
        QVERIFY(first.isNull());
        QVERIFY(third);
        // Neither was marked for deletion, so both still belong to the test.
        delete kept.data();
        delete third.data();
    }

    void nativeMenuAtCursorClosesOnMove_data()
    {
        // Three things that happen to the window while a native menu is open, each of which has to
        // close the menu.
        QTest::addColumn<QString>("change");
        QTest::newRow("move") << "move";
        QTest::newRow("resize") << "resize";
        QTest::newRow("mouse press") << "press";
    }

    void nativeMenuAtCursorClosesOnMove()
    {
        QFETCH(QString, change);
        setAppSetting(Zelq::Setting::ApplicationKey::QmlPopupMenus, false);
        TestWindow window(false, false);
        window.setGeometry(50, 50, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Inside the window, which covers 50 to 350 across and 50 to 250 down, but away from its
        // corner, so the two possible positions can be told apart.
        QCursor::setPos(QPoint(210, 160));
        Utils::Menu::MenuModel model(nullptr, 0xFFFFFFFF);
        model.addMenuItem(model.createMenuItem("Entry"));

        window.openMenu(nullptr, QPoint(0, 0), false, &model);
        QPointer<QMenu> popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        // The point (0, 0) opens the menu at the cursor. Taken as a point in the window, it would
        // have given (50, 50).
        QCOMPARE(popup->pos(), QPoint(210, 160));

        if (change == "move")
            window.setX(window.x() + 10);
        else if (change == "resize")
            window.resize(320, 220);
        else
            QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The popup may be hidden or already deleted at this moment; either counts as closed.
        QTRY_VERIFY(popup.isNull() || !popup->isVisible());
        processDeferredDeletes();
        // The window built this popup from the model, so it is deleted after closing even though
        // the third argument was false.
        QVERIFY(popup.isNull());
        // Once closed, moving the window does no more work for that menu.
        window.setX(window.x() + 5);
    }

    void frameClicksAndDesktopVisibility()
    {
        Zelq::Simulation::Service* service = Zelq::Simulation::Service::instance();
        // The client was created in main(). The desktop notifications further down depend on it.
        QVERIFY(service->client());
        TestWindow window(false, false);
        TestWindow otherWindow(false, false);
        window.show();
        otherWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(&window, &QML::Window::ncAreaClicked);
        // The click carries a window id, and a click on another window's frame must not be
        // reported by this one.
        TestSupport::simHost().clickNonClientArea(qint64(otherWindow.winId()));
        QCOMPARE(clicks.count(), 0);
        TestSupport::simHost().clickNonClientArea(qint64(window.winId()));
        QCOMPARE(clicks.count(), 1);

        // Subscribed once however often the window becomes active.
        LogCapture log;
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Two more activations by hand. If each of them subscribed again, the message below would
        // appear several times.
        QMetaObject::invokeMethod(&window, "onActiveChanged");
        QMetaObject::invokeMethod(&window, "onActiveChanged");
        TestSupport::simHost().setDesktopVisible(false);
        // Hiding the desktop is not reported; only its return makes the window update itself.
        QCOMPARE(log.count("Desktop has become back visible"), 0);
        TestSupport::simHost().setDesktopVisible(true);
        QCOMPARE(log.count("Desktop has become back visible"), 1);
        QCOMPARE(log.count("Updating window"), 1);
        QVERIFY(window.isVisible());
    }

    void geometryHelpers()
    {
        TestWindow window(false, false);
        // The size keeps its proportions. The factors are 100/400 and 100/200, the smaller one, a
        // quarter, wins, and 400 by 200 becomes 100 by 50.
        QCOMPARE(window.boundSizeToLimit(QSize(400, 200), QSize(100, 100)), QSize(100, 50));
        window.setGeometry(10, 20, 100, 80);
        QCOMPARE(window.mapToGlobalCoordinates(QPoint(1, 2)), window.mapToGlobal(QPoint(1, 2)));
        // Raised after the geometry was set, so the window is too small until adjustSizes() runs.
        // It then grows from 100 by 80 to 150 by 120 without moving.
        window.minimum = QSize(150, 120);
        QMetaObject::invokeMethod(&window, "adjustSizes");
        QCOMPARE(window.size(), QSize(150, 120));
        QCOMPARE(window.position(), QPoint(10, 20));
    }

    void windowComponentOpensTheQmlMenu()
    {
        // Collects Qt's warnings from before the window exists, so the empty list at the end
        // covers loading, opening and closing.
        TestSupport::QtWarningCollector warnings;
        TestWindow window(false, false);
        const QString url = writeQml("framed.qml",
                                     "import QtQuick 2.15\n"
                                     "import Quorvane.Controls 2.0\n"
                                     "Window { width: 300; height: 200 }\n");
        QVERIFY(window.loadQML(url, false));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Found by object name, which the Window control gives to its menu. Renaming it there
        // breaks this and the two tests that follow.
        QObject* contextMenu = window.rootObject()->findChild<QObject*>("windowContextMenu");
        QVERIFY(contextMenu);

        // The model belongs to the test and lives on the stack; the window merely shows it.
        Utils::Menu::MenuModel model(nullptr, 0xFFFFFFFF);
        model.addMenuItem(model.createMenuItem("One"));
        model.addMenuItem(model.createMenuItem("Two"));
        window.openMenu(nullptr, QPoint(40, 50), false, &model);
        // The menu does not have to be visible when openMenu() returns, so the test waits.
        QTRY_VERIFY(contextMenu->property("visible").toBool());
        QCOMPARE(contextMenu->property("count").toInt(), 2);

        // A new model drops the shown menu.
        emit window.menuModelChanged();
        QTRY_VERIFY(!contextMenu->property("visible").toBool());
        QCOMPARE(contextMenu->property("count").toInt(), 0);

        // Emitted with the menu already closed: the document has to take this without a warning.
        emit window.menuBarFocusOut();
        QCOMPARE(warnings.lines(), QStringList());
    }

    // The window's QML menu opens in a window of its own at the point asked for, turned to the
    // left and upwards where the screen ends there; a press elsewhere in the window closes it
    // and picks nothing.
    void qmlMenuInsideTheScreen_data()
    {
        QTest::addColumn<bool>("atScreenCorner");
        QTest::newRow("room on the screen") << false;
        QTest::newRow("bottom right corner of the screen") << true;
    }
    void qmlMenuInsideTheScreen()
    {
        QFETCH(bool, atScreenCorner);
        TestSupport::QtWarningCollector warnings;
        TestWindow window(false, false);
        const QString url = writeQml("framedPlaced.qml",
                                     "import QtQuick 2.15\n"
                                     "import Quorvane.Controls 2.0\n"
                                     "Window { width: 300; height: 200 }\n");
        QVERIFY(window.loadQML(url, false));
        window.resize(300, 200);
        const QRect screen = window.screen()->availableGeometry();
        // The window is 300 by 200 and bottomRight() is the last pixel inside the screen, so
        // subtracting 299 and 199 makes the window end exactly in the corner.
        const QPoint at = atScreenCorner ? screen.bottomRight() - QPoint(299, 199) : screen.topLeft() + QPoint(20, 20);
        window.setPosition(at);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The menu's place is worked out from the window's position, so the move has to be
        // finished first.
        QTRY_COMPARE(window.position(), at);
        // The menu is a window of its own, which is why its geometry is compared in screen
        // coordinates.
        auto* menu = qobject_cast<QQuickWindow*>(window.rootObject()->findChild<QObject*>("windowContextMenu"));
        QVERIFY(menu);

        Utils::Menu::MenuModel model(nullptr, 0xFFFFFFFF);
        Utils::Menu::MenuItem* one = model.addMenuItem(model.createMenuItem("One"));
        model.addMenuItem(model.createMenuItem("Two"));
        TestSupport::MenuTriggerWatch watch(one);
        // This lies 20 pixels from the right and lower edges of the window. In the corner row,
        // that is all the room the screen has left.
        const QPoint pos(280, 180);
        window.openMenu(nullptr, pos, false, &model);
        QTRY_VERIFY(menu->isVisible() && menu->isExposed());
        const QPoint point = window.mapToGlobal(pos);
        QVERIFY(screen.contains(menu->geometry()));
        if (atScreenCorner) {
            // right() and bottom() name the last pixel inside the rectangle, so adding one gives
            // the edge that must touch the point.
            QCOMPARE(menu->geometry().right() + 1, point.x());
            QCOMPARE(menu->geometry().bottom() + 1, point.y());
        } else {
            QCOMPARE(menu->position(), point);
        }

        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!menu->isVisible());
        // An entry would trigger on a later turn, so the pending events are run before the count
        // of zero means anything.
        TestSupport::drainEvents();
        QCOMPARE(watch.triggered.count(), 0);
        QCOMPARE(warnings.lines(), QStringList());
    }

    // Picking an entry of the window's QML menu with the keyboard triggers it on a later turn,
    // once the menu has closed: what the entry does may take the menu or the window away.
    void qmlMenuEntryTriggersLater()
    {
        TestSupport::QtWarningCollector warnings;
        TestWindow window(false, false);
        const QString url = writeQml("framedMenu.qml",
                                     "import QtQuick 2.15\n"
                                     "import Quorvane.Controls 2.0\n"
                                     "Window { width: 300; height: 200 }\n");
        QVERIFY(window.loadQML(url, false));
        window.show();
        // The keys below go to the window, and the menu can take them only when the window is
        // active.
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QObject* contextMenu = window.rootObject()->findChild<QObject*>("windowContextMenu");
        QVERIFY(contextMenu);

        Utils::Menu::MenuModel model(nullptr, 0xFFFFFFFF);
        Utils::Menu::MenuItem* one = model.addMenuItem(model.createMenuItem("One"));
        // Has to watch the entry before the menu opens, so that no trigger is missed.
        TestSupport::MenuTriggerWatch watch(one);
        window.openMenu(nullptr, QPoint(40, 50), false, &model);
        // Waits for "opened" rather than "visible", so the keys are not sent while the menu is
        // still on its way.
        QTRY_VERIFY(contextMenu->property("opened").toBool());
        // Down highlights the entry, Return picks it.
        QTest::keyClick(&window, Qt::Key_Down);
        QTest::keyClick(&window, Qt::Key_Return);
        // The trigger comes after the key event has returned, hence the waiting comparison instead
        // of a direct one.
        QTRY_COMPARE(watch.triggered.count(), 1);
        QCOMPARE(watch.deferrals, QList<int>{0});
        QTRY_VERIFY(!contextMenu->property("opened").toBool());
        QCOMPARE(warnings.lines(), QStringList());
    }
};

// A full-client application object with its core client, offscreen, in its own folders.
class TestApplication : public ZULKApplication
{
public:
    using ZULKApplication::ZULKApplication;
    using Application::createClient;
};

int main(int argc, char** argv)
{
    // Declared first, so it is in place before the application starts and is still there when the
    // application is destroyed.
    TestSupport::OffscreenRun run;
    // The application gets its arguments from AppArguments, while qExec() below gets those of the
    // command line, so test options reach QTest and not the application.
    TestApplication app(TestSupport::AppArguments::argc(), TestSupport::AppArguments::argv());
    // Without a client the tests cannot run, so the program ends with an error code before the
    // first one.
    if (!app.createClient())
        return 1;
    TestQmlWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qml_window.moc"
