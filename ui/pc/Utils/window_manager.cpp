#include "Utils/window_manager.h"

#include <Kwo/Core/Logging/Logger.h>

namespace Utils {

WindowManager::WindowManager(QObject* parent)
    : QObject(parent)
{
}

WindowManager::~WindowManager() = default;

void WindowManager::cbSessionClosed()
{
    KWO_LOG(1) << "window manager: session closed";
}

void WindowManager::cbSigningOut()
{
    KWO_LOG(1) << "signing out";
}

} // namespace Utils
