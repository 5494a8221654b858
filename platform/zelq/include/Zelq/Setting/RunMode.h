#pragma once

namespace Zelq {
namespace Setting {

// 0-2 run the full client (2 also shows the cloud e-mail card field); 3 is meeting-only.
enum RunMode : int {
    RunModeNormal = 0,
    RunModeAlternate = 1,
    RunModeCloudCard = 2,
    RunModeOndrel = 3,
};

} // namespace Setting
} // namespace Zelq
