#pragma once

#include "Utils/ContactNotification/notification_base.h"
#include "Utils/Sounds/settings_bool_player.h"

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace ContactNotification {

// Plays a sound, gated by a boolean user setting, for each accepted change of a contact.
class ContactPlayer : public NotificationBase
{
    Q_OBJECT
public:
    ContactPlayer(const Zelq::Setting::SettingKey& settingKey, const QString& file, int role,
                  Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);

protected:
    void handleTransition(const Zelq::Utils::SharedPointer<Zelq::Contacts::IContact>& contact) override;

private:
    Sounds::SettingsBoolPlayer m_Player;
};

} // namespace ContactNotification
} // namespace Utils
