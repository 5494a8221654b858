#pragma once

namespace Zelq {
namespace Utils {

// The plug-in runtime check; there is no such runtime to miss here.
class DotNetLookUp
{
public:
    static bool pluginRequiredDotNetAvailable() { return true; }
};

} // namespace Utils
} // namespace Zelq
