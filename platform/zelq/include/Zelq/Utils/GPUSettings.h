#pragma once

namespace Zelq {
namespace Utils {

class GPUSettings
{
public:
    static void initialize();
};

} // namespace Utils
} // namespace Zelq
