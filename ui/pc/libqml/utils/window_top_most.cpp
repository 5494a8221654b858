/*
 * Changes only the window's place in the z-order, because the flags make SetWindowPos ignore the
 * zero position and size.
 */
#include "libqml/utils/window_top_most.h"

#include <winapi/Windows.h>

namespace QML {

bool setWindowTopMost(WId window, bool on)
{
    return SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE)
        != FALSE;
}

} // namespace QML
