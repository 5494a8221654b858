#pragma once

#include <Zelq/Setting/RunMode.h>

#include <atomic>

#include <QString>


class QWebEngineCookieStore;

namespace Zelq {
namespace Internal {

// The library's process-wide values in one place, so that the simulation's reset() can
// put every one of them back at once (a value added here cannot be forgotten).
struct ModuleState
{
    std::atomic<int> runMode{Setting::RunModeNormal};
    std::atomic<bool> renderer2d{false};
    std::atomic<bool> onTheFlyBranding{false};
    std::atomic<bool> useUserLocalDb{true};
    std::atomic<bool> furiganaSelected{false};
    std::atomic<bool> pluvoLegacyLogin{false};
    std::atomic<QWebEngineCookieStore*> cookieStore{nullptr};
    // GUI thread only.
    QString accessCode;
};

ModuleState& moduleState();
// Back to the values the library starts with.
void resetModuleState();

} // namespace Internal
} // namespace Zelq
