/*
 * Drives Utils::ShortcutHandler with simulated key presses and with link clicks, and checks which
 * slots run as a result. Scripts of key tokens are played on a real focused window while the
 * handler watches events through the application. Most cases use a recording subclass that notes
 * slot names; the last two use the plain handler and look at the windows it opens. Each test gets
 * a fresh window, and the cleanup clears held keys and the two tool windows so that the next test
 * starts from nothing.
 */
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/shortcut_handler.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/style_view.h"
#include "register_types.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>

// Kept at global scope because Q_INIT_RESOURCE declares a function there and does not work inside
// a namespace.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

// Records the slots run by name instead of opening windows.
class RecordingHandler : public Utils::ShortcutHandler
{
    Q_OBJECT
public:
    using Utils::ShortcutHandler::ShortcutHandler;
    QStringList calls;
public slots:
    // Invocation by name starts at the meta-object of the object's real type, so these slots are
    // found ahead of any with the same name in the base class, virtual or not.
    void showStyleView() { calls << QStringLiteral("showStyleView"); }
    void showQmlLoggerWindow() { calls << QStringLiteral("showQmlLoggerWindow"); }
    void toggleSingleClick() { calls << QStringLiteral("toggleSingleClick"); }
};

// The focused window: counts the key presses that reach it.
class KeyWindow : public QWindow
{
public:
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

using TestSupport::LogCapture;

// Has to match the logged text character for character, spaces inside the parentheses included.
const QString kInvokeFailed =
    QStringLiteral("QMetaObject::invokeMethod( this, name.toUtf8().constData() ) failed");

// Names missing from the table become the code of their first character, so "S" gives Qt::Key_S.
// Letters must be upper case, the name must not be empty, and a new multi-character name needs a
// table entry: "F2" would otherwise turn into the F key.
Qt::Key keyOf(const QString& name)
{
    static const QHash<QString, Qt::Key> named = {
        {"Ctrl", Qt::Key_Control}, {"Alt", Qt::Key_Alt},     {"Shift", Qt::Key_Shift},
        {"F12", Qt::Key_F12},      {"F1", Qt::Key_F1},       {"Space", Qt::Key_Space},
        {"Meta", Qt::Key_Meta},
    };
    if (named.contains(name))
        return named.value(name);
    return Qt::Key(name.at(0).unicode());
}

// Ordinary keys give NoModifier, so play() can add or remove the result for any key without
// testing for modifiers first.
Qt::KeyboardModifier modifierOf(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

// Counts the key presses sent to a window, before any other application filter sees them.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Looks at windows only, so a press passed on to other objects is not counted twice.
        // Returning false lets the event continue to the other filters and the window.
        if (watched->isWindowType() && event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

// Plays "+Key" (press), "-Key" (release) and "*Key" (auto-repeated press) on the window.
// QTest presses and releases the modifiers of each event around it as well.
void play(QWindow* window, const QString& script)
{
    // Carries the held modifiers from token to token: in "+Ctrl +Shift +S" the S is sent with both
    // Ctrl and Shift set.
    Qt::KeyboardModifiers modifiers;
    for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
        const Qt::Key key = keyOf(token.mid(1));
        if (token.startsWith('-')) {
            modifiers &= ~modifierOf(key);
            QTest::keyRelease(window, key, modifiers);
        } else {
            modifiers |= modifierOf(key);
            if (token.startsWith('*'))
                QTest::sendKeyEvent(QTest::Press, window, key, QString(), modifiers);
            else
                QTest::keyPress(window, key, modifiers);
        }
    }
}

// Gives null both when no window has the title and when the one that has it is hidden.
QWindow* visibleWindowTitled(const QString& title)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->title() == title && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class TestShortcutHandler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chords_data();
    void chords();
    void activeShortcuts();
    void linkClicked_data();
    void linkClicked();
    void chordOpensLoggerWindow();
    void chordOpensStyleView();

private:
    KeyWindow* m_Window = nullptr;
};

void TestShortcutHandler::initTestCase()
{
    initResources();
    QML::registerTypes(); // the logger window imports Quorvane, as after the initialise step
}

// Keys are sent only once the window is exposed, so the tests do not begin on a window that is not
// yet on screen.
void TestShortcutHandler::init()
{
    m_Window = new KeyWindow;
    m_Window->resize(100, 100);
    m_Window->show();
    m_Window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

void TestShortcutHandler::cleanup()
{
    // A release empties any handler's held keys.
    QTest::keyRelease(m_Window, Qt::Key_Control);
    // The window goes after the key release that still needs it. The tool windows are then
    // destroyed because the last two tests begin by requiring that none is open.
    delete m_Window;
    m_Window = nullptr;
    QML::QmlLoggerWindow::destroyInstance();
    delete QML::StyleView::instance();
}

void TestShortcutHandler::chords_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("calls");
    const QStringList logger = {"showQmlLoggerWindow"};
    const QStringList style = {"showStyleView"};

    QTest::newRow("logger chord") << "+Ctrl +Alt +Shift +F12" << logger;
    // The held keys must equal the chord exactly; a superset such as this one runs nothing.
    QTest::newRow("logger chord with a fourth key held") << "+Ctrl +Alt +Shift +A +F12"
                                                         << QStringList();
    QTest::newRow("logger key without Alt") << "+Ctrl +Shift +F12" << QStringList();
    QTest::newRow("logger chord repeats with the key") << "+Ctrl +Alt +Shift +F12 *F12"
                                                       << logger + logger;
    QTest::newRow("style chord S then V") << "+Ctrl +Shift +S +V" << style;
    QTest::newRow("style chord V then S") << "+Shift +Ctrl +V +S" << style;
    // Releasing V empties the held keys, S included. Pressing V again brings back Ctrl and Shift
    // through the event's modifiers but not S, so the chord matches just once.
    QTest::newRow("style chord, one letter pressed again alone")
        << "+Ctrl +Shift +S +V -V +V" << style;
    QTest::newRow("style letters pressed one after the other") << "+Ctrl +Shift +S -S +V"
                                                               << QStringList();
    QTest::newRow("style letters without modifiers") << "+S +V" << QStringList();
    QTest::newRow("style letters with Ctrl only") << "+Ctrl +S +V" << QStringList();
    // Space triggers a second lookup without joining the held keys, unlike the A in the logger row
    // above, so Ctrl, Shift, S and V still match.
    QTest::newRow("space looks up with the keys held") << "+Ctrl +Shift +S +V +Space"
                                                       << style + style;
    QTest::newRow("a key press is counted once") << "+Ctrl +Shift +S +S +V" << style;
}

void TestShortcutHandler::chords()
{
    QFETCH(QString, script);
    QFETCH(QStringList, calls);
    RecordingHandler handler(qApp);
    PressCounter sent; // installed last, so it runs before the handler
    qApp->installEventFilter(&sent);
    play(m_Window, script);
    QCOMPARE(handler.calls, calls);
    // Nothing is swallowed: every press reached the window.
    QVERIFY(sent.presses > 0);
    // The two counts are compared with each other and not with the script, since QTest adds
    // modifier presses of its own.
    QCOMPARE(m_Window->presses, sent.presses);
}

void TestShortcutHandler::activeShortcuts()
{
    Utils::ShortcutHandler handler(qApp);
    const QKeySequence style =
        Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sShowStyleView);
    const QKeySequence logger =
        Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sShowQmlLoggerWindow);
    // The expected order comes from comparing the key sequences, so the test survives a change of
    // the keys assigned.
    const QStringList expected = style < logger
        ? QStringList{"showStyleView", "showQmlLoggerWindow"}
        : QStringList{"showQmlLoggerWindow", "showStyleView"};
    QCOMPARE(handler.activeShortcuts(), expected);
}

void TestShortcutHandler::linkClicked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("runs");
    QTest::newRow("style view") << "showStyleView" << true;
    QTest::newRow("logger") << "showQmlLoggerWindow" << true;
    QTest::newRow("single click toggle") << "toggleSingleClick" << true;
    // deleteLater is a genuine slot inherited from QObject, so being a slot is not enough for a
    // name to be accepted.
    QTest::newRow("deleteLater is refused") << "deleteLater" << false;
    QTest::newRow("invokable method is refused") << "activeShortcuts" << false;
    QTest::newRow("signal is refused") << "shortcutsChanged" << false;
    QTest::newRow("unknown name") << "noSuchSlot" << false;
    QTest::newRow("empty name") << "" << false;
}

void TestShortcutHandler::linkClicked()
{
    QFETCH(QString, name);
    QFETCH(bool, runs);
    LogCapture capture;
    QPointer<RecordingHandler> handler = new RecordingHandler(qApp);
    handler->shortcutLinkClicked(name);
    // No event loop is running here, so a deferred delete would stay pending. Flushing it makes
    // the QPointer null if deleteLater had run, which the next check would catch.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(handler);
    QCOMPARE(handler->calls, runs ? QStringList{name} : QStringList());
    // Whole lists are compared: a refused name must log this message exactly once, and an accepted
    // one must log nothing at that level.
    QCOMPARE(capture.texts(4), runs ? QStringList() : QStringList{kInvokeFailed});
    if (!runs)
        QVERIFY(capture.texts(4).first().endsWith(kInvokeFailed));
    delete handler.data();
}

void TestShortcutHandler::chordOpensLoggerWindow()
{
    Utils::ShortcutHandler handler(qApp);
    QVERIFY(!visibleWindowTitled("QML Logger"));
    play(m_Window, "+Ctrl +Alt +Shift +F12");
    QWindow* logger = visibleWindowTitled("QML Logger");
    QVERIFY(logger);
    QCOMPARE(logger, QML::QmlLoggerWindow::instance());
    QCOMPARE(QML::QmlLoggerWindow::instance()->status(), QQuickView::Ready);

    // Pressed again it shows the same window.
    play(m_Window, "-Ctrl +Ctrl +Alt +Shift +F12");
    // The leading "-Ctrl" in the script empties the held keys, so the chord is built up from
    // scratch a second time.
    QCOMPARE(visibleWindowTitled("QML Logger"), logger);
}

void TestShortcutHandler::chordOpensStyleView()
{
    Utils::ShortcutHandler handler(qApp);
    QVERIFY(!QML::StyleView::instance());
    play(m_Window, "+Ctrl +Shift +V +S");
    QPointer<QML::StyleView> view = QML::StyleView::instance();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->status(), QQuickView::Ready);
    QCOMPARE(view->title(), QStringLiteral("Style view"));

    play(m_Window, "-S +Ctrl +Shift +S +V");
    // The pointer is compared, so a second chord has to reuse the open view and not replace it.
    QCOMPARE(QML::StyleView::instance(), view.data());

    // Closed, it is gone; the next chord makes a new one.
    view->close();
    // Waits with event processing, because the view need not be deleted by the time close()
    // returns.
    QTRY_VERIFY(view.isNull());
    QVERIFY(!QML::StyleView::instance());
}

int main(int argc, char** argv)
{
    // Both variables are set before QApplication is constructed, as the platform plugin is chosen
    // at that point. A value already in the environment is kept; the fallbacks let the tests run
    // without a display or a graphics driver.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    TestShortcutHandler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shortcut_handler.moc"
