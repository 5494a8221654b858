#pragma once

#include <QObject>
#include <QPointer>

namespace Zelq {
namespace MediaEngine {
class IMediaHandlerAudio;
}
} // namespace Zelq

namespace Providers {

// System volume, mute and headset use for QML; inert once the core's audio handler is gone.
class MediaAudioHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int systemVolume READ getSystemVolume WRITE setSystemVolume NOTIFY systemVolumeChanged)
    Q_PROPERTY(bool systemMute READ getSystemMute WRITE setSystemMute NOTIFY systemMuteChanged)
    Q_PROPERTY(bool usingHeadset READ isUsingHeadset WRITE setIsUsingHeadset NOTIFY usingHeadsetChanged)
public:
    // Applies the volume kept from the previous session.
    MediaAudioHelper(Zelq::MediaEngine::IMediaHandlerAudio* audio, QObject* parent);

    int getSystemVolume() const;
    bool getSystemMute() const;
    bool isUsingHeadset() const;

public slots:
    // Keeps the current volume for the next session.
    void storeVolume();
    // The handler's own change signals report the new values.
    void setSystemVolume(int volume);
    void setSystemMute(bool mute);
    void setIsUsingHeadset(bool isUsingHeadset);

signals:
    void systemVolumeChanged(int volume);
    void systemMuteChanged(bool mute);
    void usingHeadsetChanged(bool isUsingHeadset);

private slots:
    void outputMuteChanged();
    void outputVolumeChanged();

private:
    QPointer<Zelq::MediaEngine::IMediaHandlerAudio> m_Audio;
};

} // namespace Providers
