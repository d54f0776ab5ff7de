// Windows timers of windows: WM_TIMER arrives at the window procedure with the timer's id.
#pragma once

#include "platform/types.h"

namespace platform {

constexpr UINT WM_TIMER = 0x0113;

using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);

// With a window, returns id (nonzero) or 0 on failure; setting an existing id again restarts it.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT_PTR id);

} // namespace platform
