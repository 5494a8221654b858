#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;
class QTemporaryFile;

namespace Zelq {
namespace MediaEngine {

// One sound file on the current audio output, made by IMediaHandlerAudio::createSound.
// Heard on the machine's default audio output; with none (one log line) or with
// ZELQ_SIM_AUDIO=0 nothing is heard. Either way plays are recorded as "sound.play" requests
// and a single play ends after the file's length on the simulation's clock.
class Sound : public QObject
{
    Q_OBJECT
public:
    explicit Sound(const QString& file, QObject* parent = nullptr);
    ~Sound() override;

    QString file() const { return m_File; }
    // From the beginning; loop repeats until stop(). False when no output device can play.
    bool play(bool loop);
    bool isPlaying() const { return m_Playing; }
    void stop();

signals:
    void playingChanged(bool playing);

private:
    void setPlaying(bool playing);
    bool loadAudible();
    bool playAudible(bool loop);
    int lengthMs() const;

    QString m_File;
    bool m_Playing = false;
    // Tells a finished single play from an older one.
    quint64 m_Generation = 0;
    QTemporaryFile* m_Copy = nullptr;
    QSoundEffect* m_Effect = nullptr;
};

} // namespace MediaEngine
} // namespace Zelq
