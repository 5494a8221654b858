/*
 * Lets one process per id and user own a lock file and a local socket, and carries text from later
 * processes to it. The constructor tries the lock: the winner starts the server, and a loser only
 * sets m_Running. The loser's sendMessage() then connects, writes one frame and waits for one
 * acknowledgement byte, which the owner's readFrame() sends before it emits messageReceived().
 * Both sides derive the same file names from m_BaseName.
 */
#include "QtSingleApplication.h"
#include "SingleInstanceFrame.h"

#include <Kwo/Core/Logging/Logger.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// Both ends must agree on this byte: readFrame() writes it and sendMessage() checks for it.
const char AckByte = '\x06';
using SingleInstanceFrame::HeaderBytes;

QString userKey()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// The temporary folder used as a fallback may be shared between users, which is one reason the
// user is part of the file name.
QString runtimeFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}
} // namespace

QtSingleApplication::QtSingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv), m_Id(id)
{
    // The line break keeps id and user apart: "app1" with "0" and "app" with "10" would otherwise
    // both give "app10".
    const QByteArray key = (id + QLatin1Char('\n') + userKey()).toUtf8();
    // Sixteen hex digits keep the name short, as Unix limits the length of socket paths, and free
    // of characters a file name can't hold.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    m_BaseName = QDir(runtimeFolder()).filePath(QStringLiteral("qsa-") + hash);

    m_Lock = new QLockFile(m_BaseName + QStringLiteral(".lock"));
    // Stale only when the owning process is gone, never by age: a long-running primary keeps it.
    m_Lock->setStaleLockTime(0);
    if (m_Lock->tryLock(0)) {
        startServer();
        return;
    }
    // This error means another process holds the lock. Any other error leaves m_Running false and
    // no server, so sendMessage() returns false at once.
    if (m_Lock->error() == QLockFile::LockFailedError) {
        m_Running = true;
        return;
    }
    // Nobody holds the lock; we just cannot take it. Run on alone rather than claim a peer.
    KWO_LOG(4) << "QtSingleApplication: cannot create lock file" << m_BaseName + QStringLiteral(".lock")
               << "error" << int(m_Lock->error());
}

// The server closes before deleting the lock object releases the lock, so a successor can't start
// listening while this process is still removing its socket.
QtSingleApplication::~QtSingleApplication()
{
    if (m_Server)
        m_Server->close();
    delete m_Lock;
}

QString QtSingleApplication::id() const
{
    return m_Id;
}

bool QtSingleApplication::isRunning() const
{
    return m_Running;
}

void QtSingleApplication::startServer()
{
    const QString name = m_BaseName + QStringLiteral(".sock");
    m_Server = new QLocalServer(this);
    // Access options take effect when listen() creates the socket, so they are set first.
    m_Server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left here belongs to a crashed primary.
    QLocalServer::removeServer(name);
    if (!m_Server->listen(name)) {
        KWO_LOG(4) << "QtSingleApplication: cannot listen on" << name << m_Server->errorString();
        return;
    }
    connect(m_Server, &QLocalServer::newConnection, this, &QtSingleApplication::onNewConnection);
}

void QtSingleApplication::onNewConnection()
{
    while (QLocalSocket* socket = m_Server->nextPendingConnection()) {
        // Never buffer more than one maximal frame from a peer.
        socket->setReadBufferSize(HeaderBytes + MaxMessageBytes);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrame(socket); });
        // Bytes that came in before the connect above may cause no further readyRead, so they are
        // handled now.
        if (socket->bytesAvailable() > 0)
            readFrame(socket);
    }
}

// Peeking leaves the bytes in the socket, so an incomplete frame is decoded again from its start
// when more arrives. "hi" takes 4 + 4 = 8 bytes.
void QtSingleApplication::readFrame(QLocalSocket* socket)
{
    QString text;
    int frameBytes = 0;
    const auto result =
        SingleInstanceFrame::decode(socket->peek(socket->bytesAvailable()), &text, &frameBytes);
    if (result == SingleInstanceFrame::Result::Incomplete)
        return;
    // One message per connection: later data no longer reaches readFrame(). The deleteLater
    // connection stays, because its receiver is the socket itself.
    disconnect(socket, nullptr, this, nullptr);
    if (result == SingleInstanceFrame::Result::Malformed) {
        KWO_LOG(3) << "QtSingleApplication: dropping malformed message";
        socket->abort();
        return;
    }
    socket->read(frameBytes);
    // Ack before the handler runs: it may quit the application.
    socket->write(&AckByte, 1);
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(text);
}

bool QtSingleApplication::sendMessage(const QString& text, int timeoutMs)
{
    if (!m_Running)
        return false;
    // Each QString unit takes two bytes, so 524288 units just fit. Widening first keeps the
    // product from overflowing.
    if (quint64(text.size()) * 2 > MaxMessageBytes) {
        KWO_LOG(4) << "QtSingleApplication: message too large to send," << text.size() << "characters";
        return false;
    }
    const QString name = m_BaseName + QStringLiteral(".sock");
    QElapsedTimer timer;
    timer.start();
    // Never below 1: at 5001 ms of 5000 the difference would be -1, which Qt's wait functions take
    // as no time limit.
    const auto remaining = [&] { return int(qMax<qint64>(1, timeoutMs - timer.elapsed())); };

    QLocalSocket socket;
    for (;;) {
        // The primary may hold the lock but not be listening yet.
        socket.connectToServer(name);
        if (socket.waitForConnected(remaining()))
            break;
        socket.abort();
        if (timer.elapsed() >= timeoutMs) {
            KWO_LOG(4) << "QtSingleApplication: cannot reach the running instance" << socket.errorString();
            return false;
        }
        // A refused connection can fail at once, so the pause keeps the loop from spinning.
        QThread::msleep(50);
    }

    socket.write(SingleInstanceFrame::encode(text));
    while (socket.bytesToWrite() > 0) {
        // remaining() never reaches 0, so the elapsed time is checked as well.
        if (!socket.waitForBytesWritten(remaining()) || timer.elapsed() >= timeoutMs) {
            KWO_LOG(4) << "QtSingleApplication: sending the message failed" << socket.errorString();
            return false;
        }
    }
    while (socket.bytesAvailable() < 1) {
        // The wait can fail because the owner closes right after acknowledging, so a byte that has
        // already arrived still counts.
        if (!socket.waitForReadyRead(remaining()) && socket.bytesAvailable() < 1) {
            KWO_LOG(4) << "QtSingleApplication: no acknowledgement from the running instance";
            return false;
        }
    }
    char ack = 0;
    socket.read(&ack, 1);
    return ack == AckByte;
}
