/*
 * Binds ContactPlayer to one setting key, one sound and one contact role; acceptsState returns its
 * argument, so only changes to true play.
 */
#include "Utils/ContactNotification/contact_online_player.h"

namespace Utils {
namespace ContactNotification {

namespace {
constexpr int kAvailableRole = 320;
}

ContactOnlinePlayer::ContactOnlinePlayer(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : ContactPlayer(Zelq::Setting::SettingKey(Zelq::Setting::ContactOnlineSound),
                    QStringLiteral(":/sounds/contact_online.wav"), kAvailableRole, session, parent)
{
}

} // namespace ContactNotification
} // namespace Utils
