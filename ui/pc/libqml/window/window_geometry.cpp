// Window state of QML::Window: size limits, screens, full screen, topmost, foreground,
// desktop visibility and popup menus.
#include "libqml/window/window.h"

#include "Utils/Menu/menu_adapter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/connect_check.h"
#include "Utils/window_manager.h"
#include "app_context.h"
#include "libqml/utils/style.h"
#include "libqml/utils/window_top_most.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/Client.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>
#include <Zelq/Utils/NativeEventObserver.h>
#include <Zelq/Utils/Utils.h>

#include <winapi/Windows.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace QML {

namespace {

// Popups of windows are not tied to one window context of the menu bar.
constexpr unsigned kAnyWindowContext = 0xFFFFFFFF;

// Each caller stores GetLastError in a local before it starts its log line, because any call made
// in between can replace the thread's last error.
QString systemErrorText(DWORD code)
{
    return Zelq::Utils::ErrorHelpers::SystemErrorToString(static_cast<int>(code));
}

} // namespace

// Limits and size are settled first, so a handler of windowPixelRatioChanged finds the window
// within its new limits.
void Window::adjustSizes()
{
    setMinimumAndMaximumSize();
    handlePixelRatioChanged();
}

// Clamps the present size into freshly computed limits. With a minimum of 400x300 and a maximum of
// 1000x800, a 1200x200 window first grows to 1200x300 and is then cut to 1000x300. Because
// boundedTo comes last, the maximum wins if the two limits conflict.
void Window::setMinimumAndMaximumSize()
{
    setMinimumSize(computeMinimumSize());
    setMaximumSize(computeMaximumSize());
    // The window's own limits are already bounded to what Qt accepts.
    const QSize size = this->size().expandedTo(minimumSize()).boundedTo(maximumSize());
    // A window at exactly (0, 0) is treated as not placed yet: resize leaves its placement open,
    // while setGeometry would count as an explicit position.
    if (position() != QPoint(0, 0))
        setGeometry(QRect(position(), size));
    else
        resize(size);
}

// Without a screen the old ratio stands in for the new one, so the comparison ends the method. On
// a move from a 1.0 to a 1.5 screen the member becomes 1.5 before the signal, so handlers reading
// the property get the new value, and the style follows last.
void Window::handlePixelRatioChanged()
{
    const QScreen* s = screen();
    const double ratio = s ? s->devicePixelRatio() : m_WindowPixelRatio;
    if (qFuzzyCompare(ratio, m_WindowPixelRatio))
        return;
    m_WindowPixelRatio = ratio;
    emit windowPixelRatioChanged();
    if (Style* style = Style::instance())
        style->setPixelRatio(ratio, true);
}

// Adds connections without looking for earlier ones, so the caller must have dropped those first,
// as onWindowScreenChanged does; otherwise one screen change would run the slot several times.
void Window::connectCurrentScreenSignals()
{
    QScreen* s = screen();
    if (!s)
        return;
    CHECKED_CONNECT(s, &QScreen::availableGeometryChanged, this, &Window::onAvailableGeometryChanged);
    CHECKED_CONNECT(s, &QScreen::logicalDotsPerInchChanged, this, &Window::onAvailableGeometryChanged);
}

void Window::onAvailableGeometryChanged()
{
    adjustSizes();
    emit availableGeometryChanged();
}

void Window::onWindowScreenChanged()
{
    // The previous screen is not remembered, so all of them are disconnected. This removes every
    // connection from a screen to this window, including one a subclass made for itself.
    for (QScreen* s : QGuiApplication::screens())
        disconnect(s, nullptr, this, nullptr);
    connectCurrentScreenSignals();
    handlePixelRatioChanged();
    emit windowScreenChanged();
}

// Records the wish and starts the timer; changeFullScreenState carries it out. Suppose a maximized
// window gets true and then false within the delay: the first call saves WindowMaximized, the
// second matches the present state but passes because the timer is active, and the window ends up
// maximized again.
void Window::setFullscreen(bool set, bool retry)
{
    const Qt::WindowState state = windowState();
    const bool stateIsFullscreen = state == Qt::WindowFullScreen;
    // A retry must not replace the state saved by the request it repeats.
    if (set && !m_IsFullscreen && !retry)
        m_StateBeforeFullscreen = state;
    KWO_LOG(2) << "Current fullscreen state is " << (stateIsFullscreen ? "true" : "false")
               << QStringLiteral(", %1 fullscreen").arg(set ? QStringLiteral("set") : QStringLiteral("unset"));
    // A pending request counts as well, so the last request within the delay wins.
    if (set != stateIsFullscreen || retry || m_FullScreenTimer.isActive()) {
        m_FullscreenRequested = set;
        m_FullscreenRetried = retry;
        // Starting a running timer restarts it, so the delay counts from the last request.
        m_FullScreenTimer.start();
    }
}

// The stored request must agree with the state shown here, or onWindowStateChanged would see a
// mismatch and ask for the old request again. Clearing the retried flag leaves one retry for this
// request.
void Window::showFullScreenAtOnce()
{
    m_FullScreenTimer.stop();
    m_FullscreenRequested = true;
    m_FullscreenRetried = false;
    showFullScreen();
}

void Window::hideKeepingState()
{
    // A pending change would end in one of the show calls of changeFullScreenState and bring the
    // hidden window back.
    m_FullScreenTimer.stop();
    hide();
}

// Leaving full screen restores a maximized window as maximized; every other saved state, minimized
// included, ends in a normal window.
void Window::changeFullScreenState()
{
    if (m_FullscreenRequested)
        showFullScreen();
    else if (m_StateBeforeFullscreen == Qt::WindowMaximized)
        showMaximized();
    else
        showNormal();
}

// Follows the state the platform reports and repeats a full-screen request once if the result
// differs. The check runs when the full-screen state flips: if true was requested and the window
// drops back to normal, true is requested again with retry set. A second drop is accepted, since
// the retried flag stays set until a new plain request clears it.
void Window::onWindowStateChanged(Qt::WindowState windowState)
{
    const bool fullscreen = windowState & Qt::WindowFullScreen;
    if (fullscreen != m_IsFullscreen) {
        m_IsFullscreen = fullscreen;
        emit isFullscreenChanged(fullscreen);
        if (m_FullscreenRequested != m_IsFullscreen && !m_FullscreenRetried) {
            KWO_LOG(2) << "Window fullscreen state is not in the desired state. Trying to set the "
                          "fullscreen state again to "
                       << (m_FullscreenRequested ? "true" : "false");
            m_FullscreenRetried = true;
            setFullscreen(m_FullscreenRequested, true);
        }
    }
    const bool maximized = windowState & Qt::WindowMaximized;
    if (maximized != m_IsMaximized) {
        m_IsMaximized = maximized;
        emit isMaximizedChanged(maximized);
    }
}

// The member records what the platform applied, not what was asked: on failure it keeps its old
// value and no signal is sent. Repeating the present value still reaches the platform, but is not
// announced. winId creates the native window if there is none yet.
bool Window::setAlwaysOnTop(bool onTop)
{
    const bool applied = setWindowTopMost(winId(), onTop);
    if (applied && onTop != m_AlwaysOnTop) {
        m_AlwaysOnTop = onTop;
        emit alwaysOnTopChanged(onTop);
    }
    return applied;
}

void Window::showAndActivate()
{
    doShowAndActivate(false, false);
}

// Shows, restores, raises and activates the window, then goes through foreground if force is set
// and another window is still in front. A minimized window can count as visible, so show alone
// would not restore it; that is why its state is tested separately.
void Window::doShowAndActivate(bool force, bool useAltImplementation)
{
    KWO_LOG(1) << "Going to force the window on top: " << (force ? "yes" : "no");
    if (!isVisible())
        show();
    if (windowStates().testFlag(Qt::WindowMinimized))
        showNormal();
    raise();
    Utils::WindowManager::raiseWindowsKeptAbove(this);
    requestActivate();

    const HWND foregroundWindow = GetForegroundWindow();
    const HWND ownWindow = winId();
    KWO_LOG(1) << "foreground window: " << quintptr(foregroundWindow) << ", own window: "
               << quintptr(ownWindow);
    // "Redefined" in these log lines means the thread-attaching branch of foreground, so it reads
    // "Yes" when useAltImplementation is false.
    KWO_LOG(1) << "Trying to set Window foreground, redefined : "
               << (useAltImplementation ? "No" : "Yes");
    if (!force || ownWindow == foregroundWindow)
        return;

    KWO_LOG(1) << "Forcefully trying to set window on top";
    foreground(useAltImplementation);
    // Raising and activating are repeated because the first attempt came before foreground had
    // tried to get the window in front.
    raise();
    requestActivate();
}

// Windows limits which process may bring a window to the foreground. One branch sends an Alt key
// press around the request; the other joins the input state of the thread that owns the foreground
// window and sets the lock time-out to zero meanwhile.
void Window::foreground(bool useAltImplementation)
{
    const HWND ownWindow = winId();
    if (useAltImplementation) {
        KWO_LOG(1) << "Trying to set window foreground using key press approach";
        if (!IsWindow(ownWindow)) {
            KWO_LOG(1) << "Not a valid window to set foreground";
            return;
        }
        BYTE keyState[256] = {};
        bool altPressed = false;
        // Bit 0x80 of a key's state means it is down. Alt is pressed here if the user is not
        // holding it, and altPressed makes sure that just this simulated press is released again.
        // If the state can't be read, the request goes out without a key press.
        if (GetKeyboardState(keyState) && !(keyState[VK_MENU] & 0x80)) {
            keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY, 0);
            altPressed = true;
        }
        SetForegroundWindow(ownWindow);
        if (altPressed)
            keybd_event(VK_MENU, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    } else {
        KWO_LOG(1) << "Trying to set window foreground using redefined approach";
        const DWORD currentThread = GetCurrentThreadId();
        const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
        KWO_LOG(2) << "curThrID: " << currentThread << ", curFrgHwndThrID: " << foregroundThread;
        // A thread can't be attached to itself, so when this thread already owns the foreground
        // window the request is made directly.
        if (currentThread == foregroundThread) {
            setForeground();
        } else if (!AttachThreadInput(currentThread, foregroundThread, TRUE)) {
            const DWORD code = GetLastError();
            KWO_LOG(4) << "AttachThreadInput failed. Error " << code << " (" << systemErrorText(code) << ")";
        } else {
            // The time-out change stays with this process and is not written to the profile;
            // the right to come forward is asked for this process only.
            DWORD savedTimeout = 0;
            // The old time-out is read first, and if that fails the setting is left untouched,
            // because there would be nothing to restore it from.
            if (!SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &savedTimeout, 0)) {
                const DWORD code = GetLastError();
                KWO_LOG(4) << "SystemParametersInfo failed. Error " << code << " ("
                           << systemErrorText(code) << ")";
            } else {
                // SPI_SETFOREGROUNDLOCKTIMEOUT takes the value itself in the pointer argument, not
                // an address: nullptr means 0 here, and the restore below passes savedTimeout cast
                // to a pointer in the same way.
                if (!SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, 0)) {
                    const DWORD code = GetLastError();
                    KWO_LOG(4) << "SystemParametersInfo failed. Error " << code << " ("
                               << systemErrorText(code) << ")";
                } else if (AllowSetForegroundWindow(
                               static_cast<DWORD>(QCoreApplication::applicationPid()))) {
                    setForeground();
                } else {
                    const DWORD code = GetLastError();
                    KWO_LOG(4) << "AllowSetForegroundWindow failed. Error " << code << " ("
                               << systemErrorText(code) << ")";
                }
                // Runs whether or not the steps above succeeded; if setting zero failed, it writes
                // back the value that is still in force.
                if (!SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                                           reinterpret_cast<PVOID>(quintptr(savedTimeout)), 0)) {
                    const DWORD code = GetLastError();
                    KWO_LOG(4) << "SystemParametersInfo failed. Error " << code << " ("
                               << systemErrorText(code) << ")";
                }
            }
            // Every path after a successful attach must get here, which is why the failures above
            // are nested and logged instead of returning. Otherwise the two threads would go on
            // sharing their input state.
            if (!AttachThreadInput(currentThread, foregroundThread, FALSE)) {
                const DWORD code = GetLastError();
                KWO_LOG(4) << "AttachThreadInput failed. Error " << code << " ("
                           << systemErrorText(code) << ")";
            }
        }
    }
    KWO_LOG(2) << "Window has been set to foreground";
}

// A refusal is logged and not reported to the caller, so foreground goes on to restore the
// time-out and detach the threads.
void Window::setForeground()
{
    if (!SetForegroundWindow(winId()))
        KWO_LOG(4) << "SetForegroundWindow returned zero";
}

// Connects to the observer when the window becomes active, so a window that has not been active
// yet does not follow desktop visibility. If the application, client or observer is missing, the
// next activation tries again.
void Window::onActiveChanged()
{
    if (!isActive())
        return;
    AppContext* app = AppContext::instance();
    if (!app) {
        KWO_LOG(4) << "GETAPP() is NULL";
        return;
    }
    Zelq::Client* client = app->getClient();
    Zelq::Utils::NativeEventObserver* observer = client ? client->getNativeEventObserver() : nullptr;
    if (!observer) {
        KWO_LOG(4) << "QObject::connect(observer, &NativeEventObserver::desktopVisibleChanged, this, "
                      "&Window::onDesktopVisibleChanged) failed";
        return;
    }
    // One connection per window, however often it becomes active.
    disconnect(observer, &Zelq::Utils::NativeEventObserver::desktopVisibleChanged, this,
               &Window::onDesktopVisibleChanged);
    CHECKED_CONNECT(observer, &Zelq::Utils::NativeEventObserver::desktopVisibleChanged, this,
                    &Window::onDesktopVisibleChanged);
}

// Hides and shows a visible window again once the desktop is back. The result tells an override
// whether that happened: false means the desktop went away or the window was hidden, and nothing
// was touched.
bool Window::onDesktopVisibleChanged(bool desktopVisible)
{
    if (!desktopVisible)
        return false;
    KWO_LOG(0) << "Desktop has become back visible";
    if (!isVisible())
        return false;
    KWO_LOG(0) << "Updating window";
    const Qt::WindowStates state = windowStates();
    hide();
    setWindowStates(state);
    // setVisible keeps the states just restored, whereas show would pick the platform's default
    // state and could turn a maximized window into a normal one.
    setVisible(true);
    return true;
}

void Window::onNCAreaClicked(WId id)
{
    // Clicks on other windows arrive here too and are filtered by id. handle is tested first
    // because winId would create a native window just for the comparison.
    if (handle() && id == winId())
        emit ncAreaClicked();
}

// Opens a popup from a menu, a model or both. The QML path stores a model in m_MenuModel and
// signals QML to show it; the native path pops up a QMenu and closes it when the window moves or
// is resized.
void Window::openMenu(QMenu* menu, QPoint pos, bool deleteOnClose, Utils::Menu::MenuModel* menuModel)
{
    if (menu && s_CurrentMenu)
        KWO_LOG(4) << Q_FUNC_INFO << " can't open new menu before the previous menu has been destroyed";

    const bool menuEmpty = menu && menu->isEmpty();
    const bool modelEmpty = menuModel && menuModel->isEmpty(false);
    // A menu must have entries, and so must a model that comes with it; without a menu, a filled
    // model is enough. A filled menu with an empty model is therefore refused, and the menu is
    // still deleted if the caller gave it away with deleteOnClose.
    const bool valid = menu ? !menuEmpty && (!menuModel || !modelEmpty) : menuModel && !modelEmpty;
    if (!valid) {
        KWO_LOG(4) << (menu ? "empty" : "null") << " menu";
        KWO_LOG(4) << (menuModel ? "empty" : "null") << " menuModel";
        if (menu && deleteOnClose)
            menu->deleteLater();
        return;
    }

    // Read at each call, so a changed setting applies from the next menu on; QML popups are the
    // default when nothing is stored.
    const bool qmlMenu = Zelq::Setting::Settings(1)
                             .value(Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::QmlPopupMenus), true)
                             .toBool();
    if (qmlMenu) {
        // A model with another parent belongs to someone else and is just replaced. Deleting one
        // made below emits destroyed, which raises menuModelChanged with m_MenuModel already null.
        if (m_MenuModel && m_MenuModel->parent() == this) {
            // Reopening the same menu: its old model must not take the menu with it.
            if (menu)
                disconnect(m_MenuModel, &QObject::destroyed, menu, &QObject::deleteLater);
            delete m_MenuModel.data();
        }
        if (menuModel) {
            m_MenuModel = menuModel;
            // The menu is not shown on this path; it must not outlive the request.
            if (menu && deleteOnClose)
                menu->deleteLater();
        } else {
            // Menu and model are tied together in both directions: with deleteOnClose the end of
            // the model deletes the menu, and the end of the menu deletes the model. A destroyed
            // object's connections go with it, so the second deletion does not come back to the
            // first object.
            m_MenuModel = Utils::Menu::MenuModel::createModelFromQMenu(menu, this);
            CHECKED_CONNECT(m_MenuModel.data(), &QObject::destroyed, this, &Window::menuModelChanged);
            if (deleteOnClose)
                CHECKED_CONNECT(m_MenuModel.data(), &QObject::destroyed, menu, &QObject::deleteLater);
            // A menu its owner takes back (its conversation ended) takes the QML menu with it.
            CHECKED_CONNECT(menu, &QObject::destroyed, m_MenuModel.data(), &QObject::deleteLater);
            // The choice is stored on the menu itself because aboutToOpenMenu has nothing but the
            // shared s_CurrentMenu to go by, which another window may have set.
            menu->setProperty("deleteOnClose", deleteOnClose);
            // When the same menu is opened again, aboutToOpenMenu would delete the very menu about
            // to be shown.
            if (s_CurrentMenu != menu)
                aboutToOpenMenu();
            s_CurrentMenu = menu;
        }
        // The model is announced before the popup is requested, so QML opens it with the new
        // entries.
        emit menuModelChanged();
        emit openQmlMenu(pos);
        return;
    }

    // This menu has no parent and no other owner, so deleteOnClose is forced on to free it when it
    // hides.
    if (!menu) {
        menu = new QMenu();
        new Utils::Menu::MenuAdapter(menuModel, menu, kAnyWindowContext);
        deleteOnClose = true;
    }
    const QPoint globalPos = pos == QPoint(0, 0) ? QCursor::pos() : mapToGlobal(pos);
    // aboutToHide arrives while the menu is still closing, so deletion has to wait for the event
    // loop.
    if (deleteOnClose)
        CHECKED_CONNECT(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    // popup returns at once, unlike exec, so the connections below are made while the menu is
    // open.
    menu->popup(globalPos);
    m_CurrentMenu = menu;
    CHECKED_CONNECT(menu, &QMenu::aboutToHide, this, &Window::disconnectMenuClosingSignals);
    connectMenuClosingSignals();
}

void Window::aboutToOpenMenu()
{
    if (s_CurrentMenu && s_CurrentMenu->property("deleteOnClose").toBool())
        delete s_CurrentMenu.data();
}

// A native popup does not move with its window, so any change of position or size closes it. The
// connections last until the menu hides.
void Window::connectMenuClosingSignals()
{
    // Once per window, however many menus were opened.
    disconnectMenuClosingSignals();
    CHECKED_CONNECT(this, &QWindow::xChanged, this, &Window::closeCurrentMenu);
    CHECKED_CONNECT(this, &QWindow::yChanged, this, &Window::closeCurrentMenu);
    CHECKED_CONNECT(this, &QWindow::widthChanged, this, &Window::closeCurrentMenu);
    CHECKED_CONNECT(this, &QWindow::heightChanged, this, &Window::closeCurrentMenu);
}

void Window::disconnectMenuClosingSignals()
{
    disconnect(this, &QWindow::xChanged, this, &Window::closeCurrentMenu);
    disconnect(this, &QWindow::yChanged, this, &Window::closeCurrentMenu);
    disconnect(this, &QWindow::widthChanged, this, &Window::closeCurrentMenu);
    disconnect(this, &QWindow::heightChanged, this, &Window::closeCurrentMenu);
}

// Closing emits aboutToHide, which removes the geometry connections, so further steps of the same
// move do not come back here.
void Window::closeCurrentMenu()
{
    if (m_CurrentMenu)
        m_CurrentMenu->close();
}

// Reports focus before the name, so assistive software is already on the object when its name
// change arrives. Nothing is built while no such software is active.
void Window::notifyAccessibility(QObject* obj)
{
    if (!obj || !QAccessible::isActive())
        return;
    QAccessibleEvent focusEvent(obj, QAccessible::Focus);
    QAccessible::updateAccessibility(&focusEvent);
    QAccessibleEvent nameEvent(obj, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameEvent);
}

// 1600x900 in a limit of 800x800 gives 800x450. Smaller sizes grow: 100x50 becomes 800x400.
QSize Window::boundSizeToLimit(QSize original, QSize limit)
{
    return original.scaled(limit, Qt::KeepAspectRatio);
}

void Window::ensureWindowFitsScreen(QSize newSize)
{
    Utils::WindowManager::keepWindowInsideScreen(this, newSize.width(), newSize.height());
}

void Window::positionWindowToCenter()
{
    Utils::WindowManager::centerWindowOnItsScreen(this);
}

QPoint Window::mapToGlobalCoordinates(QPoint point)
{
    return mapToGlobal(point);
}

// The window's top-left corner picks the screen. If it lies on no screen, the window is left alone
// and the size is not fitted either.
void Window::setWindowToCorrectScreen(QSize newSize)
{
    QScreen* target = QGuiApplication::screenAt(position());
    if (!target)
        return;
    if (target != screen())
        setScreen(target);
    Utils::WindowManager::keepWindowInsideScreen(this, newSize.width(), newSize.height());
}

// Hides the non-virtual QWindow::setPosition, so calls through a QWindow pointer skip the screen
// step. The screen comes first so that the position is applied with the target screen's scale; a
// point on no screen keeps the present one, but the window still moves.
void Window::setPosition(const QPoint& position)
{
    setWindowScreen(position);
    QWindow::setPosition(position);
}

void Window::setWindowScreen(const QPoint& point)
{
    QScreen* target = QGuiApplication::screenAt(point);
    if (target && target != screen())
        setScreen(target);
}

// offset is both input and output. With screens meeting at x = 1920, a target of (2000, 100) and
// an offset of (1900, 80) lie on different screens, so the window goes to the target's screen and
// offset becomes (0, 0). If either point is on no screen, nothing changes.
void Window::prepareScreenForPosition(const QPoint& target, QPoint& offset)
{
    QScreen* targetScreen = QGuiApplication::screenAt(target);
    QScreen* offsetScreen = QGuiApplication::screenAt(offset);
    if (targetScreen && offsetScreen && targetScreen != offsetScreen) {
        setScreen(targetScreen);
        offset = QPoint(0, 0);
    }
}

} // namespace QML
