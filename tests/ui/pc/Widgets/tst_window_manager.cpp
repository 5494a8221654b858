/*
 * Runs the window manager against live windows, the application's session signals and a recorded
 * log of native window calls. The application is initialised once before the other tests, which
 * then share it. Sign-out and session close are compared: both leave unregistered windows alone,
 * but only the session close removes a window that refuses to close. The remaining tests cover
 * raising, saved positions, keeping windows on screen, cascading and restoring, with expected
 * values derived from the current screen instead of fixed numbers.
 */
#include "zulk_application.h"
#include <sim_part.h>
#include <test_main.h>

#include "Utils/window_manager.h"
#include "Widgets/window.h"

#include <Windows/CallLog.h>
#include <Zelq/Client.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Simulation/Service.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {
// Window whose registration and close answer are fixed at construction. The optional event list is
// borrowed, so it has to outlive the window.
class SessionWindow : public Widgets::Window
{
public:
    SessionWindow(bool registerWindow, bool mayClose, QStringList* events = nullptr)
        : Widgets::Window(nullptr, false, registerWindow)
        , m_MayClose(mayClose)
        , m_Events(events)
    {
    }
    bool handleClose() override { return m_MayClose; }

protected:
    void hideEvent(QHideEvent* event) override
    {
        // Recorded before the base class handles the event. This override is reached only while
        // the object is still a complete SessionWindow; a hide during the base destructors would
        // leave no entry.
        if (m_Events)
            m_Events->append(QStringLiteral("hide"));
        Widgets::Window::hideEvent(event);
    }

private:
    bool m_MayClose;
    QStringList* m_Events;
};
} // namespace

// Two QWindow classes, so the cascade can tell them apart.
class ConversationWindow : public QWindow
{
    Q_OBJECT
};
// The class name is what separates the cascades, and Q_OBJECT gives each type its own; without it
// both would report QWindow.
class ContactsWindow : public QWindow
{
    Q_OBJECT
};

class TestWindowManager : public QObject
{
    Q_OBJECT

private:
    Application* app() const { return Application::instance(); }

private slots:
    // QTest calls this once before the other slots, and a failure here skips them all.
    void initTestCase() { QVERIFY(app()->initialize()); }

    void signOutClosesRegisteredWindows()
    {
        QPointer<SessionWindow> first = new SessionWindow(true, true);
        QPointer<SessionWindow> second = new SessionWindow(true, true);
        QPointer<SessionWindow> refusing = new SessionWindow(true, false);
        QPointer<SessionWindow> unregistered = new SessionWindow(false, true);
        for (QWidget* w : {first.data(), second.data(), refusing.data(), unregistered.data()})
            w->show();

        // The spy is created before the signal is emitted, so the queued notification cannot be
        // missed.
        QSignalSpy closing(app()->getWindowManager(), &Utils::WindowManager::closeWindows);
        emit app()->loggingOut();
        QVERIFY(first && first->isVisible()); // queued: nothing happens before the loop runs
        QVERIFY(closing.wait());
        // Deletion follows the close through the event loop, so poll for it instead of checking at
        // once.
        QTRY_VERIFY(first.isNull() && second.isNull());
        // Sign-out asks each registered window: a refusal keeps it open, and an unregistered one
        // is not closed at all.
        QVERIFY(refusing && refusing->isVisible());
        QVERIFY(unregistered && unregistered->isVisible());

        // Sign-out left these two alive, so the test has to free them.
        delete refusing.data();
        delete unregistered.data();
    }

    void sessionCloseHidesThenDeletes()
    {
        Zelq::Simulation::Service::instance()->openTestSession();
        // The session arrives asynchronously; closing it before it is current would test nothing.
        QTRY_VERIFY(!app()->getCurrentSession().isNull());

        QStringList events;
        QPointer<SessionWindow> plain = new SessionWindow(true, true);
        // Refuses to close, yet is expected to disappear: the end of the session overrides the
        // answer that sign-out respects.
        QPointer<SessionWindow> refusing = new SessionWindow(true, false, &events);
        QPointer<SessionWindow> unregistered = new SessionWindow(false, true);
        for (QWidget* w : {plain.data(), refusing.data(), unregistered.data()})
            w->show();
        connect(refusing, &QObject::destroyed, this,
                [&events] { events.append(QStringLiteral("destroyed")); });

        TestSupport::simSession().closeSession();
        QTRY_VERIFY(plain.isNull() && refusing.isNull());
        // The window must be hidden first and destroyed afterwards, each exactly once.
        QCOMPARE(events, (QStringList{"hide", "destroyed"}));
        QVERIFY(unregistered && unregistered->isVisible());
        delete unregistered.data();
    }

    void foregroundOnOwnThreadNeedsNoAttach()
    {
        Windows::clearCallLog();
        // A null window and one without a native handle must both return before any native call,
        // which the empty log proves.
        Utils::WindowManager::forceRaiseAllWindowsInFront(nullptr);
        QWindow hidden;
        Utils::WindowManager::forceRaiseAllWindowsInFront(&hidden); // no native window yet
        QVERIFY(Windows::callLog().isEmpty());

        QWindow window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Cleared again because showing the window may have logged calls of its own.
        Windows::clearCallLog();
        Utils::WindowManager::forceRaiseAllWindowsInFront(&window);
        const QStringList calls = Windows::callLog();
        QVERIFY(!calls.contains(QStringLiteral("AttachThreadInput")));
        // Only the last two entries are compared, so other calls may come before them; the order
        // show, then foreground, is fixed.
        QCOMPARE(calls.mid(calls.size() - 2),
                 (QStringList{"ShowWindow", "SetForegroundWindow"}));
        QTRY_COMPARE(QGuiApplication::focusWindow(), &window);
    }

    void savePosition()
    {
        using namespace Zelq::Setting;
        // The final argument is stored under LastWindowKind next to the coordinates. The negative
        // x checks that positions on a screen to the left survive the round trip.
        Utils::WindowManager::saveWindowPosition(SignInWindowX, SignInWindowY, QPoint(-140, 75), 1);
        Settings settings(1);
        QCOMPARE(settings.value(SignInWindowX, 0).toInt(), -140);
        QCOMPARE(settings.value(SignInWindowY, 0).toInt(), 75);
        QCOMPARE(settings.value(LastWindowKind, -1).toInt(), 1);
        Utils::WindowManager::saveWindowPosition(MainWindowX, MainWindowY, QPoint(3, 4), 2);
        // The second save replaces the kind, 1 becoming 2, while the coordinates went to different
        // keys.
        QCOMPARE(settings.value(LastWindowKind, -1).toInt(), 2);
    }

    void positionInsideScreen()
    {
        QCOMPARE(Utils::WindowManager::getPositionInsideScreen(nullptr), QPoint(0, 0));
        QWindow window;
        window.setGeometry(0, 0, 200, 100);
        // A window at the origin is reported at (1, 0); plain (0, 0) is the answer for a null
        // window.
        QCOMPARE(Utils::WindowManager::getPositionInsideScreen(&window), QPoint(1, 0));
        const QRect area = window.screen()->availableGeometry();
        window.setGeometry(area.right() - 50, 10, 200, 100);
        // A width of 200 covers x to x + 199, so area.right() - 199 puts the last column exactly
        // on the right border.
        QCOMPARE(Utils::WindowManager::getPositionInsideScreen(&window),
                 QPoint(area.right() - 199, 10));
    }

    void keepInsideScreen()
    {
        QWindow maximized;
        maximized.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&maximized));
        const QRect before = maximized.geometry();
        // A maximised window is left alone, even when asked for a size far larger than the screen.
        Utils::WindowManager::keepWindowInsideScreen(&maximized, 5000, 5000);
        QCOMPARE(maximized.geometry(), before);

        QWindow window;
        const QRect area = window.screen()->availableGeometry();
        // Starts with 99 pixels beyond the right border: area.right() - 100 + 199.
        window.setGeometry(area.right() - 100, 100, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Utils::WindowManager::keepWindowInsideScreen(&window, 200, 100);
        // The frame, not just the client area, must end up inside, and the size must stay as it
        // was.
        QTRY_VERIFY(area.contains(window.frameGeometry()));
        QCOMPARE(window.size(), QSize(200, 100));
        Utils::WindowManager::keepWindowInsideScreen(nullptr, 1, 1);
    }

    void cascadeOfOneClass()
    {
        ContactsWindow other;
        other.resize(300, 200);
        const QRect area = Utils::WindowManager::getAvailableGeometry();
        const QPoint centred = Utils::WindowManager::centeredPosition(area, QSize(300, 200), QRect())
            - QPoint(1, 1);
        // Occupies the very spot where the first conversation window belongs. If classes were
        // mixed up, that window would be pushed on by (20, 20).
        other.setPosition(centred);

        ConversationWindow first, second, third;
        for (ConversationWindow* w : {&first, &second, &third}) {
            w->resize(300, 200);
            // Positioned one after the other, since each step depends on where the earlier windows
            // of the class already are.
            Utils::WindowManager::positionCascadingWindow(w);
        }
        QCOMPARE(first.position(), centred);
        QCOMPARE(second.position(), centred + QPoint(20, 20));
        QCOMPARE(third.position(), centred + QPoint(40, 40));
    }

    void restoreOnMissingScreen()
    {
        QWindow window;
        window.resize(300, 200);
        // An x of 5000 is meant to lie beyond the screens present, so the window is centred on the
        // primary one.
        QRect saved(5000, 100, 300, 200);
        Utils::WindowManager::restoreWindowGeometry(&window, saved);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QPoint expected = Utils::WindowManager::centeredPosition(area, QSize(300, 200), saved);
        // On a low screen the centred y could slip under the menu and title bar; their combined
        // height is the lower limit.
        expected.setY(qMax(expected.y(), Utils::WindowManager::getMenuHeight()
                                             + Utils::WindowManager::getTitleBarHeight()));
        QCOMPARE(window.position(), expected);
        QCOMPARE(window.size(), QSize(300, 200));
    }

    void systemHeights()
    {
        // Both heights feed the lower limit for restored windows, so a zero would silently weaken
        // it.
        QVERIFY(Utils::WindowManager::getMenuHeight() > 0);
        QVERIFY(Utils::WindowManager::getTitleBarHeight() > 0);
    }
};

KC_OFFSCREEN_TEST_MAIN(TestWindowManager, ZULKApplication, Made)

#include "tst_window_manager.moc"
