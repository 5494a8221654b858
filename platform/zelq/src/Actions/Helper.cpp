#include <Zelq/Actions/Helper.h>

#include <Zelq/Configuration/Config.h>

namespace Zelq {
namespace Actions {

namespace {
constexpr int kAudioCalls = 125;
constexpr int kChat = 158;
constexpr int kOtherDeviceCalls = 418;
} // namespace

Helper::Helper(const Configuration::Config* config) : m_Config(config) {}

bool Helper::isEnabled(int actionId) const
{
    if (!m_Config)
        return false;
    switch (actionId) {
    case 3:
        return m_Config->value(kChat).toBool();
    case 4:
    case 5:
        return m_Config->value(kAudioCalls).toBool();
    case 6:
        return m_Config->value(kOtherDeviceCalls).toBool();
    default:
        return false;
    }
}

} // namespace Actions
} // namespace Zelq
