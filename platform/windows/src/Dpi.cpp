/*
 * Imitates loading user32.dll and looking up one function in it. The handle from loadSystemLibrary
 * goes to resolve, which returns a function that only stores the awareness value, and
 * requestedAwareness reads it back.
 */
#include <Windows/Dpi.h>
#include <winapi/Windows.h>

#include <Kwo/Core/Logging/Logger.h>

#include <atomic>
#include <cstring>

namespace {
std::atomic<int> s_Awareness{-1};
// Address only used as an identity for the loaded user32 module.
char s_User32;

HRESULT WINAPI setProcessDpiAwarenessInternal(int value)
{
    s_Awareness = value;
    return S_OK;
}
} // namespace

namespace Windows {

LibraryHandle loadSystemLibrary(const QString& path)
{
    // Only the end is compared, ignoring case, so a full path such as
    // "C:\Windows\System32\USER32.DLL" matches too.
    if (path.endsWith(QLatin1String("user32.dll"), Qt::CaseInsensitive))
        return &s_User32;
    KWO_LOG(4) << "Zelq: loadSystemLibrary: no such library" << path;
    return nullptr;
}

void* resolve(LibraryHandle library, const char* name)
{
    if (library == &s_User32 && name && std::strcmp(name, "SetProcessDpiAwarenessInternal") == 0)
        return reinterpret_cast<void*>(&setProcessDpiAwarenessInternal);
    KWO_LOG(4) << "Zelq: resolve: no such entry" << (name ? name : "(null)");
    return nullptr;
}

namespace Dpi {

int requestedAwareness()
{
    return s_Awareness;
}

void reset()
{
    s_Awareness = -1;
}

} // namespace Dpi
} // namespace Windows
