/*
 * Tells whether the screen being shared overlaps the main window's screen. The query without
 * arguments gathers both rectangles from the current session and the window manager, then leaves
 * the comparison to the other function, which needs no application state.
 */
#include "Utils/shared_screen_overlap.h"

#include "Utils/window_manager.h"
#include "app_context.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Share/ShareControllerBrix.h>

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
    // With a main area of columns 0 to 1919, a shared screen starting at 1920 or 1919 is apart; at
    // 1918 it overlaps if the rows do.
    return overlaps ? SharedScreenOverlaps : SharedScreenApart;
}

int getSharedScreenOverlap()
{
    AppContext* application = AppContext::instance();
    Zelq::Sessions::SessionManagerBase* session = application ? application->getCurrentSession().data() : nullptr;
    Zelq::Share::ShareControllerBrix* controller = session ? session->shareControllerBrix() : nullptr;
    if (!controller)
        return NoScreenShared;
    const QRect shared = controller->getSharedScreen();
    if (shared.isNull())
        return NoScreenShared;
    return sharedScreenOverlap(shared, WindowManager::getAvailableGeometry());
}

} // namespace Utils
