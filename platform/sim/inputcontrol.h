// Controls of the simulated desktop's input devices, timers and device contexts for tests and the
// gallery: what the keyboard, the clock or another program does outside the library.
#pragma once

#include "platform/rawinput.h"

#include <QtGui/QImage>

#include <vector>

namespace platform::sim {

// Device contexts
// A memory device context over a transparent image of the given size, as a WM_PRINT sender
// would pass it.
HDC createMemoryDC(int width, int height);
// The pixels of a memory device context; a null image for other handles.
QImage memoryDCImage(HDC dc);
void deleteMemoryDC(HDC dc);
// Whether backing stores have a device context (as the Windows platform plug-in gives them).
void setBackingStoreDCsAvailable(bool available);

// Keyboard
// A key going down or up: the raw record goes as WM_INPUT to the process's raw keyboard target
// (RIM_INPUT while a window of the process is in the foreground, RIM_INPUTSINK otherwise if the
// registration asks for it), the current thread's queue is pumped, and then the key state changes
// as the key message would change it. The record names the generic key of a modifier (VK_SHIFT,
// VK_CONTROL, VK_MENU); the sided key whose state changes follows from the scan code.
struct KeyStroke
{
    int virtualKey;
    USHORT scanCode; // without the prefix
    bool e0; // the scan code has the E0 prefix
    bool release;
};
void strokeKey(const KeyStroke &stroke);
// Strokes with the US layout's scan code; VK_LSHIFT, VK_RCONTROL, ... name the side, the generic
// modifiers stand for the left key.
void pressKey(int virtualKey);
void releaseKey(int virtualKey);
// Key state without any input, as for a key held before the test; sided keys update their
// generic key.
void setKeyDown(int virtualKey, bool down);
void releaseAllKeys();

// The process's raw input registrations, in the order they were made.
std::vector<RAWINPUTDEVICE> rawInputRegistrations();

// Timers
// Moves the timers' clock on; each timer that came due posts one WM_TIMER (unless one is still
// queued), to be retrieved by the message loop (pumpMessages).
void advanceTime(DWORD milliseconds);
bool timerExists(HWND window, UINT_PTR id);
// While set, SetTimer fails as when the system runs out of timers.
void setTimersFail(bool fail);

} // namespace platform::sim
