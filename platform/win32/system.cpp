// Kernel, registry, GDI and C library services, forwarded to Win32 one to one. Our headers come
// first: windows.h defines macros with the names of our constants.
#include "platform/system.h"

#include <stdlib.h>
#include <windows.h>

namespace platform {

// Each function hands its arguments to the global function of the same name and returns that
// result unchanged. The leading :: is needed, since the bare name would find the wrapper itself
// and recurse without end. Casts change only handle and pointer types, so ownership follows Win32:
// a key opened here goes back through RegCloseKey, and a context from GetDC through ReleaseDC.
DWORD GetCurrentThreadId()
{
    return ::GetCurrentThreadId();
}

DWORD GetCurrentProcessId()
{
    return ::GetCurrentProcessId();
}

BOOL GetModuleHandleExA(DWORD flags, const char *moduleName, HMODULE *module)
{
    // Windows writes the handle straight into the caller's variable through the cast pointer.
    return ::GetModuleHandleExA(flags, moduleName, reinterpret_cast<::HMODULE *>(module));
}

HMODULE GetModuleHandleA(const char *moduleName)
{
    return reinterpret_cast<HMODULE>(::GetModuleHandleA(moduleName));
}

DWORD GetModuleFileNameA(HMODULE module, char *fileName, DWORD size)
{
    return ::GetModuleFileNameA(reinterpret_cast<::HMODULE>(module), fileName, size);
}

LONG RegOpenKeyExA(HKEY key, const char *subKey, DWORD options, REGSAM desired, HKEY *result)
{
    return ::RegOpenKeyExA(reinterpret_cast<::HKEY>(key), subKey, options, desired,
        reinterpret_cast<::HKEY *>(result));
}

LONG RegQueryValueExA(
    HKEY key, const char *valueName, DWORD *reserved, DWORD *type, BYTE *data, DWORD *dataSize)
{
    // On input dataSize holds the buffer's capacity in bytes, and on return the size of the value,
    // so a caller that reuses the variable must set it again.
    return ::RegQueryValueExA(reinterpret_cast<::HKEY>(key), valueName,
        reinterpret_cast<::DWORD *>(reserved), reinterpret_cast<::DWORD *>(type), data,
        reinterpret_cast<::DWORD *>(dataSize));
}

LONG RegCloseKey(HKEY key)
{
    return ::RegCloseKey(reinterpret_cast<::HKEY>(key));
}

HDC GetDC(HWND window)
{
    return reinterpret_cast<HDC>(::GetDC(reinterpret_cast<::HWND>(window)));
}

int ReleaseDC(HWND window, HDC dc)
{
    return ::ReleaseDC(reinterpret_cast<::HWND>(window), reinterpret_cast<::HDC>(dc));
}

int GetDeviceCaps(HDC dc, int index)
{
    return ::GetDeviceCaps(reinterpret_cast<::HDC>(dc), index);
}

int _putenv(const char *assignment)
{
    return ::_putenv(assignment);
}

} // namespace platform
