#include "Utils/shortcut_handler.h"

#include <QCoreApplication>

namespace Utils {

ShortcutHandler::ShortcutHandler(QObject* parent)
    : QObject(parent)
{
    if (parent && parent == QCoreApplication::instance())
        parent->installEventFilter(this);
}

ShortcutHandler::~ShortcutHandler() = default;

bool ShortcutHandler::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses are never swallowed here.
    return QObject::eventFilter(watched, event);
}

} // namespace Utils
