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
    // What the recording can do now; the numbers are the core's.
    enum MediaState { MediaReady = 0, MediaNotPlayable = 7, MediaPlaying = 10 };
    Q_ENUM(MediaState)

    explicit TimelineEntryVoiceMail(QObject* parent = nullptr);
    // The account's voicemail of that id (the calls part's newVoicemail, or the seed).
    explicit TimelineEntryVoiceMail(const QString& voicemailId, QObject* parent = nullptr);

    QString voicemailId() const { return m_Id; }

    // The local path of the recording, or empty while it is being fetched.
    QString getMediaPath() const;
    // Where playback is or stopped, in milliseconds.
    qint64 getMediaPosition() const;
    void setMediaPosition(qint64 position);
    // The length of the recording, in milliseconds.
    qint64 getMediaDuration() const { return m_Duration; }
    bool isPlaying() const { return m_Playing; }
    // Playing, ready, or not playable while the recording is not fetched (or the service says so).
    int getMediaState() const;

public slots:
    void playMedia();
    void pauseMedia();
    // A fax opens in the system's viewer (faxOpenFailed when it cannot); a recording is saved
    // where the user picks.
    void openFaxMessage();
    void saveMedia();
    // Marks the message read or unread on the server, then here.
    void voiceMailRead();
    void voiceMailUnRead();

signals:
    void playingChanged(bool playing);
    void mediaPathChanged();
    void mediaPositionChanged(qint64 position);
    // No program on the computer shows the fetched fax.
    void faxOpenFailed();

private:
    void setRead(bool read);
    void fetchMedia(const QString& resource);
    // Playback runs on the simulation's clock and stops by itself at the end.
    void runUntilTheEnd();
    void stopRunning();
    qint64 playedSinceStart() const;

    QString m_Id;
    QString m_MediaPath;
    qint64 m_MediaPosition = 0;
    qint64 m_Duration = 0;
    // While playing: the clock's time when playback last started from m_MediaPosition.
    qint64 m_StartedAt = 0;
    quint64 m_EndStep = 0;
    bool m_Playing = false;
};

} // namespace Models
} // namespace Zelq
