#pragma once

#include <QString>

class QObject;

namespace Utils {
namespace Sounds {

class TemporaryFilePlayer;

// Plays a ring signal once for the preference pages; a new preview silences the one
// before. The player lives until the next preview or until its parent goes.
void playSoundPreview(const QString& file, QObject* parent);
// Deletes the preview players of that parent (every one when it is null).
void stopSoundPreviews(QObject* parent);
// Called by a player going away, so the preview list keeps no dangling entry.
void forgetPreviewPlayer(TemporaryFilePlayer* player);

} // namespace Sounds
} // namespace Utils
