#pragma once

#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>

#include <QObject>
#include <QPointer>

namespace Preferences {
class Watcher;
}
namespace Zelq {
namespace MediaEngine {
class IMediaHandlerAudio;
class IMediaHandlerVideo;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

// Applies device and media settings to the core media engine on device changes.
class MediaEngineConfigurator : public QObject
{
    Q_OBJECT
public:
    MediaEngineConfigurator(Preferences::Watcher* watcher,
                            Zelq::MediaEngine::IMediaHandlerAudio* audio,
                            Zelq::MediaEngine::IMediaHandlerVideo* video,
                            Zelq::Sessions::SessionManagerBase* session, QObject* parent = nullptr);

    Zelq::MediaEngine::IMediaHandlerAudio* audioHandler() const { return m_Audio; }
    Zelq::MediaEngine::IMediaHandlerVideo* videoHandler() const { return m_Video; }

private:
    QPointer<Preferences::Watcher> m_Watcher;
    QPointer<Zelq::MediaEngine::IMediaHandlerAudio> m_Audio;
    QPointer<Zelq::MediaEngine::IMediaHandlerVideo> m_Video;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};
