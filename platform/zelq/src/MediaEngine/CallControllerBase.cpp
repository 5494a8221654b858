#include <Zelq/MediaEngine/CallControllerBase.h>

#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/IMediaHandlerVideo.h>

namespace Zelq {
namespace MediaEngine {

CallControllerBase::CallControllerBase(bool withMedia, QObject* parent) : QObject(parent)
{
    if (withMedia) {
        m_Audio = new IMediaHandlerAudio(this);
        m_Video = new IMediaHandlerVideo(this);
    }
}

} // namespace MediaEngine
} // namespace Zelq
