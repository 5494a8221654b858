/*
 * Exercises the shared window base class and the popup built for replaceable content, using real
 * widgets and the running application object. Small subclasses and an event filter stand in where
 * a test has to decide if a close is granted or to count show events. The always-on-top preference
 * is the one piece of persistent state touched here; it is written before a window is constructed
 * and removed again after each test. Tests that send key sequences first wait for the window to
 * become active, because shortcuts are matched against the active window.
 */
#include "zulk_application.h"
#include <test_main.h>

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/window_manager.h"
#include "Widgets/popup_window.h"
#include "Widgets/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <log_capture.h>
#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Answers the close question from a plain flag, so a test can switch between granting and refusing
// while the window is open. The last base argument is false, the same one the session tests pass
// as `registerWindow`.
class TestWindow : public Widgets::Window
{
public:
    explicit TestWindow(bool alwaysOnTop = false, QWidget* parent = nullptr)
        : Widgets::Window(parent, alwaysOnTop, false)
    {
    }
    bool handleClose() override { return mayClose; }
    bool mayClose = true;
};

// Counts show events as an event filter, which sees them before the watched widget does.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning true would swallow the event and the watched window would never handle it.
        return false;
    }
};

using TestSupport::LogCapture;

// An invalid QVariant means "no stored value" and removes the key, which differs from storing
// false. Callers rely on this to test the unset case and to clean up.
void setAlwaysOnTopSetting(const QVariant& value)
{
    Zelq::Setting::Settings settings(1);
    if (value.isValid())
        settings.setValue(Zelq::Setting::AlwaysOnTop, value);
    else
        settings.remove(Zelq::Setting::AlwaysOnTop);
}

// Activation is asynchronous, so the result is false if the window has not become active before
// QTest's timeout; callers must check it before sending keys.
bool showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}
} // namespace

class TestWidgetWindow : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after each test function and each data row, also after a failed one, so a
    // stored preference cannot leak into the next window.
    void cleanup() { setAlwaysOnTopSetting(QVariant()); }

    void defaults()
    {
        TestWindow w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Give Me a Name"));
        // The attribute makes a granted close delete the window. Windows on the stack, as here,
        // must therefore not be closed; tests that close one allocate it with new.
        QVERIFY(w.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(w.maximumSize(), Utils::WindowManager::getAvailableGeometry().size());
        w.setTitle(QStringLiteral("Password"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Password"));
        QCOMPARE(w.windowIconText(), QStringLiteral("Password"));

        // With an owner it is still a window of its own, not drawn inside the owner.
        QWidget owner;
        // Declared after its owner so that it is destroyed first. In the other order the owner's
        // destructor would delete a child that lives on the stack.
        TestWindow child(false, &owner);
        QVERIFY(child.isWindow());
        QCOMPARE(child.parentWidget(), &owner);
    }

    void alwaysOnTop_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("neither") << QVariant() << false << false;
        QTest::newRow("asked") << QVariant() << true << true;
        QTest::newRow("setting on") << QVariant(true) << false << true;
        // The constructor argument wins even over a stored false: either source is enough to put
        // the window on top.
        QTest::newRow("setting off, asked") << QVariant(false) << true << true;
    }
    void alwaysOnTop()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, asked);
        QFETCH(bool, onTop);
        setAlwaysOnTopSetting(setting);
        TestWindow w(asked);
        QCOMPARE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }

    void alwaysOnTopKeepsWindowVisible()
    {
        TestWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Qt hides a widget when its window flags change, so the window has to be shown again for
        // the visibility checks below to hold.
        w.setAlwaysOnTop(true);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
        w.setAlwaysOnTop(false);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(w.isVisible());
    }

    void closeShortcut_data()
    {
        QTest::addColumn<bool>("mayClose");
        QTest::newRow("granted") << true;
        QTest::newRow("refused") << false;
    }
    void closeShortcut()
    {
        QFETCH(bool, mayClose);
        // QPointer turns null when the window deletes itself, which is how the granted case is
        // detected.
        QPointer<TestWindow> w = new TestWindow;
        w->mayClose = mayClose;
        QVERIFY(showActive(w));
        QTest::keySequence(w.data(), Utils::KeyboardShortcuts::getShortcut(
                                         Utils::KeyboardShortcuts::sCloseWindow));
        if (mayClose) {
            QTRY_VERIFY(w.isNull());
        } else {
            // Deliver pending deletions explicitly: without this, a window already scheduled for
            // deletion would still look alive and the refusal would seem to work.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!w.isNull());
            QVERIFY(w->isVisible());
            w->mayClose = true;
            delete w.data();
        }
    }

    void applicationShortcuts_data()
    {
        QTest::addColumn<int>("actionId");
        QTest::addColumn<int>("shortcut");
        QTest::newRow("quit") << int(Providers::MenuActionId::ActionQuit)
                              << int(Utils::KeyboardShortcuts::sQuit);
        QTest::newRow("sign out") << int(Providers::MenuActionId::ActionSignOut)
                                  << int(Utils::KeyboardShortcuts::sSignOut);
        QTest::newRow("help") << int(Providers::MenuActionId::ActionHelp)
                              << int(Utils::KeyboardShortcuts::sHelp);
    }
    void applicationShortcuts()
    {
        QFETCH(int, actionId);
        QFETCH(int, shortcut);
        // Ids and shortcuts travel as int, a type QTest columns accept without a declaration; the
        // shortcut is cast back to its enum before use.
        QAction* action = Application::instance()->getMenuActionProvider()->getAction(actionId);
        // A missing action is a fault of the provider, not a reason to pass on a log line.
        QVERIFY2(action, "the application's action provider lacks the action");
        // Started before the window is built, so that a connection made to a null receiver during
        // construction is captured too.
        LogCapture log;
        TestWindow w;
        QVERIFY(showActive(&w));
        QVERIFY2(!log.contains(QLatin1String("Signal receiver must not be NULL")), qPrintable(log.lines().join('\n')));
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(&w, Utils::KeyboardShortcuts::getShortcut(
                                   static_cast<Utils::KeyboardShortcuts::Shortcut>(shortcut)));
        // One key sequence must trigger the shared action exactly once; a second connection or
        // duplicate shortcut would show up in this count.
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(triggered.at(0).at(0).toBool(), false);
        QVERIFY(w.isVisible());
    }

    void showAndActivateShowsOnce()
    {
        TestWindow w;
        ShowCounter counter;
        w.installEventFilter(&counter);
        w.showAndActivate();
        w.showAndActivate();
        // Both calls return before anything is shown; the work waits for the event loop.
        QVERIFY(!w.isVisible());
        QTRY_VERIFY(w.isActiveWindow());
        // Lets a second show that is still queued run, so that it would be counted.
        QCoreApplication::processEvents();
        QCOMPARE(counter.shows, 1);
    }

    void windowFlags()
    {
        TestWindow w;
        w.resize(300, 200);
        w.setResizable(false);
        Qt::WindowFlags f = w.windowFlags();
        QVERIFY(f.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(f.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        // A fixed size is expressed as equal minimum and maximum; making the window resizable
        // again must undo both limits.
        QCOMPARE(w.minimumSize(), w.maximumSize());

        w.setResizable(true);
        f = w.windowFlags();
        QVERIFY(!f.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(f.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.minimumSize(), QSize(0, 0));
        QCOMPARE(w.maximumSize(), Utils::WindowManager::getAvailableGeometry().size());

        // The two buttons are independent: removing one hint must leave the other set, checked in
        // both directions.
        w.setCanMinimize(false);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        w.setCanMinimize(true);
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        w.setCanMaximize(false);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }

    void centerWidget()
    {
        QWidget w;
        w.resize(300, 200);
        Utils::WindowManager::centerWidget(&w);
        const QRect area = Utils::WindowManager::getAvailableGeometry();
        // Half of 300x200 is (150, 100), subtracted from the centre of the available area.
        QCOMPARE(w.pos(), area.center() - QPoint(150, 100));
        Utils::WindowManager::centerWidget(nullptr);
    }

    void popupContentReplaced()
    {
        PopupWindow popup(false, false);
        QCOMPARE(popup.objectName(), QStringLiteral("popupWindow"));
        popup.setPopupTitle(QStringLiteral("Rooms"), QStringLiteral("ignored"));
        QCOMPARE(popup.windowTitle(), QStringLiteral("Rooms"));

        auto* layout = popup.findChild<QVBoxLayout*>(QStringLiteral("popupContentsLayout"));
        QVERIFY(layout);
        QPointer<QWidget> first = new QWidget;
        // The second argument adds a spacer of that height under the content, hence two layout
        // items: the widget and a 1x12 spacer.
        popup.setContent(first, 12);
        QCOMPARE(layout->count(), 2);
        QVERIFY(layout->itemAt(1)->spacerItem());
        QCOMPARE(layout->itemAt(1)->sizeHint(), QSize(1, 12));

        auto* second = new QWidget;
        // Without a height no spacer is added and the earlier one must go as well, leaving a
        // single item.
        popup.setContent(second);
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->itemAt(0)->widget(), second);
        // The earlier content is no longer laid out but still belongs to its owner.
        QVERIFY(!first.isNull());
        delete first.data();
    }
};

KC_OFFSCREEN_TEST_MAIN(TestWidgetWindow, ZULKApplication, Made)

#include "tst_widget_window.moc"
