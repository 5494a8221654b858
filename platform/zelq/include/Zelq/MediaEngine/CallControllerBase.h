#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

class IMediaHandlerAudio;
class IMediaHandlerVideo;

// The calls of a session. The media handlers exist when the session has media
// (Simulation::Service::enableFeature("media")).
class CallControllerBase : public QObject
{
    Q_OBJECT
public:
    explicit CallControllerBase(bool withMedia, QObject* parent = nullptr);

    IMediaHandlerAudio* GetMediaHandlerAudio() const { return m_Audio; }
    IMediaHandlerVideo* GetMediaHandlerVideo() const { return m_Video; }

private:
    IMediaHandlerAudio* m_Audio = nullptr;
    IMediaHandlerVideo* m_Video = nullptr;
};

} // namespace MediaEngine
} // namespace Zelq
