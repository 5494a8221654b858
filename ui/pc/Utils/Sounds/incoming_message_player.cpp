/*
 * Binds the built-in message sound to the MessageTone setting; the base class loads the file and
 * checks the setting at each play.
 */
#include "Utils/Sounds/incoming_message_player.h"

namespace Utils {
namespace Sounds {

IncomingMessagePlayer::IncomingMessagePlayer(Zelq::Sessions::SessionManagerBase* session,
                                             QObject* parent)
    : SettingsBoolPlayer(session, Zelq::Setting::SettingKey(Zelq::Setting::MessageTone),
                         QStringLiteral(":/sounds/incoming_message.wav"), parent)
{
}

} // namespace Sounds
} // namespace Utils
