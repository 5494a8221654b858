#include "MediaEngine/media_engine_configurator.h"

#include "Utils/preferences_watcher.h"

#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>
#include <Zelq/Sessions/SessionManagerBase.h>

MediaEngineConfigurator::MediaEngineConfigurator(Preferences::Watcher* watcher,
                                                 Zelq::MediaEngine::IMediaHandlerAudio* audio,
                                                 Zelq::MediaEngine::IMediaHandlerVideo* video,
                                                 Zelq::Sessions::SessionManagerBase* session,
                                                 QObject* parent)
    : QObject(parent), m_Watcher(watcher), m_Audio(audio), m_Video(video), m_Session(session)
{
}
