#pragma once

// Rows of the main window's list views, reached as a person does: by a click on the row.

#include "libqml/components/main_window.h"

#include <visual_items.h>

#include <QMetaObject>
#include <QQuickItem>
#include <QTest>

namespace TestSupport {

// The list view of a list container of the shown window, or null.
inline QQuickItem* listViewIn(QML::MainWindow* window, const QString& container)
{
    auto* root = qobject_cast<QQuickItem*>(window->getRootObject());
    QQuickItem* found = root ? findVisualItem(root, container) : nullptr;
    return found ? findVisualItem(found, QStringLiteral("contactList")) : nullptr;
}

// Clicks the row's delegate in its middle; false while the row is not laid out in view.
inline bool clickListRow(QML::MainWindow* window, QQuickItem* list, int row,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QQuickItem* delegate = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
    if (!delegate || !delegate->isVisible() || !settledInPlace(delegate))
        return false;
    const QPointF middle = delegate->mapToScene(QPointF(delegate->width() / 2, delegate->height() / 2));
    if (!QRectF(0, 0, window->width(), window->height()).contains(middle))
        return false;
    QTest::mouseClick(window, Qt::LeftButton, modifiers, middle.toPoint());
    return true;
}

} // namespace TestSupport
