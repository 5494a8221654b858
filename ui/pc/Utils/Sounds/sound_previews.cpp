/*
 * Keeps track of the preview player so that at most one exists. Starting a preview deletes the
 * previous player whatever its parent, and a player destroyed by its parent removes itself through
 * forgetPreviewPlayer.
 */
#include "Utils/Sounds/sound_previews.h"

#include "Utils/Sounds/temporary_file_player.h"

#include <QList>

namespace Utils {
namespace Sounds {

namespace {
// Slots may hold null.
QList<TemporaryFilePlayer*> s_PreviewPlayers;
} // namespace

void stopSoundPreviews(QObject* parent)
{
    for (int i = 0; i < s_PreviewPlayers.size(); ++i) {
        TemporaryFilePlayer* player = s_PreviewPlayers.at(i);
        if (!player || (parent && player->parent() != parent))
            continue;
        // Cleared before the delete, because the player's destructor comes back into this list
        // through forgetPreviewPlayer.
        s_PreviewPlayers[i] = nullptr;
        delete player;
    }
}

void playSoundPreview(const QString& file, QObject* parent)
{
    stopSoundPreviews(nullptr);
    auto* player = new TemporaryFilePlayer(nullptr, file, parent);
    // Slot 0 is reused, so the list never grows past one entry.
    if (s_PreviewPlayers.isEmpty())
        s_PreviewPlayers.append(player);
    else
        s_PreviewPlayers[0] = player;
    player->play();
}

void forgetPreviewPlayer(TemporaryFilePlayer* player)
{
    for (TemporaryFilePlayer*& slot : s_PreviewPlayers)
        if (slot == player)
            slot = nullptr;
}

} // namespace Sounds
} // namespace Utils
