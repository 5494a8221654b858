#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Zelq {
namespace Data {

// One file transfer of a chat.
class FTAdapter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(QString transferId READ getId CONSTANT)
    Q_PROPERTY(QString filename READ getFileName CONSTANT)
    Q_PROPERTY(qlonglong size READ getSize CONSTANT)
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
    bool checkFileExistence() const;
    // Whether a file of that size may not be transferred in that direction.
    bool isTooLarge(qlonglong size, bool outgoing) const;
    // A transfer that has not ended yet can still be rejected or end partly received.
    bool canStillFail() const;

    // Simulation: the transfer ends in state with reason: a finished state (7, 8) means the
    // file arrived incomplete (transferPartial), any other that it was refused
    // (transferRejected). False, and nothing changes, once the transfer has ended.
    bool fail(int state, int reason);

signals:
    void stateChanged(int state);
    // 2: a file type the receiver may not take; 3: the file is in use.
    void transferRejected(int reason);
    // 0: the received file is corrupted.
    void transferPartial(int reason);

private:
    Values v;
};

} // namespace Data
} // namespace Zelq
