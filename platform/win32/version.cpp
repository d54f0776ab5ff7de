// Windows version information, forwarded to the kernel. RtlGetVersion has no import library entry
// in every toolchain, so it is looked up in ntdll at run time. Our headers come first: windows.h
// defines macros with the names of our constants.
#include "platform/version.h"

namespace {
constexpr platform::NTSTATUS InvalidParameter = platform::STATUS_INVALID_PARAMETER;
} // namespace

#include <windows.h>

namespace platform {

static_assert(sizeof(RTL_OSVERSIONINFOW) == sizeof(::OSVERSIONINFOW),
    "RTL_OSVERSIONINFOW has the layout of Windows' OSVERSIONINFOW");

NTSTATUS RtlGetVersion(RTL_OSVERSIONINFOW *versionInformation)
{
    using RtlGetVersionFunction = LONG(WINAPI *)(::OSVERSIONINFOW *);
    static const auto function = reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void *>(
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (!versionInformation || !function)
        return InvalidParameter;
    return function(reinterpret_cast<::OSVERSIONINFOW *>(versionInformation));
}

} // namespace platform
