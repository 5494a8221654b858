#pragma once

#include "Utils/Sounds/settings_bool_player.h"

namespace Utils {
namespace Sounds {

// The ringer: the user's ring signal (user setting 70), the call-waiting tone while another
// call is active; silent while user setting 71 is off.
class IncomingCallPlayer : public SettingsBoolPlayer
{
    Q_OBJECT
public:
    explicit IncomingCallPlayer(Zelq::Sessions::SessionManagerBase* session,
                                QObject* parent = nullptr);

public slots:
    void onPreferencesChanged();
    void onActiveCallsChanged(bool activeCallsOngoing);

private:
    bool m_ActiveCallsOngoing = false;
};

} // namespace Sounds
} // namespace Utils
