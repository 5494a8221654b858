#pragma once

#include <Zelq/Models/TimelineEntry.h>

#include <QString>

namespace Zelq {
namespace Models {

// A voice-mail entry of the communication history. Its recording is fetched to a local
// file after the entry is made; the media path is empty until then.
class TimelineEntryVoiceMail : public TimelineEntry
{
    Q_OBJECT
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
public:
    explicit TimelineEntryVoiceMail(QObject* parent = nullptr);
    // The account's voicemail of that id (Service::newVoicemail or the seed).
    explicit TimelineEntryVoiceMail(const QString& voicemailId, QObject* parent = nullptr);

    QString voicemailId() const { return m_Id; }

    // The local path of the recording, or empty while it is being fetched.
    QString getMediaPath() const;
    // Where playback stopped, in milliseconds.
    qint64 getMediaPosition() const;
    void setMediaPosition(qint64 position);
    bool isPlaying() const { return m_Playing; }

public slots:
    void playMedia();
    void pauseMedia();

signals:
    void playingChanged(bool playing);
    void mediaPathChanged();
    void mediaPositionChanged(qint64 position);

private:
    void fetchMedia(const QString& resource);

    QString m_Id;
    QString m_MediaPath;
    qint64 m_MediaPosition = 0;
    bool m_Playing = false;
};

} // namespace Models
} // namespace Zelq
