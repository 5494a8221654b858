/*
 * Gives widget dialogs their common window behaviour: top-level flags, shortcuts, centring and a
 * close that a subclass can refuse. The on-top, minimise, maximise and resize setters go through
 * changeFlags, which works out the new flags and touches the native window only when they differ.
 * Title-bar and shortcut closes both arrive at closeEvent, where handleClose decides; an accepted
 * close also deletes the object, so a plain pointer kept elsewhere goes stale.
 */
#include "Widgets/window.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/connect_check.h"
#include "Utils/window_manager.h"
#include "app_context.h"

#include <Zelq/Setting/Settings.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QShortcut>
#include <QTimer>

namespace Widgets {

Window::Window(QWidget* parent, bool alwaysOnTop, bool registerWindow)
    : Utils::WidgetHelpInterface(parent)
{
    // A window of its own even with a parent: a dialog must not be drawn inside its owner.
    setWindowFlags(windowFlags() | Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);

    bool onTop = alwaysOnTop;
    // The setting can add staying on top but not take it away: with alwaysOnTop true it is not
    // read at all.
    if (!onTop)
        onTop = Zelq::Setting::Settings(1).value(Zelq::Setting::AlwaysOnTop, false).toBool();
    if (onTop)
        setAlwaysOnTop(true);

    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("Give Me a Name"));
    applyMaximumSize();

    if (AppContext* app = AppContext::instance()) {
        for (const auto& entry : app->getApplicationShortcuts()) {
            auto* shortcut = new QShortcut(entry.first, this);
            // Answers while this window is the active one, so several open dialogs do not compete
            // for the same key.
            shortcut->setContext(Qt::WindowShortcut);
            QAction* action = entry.second;
            CHECKED_CONNECT(shortcut, &QShortcut::activated, action,
                            [action]() { emit action->triggered(false); });
        }
        if (registerWindow)
            app->getWindowManager()->registerWindow(this);
    }

    auto* closeShortcut = new QShortcut(
        Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sCloseWindow), this);
    closeShortcut->setContext(Qt::WindowShortcut);
    CHECKED_CONNECT(closeShortcut, &QShortcut::activated, this, &QWidget::close);

    Utils::WindowManager::centerWidget(this);
}

Window::~Window() = default;

bool Window::handleClose()
{
    return true;
}

void Window::setTitle(const QString& title)
{
    setWindowTitle(title);
    setWindowIconText(title);
}

void Window::setAlwaysOnTop(bool onTop)
{
    if (onTop)
        changeFlags(Qt::WindowStaysOnTopHint, {});
    else
        changeFlags({}, Qt::WindowStaysOnTopHint);
}

void Window::showAndActivate()
{
    // Waits for the next turn of the event loop; with this as the context, the call is dropped if
    // the window is deleted first.
    QTimer::singleShot(0, this, [this]() {
        show();
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
}

void Window::setCanMinimize(bool canMinimize)
{
    if (canMinimize)
        changeFlags(Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint, {});
    else
        changeFlags(Qt::CustomizeWindowHint, Qt::WindowMinimizeButtonHint);
}

void Window::setCanMaximize(bool canMaximize)
{
    if (canMaximize)
        changeFlags(Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint, {});
    else
        changeFlags(Qt::CustomizeWindowHint, Qt::WindowMaximizeButtonHint);
}

void Window::setResizable(bool resizable)
{
    if (resizable)
        changeFlags(Qt::CustomizeWindowHint, Qt::MSWindowsFixedSizeDialogHint);
    else
        changeFlags(Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint, {});

    // Only Windows honours the fixed-size hint; elsewhere the size itself is fixed, following
    // the content when there is a layout.
    if (QLayout* l = layout()) {
        // SetFixedSize pins the minimum and maximum to the layout's size hint, so going back to
        // resizable has to lift both limits again.
        l->setSizeConstraint(resizable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
        if (resizable) {
            setMinimumSize(0, 0);
            applyMaximumSize();
        }
    } else if (resizable) {
        setMinimumSize(0, 0);
        applyMaximumSize();
    } else {
        setFixedSize(size());
    }
    // Maximising follows resizing, so this overrides an earlier setCanMaximize call.
    setCanMaximize(resizable);
    update();
}

void Window::closeEvent(QCloseEvent* event)
{
    if (handleClose())
        event->accept();
    else
        event->ignore();
}

void Window::changeEvent(QEvent* event)
{
    Utils::WidgetHelpInterface::changeEvent(event);
}

// Changing flags re-creates the native window, which hides it; a visible window stays
// visible.
void Window::changeFlags(Qt::WindowFlags set, Qt::WindowFlags clear)
{
    // A flag in both sets ends up cleared. With Window and WindowMinimizeButtonHint set,
    // setCanMinimize(false) leaves Window and CustomizeWindowHint.
    const Qt::WindowFlags flags = (windowFlags() | set) & ~clear;
    // Equal flags stop here, so a repeated call does not hide and show the window again.
    if (flags == windowFlags())
        return;
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible)
        show();
}

void Window::applyMaximumSize()
{
    const QRect area = Utils::WindowManager::getAvailableGeometry();
    // Without a valid screen area, QWIDGETSIZE_MAX means no limit.
    setMaximumSize(area.isValid() ? area.size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

} // namespace Widgets
