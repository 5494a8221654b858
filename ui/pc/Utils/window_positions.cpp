/*
 * Works out window positions and sizes from plain rectangles; only windowPositions() reads live Qt
 * windows, which it turns into WindowSample records for sameClassPositions(). The positions and
 * margins found there are the kind of input cascadePosition() takes to step a new window clear of
 * its siblings. restore(), positionInside() and keepInside() return a plan or a point and leave
 * applying it to the caller, though restore() may also edit the saved rectangle passed in.
 */
#include "Utils/window_positions.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace Utils {
namespace Placement {

// Both sides of the comparison in sameClassPositions() pass through here, so "QML::ChatWindow" and
// "ChatWindow" count as one class.
QString normalizedClassName(const QString& className)
{
    QString name = className;
    name.remove(QStringLiteral("QML::"));
    return name;
}

QPoint centeredPosition(const QRect& area, const QSize& frameSize, const QRect& reference,
                        QSize* size)
{
    QSize used = frameSize;
    if (!reference.isNull())
        used = used.expandedTo(reference.size());
    if (size)
        *size = used;
    // QRect::center() rounds down for even sizes: an area of 1920x1080 at (0, 0) has its centre at
    // (959, 539), which puts a 400x300 frame at (759, 389).
    const QPoint centre = area.center();
    return QPoint(centre.x() - used.width() / 2, centre.y() - used.height() / 2);
}

QList<QPoint> sameClassPositions(const QString& className, int screen,
                                 const QVector<WindowSample>& others, QSize& frameMargins)
{
    QList<QPoint> positions;
    const QString own = normalizedClassName(className);
    if (own.isEmpty())
        return positions;
    for (const WindowSample& other : others) {
        if (other.isMainWindow || other.screen != screen)
            continue;
        const QString name = normalizedClassName(other.className);
        KWO_LOG(0) << "Class: " << name << ", Wnd: " << own;
        if (name != own)
            continue;
        positions.append(other.position);
        if (frameMargins.isNull() || frameMargins.isEmpty())
            frameMargins = other.frameMargins;
    }
    return positions;
}

QPoint cascadePosition(const QRect& area, const QSize& frameSize, const QSize& frameMargins,
                       QList<QPoint> positions)
{
    const QPoint candidate = centeredPosition(area, frameSize, QRect());
    QRect footprint(candidate, frameSize + frameMargins);
    // The 10x10 box tolerates small offsets: around a candidate of (759, 389) it covers x 754 to
    // 763 and y 384 to 393. Its centre, the value finally returned, rounds to (758, 388).
    QRect search(candidate - QPoint(5, 5), QSize(10, 10));
    int xOffset = 20;
    int yOffset = 20;

    bool matched = true;
    // Each match removes its point from positions, so the loop must end. The scan starts over
    // after every move because a point passed over earlier may lie inside the shifted box.
    while (matched) {
        matched = false;
        // Iterating over a copy keeps the reference point valid while removeAll() changes
        // positions.
        const QList<QPoint> pass = positions;
        for (const QPoint& point : pass) {
            KWO_LOG(0) << "Point of Window: " << point.x() << ", " << point.y();
            KWO_LOG(0) << "Robust area: " << search.left() << ", " << search.top() << ", "
                       << search.right() << ", " << search.bottom();
            if (!search.contains(point))
                continue;
            KWO_LOG(0) << "Window position inside ranges.";
            positions.removeAll(point);
            footprint.translate(20, 20);
            // The strict form of contains() also rejects a footprint that touches an edge. Box and
            // footprint have to move together, or this test would judge the wrong place.
            if (area.contains(footprint, true)) {
                KWO_LOG(0) << "Did not meet border, moving on...";
                search.translate(20, 20);
            } else {
                KWO_LOG(0) << "Desktop does not contain next expected.";
                // Without a wrap on either axis the box simply follows the footprint.
                int x = footprint.left();
                int y = footprint.top();
                // A right-hand wrap returns to the left side, one row lower each time: in an area
                // at (0, 0) the first gives (20, 20), the second (20, 40).
                if (footprint.right() >= area.right()) {
                    KWO_LOG(0) << "Outside to the right.";
                    y = area.top() + yOffset;
                    yOffset += 20;
                    x = area.left() + xOffset;
                }
                // A bottom wrap advances the column instead. If both edges are hit, yOffset has
                // already grown above, so a first double wrap gives (20, 40).
                if (footprint.bottom() >= area.bottom()) {
                    KWO_LOG(0) << "Outside to the bottom.";
                    x = area.left() + xOffset;
                    xOffset += 20;
                    y = area.top() + yOffset;
                }
                KWO_LOG(0) << "Using x: " << x << ", y: " << y;
                search.moveTopLeft(QPoint(x - 5, y - 5));
                footprint.moveTopLeft(QPoint(x, y));
            }
            matched = true;
            break;
        }
    }
    const QPoint found = search.center();
    KWO_LOG(0) << "Found possible position: " << found.x() << " and " << found.y();
    return found;
}

RestorePlan restore(QRect& saved, const QVector<QRect>& availableAreas, int primary,
                    const QSize& frameSize, int titleBarHeight, int menuHeight)
{
    RestorePlan plan;
    // The first area that holds the whole saved rectangle wins. QRect::contains() is false for a
    // null rectangle, so nothing saved leads to the centring below.
    for (const QRect& area : availableAreas) {
        if (!area.contains(saved))
            continue;
        if (saved.topLeft() != QPoint(0, 0)) {
            QPoint position = saved.topLeft();
            // The band is measured from the top of this screen's area, so a screen that
            // does not start at y = 0 keeps its title bar reachable too.
            const int bandBottom = area.top() + titleBarHeight;
            // setTop() keeps the bottom edge, so the height shrinks by the shift: with area top 0
            // and a title bar of 30, a rectangle 600 high at y = 10 becomes 580 high at y = 30.
            if (position.y() >= area.top() && position.y() < bandBottom) {
                position.setY(bandBottom);
                saved.setTop(bandBottom);
            }
            plan.move = true;
            plan.position = position;
        }
        if (!saved.isNull()) {
            plan.resize = true;
            plan.size = saved.size();
        }
        return plan;
    }

    if (primary < 0 || primary >= availableAreas.size())
        return plan;
    const QRect area = availableAreas.at(primary);
    QPoint position = centeredPosition(area, frameSize, saved);
    if (position.y() >= 0)
        position.setY(std::max(position.y(), menuHeight + titleBarHeight));
    plan.move = true;
    plan.position = position;
    if (saved.isNull())
        return plan;
    // The saved size is used only if it fits at the centred position; otherwise the plan carries
    // no size and names a follow-up step for the caller.
    if (area.contains(QRect(position, saved.size()))) {
        plan.resize = true;
        plan.size = saved.size();
    } else if (availableAreas.size() > 1 || area.contains(saved)) {
        plan.then = RestorePlan::CenterWindow;
    } else {
        plan.then = RestorePlan::ShowAndCenterOnItsScreen;
    }
    return plan;
}

// Only the position changes. A client spanning x 1700 to 2099 in an area ending at 1919 moves to
// 1700 + 1919 - 2099 = 1520; one wider than the area settles on its left edge.
QPoint positionInside(const QRect& client, const QRect& available)
{
    int x = client.left();
    int y = client.top();
    // Clamped to the area's own edge: a screen left of or above the primary has negative
    // coordinates, and 0 would move the window onto another screen.
    if (client.left() < available.left())
        x = available.left();
    else if (client.right() > available.right())
        x = std::max(client.left() + available.right() - client.right(), available.left());
    if (client.top() < available.top())
        y = available.top();
    else if (client.bottom() > available.bottom())
        y = std::max(client.top() + available.bottom() - client.bottom(), available.top());
    // restore() skips the move for (0, 0), so a client exactly there is shifted by one pixel to
    // keep its position restorable.
    if (x == 0 && y == 0)
        return QPoint(1, 0);
    return QPoint(x, y);
}

KeepInsidePlan keepInside(const QRect& available, QRect frame, const QSize& frameMargins)
{
    KeepInsidePlan plan;
    // Without a screen there is no area to fit into; shrinking to it would give a
    // negative size.
    if (available.isNull() || available.contains(frame, true))
        return plan;
    // plan.width is a client width, so the margins come off, while frame takes the full available
    // width for the position computed below. With 1000 available and margins of 16, a 1200 wide
    // frame gives 984.
    if (frame.width() > available.width()) {
        plan.width = available.width() - frameMargins.width();
        frame.setWidth(available.width());
    }
    if (frame.height() > available.height()) {
        plan.height = available.height() - frameMargins.height();
        frame.setHeight(available.height());
    }
    QPoint position = frame.topLeft();
    if (frame.left() < available.left())
        position.setX(available.left() + frameMargins.width());
    else if (frame.right() > available.right())
        position.setX(frame.left() + available.right() - frame.right());
    if (frame.top() < available.top())
        position.setY(available.top() + frameMargins.height());
    else if (frame.bottom() > available.bottom())
        position.setY(frame.top() + available.bottom() - frame.bottom());
    if (position != frame.topLeft()) {
        plan.move = true;
        plan.framePosition = position;
    }
    return plan;
}

} // namespace Placement

QList<QPoint> windowPositions(QWindow* window, QScreen* screen, QSize& frameMargins)
{
    if (!window)
        return {};
    // Screens are compared by index, so both lookups below must use this same list; indexOf()
    // gives -1 for a screen that is not in it.
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVector<WindowSample> others;
    const QWindow* main = mainWindow();
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* other : windows) {
        if (!other || other == window)
            continue;
        WindowSample sample;
        sample.className = QString::fromLatin1(other->metaObject()->className());
        sample.screen = screens.indexOf(other->screen());
        sample.position = other->position();
        sample.frameMargins = other->frameGeometry().size() - other->geometry().size();
        sample.isMainWindow = other == main;
        others.append(sample);
    }
    return Placement::sameClassPositions(QString::fromLatin1(window->metaObject()->className()),
                                         screens.indexOf(screen), others, frameMargins);
}

} // namespace Utils
