#pragma once

namespace Zelq {
namespace MediaEngine {

// The media engine's build number, fixed when the library is built.
constexpr int kBuildNumber = 20261;

} // namespace MediaEngine
} // namespace Zelq
