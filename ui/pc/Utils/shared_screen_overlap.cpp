#include "Utils/shared_screen_overlap.h"

namespace Utils {

int sharedScreenOverlap(const QRect& sharedScreen, const QRect& mainScreenArea)
{
    if (sharedScreen.isNull())
        return NoScreenShared;
    // right() and bottom() are the last pixel column and row.
    const bool overlaps = sharedScreen.left() < mainScreenArea.right()
                          && mainScreenArea.left() < sharedScreen.right()
                          && sharedScreen.top() < mainScreenArea.bottom()
                          && mainScreenArea.top() < sharedScreen.bottom();
    return overlaps ? SharedScreenOverlaps : SharedScreenApart;
}

} // namespace Utils
