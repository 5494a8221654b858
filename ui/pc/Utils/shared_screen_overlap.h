#pragma once

#include <QRect>

namespace Utils {

// Where a shared screen lies against the main window's screen.
enum SharedScreenOverlap { NoScreenShared = 0, SharedScreenApart = 1, SharedScreenOverlaps = 2 };

// For a shared screen (null: none) and the available area of the main window's screen.
// Areas that touch in no more than one pixel column or row do not overlap.
int sharedScreenOverlap(const QRect& sharedScreen, const QRect& mainScreenArea);

// The current session's shared screen against the main window's screen (the primary screen
// without main window); 0 while signed out or sharing nothing.
int getSharedScreenOverlap();

} // namespace Utils
