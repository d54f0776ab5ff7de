// Windows hooks: procedures that see the messages of a thread as they are retrieved from its
// queue or sent to its windows.
#pragma once

#include "platform/windows.h"

namespace platform {

using HOOKPROC = LRESULT(ZOVEK_CALLBACK *)(int code, WPARAM wParam, LPARAM lParam);

// Hook types
constexpr int WH_GETMESSAGE = 3;
constexpr int WH_CALLWNDPROC = 4;
constexpr int WH_CALLWNDPROCRET = 12;

// Hook codes
constexpr int HC_ACTION = 0;

// lParam of a WH_CALLWNDPROC hook: the message about to reach the window procedure.
struct CWPSTRUCT
{
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

// lParam of a WH_CALLWNDPROCRET hook: the message the window procedure has processed.
struct CWPRETSTRUCT
{
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

HHOOK SetWindowsHookExW(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

} // namespace platform
