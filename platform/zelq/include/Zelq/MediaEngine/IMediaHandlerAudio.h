#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

namespace Zelq {
namespace MediaEngine {

class AudioDevice;
class Sound;

// Audio devices and settings of the media engine.
class IMediaHandlerAudio : public QObject
{
    Q_OBJECT
public:
    explicit IMediaHandlerAudio(QObject* parent = nullptr) : QObject(parent) {}

    static constexpr int s_MaxVolume = 100;
    static constexpr int s_MinVolume = 0;
    // What one volumeUp() or volumeDown() changes.
    static constexpr int s_VolumeStep = 10;

    // The simulation only holds these values; the machine's own volume is never touched.
    int getOutputVolume() const { return m_OutputVolume; }
    // Clamped to 0-100; emits outputVolumeChanged when the value changes, and
    // volumeAtMaximum / volumeAtMinimum when the volume reaches or leaves a limit.
    void setOutputVolume(int volume);
    bool getOutputMute() const { return m_OutputMute; }
    void setOutputMute(bool mute);
    bool isUsingHeadset() const { return m_UsingHeadset; }
    // Emits usingHeadsetChanged when the value changes.
    void setUsingHeadset(bool usingHeadset);
    // A sound object for the file; the caller owns it.
    virtual Sound* createSound(const QString& path);

    // The machine's devices in the simulated service's order; the handler owns them.
    bool outputDevices(QList<AudioDevice*>& devices);
    bool inputDevices(QList<AudioDevice*>& devices);
    // Takes up the stored device choices; recorded as "audio.reapplyDeviceSettings".
    void reapplyDeviceSettings();
    // The microphone level (0 to 32768) is read only while monitoring is on.
    void startLevelMonitoring(bool microphone);
    bool readMicrophoneLevel(int& level, bool microphone);
    void stopLevelMonitoring();
    bool isLevelMonitoring() const { return m_LevelMonitoring; }
    // Recorded as "audio.setAudioOption" and "audio.setRecordingFolder".
    void setAudioOption(bool on);
    void setRecordingFolder(const QString& folder);
    bool getAudioOption() const { return m_AudioOption; }
    QString getRecordingFolder() const { return m_RecordingFolder; }

public slots:
    // One step up or down, stopping at the limits.
    void volumeUp();
    void volumeDown();

signals:
    void outputMuteChanged();
    void outputVolumeChanged();
    // The volume reached (true) or left (false) s_MaxVolume, or s_MinVolume.
    void volumeAtMaximum(bool atMaximum);
    void volumeAtMinimum(bool atMinimum);
    // The output device's sample rate is beyond what the engine plays.
    void audioOutputSampleRateNotSupported();
    void audioDeviceError();
    void debugMessage(const QString& text);
    void usingHeadsetChanged(bool usingHeadset);
    // A device came (true) or went (false).
    void audioDeviceAvailabilityChanged(bool available);
    // The stored device choices changed (the Media page emits it too).
    void audioDeviceChanged();

private:
    void listDevices(const QStringList& names, QMap<QString, AudioDevice*>& owned, QList<AudioDevice*>& devices);

    int m_OutputVolume = 50;
    bool m_OutputMute = false;
    bool m_UsingHeadset = false;
    bool m_LevelMonitoring = false;
    bool m_AudioOption = true;
    QString m_RecordingFolder;
    QMap<QString, AudioDevice*> m_Outputs;
    QMap<QString, AudioDevice*> m_Inputs;
};

} // namespace MediaEngine
} // namespace Zelq
