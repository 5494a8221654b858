#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

namespace Zelq {
namespace Data {

// One file transfer of a chat.
class FTAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isValid READ isValid CONSTANT)
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(QString transferId READ getId CONSTANT)
    Q_PROPERTY(QString filename READ getFileName CONSTANT)
    Q_PROPERTY(qlonglong size READ getSize CONSTANT)
    Q_PROPERTY(qlonglong bytesTransferred READ getBytesTransferred NOTIFY progressChanged)
    Q_PROPERTY(int progress READ getProgress NOTIFY progressChanged)
    Q_PROPERTY(bool fileExists READ checkFileExistence NOTIFY stateChanged)
    Q_PROPERTY(bool isRejectedFileType READ isRejectedFileType NOTIFY stateChanged)
    // Cloud service: the attachment is a message of its own, with pictures the service made.
    Q_PROPERTY(QString messageId READ getMessageId CONSTANT)
    Q_PROPERTY(bool isFlagged READ isFlagged NOTIFY flaggedChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    Q_PROPERTY(bool isAnimated READ isAnimated NOTIFY previewChanged)
    Q_PROPERTY(QUrl previewSource READ getPreviewSource NOTIFY previewChanged)
    Q_PROPERTY(QUrl animatedSource READ getAnimatedSource NOTIFY previewChanged)
public:
    // The opposite of a chat row's direction, where 0 is the user's own.
    enum Direction { IncomingDirection = 0, OutgoingDirection = 1 };
    Q_ENUM(Direction)
    enum State {
        SBegin = 3,
        SPrepare = 4,
        SStarting = 5,
        STransferring = 6,
        SSuccess = 7,
        SDone = 8,
        SCancelled = 9,
        SFailed = 10,
        SRemoteFailed = 11,
        SAskingUser = 12, // an incoming transfer waits for the user's answer
        SEncryptionRequired = 13,
        SWaitingForPeer = 14,
    };
    Q_ENUM(State)
    // Bytes; a transfer larger than this is refused either way.
    static constexpr qlonglong KMaxFileSize = 2147483648LL;

    struct Values
    {
        QString id;
        QString senderJid;   // who sends the file: the peer, or the own JID
        QString remoteParty; // the peer's JID
        QString fileName;
        qlonglong size = 0;
        QDateTime time; // UTC
        int direction = IncomingDirection;
        int state = SAskingUser;
        QString localFilePath;
    };

    explicit FTAdapter(QObject* parent = nullptr);
    FTAdapter(const Values& values, QObject* parent);

    // The name a remote file is offered and written under: no folders, never "." or "..".
    static QString baseName(const QString& remoteName);
    // fileName in folder, or "name (1).ext", "name (2).ext"... when that is taken.
    static QString freePath(const QString& folder, const QString& fileName);

    bool isValid() const { return !v.id.isEmpty(); }
    QString getId() const { return v.id; }
    int getState() const { return v.state; }
    QString getSenderJid() const { return v.senderJid; }
    QString getRemoteParty() const { return v.remoteParty; }
    QString getFileName() const { return v.fileName; }
    qlonglong getSize() const { return v.size; }
    QDateTime getTime() const { return v.time; }
    int getDirection() const { return v.direction; }
    bool isIncoming() const { return v.direction == IncomingDirection; }
    QString getLocalFilePath() const { return v.localFilePath; }
    qlonglong getBytesTransferred() const { return m_Bytes; }
    // 0 to 100.
    int getProgress() const;
    bool isRejectedFileType() const { return m_RejectedFileType; }
    bool checkFileExistence() const;
    // Whether a file of that size may not be transferred in that direction.
    bool isTooLarge(qlonglong size, bool outgoing) const;
    // A transfer that has not ended yet can still be rejected or end partly received.
    bool canStillFail() const;

    // Simulation: the transfer ends in state with reason: a finished state (7, 8) means the
    // file arrived incomplete (transferPartial), any other that it was refused
    // (transferRejected). False, and nothing changes, once the transfer has ended.
    bool fail(int state, int reason);

    // Cloud service: the message carrying the attachment; its id is the transfer's.
    QString getMessageId() const { return v.id; }
    bool isFlagged() const { return m_Flagged; }
    // The service's still picture of the file; empty while it has none.
    QUrl getPreviewSource() const { return m_Preview; }
    bool hasPreview() const { return !m_Preview.isEmpty(); }
    // The service's moving picture of the file; empty for a file that does not move.
    QUrl getAnimatedSource() const { return m_Animation; }
    bool isAnimated() const { return !m_Animation.isEmpty(); }
    // Simulation: the service made pictures of the file; emits previewChanged.
    void setPreview(const QUrl& picture, const QUrl& animation);
    // Simulation: emits flaggedChanged when it changes.
    void setFlagged(bool flagged);
    // Simulation: an outgoing cloud attachment is uploaded before its message is posted;
    // percent 0 to 99 keeps it in SPrepare, 100 ends it in SDone. False when the transfer
    // is not an outgoing one that has not ended.
    bool setUploadProgress(int percent);
    // Simulation: uploads an outgoing cloud attachment a tenth per fileTransferTick.
    void startUpload();

    // Stops a transfer that has not ended; declines an offered one.
    Q_INVOKABLE void cancel();
    // Receives an offered file into the local file the user chose.
    Q_INVOKABLE void accept(const QUrl& fileUrl);
    // Receives an offered file into the download folder under its own name, never over an
    // existing file.
    Q_INVOKABLE void accept();
    Q_INVOKABLE void setDownloadFolder(const QUrl& folder);

signals:
    void stateChanged(int state);
    void progressChanged();
    void flaggedChanged();
    void previewChanged();
    // 2: a file type the receiver may not take; 3: the file is in use.
    void transferRejected(int reason);
    // 0: the received file is corrupted.
    void transferPartial(int reason);

private:
    bool canAccept() const;
    void start();
    void tick();
    void uploadTick();
    void finish();
    void setState(int state);

    Values v;
    qlonglong m_Bytes = 0;
    int m_Steps = 0;
    bool m_RejectedFileType = false;
    QString m_DownloadFolder;
    bool m_PickFreeName = false;
    bool m_Flagged = false;
    QUrl m_Preview;
    QUrl m_Animation;
};

} // namespace Data
} // namespace Zelq
