#include "libqml/components/blf_window_placement.h"

namespace QML {
namespace BlfPlacement {

int keptX(const QRect& frame, const QRect& area)
{
    const int x = frame.x();
    if (area.isEmpty())
        return x;
    // The area's left edge counts: screens left of the primary have negative x.
    if (x < area.x())
        return area.x();
    if (x + frame.width() <= area.x() + area.width())
        return x;
    return area.x() + area.width() - frame.width();
}

int keptY(const QRect& frame, const QRect& screenArea)
{
    if (screenArea.isEmpty())
        return frame.y();
    const int bottom = screenArea.y() + screenArea.height();
    return frame.y() + frame.height() > bottom ? bottom - frame.height() : frame.y();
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
