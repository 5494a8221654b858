#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/MediaEngine/Sound.h>

#include <QtGlobal>

namespace Zelq {
namespace MediaEngine {

void IMediaHandlerAudio::setOutputVolume(int volume)
{
    volume = qBound(s_MinVolume, volume, s_MaxVolume);
    if (volume == m_OutputVolume)
        return;
    m_OutputVolume = volume;
    emit outputVolumeChanged();
}

void IMediaHandlerAudio::setOutputMute(bool mute)
{
    if (mute == m_OutputMute)
        return;
    m_OutputMute = mute;
    emit outputMuteChanged();
}

Sound* IMediaHandlerAudio::createSound(const QString& path) { return new Sound(path); }

} // namespace MediaEngine
} // namespace Zelq
