#pragma once

// Reaching into the main window's root view: its named items, and a window shown and laid out.

#include "libqml/components/main_window.h"

#include <QQuickItem>
#include <QTest>

namespace TestSupport {

inline QQuickItem* rootChild(QML::MainWindow* window, const char* name)
{
    return window->getRootObject()->findChild<QQuickItem*>(QLatin1String(name));
}

// Activated, shown and exposed; false when any step fails.
inline bool showMainWindow(QML::MainWindow* window)
{
    if (!window->activate())
        return false;
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

} // namespace TestSupport
