#include "Utils/ContactNotification/contact_online_player.h"

#include "Utils/Sounds/temporary_file_player.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace ContactNotification {

ContactOnlinePlayer::ContactOnlinePlayer(Zelq::Sessions::SessionManagerBase* session,
                                         QObject* parent)
    : QObject(parent)
    , m_Session(session)
    , m_Player(new Sounds::TemporaryFilePlayer(session, QStringLiteral(":/sounds/contact_online.wav"),
                                               this))
{
}

void ContactOnlinePlayer::onContactAvailable()
{
    if (!m_Session)
        return;
    Zelq::Setting::Settings user(0, m_Session->userLocalData());
    if (!user.value(Zelq::Setting::SettingKey(Zelq::Setting::ContactOnlineSound), true).toBool())
        return;
    m_Player->play();
}

} // namespace ContactNotification
} // namespace Utils
