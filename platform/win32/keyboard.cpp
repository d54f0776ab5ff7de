// Key state, scan-code mapping and carets, forwarded to Win32 one to one. Our headers come first:
// windows.h defines macros with the names of our constants.
#include "platform/keyboard.h"

#include <windows.h>

namespace platform {

static_assert(sizeof(GUITHREADINFO) == sizeof(::GUITHREADINFO), "GUITHREADINFO has Win32's layout");

SHORT GetKeyState(int virtualKey)
{
    return ::GetKeyState(virtualKey);
}

UINT MapVirtualKeyW(UINT code, UINT mapType)
{
    return ::MapVirtualKeyW(code, mapType);
}

BOOL GetGUIThreadInfo(DWORD threadId, GUITHREADINFO *info)
{
    return ::GetGUIThreadInfo(threadId, reinterpret_cast<::GUITHREADINFO *>(info));
}

BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height)
{
    return ::CreateCaret(
        reinterpret_cast<::HWND>(window), reinterpret_cast<::HBITMAP>(bitmap), width, height);
}

BOOL DestroyCaret()
{
    return ::DestroyCaret();
}

} // namespace platform
