/*
 * Wraps one media engine sound: setFile creates it, play and stop drive it, and the destructor
 * stops and deletes it. Without a sound object the playback calls do nothing, so callers need not
 * check for an engine.
 */
#include "Utils/Sounds/temporary_file_player.h"

#include "Utils/Sounds/sound_previews.h"

#include <Kwo/Core/Logging/Logger.h>
#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/MediaHandlerBase.h>
#include <Zelq/MediaEngine/Sound.h>
#include <Zelq/Sessions/SessionManagerBase.h>

namespace Utils {
namespace Sounds {

TemporaryFilePlayer::TemporaryFilePlayer(Zelq::Sessions::SessionManagerBase* session,
                                         const QString& file, QObject* parent)
    : QObject(parent), m_File(file), m_Session(session)
{
    setFile(file);
}

TemporaryFilePlayer::~TemporaryFilePlayer()
{
    if (m_Sound)
        m_Sound->stop();
    deleteSound();
    // Covers a preview deleted by its parent, which never passes through stopSoundPreviews.
    forgetPreviewPlayer(this);
}

void TemporaryFilePlayer::deleteSound()
{
    delete m_Sound.data();
    m_Sound = nullptr;
}

void TemporaryFilePlayer::setFile(const QString& path)
{
    // Lets derived classes construct with an empty path and choose their file later.
    if (path.isEmpty())
        return;
    stop();
    deleteSound();
    m_File = path;
    Zelq::MediaEngine::MediaHandlerBase* engine = Zelq::MediaEngine::MediaHandlerBase::This();
    Zelq::MediaEngine::IMediaHandlerAudio* audio = engine ? engine->GetMediaHandlerAudio() : nullptr;
    // By now the old sound is gone and m_File names the new path, so the player stays silent until
    // a later setFile succeeds.
    if (!audio)
        return;
    m_Sound = audio->createSound(path);
    // Owned here; the parent only lets the sound be found.
    if (m_Sound)
        m_Sound->setParent(this);
}

Zelq::Sessions::SessionManagerBase* TemporaryFilePlayer::session() const { return m_Session; }

bool TemporaryFilePlayer::isStopped() const { return !m_Sound || !m_Sound->isPlaying(); }

void TemporaryFilePlayer::play()
{
    if (!m_Sound)
        return;
    // Restarts from a stopped state if the sound is still playing.
    m_Sound->stop();
    // The argument asks for repetition: a count of 1 passes false, while 0 or 5 passes true.
    if (!m_Sound->play(m_PlayCount != 1))
        KWO_LOG(3) << "Error playing audio; probably no audio output device available";
}

void TemporaryFilePlayer::stop()
{
    if (m_Sound)
        m_Sound->stop();
}

} // namespace Sounds
} // namespace Utils
