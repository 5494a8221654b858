#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QSoundEffect;
class QTemporaryFile;

namespace Zelq {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace Sounds {

// Plays a sound resource from a temporary copy on disk (the audio back end cannot read
// resources). Without an audio device nothing is heard and nothing fails.
class TemporaryFilePlayer : public QObject
{
    Q_OBJECT
public:
    TemporaryFilePlayer(Zelq::Sessions::SessionManagerBase* sessionManager,
                        const QString& soundFile, QObject* parent = nullptr);
    ~TemporaryFilePlayer() override;

    bool isPlaying() const { return m_Playing; }
    QString soundFile() const { return m_SoundFile; }

public slots:
    void play();
    void stop();

signals:
    void playingChanged(bool playing);

private:
    bool prepare();

    QPointer<Zelq::Sessions::SessionManagerBase> m_SessionManager;
    QString m_SoundFile;
    QTemporaryFile* m_Copy = nullptr;
    QSoundEffect* m_Effect = nullptr;
    bool m_Playing = false;
};

} // namespace Sounds
} // namespace Utils
