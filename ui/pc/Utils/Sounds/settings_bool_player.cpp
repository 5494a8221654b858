/*
 * Puts a boolean setting in front of playback: play() looks the setting up and only then hands
 * over to the base class.
 */
#include "Utils/Sounds/settings_bool_player.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace Sounds {

SettingsBoolPlayer::SettingsBoolPlayer(Zelq::Sessions::SessionManagerBase* session,
                                       const Zelq::Setting::SettingKey& settingKey,
                                       const QString& file, QObject* parent)
    : TemporaryFilePlayer(session, file, parent), m_SettingKey(settingKey)
{
}

void SettingsBoolPlayer::play()
{
    Zelq::Sessions::SessionManagerBase* owner = session();
    const Zelq::Setting::Settings store(m_SettingKey.getType(),
                                        owner ? owner->userLocalData() : nullptr);
    // Turning the setting off blocks the next play() but does not stop a sound already running;
    // that takes stop().
    if (store.value(m_SettingKey, true).toBool())
        TemporaryFilePlayer::play();
}

} // namespace Sounds
} // namespace Utils
