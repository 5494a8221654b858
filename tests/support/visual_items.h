#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSignalSpy>
#include <QString>
#include <QTest>

namespace TestSupport {

// Every item under root (root included) with that object name, depth first.
inline QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found << root;
    for (QQuickItem* child : root->childItems())
        found << itemsNamed(child, name);
    return found;
}

// Every visible item (root included) with that object name, depth first; nothing below a
// hidden item.
inline QList<QQuickItem*> shownItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    if (!root || !root->isVisible())
        return found;
    if (root->objectName() == name)
        found << root;
    for (QQuickItem* child : root->childItems())
        found << shownItems(child, name);
    return found;
}

// The item's centre in its window.
inline QPoint centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// The main window's left-pane button of that view type; null until it is drawn.
inline QQuickItem* leftPaneButton(QQuickWindow* window, int viewType)
{
    for (QQuickItem* button : itemsNamed(window->contentItem(), QStringLiteral("leftPaneButton")))
        if (button->property("buttonType").toInt() == viewType)
            return button;
    return nullptr;
}

// The first item named name in root's visual tree (root included). Items a Repeater makes
// are children of their visual parent only, so findChild does not reach them.
inline QQuickItem* findVisualItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisualItem(child, name))
            return found;
    return nullptr;
}

// The item is shown (it and every item above it visible) and lies whole inside its window.
inline bool isShownWhole(QQuickItem* item)
{
    if (!item || !item->isVisible() || !item->window() || item->width() <= 0 || item->height() <= 0)
        return false;
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return QRectF(0, 0, item->window()->width(), item->window()->height()).contains(area);
}

// Waits for the window to draw a frame: the positioners and views lay out their items before
// it, so their places are then where the user sees them.
inline bool renderFrame(QQuickWindow* window)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(5000);
}

// Waits until the item stays in one place over two frames: laid out, and no longer moved by an
// animation of the items around it. One frame is not enough: a frame already under way when
// it is asked for may still show the items where they stood before being laid out. False when
// a view deletes the item meanwhile (a list making its rows again).
inline bool settledInPlace(QQuickItem* item)
{
    const QPointer<QQuickItem> alive(item);
    QPointF last = item->mapToScene(QPointF());
    int stillFrames = 0;
    for (int frames = 0; frames < 500; ++frames) {
        if (!alive || !item->window() || !renderFrame(item->window()) || !alive)
            return false;
        const QPointF now = item->mapToScene(QPointF());
        stillFrames = now == last ? stillFrames + 1 : 0;
        if (stillFrames == 2)
            return true;
        last = now;
    }
    return false;
}

// The first visible item whose "text" property reads that text, depth first; null when none.
inline QQuickItem* findVisibleItemByText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->property("text").toString() == text)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findVisibleItemByText(child, text))
            return found;
    return nullptr;
}

// The scene point lies inside every clipping item above the item: a view still growing (a
// height animation) draws and takes presses only within its current size.
inline bool unclippedAt(QQuickItem* item, const QPointF& scenePoint)
{
    for (QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
        if (above->clip() && !above->contains(above->mapFromScene(scenePoint)))
            return false;
    }
    return true;
}

// A mouse click on the middle of a shown item, where its window draws it once it has settled
// and no view around it hides that point; false when it is not shown.
inline bool clickItem(QQuickItem* item)
{
    if (!item || !item->isVisible() || !item->window() || !settledInPlace(item))
        return false;
    const QPointer<QQuickItem> alive(item);
    const auto centre = [item] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    if (!QTest::qWaitFor([&] { return !alive || unclippedAt(item, centre()); }) || !alive)
        return false;
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre().toPoint());
    return true;
}

} // namespace TestSupport
