#pragma once

#include <QPoint>
#include <QRect>

namespace QML {
namespace BlfPlacement {

// The frame's x kept inside the available area: from its left edge to its right edge less the
// frame's width.
int keptX(const QRect& frame, const QRect& area);
// The frame's y lifted so that the frame ends at the screen area's bottom; unchanged without
// an area.
int keptY(const QRect& frame, const QRect& screenArea);
// Right of the rectangle, else left of it when the frame would leave the area there, never
// left of the area.
QPoint nextTo(const QRect& rect, const QRect& frame, const QRect& area);

} // namespace BlfPlacement
} // namespace QML
