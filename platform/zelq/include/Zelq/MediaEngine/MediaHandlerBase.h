#pragma once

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
    ~MediaHandlerBase() override;

    // The engine while one exists, else null.
    static MediaHandlerBase* This();

    IMediaHandlerAudio* GetMediaHandlerAudio() const { return m_Audio; }
    IMediaHandlerVideo* GetMediaHandlerVideo() const { return m_Video; }

private:
    IMediaHandlerAudio* m_Audio;
    IMediaHandlerVideo* m_Video;
};

} // namespace MediaEngine
} // namespace Zelq
