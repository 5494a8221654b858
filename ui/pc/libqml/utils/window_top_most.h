#pragma once

#include <QWindow>

namespace QML {

// Moves a native window into (on) or out of the top-most band without moving, sizing or
// activating it; false when the window system refused.
bool setWindowTopMost(WId window, bool on);

} // namespace QML
