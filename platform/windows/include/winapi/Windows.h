#pragma once

// The subset of the Win32 API the program calls, implemented on Qt.
#include <QtGlobal>
#include <QtGui/qwindowdefs.h>

typedef void* HANDLE;
typedef int BOOL;
typedef quint32 DWORD;
typedef long HRESULT;
typedef const wchar_t* LPCWSTR;
typedef void* LPSECURITY_ATTRIBUTES;
typedef WId HWND;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define WINAPI

#define S_OK ((HRESULT)0L)
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_NOT_OWNER 288L

#define SW_SHOWNORMAL 1
#define SM_CYMENU 15

// Named mutex backed by a lock file in the user's runtime folder. Never waits: when the
// name is already held (by any process, this one included) the result is still a valid
// handle and GetLastError() is ERROR_ALREADY_EXISTS. A null name gives an unnamed handle.
HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
// TRUE only for the handle that created the mutex with initialOwner set.
BOOL WINAPI ReleaseMutex(HANDLE mutex);
// Frees the handle; the name is released when its creating handle is closed.
BOOL WINAPI CloseHandle(HANDLE object);
// Last error of this thread, set by the functions above.
DWORD WINAPI GetLastError();

// Windows are found by winId() among the application's windows; every window belongs to
// the GUI thread, whose id is 1. Each call is recorded in Windows::callLog().
// The focus window's id, 0 when none.
HWND WINAPI GetForegroundWindow();
BOOL WINAPI IsWindow(HWND window);
// raise() and requestActivate(); TRUE when the window exists.
BOOL WINAPI SetForegroundWindow(HWND window);
// showNormal(); TRUE when the window was visible before.
BOOL WINAPI ShowWindow(HWND window, int command);
DWORD WINAPI GetWindowThreadProcessId(HWND window, DWORD* processId);
DWORD WINAPI GetCurrentThreadId();
BOOL WINAPI AttachThreadInput(DWORD attach, DWORD attachTo, BOOL doAttach);

typedef unsigned int UINT;
typedef unsigned char BYTE;
typedef BYTE* PBYTE;
typedef void* PVOID;
typedef quintptr ULONG_PTR;

#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOACTIVATE 0x0010
#define VK_MENU 0x12
#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
#define SPI_GETFOREGROUNDLOCKTIMEOUT 0x2000
#define SPI_SETFOREGROUNDLOCKTIMEOUT 0x2001
#define SPIF_UPDATEINIFILE 0x01
#define SPIF_SENDCHANGE 0x02
#define ASFW_ANY ((DWORD)-1)

// HWND_TOPMOST / HWND_NOTOPMOST set or clear Qt::WindowStaysOnTopHint, keeping visibility;
// TRUE when the flag is applied. Position, size and other insertAfter values are ignored.
BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Only the foreground lock time-out, kept in this process: nothing is written to the
// profile or sent to other programs.
BOOL WINAPI SystemParametersInfoW(UINT action, UINT param, PVOID value, UINT winIni);
// Recorded only; no right is granted to any process.
BOOL WINAPI AllowSetForegroundWindow(DWORD processId);
// All keys up.
BOOL WINAPI GetKeyboardState(PBYTE keyState);
// Recorded only; no input is synthesised.
void WINAPI keybd_event(BYTE key, BYTE scan, DWORD flags, ULONG_PTR extraInfo);

// SM_CYMENU: the menu-bar height of the current style; 0 for anything else or without
// a QApplication.
int WINAPI GetSystemMetrics(int index);
