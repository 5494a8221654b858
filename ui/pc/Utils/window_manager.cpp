/*
 * Places and raises windows, and passes session events on to registered widgets. The static
 * placement methods gather live values from Qt, such as screen areas and frame sizes, let the
 * Placement functions do the arithmetic, and then apply the result, mostly through
 * setWindowPosition(). Session handling is separate: registerWindow() ties a widget to three
 * signals, which the two session slots emit. Most placement is relative to the main window's
 * screen, with the primary screen as the fallback.
 */
#include "Utils/window_manager.h"

#include "Utils/connect_check.h"
#include "Utils/window_positions.h"
#include "app_context.h"
#include "libqml/window/window.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Setting/Settings.h>
#include <winapi/Windows.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace Utils {

QWindow* mainWindow()
{
    const AppContext* app = AppContext::instance();
    return app ? app->getMainWindowHandle() : nullptr;
}

namespace {
QScreen* mainWindowScreen()
{
    // QGuiApplication's screen functions need a GUI application object; the cast also fails when
    // there is no application at all, so callers must expect null.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    if (QWindow* main = mainWindow()) {
        if (QScreen* screen = main->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

QSize frameMarginsOf(const QWindow* window)
{
    // Gives the totals for both sides: a frame of 816x639 around a client area of 800x600 yields
    // 16x39.
    return window->frameGeometry().size() - window->geometry().size();
}
} // namespace

WindowManager::WindowManager(QObject* parent)
    : QObject(parent)
{
}

WindowManager::~WindowManager() = default;

void WindowManager::registerWindow(QWidget* w)
{
    // Child widgets are ignored, since they follow their top-level window. No unregister step is
    // needed because Qt drops the connections when the widget is destroyed.
    if (!w || !w->isWindow())
        return;
    CHECKED_CONNECT(this, &WindowManager::hideWindows, w, &QWidget::hide);
    CHECKED_CONNECT(this, &WindowManager::deleteWindows, w, &QObject::deleteLater);
    CHECKED_CONNECT(this, &WindowManager::closeWindows, w, &QWidget::close);
}

void WindowManager::cbSessionClosed()
{
    KWO_LOG(1) << "window manager: session closed";
    // Hiding takes effect at once, while deleteLater() waits for the event loop, so the windows
    // vanish before they are destroyed.
    emit hideWindows();
    emit deleteWindows();
}

void WindowManager::cbSigningOut()
{
    KWO_LOG(1) << "signing out";
    // Unlike hide(), close() sends a close event, so a window can run its own closing code or
    // decline.
    emit closeWindows();
}

QRect WindowManager::getAvailableGeometry(QScreen** screen)
{
    QScreen* chosen = mainWindowScreen();
    // The out parameter is written even when no screen was found, so the caller then reads null.
    if (screen)
        *screen = chosen;
    return chosen ? chosen->availableGeometry() : QRect();
}

QPoint WindowManager::centeredPosition(const QRect& area, const QSize& frameSize,
                                       const QRect& reference, QSize* size)
{
    return Placement::centeredPosition(area, frameSize, reference, size);
}

void WindowManager::centerWindow(QWindow* window)
{
    if (!window)
        return;
    // The window is centred on the main window's screen, even if it currently lies on another one.
    const QRect area = getAvailableGeometry();
    setWindowPosition(window, centeredPosition(area, window->frameGeometry().size(), QRect()));
}

void WindowManager::centerWindowOnItsScreen(QWindow* window)
{
    if (!window)
        return;
    // Without a screen the window goes to (0, 0). The position is set directly, bypassing the
    // screen change that setWindowPosition() makes for QML windows.
    QPoint position(0, 0);
    if (QScreen* screen = window->screen())
        position = centeredPosition(screen->availableGeometry(), window->frameGeometry().size(),
                                    QRect());
    window->setPosition(position);
}

void WindowManager::centerWidget(QWidget* widget)
{
    if (!widget)
        return;
    // Before the native window exists the frame is unknown, and Qt reports it one pixel
    // short, so the widget's own size is used.
    const QSize frameSize = widget->testAttribute(Qt::WA_WState_Created)
        ? widget->frameGeometry().size()
        : widget->size();
    const QPoint position = centeredPosition(getAvailableGeometry(), frameSize, QRect());
    // Before its first show a widget has no native window yet; it is moved instead.
    if (QWindow* handle = widget->windowHandle())
        setWindowPosition(handle, position);
    else
        widget->move(position);
}

void WindowManager::positionCascadingWindow(QWindow* window)
{
    if (!window)
        return;
    QSize frameMargins(-1, -1);
    QScreen* screen = nullptr;
    // This call has to come first because it fills in the screen that windowPositions() is given;
    // frameMargins is likewise passed there before cascadePosition() uses it.
    const QRect area = getAvailableGeometry(&screen);
    const QList<QPoint> positions = windowPositions(window, screen, frameMargins);
    setWindowPosition(window, Placement::cascadePosition(area, window->frameGeometry().size(),
                                                         frameMargins, positions));
}

void WindowManager::restoreWindowGeometry(QWindow* window, QRect& geometry)
{
    if (!window || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVector<QRect> areas;
    // The areas are built in the same order as the screens, so the primary index below is valid
    // for both lists; it is -1 if the primary screen is not listed.
    for (QScreen* screen : screens)
        areas.append(screen->availableGeometry());
    const int primary = screens.indexOf(QGuiApplication::primaryScreen());
    const Placement::RestorePlan plan =
        Placement::restore(geometry, areas, primary, window->frameGeometry().size(),
                           getTitleBarHeight(), getMenuHeight());
    // The order matters: any centring comes last because it reads the frame size, which the resize
    // may have changed.
    if (plan.move)
        setWindowPosition(window, plan.position);
    if (plan.resize)
        window->resize(plan.size);
    switch (plan.then) {
    case Placement::RestorePlan::CenterWindow:
        centerWindow(window);
        break;
    case Placement::RestorePlan::ShowAndCenterOnItsScreen:
        // Showing first creates the native window, and until that exists Qt cannot report the real
        // frame size for centring.
        window->show();
        centerWindowOnItsScreen(window);
        break;
    case Placement::RestorePlan::Nothing:
        break;
    }
}

void WindowManager::saveWindowPosition(Zelq::Setting::ApplicationKey xKey,
                                       Zelq::Setting::ApplicationKey yKey,
                                       const QPoint& position, int windowKind)
{
    Zelq::Setting::Settings settings(1);
    settings.setValue(xKey, position.x());
    settings.setValue(yKey, position.y());
    // One key holds the window kind for every caller, so the latest save wins, whichever position
    // keys were passed.
    settings.setValue(Zelq::Setting::LastWindowKind, windowKind);
}

QPoint WindowManager::getPositionInsideScreen(QWindow* window)
{
    if (!window || !window->screen())
        return QPoint(0, 0);
    // Only computes the position; moving the window is left to the caller.
    return Placement::positionInside(window->geometry(), window->screen()->availableGeometry());
}

void WindowManager::keepWindowInsideScreen(QWindow* window, int clientWidth, int clientHeight)
{
    // Hidden windows are left alone, as are maximized ones, whose size and place belong to the
    // window system.
    if (!window || !window->isVisible() || window->windowState() & Qt::WindowMaximized)
        return;
    const QRect area = window->screen() ? window->screen()->availableGeometry() : QRect();
    const QSize margins = frameMarginsOf(window);
    // The frame is built from the requested client size, not the current one: 800x600 with margins
    // of 16x39 is checked as 816x639.
    const QRect frame(window->frameGeometry().topLeft(), QSize(clientWidth, clientHeight) + margins);
    const Placement::KeepInsidePlan plan = Placement::keepInside(area, frame, margins);
    // A negative width or height in the plan means that dimension stays as it is.
    if (plan.width >= 0)
        window->setWidth(plan.width);
    if (plan.height >= 0)
        window->setHeight(plan.height);
    if (plan.move)
        window->setFramePosition(plan.framePosition);
}

void WindowManager::fitToScreen(QWindow* window)
{
    if (!window || !window->screen())
        return;
    const QSize area = window->screen()->availableGeometry().size();
    // Each dimension is limited on its own and none grows: 1500x700 in an area of 1280x984 becomes
    // 1280x700.
    window->resize(window->size().boundedTo(area));
}

void WindowManager::setWindowPosition(QWindow* window, const QPoint& position)
{
    if (!window)
        return;
    // A QML window first moves to the screen under the point.
    if (auto* qmlWindow = qobject_cast<QML::Window*>(window))
        qmlWindow->setPosition(position);
    else
        window->setPosition(position);
}

void WindowManager::requestActivate(QWindow* window)
{
    if (!window)
        return;
    window->requestActivate();
}

void WindowManager::raiseWindowsKeptAbove(const QWindow* raised)
{
    // A window system without a desktop shell keeps no window above the others by itself.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window == raised || !window->isVisible())
            continue;
        const Qt::WindowType type = window->type();
        // Popup and ToolTip are compared as whole types because their bits overlap with others:
        // Qt::Tool (0xb) contains all bits of Qt::Popup (0x9), so a flag test would match tool
        // windows too.
        if (window->flags().testFlag(Qt::WindowStaysOnTopHint) || type == Qt::Popup || type == Qt::ToolTip)
            window->raise();
    }
}

void WindowManager::forceRaiseAllWindowsInFront(QWindow* window)
{
    // The handle is tested before winId(), which would otherwise create a native window as a side
    // effect.
    if (!window || !window->handle())
        return;
    const HWND hwnd = window->winId();
    if (!IsWindow(hwnd))
        return;
    const HWND foreground = GetForegroundWindow();
    const DWORD currentThread = GetCurrentThreadId();
    const DWORD foregroundThread = GetWindowThreadProcessId(foreground, nullptr);
    // Windows restricts which threads may take the foreground. Joining the input queue of the
    // thread that owns it lets the call below succeed more often, and the queues must be separated
    // again afterwards or the two threads keep sharing input state. If attaching fails, the window
    // is left untouched.
    if (foreground && foregroundThread != currentThread) {
        const BOOL attached = AttachThreadInput(currentThread, foregroundThread, TRUE);
        KWO_LOG(0) << (attached ? "Attached" : "Failed to attach") << " thread " << currentThread
                   << " to " << foregroundThread;
        if (!attached)
            return;
        // SW_SHOWNORMAL also restores a minimized or maximized window to its normal size.
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetForegroundWindow(hwnd);
        const BOOL detached = AttachThreadInput(currentThread, foregroundThread, FALSE);
        KWO_LOG(0) << (detached ? "Detached" : "Failed to detach") << " thread " << currentThread
                   << " to " << foregroundThread;
        return;
    }
    // Also reached when there is no foreground window, since there is then no thread to attach to.
    KWO_LOG(0) << "Own thread is running as current and foreground windows thread matches that.";
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
}

int WindowManager::getTitleBarHeight()
{
    // The style belongs to QApplication, so a plain QGuiApplication gets 0.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

int WindowManager::getMenuHeight()
{
    return GetSystemMetrics(SM_CYMENU);
}

} // namespace Utils
