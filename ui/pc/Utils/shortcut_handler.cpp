/*
 * Recognises key chords in the application's key events and runs the matching slot by name. The
 * event filter collects held keys, adds them to the modifiers and looks the sum up in the shortcut
 * map. A hit goes through shortcutLinkClicked(), the same entry that QML can call.
 */
#include "Utils/shortcut_handler.h"

#include "Utils/Menu/keyboard_shortcuts.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/style_view.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <algorithm>

namespace Utils {

namespace {

// Modifier keys are left out: they reach the sum through keyboardModifiers() and would otherwise
// count twice.
bool isChordKey(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || (key >= Qt::Key_F1 && key <= Qt::Key_F35);
}

} // namespace

ShortcutHandler::ShortcutHandler(QObject* parent)
    : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    // The values are slot names resolved at run time, so renaming a slot without its literal here
    // still compiles but no longer runs.
    m_ShortcutMap.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowStyleView),
                         QStringLiteral("showStyleView"));
    m_ShortcutMap.insert(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowQmlLoggerWindow),
                         QStringLiteral("showQmlLoggerWindow"));
}

ShortcutHandler::~ShortcutHandler() = default;

QStringList ShortcutHandler::activeShortcuts() const
{
    return m_ShortcutMap.values();
}

void ShortcutHandler::shortcutLinkClicked(const QString& name)
{
    // Only the chord slots and the About window's toggle may be run by name.
    const bool allowed = name == QLatin1String("toggleSingleClick")
        || std::find(m_ShortcutMap.cbegin(), m_ShortcutMap.cend(), name) != m_ShortcutMap.cend();
    // invokeMethod() would run any slot of the object by name, inherited ones such as deleteLater
    // included, hence the check first.
    if (!allowed || !QMetaObject::invokeMethod(this, name.toUtf8().constData()))
        KWO_LOG(4) << "QMetaObject::invokeMethod( this, name.toUtf8().constData() )" << " failed";
}

void ShortcutHandler::toggleSingleClick()
{
}

void ShortcutHandler::showStyleView()
{
    QML::StyleView* view = QML::StyleView::instance();
    if (!view)
        view = new QML::StyleView(nullptr);
    view->activate();
    view->show();
}

void ShortcutHandler::showQmlLoggerWindow()
{
    QML::QmlLoggerWindow* window = QML::QmlLoggerWindow::instance();
    window->show();
    window->raise();
    window->requestActivate();
}

bool ShortcutHandler::eventFilter(QObject* watched, QEvent* event)
{
    // Every key event reaches a window first and is then passed on to items and widgets;
    // looking at the window's copy only counts each press once.
    if (watched && watched->isWindowType()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (isChordKey(key))
                m_HeldKeys.insert(key);
            unsigned code = static_cast<unsigned>(QGuiApplication::keyboardModifiers());
            // Ctrl+Shift+A gives 0x04000000 + 0x02000000 + 0x41 = 0x06000041, the code
            // QKeySequence uses for it. As a set, m_HeldKeys adds a repeated press of a key only
            // once.
            for (int held : qAsConst(m_HeldKeys))
                code += static_cast<unsigned>(held);
            const auto hit = m_ShortcutMap.constFind(QKeySequence(static_cast<int>(code)));
            if (hit != m_ShortcutMap.cend())
                shortcutLinkClicked(hit.value());
        } else if (event->type() == QEvent::KeyRelease) {
            // Any release empties the set, so a chord of several keys has to be pressed again from
            // its first key.
            m_HeldKeys.clear();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Utils
