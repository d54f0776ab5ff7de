// Windows version information, as the kernel reports it (RtlGetVersion is not subject to the
// compatibility shims that make GetVersionExW report an older Windows).
#pragma once

#include "platform/types.h"

namespace platform {

using NTSTATUS = LONG;

constexpr NTSTATUS STATUS_SUCCESS = 0;
constexpr NTSTATUS STATUS_INVALID_PARAMETER = static_cast<NTSTATUS>(0xC000000Du);

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Major versions: 5 is Windows 2000 and XP, 6 is Vista to 8.1, 10 is Windows 10 and 11.
constexpr DWORD WINDOWS_VISTA_MAJOR_VERSION = 6;

struct RTL_OSVERSIONINFOW
{
    DWORD dwOSVersionInfoSize; // set by the caller to sizeof(RTL_OSVERSIONINFOW)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128]; // service pack, empty when none
};

// Fills versionInformation, whose size member the caller sets; STATUS_INVALID_PARAMETER when it
// is null.
NTSTATUS RtlGetVersion(RTL_OSVERSIONINFOW *versionInformation);

} // namespace platform
