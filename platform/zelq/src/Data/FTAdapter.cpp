/*
 * Simulates one file transfer as a state machine driven by timer ticks. A received file goes from
 * accept() through start() and ten tick() steps to finish(), which writes filler content to disk.
 * An upload runs from startUpload() through uploadTick(), which feeds setUploadProgress() until
 * the state becomes SDone. No timer is cancelled when a transfer is stopped; instead each tick
 * checks the state and ends the chain if it has moved on.
 */
#include <Zelq/Data/FTAdapter.h>

#include "Simulation/Parts.h"

#include <Zelq/Simulation/Timing.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zelq {
namespace Data {

FTAdapter::FTAdapter(QObject* parent) : QObject(parent) {}

FTAdapter::FTAdapter(const Values& values, QObject* parent) : QObject(parent), v(values) {}

namespace {
// Content written for a received file; the simulation has no real bytes to send.
constexpr qlonglong kMaxWrittenTransferBytes = 1 << 20;
constexpr int kTransferSteps = 10;
} // namespace

// Keeps just the last path component, with backslashes counted as separators on any platform:
// "a\b\c.txt" gives "c.txt". A name ending in a separator has no last component and becomes
// "file", as do "." and "..".
QString FTAdapter::baseName(const QString& remoteName)
{
    const QString name = QFileInfo(QString(remoteName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("file");
    return name;
}

QString FTAdapter::freePath(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    const QString name = baseName(fileName);
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QFileInfo info(name);
    // The number goes before the last suffix: a taken "report.tar.gz" becomes "report.tar (1).gz".
    // A name such as ".profile" has an empty base name, so it is kept whole as the stem and
    // becomes ".profile (1)".
    const QString stem = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
    const QString ext = info.completeBaseName().isEmpty() || info.suffix().isEmpty()
                            ? QString()
                            : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        const QString candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

int FTAdapter::getProgress() const
{
    if (v.state == SSuccess || v.state == SDone)
        return 100;
    // A size of zero would divide by zero, so such a transfer shows 0 until it reaches an end
    // state and then 100.
    return v.size > 0 ? int(m_Bytes * 100 / v.size) : 0;
}

bool FTAdapter::canAccept() const
{
    return isValid() && isIncoming() && (v.state == SAskingUser || v.state == SBegin || v.state == SPrepare);
}

void FTAdapter::cancel()
{
    if (!canStillFail()) {
        KWO_LOG(4) << "Zelq: transfer " << v.id << " cannot be cancelled in state " << v.state;
        return;
    }
    setState(SCancelled);
}

void FTAdapter::accept(const QUrl& fileUrl)
{
    // A refused call leaves the state and the stored path as they were, so the user can still
    // accept into another place.
    if (!canAccept() || !fileUrl.isLocalFile() || fileUrl.toLocalFile().isEmpty()) {
        KWO_LOG(4) << "Zelq: transfer " << v.id << " not accepted into " << fileUrl.toString();
        return;
    }
    v.localFilePath = fileUrl.toLocalFile();
    m_PickFreeName = false;
    start();
}

void FTAdapter::accept()
{
    if (!canAccept() || m_DownloadFolder.isEmpty()) {
        KWO_LOG(4) << "Zelq: transfer " << v.id << " not accepted, no download folder";
        return;
    }
    m_PickFreeName = true;
    start();
}

void FTAdapter::setDownloadFolder(const QUrl& folder)
{
    // A folder that is not local is stored as an empty string, which accept() without a path later
    // refuses.
    m_DownloadFolder = folder.isLocalFile() ? folder.toLocalFile() : QString();
    if (m_DownloadFolder.isEmpty())
        KWO_LOG(4) << "Zelq: transfer " << v.id << ": not a local folder " << folder.toString();
}

void FTAdapter::start()
{
    m_Steps = 0;
    m_Bytes = 0;
    setState(STransferring);
    emit progressChanged();
    Simulation::later(Simulation::timing().fileTransferTick, this, [this] { tick(); });
}

void FTAdapter::tick()
{
    // A tick that was already scheduled when the transfer was cancelled or failed still arrives;
    // it stops here and schedules no other.
    if (v.state != STransferring)
        return;
    ++m_Steps;
    // Multiplying before dividing keeps small sizes moving: for 25 bytes step 3 gives 75 / 10 = 7,
    // and step 10 gives exactly 25.
    m_Bytes = v.size * m_Steps / kTransferSteps;
    emit progressChanged();
    if (m_Steps >= kTransferSteps)
        finish();
    else
        Simulation::later(Simulation::timing().fileTransferTick, this, [this] { tick(); });
}

void FTAdapter::finish()
{
    QFile file;
    if (m_PickFreeName) {
        // Chosen when written, so a file that appeared meanwhile is not overwritten either.
        v.localFilePath = freePath(m_DownloadFolder, v.fileName);
        file.setFileName(v.localFilePath);
        // NewOnly makes the open fail if the name was taken after freePath() looked, and the
        // transfer then ends in SFailed.
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    } else {
        file.setFileName(v.localFilePath);
        // Here the user named the file, so an existing one is replaced.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    // At most 1 MiB is written, so a 5 MiB transfer leaves a file of 1048576 bytes. An empty
    // transfer writes 0 bytes, which is not negative and so counts as success.
    if (!file.isOpen() || file.write(QByteArray(int(qMin(v.size, kMaxWrittenTransferBytes)), 'z')) < 0) {
        KWO_LOG(4) << "Zelq: transfer " << v.id << " could not write " << v.localFilePath;
        setState(SFailed);
        return;
    }
    // Closed before the state changes, so a slot that opens the file on SSuccess finds all of its
    // content.
    file.close();
    setState(SSuccess);
}

void FTAdapter::setState(int state)
{
    // Unlike the setters below, this emits even if the state is the same as before.
    v.state = state;
    emit stateChanged(state);
}

void FTAdapter::setPreview(const QUrl& picture, const QUrl& animation)
{
    if (picture == m_Preview && animation == m_Animation)
        return;
    m_Preview = picture;
    m_Animation = animation;
    emit previewChanged();
}

void FTAdapter::setFlagged(bool flagged)
{
    if (flagged == m_Flagged)
        return;
    m_Flagged = flagged;
    emit flaggedChanged();
}

bool FTAdapter::setUploadProgress(int percent)
{
    // STransferring belongs to the receiving path started by start(), so it is refused here
    // although it can still fail.
    if (!isValid() || isIncoming() || !canStillFail() || v.state == STransferring) {
        KWO_LOG(4) << "Zelq: transfer " << v.id << " is no upload in progress";
        return false;
    }
    percent = qBound(0, percent, 100);
    m_Bytes = v.size * percent / 100;
    // The end state is set before progressChanged goes out, so a listener asking getProgress() on
    // that signal already gets 100.
    if (percent >= 100) {
        m_Bytes = v.size;
        setState(SDone);
    } else if (v.state != SPrepare) {
        setState(SPrepare);
    }
    emit progressChanged();
    return true;
}

void FTAdapter::startUpload()
{
    // A progress of 0 also moves the transfer into SPrepare, the state uploadTick() needs to go
    // on.
    if (!setUploadProgress(0))
        return;
    m_Steps = 0;
    Simulation::later(Simulation::timing().fileTransferTick, this, [this] { uploadTick(); });
}

void FTAdapter::uploadTick()
{
    // Cancelled or failed meanwhile.
    if (v.state != SPrepare)
        return;
    ++m_Steps;
    // Step 3 reports 30 percent; step 10 reports 100, which sets SDone, so the check below
    // schedules no further tick.
    setUploadProgress(m_Steps * 100 / kTransferSteps);
    if (v.state == SPrepare)
        Simulation::later(Simulation::timing().fileTransferTick, this, [this] { uploadTick(); });
}

bool FTAdapter::checkFileExistence() const
{
    return !v.localFilePath.isEmpty() && QFileInfo(v.localFilePath).isFile();
}

bool FTAdapter::isTooLarge(qlonglong size, bool) const { return size > KMaxFileSize; }

bool FTAdapter::canStillFail() const
{
    switch (v.state) {
    case SBegin:
    case SPrepare:
    case SStarting:
    case STransferring:
    case SAskingUser:
    case SWaitingForPeer:
        return true;
    default:
        return false;
    }
}

// Ends a running transfer in the given state and returns false if it had already ended. A
// successful end state announces the reason as a partial transfer, any other state as a rejection.
bool FTAdapter::fail(int state, int reason)
{
    if (!canStillFail()) {
        KWO_LOG(4) << "Zelq: transfer " << v.id << " has ended in state " << v.state;
        return false;
    }
    // Set before setState(), so that a slot on stateChanged already reads the right value.
    m_RejectedFileType = reason == 2 && state != SSuccess && state != SDone;
    setState(state);
    if (state == SSuccess || state == SDone)
        emit transferPartial(reason);
    else
        emit transferRejected(reason);
    return true;
}

} // namespace Data
} // namespace Zelq
