#pragma once

#include <Zelq/Setting/SettingKey.h>

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;
class QWindow;

namespace Utils {

// Keeps the widget windows in step with the session and places windows on the screens.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    explicit WindowManager(QObject* parent = nullptr);
    ~WindowManager() override;

    // Top-level widgets are hidden and deleted when the session closes, closed at sign-out.
    void registerWindow(QWidget* window);

    // Available area of the main-window screen; null without a screen.
    static QRect getAvailableGeometry(QScreen** screen = nullptr);
    static QPoint centeredPosition(const QRect& area, const QSize& frameSize,
                                   const QRect& reference, QSize* size = nullptr);
    static void centerWindow(QWindow* window);
    static void centerWindowOnItsScreen(QWindow* window);
    static void centerWidget(QWidget* widget);
    static void positionCascadingWindow(QWindow* window);
    static void restoreWindowGeometry(QWindow* window, QRect& geometry);
    static void saveWindowPosition(Zelq::Setting::ApplicationKey xKey,
                                   Zelq::Setting::ApplicationKey yKey, const QPoint& position,
                                   int windowKind);
    static QPoint getPositionInsideScreen(QWindow* window);
    static void keepWindowInsideScreen(QWindow* window, int clientWidth, int clientHeight);
    static void fitToScreen(QWindow* window);
    static void setWindowPosition(QWindow* window, const QPoint& position);
    static void requestActivate(QWindow* window);
    static void forceRaiseAllWindowsInFront(QWindow* window);
    // Raises the shown windows that stay above the others (toasts, open menus, tooltips,
    // always-on-top windows) over the window just raised.
    static void raiseWindowsKeptAbove(const QWindow* raised);
    static int getTitleBarHeight();
    static int getMenuHeight();

signals:
    void hideWindows();
    void closeWindows();
    void deleteWindows();

public slots:
    void cbSessionClosed();
    void cbSigningOut();
};

} // namespace Utils
