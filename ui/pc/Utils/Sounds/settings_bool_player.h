#pragma once

#include "Utils/Sounds/temporary_file_player.h"

#include <Zelq/Setting/SettingKey.h>

namespace Utils {
namespace Sounds {

// Plays only while a boolean setting (absent = on) is on; read at every play.
class SettingsBoolPlayer : public TemporaryFilePlayer
{
    Q_OBJECT
public:
    SettingsBoolPlayer(Zelq::Sessions::SessionManagerBase* session,
                       const Zelq::Setting::SettingKey& settingKey, const QString& file,
                       QObject* parent = nullptr);

public slots:
    void play() override;

private:
    Zelq::Setting::SettingKey m_SettingKey;
};

} // namespace Sounds
} // namespace Utils
