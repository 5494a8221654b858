/*
 * Joins an audio and a video handler into an engine. This() returns the engine last made by the
 * first constructor, or null once that one is gone; the second constructor does not register its
 * object.
 */
#include <Zelq/MediaEngine/MediaHandlerBase.h>

#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>

#include <QPointer>

namespace Zelq {
namespace MediaEngine {

namespace {
QPointer<MediaHandlerBase> g_Engine;
}

MediaHandlerBase::MediaHandlerBase(QObject* parent)
    : QObject(parent), m_Audio(new IMediaHandlerAudio(this)), m_Video(new IMediaHandlerVideo(this))
{
    g_Engine = this;
}

MediaHandlerBase::MediaHandlerBase(IMediaHandlerAudio* audio, IMediaHandlerVideo* video, QObject* parent)
    : QObject(parent), m_Audio(audio), m_Video(video)
{
}

QByteArray MediaHandlerBase::GetDefaultOrOutputDeviceUuid() { return QByteArrayLiteral("{default-or-output-device}"); }

MediaHandlerBase::~MediaHandlerBase()
{
    // Destroying an older engine must not unregister a newer one.
    if (g_Engine == this)
        g_Engine = nullptr;
}

MediaHandlerBase* MediaHandlerBase::This() { return g_Engine.data(); }

} // namespace MediaEngine
} // namespace Zelq
