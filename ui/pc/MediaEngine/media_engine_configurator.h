#pragma once

#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Databases/UserLocalData.h>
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
namespace Databases {
class UserLocalData;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

// Keeps the media engine in step with the stored camera, picture size, recording folder and
// audio options for the whole session, and takes the chosen camera again when it comes back.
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

public slots:
    void configChanged();
    void cameraAdded(Zelq::MediaEngine::Camera* camera);
    void cameraRemoved(Zelq::MediaEngine::Camera* camera);

private:
    QPointer<Preferences::Watcher> m_Watcher;
    QPointer<Zelq::MediaEngine::IMediaHandlerAudio> m_Audio;
    QPointer<Zelq::MediaEngine::IMediaHandlerVideo> m_Video;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
    QPointer<Zelq::Databases::UserLocalData> m_UserLocalData;
};
