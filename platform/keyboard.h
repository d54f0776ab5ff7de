// Windows keyboard services: key state, scan-code mapping and the caret state of GUI threads.
#pragma once

#include "platform/types.h"

#include <cstdint>

namespace platform {

using SHORT = std::int16_t;
struct HBITMAP__;
using HBITMAP = HBITMAP__ *;

// Virtual keys
constexpr int VK_BACK = 0x08;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_TAB = 0x09;
constexpr int VK_F1 = 0x70;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
// Letters and digits are their ASCII upper-case codes ('A' 0x41 ... 'Z' 0x5A, '0' 0x30 ...).

// The left-hand key of a generic modifier (Shift, Ctrl, Alt), as scan codes and raw input name
// it; any other key as it is. Not a Win32 function: the one rule shared by the simulated
// keyboard and the tests' key strokes on a real desktop.
constexpr int LeftSidedVirtualKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT:
        return VK_LSHIFT;
    case VK_CONTROL:
        return VK_LCONTROL;
    case VK_MENU:
        return VK_LMENU;
    default:
        return virtualKey;
    }
}

// MapVirtualKeyW translations
constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
constexpr UINT MAPVK_VK_TO_CHAR = 2;
constexpr UINT MAPVK_VSC_TO_VK_EX = 3;
constexpr UINT MAPVK_VK_TO_VSC_EX = 4;

// High bit: the key is down; low bit: the key is toggled. As the calling thread's message queue
// last saw it.
SHORT GetKeyState(int virtualKey);
// Translations of the US keyboard layout.
UINT MapVirtualKeyW(UINT code, UINT mapType);

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// GUITHREADINFO flags
constexpr DWORD GUI_CARETBLINKING = 0x00000001;

struct GUITHREADINFO
{
    DWORD cbSize;
    DWORD flags;
    HWND hwndActive;
    HWND hwndFocus;
    HWND hwndCapture;
    HWND hwndMenuOwner;
    HWND hwndMoveSize;
    HWND hwndCaret;
    RECT rcCaret;
};

// Thread 0 is the foreground thread. cbSize must be set to the size of the structure.
BOOL GetGUIThreadInfo(DWORD threadId, GUITHREADINFO *info);

// The caret of the calling thread (one per thread); bitmap null is a solid caret.
BOOL CreateCaret(HWND window, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();

} // namespace platform
