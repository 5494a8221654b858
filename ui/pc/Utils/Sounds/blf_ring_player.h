#pragma once

#include "Utils/Sounds/temporary_file_player.h"

namespace Utils {
namespace Sounds {

// The busy-lamp-field alert ring (user setting 72); not gated by a setting.
class BlfRingPlayer : public TemporaryFilePlayer
{
    Q_OBJECT
public:
    explicit BlfRingPlayer(Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);

public slots:
    void onPreferencesChanged();
};

} // namespace Sounds
} // namespace Utils
