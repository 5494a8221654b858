#include <BrixClient/ScrapingObjectManager.h>

#include <QGuiApplication>

namespace BrixClient {

qreal ScrapingObjectManager::getScalingFactor(WId window)
{
    if (!window)
        return 1.0;
    for (QWindow* w : QGuiApplication::allWindows()) {
        if (w->handle() && w->winId() == window)
            return w->devicePixelRatio();
    }
    return 1.0;
}

} // namespace BrixClient
