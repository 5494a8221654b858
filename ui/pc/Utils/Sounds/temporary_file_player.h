#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace Zelq {
namespace MediaEngine {
class Sound;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Zelq

namespace Utils {
namespace Sounds {

// Plays one sound file through the media engine, once or repeatedly. Silent while the
// engine is missing or no file has been applied.
class TemporaryFilePlayer : public QObject
{
    Q_OBJECT
public:
    TemporaryFilePlayer(Zelq::Sessions::SessionManagerBase* session, const QString& file,
                        QObject* parent = nullptr);
    ~TemporaryFilePlayer() override;

    // Replaces the sound (stopping the old one); an empty path changes nothing.
    void setFile(const QString& path);
    QString getFile() const { return m_File; }
    // True without a sound object or while it does not play.
    bool isStopped() const;
    // 1 plays once; any other value repeats until stop().
    void setPlayCount(int count) { m_PlayCount = count; }
    int getPlayCount() const { return m_PlayCount; }

public slots:
    virtual void play();
    virtual void stop();

protected:
    Zelq::Sessions::SessionManagerBase* session() const;

    QString m_File;

private:
    void deleteSound();

    QPointer<Zelq::MediaEngine::Sound> m_Sound;
    int m_PlayCount = 1;
    QPointer<Zelq::Sessions::SessionManagerBase> m_Session;
};

} // namespace Sounds
} // namespace Utils
