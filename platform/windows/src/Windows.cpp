/*
 * Implements named mutexes and the per-thread last error on top of QLockFile. CreateMutexW maps a
 * name to a lock file, and the handle that wins the lock keeps it until CloseHandle deletes the
 * handle. Handles given out are entered in a shared set, where ReleaseMutex and CloseHandle look
 * them up before touching them.
 */
#include <winapi/Windows.h>

#include <Kwo/Core/Logging/Logger.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QString>

#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
thread_local DWORD t_LastError = 0;

struct MutexHandle
{
    std::unique_ptr<QLockFile> lock; // set only on the handle that created the name
    // Kept apart from lock: ReleaseMutex clears it, while the name stays taken until the handle is
    // closed.
    bool owned = false;
};

// Live handles, so a stale or doubled CloseHandle fails instead of freeing twice.
QMutex& handlesMutex()
{
    static QMutex m;
    return m;
}
QSet<MutexHandle*>& handles()
{
    static QSet<MutexHandle*> h;
    return h;
}

// Looks up the pointer value without following it, so a handle already closed gives null.
MutexHandle* liveHandle(HANDLE object)
{
    auto* h = static_cast<MutexHandle*>(object);
    QMutexLocker locker(&handlesMutex());
    return handles().contains(h) ? h : nullptr;
}

HANDLE registerHandle(MutexHandle* h)
{
    QMutexLocker locker(&handlesMutex());
    handles().insert(h);
    return h;
}

QString lockPath(const QString& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // The user is part of the key so a shared temp folder never mixes users' mutexes.
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    // The newline keeps name and user apart: "a1" with "0" differs from "a" with "10". Hashing
    // gives a valid file name even when the mutex name contains a backslash.
    const QByteArray key = (name + QLatin1Char('\n') + user).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(dir).filePath(QStringLiteral("mutex-") + QString::fromLatin1(hash) + QStringLiteral(".lock"));
}
} // namespace

HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    auto handle = std::make_unique<MutexHandle>();
    // Without a name nobody else can ask for this mutex, so no lock file is needed.
    if (!name || !*name) {
        handle->owned = initialOwner != FALSE;
        t_LastError = 0;
        return registerHandle(handle.release());
    }
    const QString path = lockPath(QString::fromWCharArray(name));
    auto lock = std::make_unique<QLockFile>(path);
    // Stale only when the holding process is gone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        handle->lock = std::move(lock);
        handle->owned = initialOwner != FALSE;
        t_LastError = 0;
        return registerHandle(handle.release());
    }
    // The caller still gets a handle, but one without lock or ownership, so closing it does not
    // free the name.
    if (lock->error() == QLockFile::LockFailedError) {
        t_LastError = ERROR_ALREADY_EXISTS;
        return registerHandle(handle.release());
    }
    KWO_LOG(4) << "Zelq: CreateMutexW: cannot create lock file" << path;
    t_LastError = ERROR_ACCESS_DENIED;
    return nullptr;
}

BOOL WINAPI ReleaseMutex(HANDLE mutex)
{
    MutexHandle* h = liveHandle(mutex);
    if (!h) {
        t_LastError = ERROR_INVALID_HANDLE;
        return FALSE;
    }
    if (!h->owned) {
        t_LastError = ERROR_NOT_OWNER;
        return FALSE;
    }
    h->owned = false;
    t_LastError = 0;
    return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE object)
{
    auto* h = static_cast<MutexHandle*>(object);
    {
        QMutexLocker locker(&handlesMutex());
        // Check and removal are one step under the mutex, so of two simultaneous closes only one
        // reaches the delete.
        if (!handles().remove(h)) {
            t_LastError = ERROR_INVALID_HANDLE;
            return FALSE;
        }
    }
    delete h; // unlocks the name if this handle created it
    t_LastError = 0;
    return TRUE;
}

DWORD WINAPI GetLastError()
{
    return t_LastError;
}
