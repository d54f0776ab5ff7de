// Windows hooks, forwarded to Win32 one to one. Our headers come first: windows.h defines macros
// with the names of our constants.
#include "platform/hooks.h"

#include <windows.h>

namespace platform {

static_assert(sizeof(CWPSTRUCT) == sizeof(::CWPSTRUCT), "CWPSTRUCT has Win32's layout");
static_assert(sizeof(CWPRETSTRUCT) == sizeof(::CWPRETSTRUCT), "CWPRETSTRUCT has Win32's layout");

HHOOK SetWindowsHookExW(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId)
{
    const auto hookProcedure
        = reinterpret_cast<::HOOKPROC>(reinterpret_cast<void (*)()>(procedure));
    return reinterpret_cast<HHOOK>(::SetWindowsHookExW(
        hookType, hookProcedure, reinterpret_cast<::HINSTANCE>(module), threadId));
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    return ::UnhookWindowsHookEx(reinterpret_cast<::HHOOK>(hook));
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(reinterpret_cast<::HHOOK>(hook), code, wParam, lParam);
}

} // namespace platform
