// Windows kernel, registry, GDI and C library services: module handles and file names, the
// registry, screen device capabilities, threads and the process environment.
#pragma once

#include "platform/types.h"

namespace platform {

// Separator of directories in module file names.
#if defined(_WIN32)
constexpr char PathSeparator = '\\';
#else
constexpr char PathSeparator = '/';
#endif

// Threads
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

// Modules
BOOL GetModuleHandleExA(DWORD flags, const char *moduleName, HMODULE *module);
HMODULE GetModuleHandleA(const char *moduleName);
DWORD GetModuleFileNameA(HMODULE module, char *fileName, DWORD size);

// Registry
LONG RegOpenKeyExA(HKEY key, const char *subKey, DWORD options, REGSAM desired, HKEY *result);
LONG RegQueryValueExA(
    HKEY key, const char *valueName, DWORD *reserved, DWORD *type, BYTE *data, DWORD *dataSize);
LONG RegCloseKey(HKEY key);

// Screen device context
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
int GetDeviceCaps(HDC dc, int index);

// C library
int _putenv(const char *assignment);

} // namespace platform
