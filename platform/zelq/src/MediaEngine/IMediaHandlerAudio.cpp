/*
 * Keeps the output volume, the mute flag and the headset flag, and signals a change only when a
 * value really differs. Volume steps go through setOutputVolume, so the clamping and the limit
 * signals stay in one place.
 */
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
    // Both limits are read before the member is overwritten, so that a signal goes out only on
    // reaching or leaving one: a step down from s_MaxVolume emits volumeAtMaximum(false).
    const bool wasAtMaximum = m_OutputVolume == s_MaxVolume;
    const bool wasAtMinimum = m_OutputVolume == s_MinVolume;
    m_OutputVolume = volume;
    emit outputVolumeChanged();
    if (wasAtMaximum != (volume == s_MaxVolume))
        emit volumeAtMaximum(!wasAtMaximum);
    if (wasAtMinimum != (volume == s_MinVolume))
        emit volumeAtMinimum(!wasAtMinimum);
}

void IMediaHandlerAudio::volumeUp() { setOutputVolume(m_OutputVolume + s_VolumeStep); }

void IMediaHandlerAudio::volumeDown() { setOutputVolume(m_OutputVolume - s_VolumeStep); }

void IMediaHandlerAudio::setOutputMute(bool mute)
{
    if (mute == m_OutputMute)
        return;
    m_OutputMute = mute;
    emit outputMuteChanged();
}

void IMediaHandlerAudio::setUsingHeadset(bool usingHeadset)
{
    if (usingHeadset == m_UsingHeadset)
        return;
    m_UsingHeadset = usingHeadset;
    emit usingHeadsetChanged(usingHeadset);
}

Sound* IMediaHandlerAudio::createSound(const QString& path) { return new Sound(path); }

} // namespace MediaEngine
} // namespace Zelq
