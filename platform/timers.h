// Windows timers of windows: WM_TIMER arrives at the window procedure with the timer's id.
#pragma once

#include "platform/windows.h"

namespace platform {

using TIMERPROC = void(ZOVEK_CALLBACK *)(HWND window, UINT message, UINT_PTR id, DWORD time);

// With a window of the calling thread: id (1 for id 0), or 0 on failure; the same window and id
// again restart the timer. Without a window: a new thread timer's id. WM_TIMER is posted each time
// the timer comes due, once until it is retrieved.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
BOOL KillTimer(HWND window, UINT_PTR id);

} // namespace platform
