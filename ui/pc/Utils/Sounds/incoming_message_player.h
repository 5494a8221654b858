#pragma once

#include "Utils/Sounds/settings_bool_player.h"

namespace Utils {
namespace Sounds {

// The message tone, gated by user setting 75.
class IncomingMessagePlayer : public SettingsBoolPlayer
{
    Q_OBJECT
public:
    explicit IncomingMessagePlayer(Zelq::Sessions::SessionManagerBase* session,
                                   QObject* parent = nullptr);
};

} // namespace Sounds
} // namespace Utils
