#pragma once

#include <QPoint>
#include <QRect>

namespace QML {
namespace BlfPlacement {

// `client` is the window's own geometry, the one QWindow::setPosition places; `frame` is the
// same window with its decoration. The frame is kept inside the area and the result is the
// client position that puts it there, so applying it again changes nothing.

// Inside from the area's left edge to its right edge.
int keptX(const QRect& client, const QRect& frame, const QRect& area);
// Lifted so that the frame ends at the screen area's bottom, never above the area's top;
// unchanged without an area.
int keptY(const QRect& client, const QRect& frame, const QRect& screenArea);
// Right of the rectangle, else left of it when the frame would leave the area there, never
// left of the area.
QPoint nextTo(const QRect& rect, const QRect& frame, const QRect& area);

} // namespace BlfPlacement
} // namespace QML
