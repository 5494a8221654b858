#pragma once

#include <QStringList>
#include <QtGui/qwindowdefs.h>

namespace Windows {

// Names of the window calls made since the last clear, in call order, so tests can see
// which path a caller took; only the most recent few hundred are kept.
QStringList callLog();
void clearCallLog();

// Whether SetWindowPos last made the window topmost; false for unknown windows.
bool isTopMost(WId window);

} // namespace Windows
