/*
 * Passes volume, mute and headset use between QML and the core's audio handler, and carries the
 * volume over from one run to the next. The setters only write to the handler; its change signals
 * come back through this object and become the property notifications. No value is cached here, so
 * the getters ask the handler each time.
 */
#include "Providers/media_audio_helper.h"

#include "app_context.h"
#include "Utils/connect_check.h"

#include <Zelq/MediaEngine/IMediaHandlerAudio.h>
#include <Zelq/Setting/SettingKey.h>
#include <Zelq/Setting/Settings.h>

namespace Providers {

using Zelq::MediaEngine::IMediaHandlerAudio;

namespace {
// Loading and storing must use the same store and key, or the saved volume would not be found
// again.
const int kApplicationStore = 1;
Zelq::Setting::SettingKey volumeKey()
{
    return Zelq::Setting::SettingKey(Zelq::Setting::ApplicationKey::SystemVolume);
}
} // namespace

MediaAudioHelper::MediaAudioHelper(IMediaHandlerAudio* audio, QObject* parent)
    : QObject(parent), m_Audio(audio)
{
    if (!m_Audio)
        return;
    if (AppContext* app = AppContext::instance())
        app->onAboutToClose(this, [this] { storeVolume(); });
    const Zelq::Setting::Settings application(kApplicationStore);
    // Without a stored value the handler's current volume is the fallback and is simply set again.
    // This runs before the connections below, so restoring the volume emits no systemVolumeChanged
    // from here.
    setSystemVolume(application.value(volumeKey(), m_Audio->getOutputVolume()).toInt());
    CHECKED_CONNECT(m_Audio.data(), &IMediaHandlerAudio::outputMuteChanged, this,
                    &MediaAudioHelper::outputMuteChanged);
    CHECKED_CONNECT(m_Audio.data(), &IMediaHandlerAudio::outputVolumeChanged, this,
                    &MediaAudioHelper::outputVolumeChanged);
    CHECKED_CONNECT(m_Audio.data(), &IMediaHandlerAudio::usingHeadsetChanged, this,
                    &MediaAudioHelper::usingHeadsetChanged);
}

void MediaAudioHelper::storeVolume()
{
    // Once the handler is gone the last stored value is kept; going through getSystemVolume would
    // overwrite it with 0.
    if (!m_Audio)
        return;
    Zelq::Setting::Settings application(kApplicationStore);
    application.setValue(volumeKey(), m_Audio->getOutputVolume());
}

int MediaAudioHelper::getSystemVolume() const { return m_Audio ? m_Audio->getOutputVolume() : 0; }

bool MediaAudioHelper::getSystemMute() const { return m_Audio && m_Audio->getOutputMute(); }

bool MediaAudioHelper::isUsingHeadset() const { return m_Audio && m_Audio->isUsingHeadset(); }

void MediaAudioHelper::setSystemVolume(int volume)
{
    if (m_Audio)
        m_Audio->setOutputVolume(volume);
}

void MediaAudioHelper::setSystemMute(bool mute)
{
    if (m_Audio)
        m_Audio->setOutputMute(mute);
}

void MediaAudioHelper::setIsUsingHeadset(bool isUsingHeadset)
{
    if (!m_Audio)
        return;
    m_Audio->setUsingHeadset(isUsingHeadset);
}

void MediaAudioHelper::outputMuteChanged() { emit systemMuteChanged(getSystemMute()); }

void MediaAudioHelper::outputVolumeChanged() { emit systemVolumeChanged(getSystemVolume()); }

} // namespace Providers
