#pragma once

#include <QString>

namespace Windows {

using LibraryHandle = void*;

// Only a path ending in "user32.dll" loads; anything else gives null.
LibraryHandle loadSystemLibrary(const QString& path);
// From user32.dll, "SetProcessDpiAwarenessInternal" gives an HRESULT (WINAPI*)(int) stub;
// anything else gives null.
void* resolve(LibraryHandle library, const char* name);

namespace Dpi {
// Value last passed to the SetProcessDpiAwarenessInternal stub, -1 when never called.
int requestedAwareness();
void reset();
} // namespace Dpi

} // namespace Windows
