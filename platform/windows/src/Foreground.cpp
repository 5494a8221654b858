#include <Windows/CallLog.h>
#include <winapi/Windows.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <atomic>

namespace {
QMutex& logMutex()
{
    static QMutex m;
    return m;
}
QStringList& log()
{
    static QStringList l;
    return l;
}
// The most recent calls kept: the program never clears the record, and a long session makes
// these calls on every window it raises.
constexpr int kLoggedCalls = 256;

void record(const char* call)
{
    QMutexLocker locker(&logMutex());
    // One shared string per function name: an entry costs no allocation of its own, which
    // would stay scattered over the heap long after the windows that caused it are gone.
    static QHash<const char*, QString> names;
    auto name = names.find(call);
    if (name == names.end())
        name = names.insert(call, QString::fromLatin1(call));
    QStringList& calls = log();
    if (calls.size() >= kLoggedCalls)
        calls.removeFirst();
    calls.append(name.value());
}

// Only windows that already have a native handle can match; winId() would create one.
QWindow* findWindow(HWND id)
{
    if (!id || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    const auto windows = QGuiApplication::allWindows();
    for (QWindow* w : windows)
        if (w && w->handle() && w->winId() == id)
            return w;
    return nullptr;
}

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
} // namespace

namespace Windows {

QStringList callLog()
{
    QMutexLocker locker(&logMutex());
    return log();
}

void clearCallLog()
{
    QMutexLocker locker(&logMutex());
    log().clear();
}

} // namespace Windows

HWND WINAPI GetForegroundWindow()
{
    record("GetForegroundWindow");
    if (!onGuiThread() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    QWindow* focus = QGuiApplication::focusWindow();
    return focus && focus->handle() ? focus->winId() : 0;
}

BOOL WINAPI IsWindow(HWND window)
{
    record("IsWindow");
    return onGuiThread() && findWindow(window) ? TRUE : FALSE;
}

BOOL WINAPI SetForegroundWindow(HWND window)
{
    record("SetForegroundWindow");
    QWindow* w = onGuiThread() ? findWindow(window) : nullptr;
    if (!w)
        return FALSE;
    w->raise();
    w->requestActivate();
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int command)
{
    record("ShowWindow");
    QWindow* w = onGuiThread() ? findWindow(window) : nullptr;
    if (!w)
        return FALSE;
    const bool wasVisible = w->isVisible();
    if (command == SW_SHOWNORMAL)
        w->showNormal();
    return wasVisible ? TRUE : FALSE;
}

DWORD WINAPI GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    record("GetWindowThreadProcessId");
    if (!onGuiThread() || !findWindow(window))
        return 0;
    if (processId)
        *processId = static_cast<DWORD>(QCoreApplication::applicationPid());
    return 1;
}

DWORD WINAPI GetCurrentThreadId()
{
    record("GetCurrentThreadId");
    // The GUI thread is 1; other threads get their own ids from 2 on.
    if (onGuiThread())
        return 1;
    static std::atomic<DWORD> next{2};
    thread_local const DWORD id = next++;
    return id;
}

BOOL WINAPI AttachThreadInput(DWORD, DWORD, BOOL)
{
    record("AttachThreadInput");
    return TRUE;
}

namespace {
// The foreground lock time-out of SystemParametersInfoW; never leaves this process.
DWORD s_ForegroundLockTimeout = 200000;
} // namespace

namespace Windows {

bool isTopMost(WId window)
{
    const QWindow* w = onGuiThread() ? findWindow(window) : nullptr;
    return w && w->flags().testFlag(Qt::WindowStaysOnTopHint);
}

} // namespace Windows

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int, int, int, int, UINT)
{
    record("SetWindowPos");
    QWindow* w = onGuiThread() ? findWindow(window) : nullptr;
    if (!w || (insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST))
        return FALSE;
    const bool onTop = insertAfter == HWND_TOPMOST;
    if (w->flags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        // Changing flags may hide a shown window on some platforms.
        const bool wasVisible = w->isVisible();
        w->setFlag(Qt::WindowStaysOnTopHint, onTop);
        if (wasVisible && !w->isVisible())
            w->setVisible(true);
    }
    return w->flags().testFlag(Qt::WindowStaysOnTopHint) == onTop ? TRUE : FALSE;
}

BOOL WINAPI SystemParametersInfoW(UINT action, UINT param, PVOID value, UINT)
{
    record("SystemParametersInfoW");
    if (action == SPI_GETFOREGROUNDLOCKTIMEOUT) {
        if (!value)
            return FALSE;
        *static_cast<DWORD*>(value) = s_ForegroundLockTimeout;
        return TRUE;
    }
    if (action == SPI_SETFOREGROUNDLOCKTIMEOUT) {
        // On Windows the new value travels in the pointer argument itself.
        s_ForegroundLockTimeout = static_cast<DWORD>(reinterpret_cast<quintptr>(value));
        Q_UNUSED(param)
        return TRUE;
    }
    return FALSE;
}

BOOL WINAPI AllowSetForegroundWindow(DWORD)
{
    record("AllowSetForegroundWindow");
    return TRUE;
}

BOOL WINAPI GetKeyboardState(PBYTE keyState)
{
    record("GetKeyboardState");
    if (!keyState)
        return FALSE;
    std::fill(keyState, keyState + 256, BYTE(0));
    return TRUE;
}

void WINAPI keybd_event(BYTE, BYTE, DWORD, ULONG_PTR)
{
    record("keybd_event");
}
