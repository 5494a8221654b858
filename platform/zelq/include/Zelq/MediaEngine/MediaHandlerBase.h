#pragma once

#include <QByteArray>
#include <QObject>

namespace Zelq {
namespace MediaEngine {

class IMediaHandlerAudio;
class IMediaHandlerVideo;

// The process-wide media engine; KwoProvider makes it for the whole run.
class MediaHandlerBase : public QObject
{
    Q_OBJECT
public:
    explicit MediaHandlerBase(QObject* parent = nullptr);
    // A session's media: the call controller's own handlers, not the process-wide engine.
    MediaHandlerBase(IMediaHandlerAudio* audio, IMediaHandlerVideo* video, QObject* parent);
    ~MediaHandlerBase() override;

    // The engine while one exists, else null.
    static MediaHandlerBase* This();

    IMediaHandlerAudio* GetMediaHandlerAudio() const { return m_Audio; }
    IMediaHandlerVideo* GetMediaHandlerVideo() const { return m_Video; }
    // The identifier of the "Use Default" and "Use Output Device" choices.
    static QByteArray GetDefaultOrOutputDeviceUuid();

private:
    IMediaHandlerAudio* m_Audio;
    IMediaHandlerVideo* m_Video;
};

} // namespace MediaEngine
} // namespace Zelq
