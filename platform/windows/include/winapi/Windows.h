#pragma once

// The subset of the Win32 API the program calls, implemented on Qt.
#include <QtGlobal>

typedef void* HANDLE;
typedef int BOOL;
typedef quint32 DWORD;
typedef long HRESULT;
typedef const wchar_t* LPCWSTR;
typedef void* LPSECURITY_ATTRIBUTES;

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
