/*
 * Keeps the team ring sound in step with the user's setting: the constructor picks the first file,
 * falling back to the marked default, and onPreferencesChanged loads a new one when the value
 * differs.
 */
#include "Utils/Sounds/blf_ring_player.h"

#include "Utils/Sounds/ring_signals.h"

#include <Zelq/Sessions/SessionManagerBase.h>
#include <Zelq/Setting/Settings.h>

namespace Utils {
namespace Sounds {

namespace {
const Zelq::Setting::SettingKey kTeamRingFile(Zelq::Setting::TeamRingFile);
} // namespace

BlfRingPlayer::BlfRingPlayer(Zelq::Sessions::SessionManagerBase* session, QObject* parent)
    : TemporaryFilePlayer(session, QString(), parent)
{
    Zelq::Setting::Settings user(kTeamRingFile.getType(), session ? session->userLocalData() : nullptr);
    QString file = user.value(kTeamRingFile).toString();
    // The fallback also stores its choice, so the next start finds a value.
    if (file.isEmpty())
        file = getDefaultTeamTelephonyRinger(user);
    setFile(file);
}

void BlfRingPlayer::onPreferencesChanged()
{
    const Zelq::Setting::Settings user(kTeamRingFile.getType(), session() ? session()->userLocalData() : nullptr);
    const QString file = user.value(kTeamRingFile).toString();
    // Comparing first keeps a ring in progress from being cut off by unrelated preference changes.
    if (file != m_File)
        setFile(file);
}

} // namespace Sounds
} // namespace Utils
