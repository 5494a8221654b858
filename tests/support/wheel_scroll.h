#pragma once

// Brings an item of a scrolling view into its window with the mouse wheel, as a user does
// when a menu or list is taller than the window (a small screen).

#include "visual_items.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

namespace TestSupport {

// Each notch later than the one before, as a real wheel's: a view ignores a notch stamped
// no later than the last one it took.
inline ulong nextWheelStamp()
{
    static ulong stamp = 0;
    return stamp += 100;
}

// The nearest view above the item that scrolls its content (a ListView or Flickable).
inline QQuickItem* scrollingViewOf(QQuickItem* item)
{
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
        if (up->property("contentY").isValid() && up->property("contentHeight").isValid())
            return up;
    return nullptr;
}

// Turns the wheel, one notch at a time, over the middle of the item's view until the whole
// item lies inside both the view and the window and stays there; false when it never does.
inline bool wheelIntoSight(QQuickItem* item)
{
    QQuickItem* view = scrollingViewOf(item);
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!view || !window)
        return false;
    const auto inSight = [&] {
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))
                                 .intersected(QRectF(QPointF(), QSizeF(window->size())));
        return shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
    };
    for (int notch = 0; notch < 50 && !inSight(); ++notch) {
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))
                                 .intersected(QRectF(QPointF(), QSizeF(window->size())));
        const QPointF at = shown.center();
        const bool below = item->mapToScene(QPointF()).y() > at.y();
        QWheelEvent wheel(at, window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, below ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(nextWheelStamp());
        QCoreApplication::sendEvent(window, &wheel);
        // The view glides after each notch; the next one is turned once it has stopped.
        if (!settledInPlace(item))
            return false;
    }
    // A view still easing back within its bounds takes the next press to stop itself, so the
    // press would reach no entry.
    return inSight() && settledInPlace(item)
        && QTest::qWaitFor([view] { return !view->property("moving").toBool(); });
}

// Turns the wheel down over the view until it rests at the end of its content, as a user
// scrolling to the bottom; how far a notch glides depends on timing, so notches are counted
// only until the view says it is at its end.
inline bool wheelToEnd(QQuickItem* view)
{
    QQuickWindow* window = view ? view->window() : nullptr;
    if (!window || !view->property("atYEnd").isValid())
        return false;
    const auto glided = [view] { return QTest::qWaitFor([view] { return !view->property("moving").toBool(); }); };
    for (int notch = 0; notch < 50 && glided() && !view->property("atYEnd").toBool(); ++notch) {
        const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))
                                 .intersected(QRectF(QPointF(), QSizeF(window->size())));
        const QPointF at = shown.center();
        QWheelEvent wheel(at, window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(nextWheelStamp());
        QCoreApplication::sendEvent(window, &wheel);
        // Two still frames can come while a slowed glide waits for its next step.
        QQuickItem* content = view->property("contentItem").value<QQuickItem*>();
        if (!glided() || !settledInPlace(content ? content : view))
            return false;
    }
    return glided() && view->property("atYEnd").toBool();
}

} // namespace TestSupport
