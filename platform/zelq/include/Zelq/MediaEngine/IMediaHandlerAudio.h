#pragma once

#include <QObject>

namespace Zelq {
namespace MediaEngine {

class Sound;

// Audio devices and settings of the media engine.
class IMediaHandlerAudio : public QObject
{
    Q_OBJECT
public:
    explicit IMediaHandlerAudio(QObject* parent = nullptr) : QObject(parent) {}

    static constexpr int s_MaxVolume = 100;
    static constexpr int s_MinVolume = 0;

    // The simulation only holds these values; the machine's own volume is never touched.
    int getOutputVolume() const { return m_OutputVolume; }
    // Clamped to 0-100; emits outputVolumeChanged when the value changes.
    void setOutputVolume(int volume);
    bool getOutputMute() const { return m_OutputMute; }
    void setOutputMute(bool mute);
    bool isUsingHeadset() const { return m_UsingHeadset; }
    void setUsingHeadset(bool usingHeadset) { m_UsingHeadset = usingHeadset; }
    // A sound object for the file; the caller owns it.
    virtual Sound* createSound(const QString& path);

signals:
    void outputMuteChanged();
    void outputVolumeChanged();
    // The output device's sample rate is beyond what the engine plays.
    void audioOutputSampleRateNotSupported();
    void audioDeviceError();
    void debugMessage(const QString& text);

private:
    int m_OutputVolume = 50;
    bool m_OutputMute = false;
    bool m_UsingHeadset = false;
};

} // namespace MediaEngine
} // namespace Zelq
