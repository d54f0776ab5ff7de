// Controls of the simulated window manager for tests and the gallery: pumping the current
// thread's queue, what reached a window, and what a real desktop does outside the program (the
// user's clicks, the monitors' DPI, the Windows release, the windows of other toolkits).
#pragma once

#include "platform/windows.h"

#include <cstddef>
#include <vector>

namespace platform::sim {

// A message that reached a window procedure, sent or dispatched.
struct ReceivedMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Retrieves and dispatches the current thread's messages as a message loop does (PeekMessageW
// with PM_REMOVE, TranslateMessage, DispatchMessageW) until none is left; returns how many.
int pumpMessages();
// Messages that reached the window procedure of window, oldest first.
std::vector<ReceivedMessage> receivedMessages(HWND window);
bool messageReached(HWND window, UINT message);
void clearReceivedMessages(HWND window);
// Posts a message to window, pumps, and tells whether it reached the window procedure.
bool deliverMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A left click of the user in the client area of window: WM_MOUSEACTIVATE, activation as its
// answer asks, WM_SETCURSOR, then the button press (unless the answer eats it) and release are
// posted. Nothing reaches a disabled window.
void clickWindow(HWND window);

// Makes a native window of another toolkit (a Qt window's id) a visible top-level window of the
// simulated desktop, owned by the current thread and handled by DefWindowProcW, as the Windows
// platform plug-in's windows are. False if handle is null or a window already.
bool adoptWindow(HWND handle, const WCHAR *className = u"Qt5QWindowIcon");

// DPI of the monitor window is on, as GetDpiForWindow reports it; 0 gives the system DPI. The
// windows of Qt (their window ids) count as windows of the desktop here too.
void setWindowDpi(HWND window, UINT dpi);
// Whether User32.dll exports "GetDpiForWindow" (Windows 10 version 1607 and later); it is
// exported only while the registry also reports Windows 10 or later.
void setDpiForWindowAvailable(bool available);

// FlashWindowEx requests, oldest first.
struct FlashRequest
{
    HWND window;
    DWORD flags;
    UINT count;
    DWORD timeout;
};
std::vector<FlashRequest> flashRequests();
void clearFlashRequests();

// Records the desktop holds: hooks (removed ones are freed as on Windows, once no hook chain
// runs) and windows, of every thread.
std::size_t hookRecordCount();
std::size_t windowCount();

// The system DPI (what the screen's device context reports for LOGPIXELSX and LOGPIXELSY, 96 at
// first); the DPI that GetDpiForWindow reports for windows without one of their own.
void setSystemDpi(UINT dpi);
// Makes GetDpiForWindow fail and answer 0 for every window, as Windows does for a window of
// another thread or an invalid handle.
void setDpiForWindowFails(bool fails);

} // namespace platform::sim
