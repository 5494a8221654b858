/*
 * Chooses the sound for incoming calls from two inputs, the stored ring file and whether a call is
 * active. Both slots end in onPreferencesChanged, which compares the wanted file with m_File and
 * reloads only on a difference; whether the sound is heard is decided in the base class's play().
 */
#include "Utils/Sounds/incoming_call_player.h"

#include "Utils/Sounds/ring_signals.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace Sounds {

namespace {
const Zelq::Setting::SettingKey kRingFile(Zelq::Setting::RingFile);
} // namespace

IncomingCallPlayer::IncomingCallPlayer(Zelq::Sessions::SessionManagerBase* session,
                                       QObject* parent)
    : SettingsBoolPlayer(session, Zelq::Setting::SettingKey(Zelq::Setting::RingOn), QString(),
                         parent)
{
    Zelq::Setting::Settings user(kRingFile.getType(), session ? session->userLocalData() : nullptr);
    m_File = user.value(kRingFile).toString();
    if (m_File.isEmpty())
        m_File = getDefaultRinger(user);
    setFile(m_File);
}

void IncomingCallPlayer::onPreferencesChanged()
{
    const Zelq::Setting::Settings user(kRingFile.getType(), session() ? session()->userLocalData() : nullptr);
    // With "a.wav" stored, an active call switches to the waiting tone, and its end switches back
    // to "a.wav".
    const QString wanted = m_ActiveCallsOngoing ? QStringLiteral(":/sounds/call_waiting.wav")
                                                : user.value(kRingFile).toString();
    if (wanted == m_File)
        return;
    // An empty value is kept as the file but leaves the current sound in place.
    m_File = wanted;
    setFile(wanted);
}

void IncomingCallPlayer::onActiveCallsChanged(bool activeCallsOngoing)
{
    // Repeated reports of the same state need no second look at the settings.
    if (activeCallsOngoing == m_ActiveCallsOngoing)
        return;
    m_ActiveCallsOngoing = activeCallsOngoing;
    onPreferencesChanged();
}

} // namespace Sounds
} // namespace Utils
