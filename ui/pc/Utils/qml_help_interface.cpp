#include "Utils/qml_help_interface.h"

#include "Utils/shared_qml_engine_helper.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Utils {

namespace {
QQmlEngine* sharedEngine()
{
    QQmlEngine* engine = SharedQmlEngineHelper::getSharedQmlEngine();
    // Without it the view falls back to an engine of its own.
    if (!engine)
        KWO_LOG(4) << "engine failed. No shared QML engine for the view";
    return engine;
}
} // namespace

QmlHelpInterface::QmlHelpInterface(QWindow* parent)
    : QQuickView(sharedEngine(), parent)
{
}

} // namespace Utils
