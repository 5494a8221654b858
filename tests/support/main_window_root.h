#pragma once

// Reaching into the main window's root view: its named items, and a window shown and laid out.

#include "libqml/components/main_window.h"

#include "visual_items.h"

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

// Resized, shown and active, the keyboard on it; false when it never becomes active.
inline bool showActiveMainWindow(QML::MainWindow* window, const QSize& size)
{
    if (!window)
        return false;
    window->resize(size);
    window->show();
    window->requestActivate();
    return QTest::qWaitForWindowActive(window);
}

// The main window's active-communication rows below root have grown to their full height: the
// window animates it and clips what does not fit yet.
inline bool activeRowsSettled(QQuickItem* root)
{
    QQuickItem* container = findVisualItem(root, QStringLiteral("activeCommunications"));
    QQuickItem* list = container ? findVisualItem(container->childItems().value(0), QStringLiteral("activeCommunications"))
                                 : nullptr;
    return list && container->height() > 0
           && qFuzzyCompare(container->height(), qMin(list->property("contentHeight").toReal(),
                                                      container->property("wholeRowsHeight").toReal()));
}

} // namespace TestSupport
