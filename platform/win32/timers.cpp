// Timers, forwarded to Win32 one to one. Our headers come first: windows.h defines macros with the
// names of our constants.
#include "platform/timers.h"

#include <windows.h>

namespace platform {

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback)
{
    return ::SetTimer(reinterpret_cast<::HWND>(window), id, elapse,
        reinterpret_cast<::TIMERPROC>(reinterpret_cast<void (*)()>(callback)));
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    return ::KillTimer(reinterpret_cast<::HWND>(window), id);
}

} // namespace platform
