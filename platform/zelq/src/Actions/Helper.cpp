/*
 * Answers from the configuration whether an action number is switched on; a missing configuration
 * or an unlisted number gives false.
 */
#include <Zelq/Actions/Helper.h>
#include <Zelq/Configuration/ConfigKey.h>

#include <Zelq/Configuration/Config.h>

namespace Zelq {
namespace Actions {

namespace {
} // namespace

Helper::Helper(const Configuration::Config* config) : m_Config(config) {}

bool Helper::isEnabled(int actionId) const
{
    if (!m_Config)
        return false;
    switch (actionId) {
    case 3:
        return m_Config->value(Configuration::KChatEnabled).toBool();
    // Numbers 4 and 5 share the audio call setting.
    case 4:
    case 5:
        return m_Config->value(Configuration::KAudioCallsEnabled).toBool();
    case 6:
        return m_Config->value(Configuration::KOtherDeviceCalls).toBool();
    default:
        return false;
    }
}

bool Helper::isEnabledForGroup(int actionId, bool, bool, bool) const
{
    // The three flags play no part: a group gets the same answer as isEnabled() gives.
    return isEnabled(actionId);
}

} // namespace Actions
} // namespace Zelq
