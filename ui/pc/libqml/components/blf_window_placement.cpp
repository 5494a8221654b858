#include "libqml/components/blf_window_placement.h"

namespace QML {
namespace BlfPlacement {

int keptX(const QRect& client, const QRect& frame, const QRect& area)
{
    if (area.isEmpty())
        return client.x();
    // The area's left edge counts: screens left of the primary have negative x.
    int frameX = frame.x();
    if (frameX < area.x())
        frameX = area.x();
    else if (frameX + frame.width() > area.x() + area.width())
        frameX = area.x() + area.width() - frame.width();
    return client.x() + frameX - frame.x();
}

int keptY(const QRect& client, const QRect& frame, const QRect& screenArea)
{
    if (screenArea.isEmpty())
        return client.y();
    int frameY = frame.y();
    const int bottom = screenArea.y() + screenArea.height();
    if (frameY + frame.height() > bottom)
        frameY = bottom - frame.height();
    // A frame taller than the area, or one above it, keeps its title bar within reach.
    if (frameY < screenArea.y())
        frameY = screenArea.y();
    return client.y() + frameY - frame.y();
}

QPoint nextTo(const QRect& rect, const QRect& frame, const QRect& area)
{
    int x = rect.x() + rect.width();
    if (area.x() + area.width() < x + frame.width())
        x = rect.x() - frame.width();
    if (x < area.x())
        x = area.x();
    return QPoint(x, rect.y());
}

} // namespace BlfPlacement
} // namespace QML
