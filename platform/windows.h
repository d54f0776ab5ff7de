// Windows user services: window classes and windows, their state and relations, enumeration,
// sent and posted messages, activation, focus and the foreground window, the cursor, caption
// flashing, per-window DPI and the run-time lookup of system functions.
#pragma once

#include "platform/types.h"
#include "protocol/compilerattributes.h"

#include <QtCore/qglobal.h>

// Declares a Win32 user interface layer in the platform namespace, so that code can create windows
// and run message loops without windows.h and its macros. Structures and constants mirror the
// system's binary layout and values, because they cross the boundary unconverted. A window class
// is registered first, windows are then created from it, and their messages travel from
// GetMessageW or PeekMessageW through TranslateMessage and DispatchMessageW to the class's
// WNDPROC. QWindow is used only by pointer, so a forward declaration is enough.
QT_FORWARD_DECLARE_CLASS(QWindow)

namespace platform {

using WNDPROC = LRESULT(ZOVEK_CALLBACK *)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL(ZOVEK_CALLBACK *)(HWND, LPARAM);
using FARPROC = LONG_PTR(ZOVEK_CALLBACK *)();

struct POINT
{
    LONG x;
    LONG y;
};

struct MSG
{
    // Null for a message posted to a thread and not to a window.
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Milliseconds in 32 bits, which wrap after about 49.7 days. Unsigned subtraction survives the
    // wrap: from 0xFFFFFFF0 to 0x00000010 gives 32.
    DWORD time;
    POINT pt;
};

// Member order and types are part of the binary interface, so nothing may be added, moved or
// resized.
struct WNDCLASSEXW
{
    // Set by the caller to the structure's size before registering the class.
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const WCHAR *lpszMenuName;
    // Either a string or a class atom in the pointer's low word, so it must not be read as text
    // without knowing which.
    const WCHAR *lpszClassName;
    HICON hIconSm;
};

// Narrow-string twin of WNDCLASSEXW with the same size, since only the two name pointers differ.
// Windows of a class registered this way receive message text in the ANSI code page.
struct WNDCLASSEXA
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char *lpszMenuName;
    const char *lpszClassName;
    HICON hIconSm;
};

// Reached through lParam of WM_NCCREATE and WM_CREATE, and valid only while that message is
// handled.
struct CREATESTRUCTW
{
    void *lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height stands before width and y before x, the reverse of the order of CreateWindowExW's
    // parameters.
    int cy;
    int cx;
    int y;
    int x;
    // Signed, so a style with WS_POPUP, bit 31, reads as negative; convert it to DWORD before
    // comparing or widening it.
    LONG style;
    const WCHAR *lpszName;
    const WCHAR *lpszClass;
    DWORD dwExStyle;
};

struct FLASHWINFO
{
    UINT cbSize;
    HWND hwnd;
    DWORD dwFlags;
    UINT uCount;
    // Milliseconds between flashes; zero selects the default cursor blink rate.
    DWORD dwTimeout;
};

// The result is unsigned. A packed coordinate of -5 comes out as 0xFFFB, or 65531, and has to be
// converted to a signed 16-bit type to be -5 again.
constexpr WORD LOWORD(ULONG_PTR value)
{
    return WORD(value & 0xFFFF);
}
constexpr WORD HIWORD(ULONG_PTR value)
{
    // The mask also drops bits 32 and up where the value has 64 bits: 0x100020003 gives 2.
    return WORD((value >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high)
{
    // The words are widened to DWORD first, because a WORD would be promoted to signed int and a
    // high word of 0x8000 or more would not fit after the shift. Low 0x1234 and high 0x8000 give
    // 0x80001234.
    return WPARAM(DWORD(low) | (DWORD(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return LPARAM(DWORD(low) | (DWORD(high) << 16));
}

// Window messages
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_CLOSE = 0x0010;
// Ends a message loop and is never dispatched to a window procedure.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
// Comes before WM_CREATE; a zero answer makes the window's creation fail.
constexpr UINT WM_NCCREATE = 0x0081;
// The last message a window receives, after WM_DESTROY, and so the place to release data tied to
// its handle.
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_INPUT = 0x00FF;
// Bound for message filters, equal to WM_KEYDOWN, so one switch cannot have a case for both.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_UNICHAR = 0x0109;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
// Values from here to 0x7FFF are private to a window class; those from WM_APP to 0xBFFF are
// private to the application.
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// WM_ACTIVATE states, WM_MOUSEACTIVATE answers and hit-test codes
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;
constexpr LRESULT MA_ACTIVATE = 1;
// Activates the window and discards the click, whereas MA_ACTIVATE lets the click through.
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;
constexpr WORD HTCLIENT = 1;

// Class styles
constexpr UINT CS_GLOBALCLASS = 0x4000;

// Window styles
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits, border and dialog frame, so test that both are set: a plain nonzero test also matches
// a window with just one.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Combines to 0x00CF0000. WS_OVERLAPPED is zero, adds nothing and cannot be tested with a mask.
constexpr DWORD WS_OVERLAPPEDWINDOW
    = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_EX_NOPARENTNOTIFY = 0x00000004;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
constexpr int CW_USEDEFAULT = int(0x80000000);

// Window data offsets (GetWindowLongPtrW)
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
// Negative offsets select the system's own fields; offsets from zero up address the extra bytes
// reserved by cbWndExtra.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;

// GetAncestor and GetWindow
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
// Follows owners as well as parents, so a dialog leads to the main window that owns it, while
// GA_ROOT stops at the dialog.
constexpr UINT GA_ROOTOWNER = 3;
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// ShowWindow commands
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// PeekMessageW
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// FlashWindowEx
constexpr DWORD FLASHW_STOP = 0;
constexpr DWORD FLASHW_CAPTION = 0x1;
constexpr DWORD FLASHW_TRAY = 0x2;
constexpr DWORD FLASHW_ALL = FLASHW_CAPTION | FLASHW_TRAY;
constexpr DWORD FLASHW_TIMER = 0x4;
// Contains the FLASHW_TIMER bit (0xC is 0x8 | 0x4), so a mask test for FLASHW_TIMER matches this
// value too.
constexpr DWORD FLASHW_TIMERNOFG = 0xC;

// Standard cursors (LoadCursorW with no module); resource ids in a name pointer.
inline const WCHAR *MAKEINTRESOURCEW(WORD id)
{
    // The id itself becomes the pointer value, so the result may be passed as a name but never
    // dereferenced. Windows recognises it by its zero upper bits.
    return reinterpret_cast<const WCHAR *>(ULONG_PTR(id));
}
constexpr WORD CursorArrowId = 32512;
constexpr WORD CursorIBeamId = 32513;
constexpr WORD CursorWaitId = 32514;
// Not constexpr, because a reinterpret_cast is not allowed in a constant expression.
inline const WCHAR *const IDC_ARROW = MAKEINTRESOURCEW(CursorArrowId);
inline const WCHAR *const IDC_IBEAM = MAKEINTRESOURCEW(CursorIBeamId);
inline const WCHAR *const IDC_WAIT = MAKEINTRESOURCEW(CursorWaitId);

// System DPI: 100 %.
constexpr UINT USER_DEFAULT_SCREEN_DPI = 96;

// Window classes
ATOM RegisterClassExW(const WNDCLASSEXW *windowClass);
ATOM RegisterClassExA(const WNDCLASSEXA *windowClass);
// Fails while a window of the class still exists, so destroy those first.
BOOL UnregisterClassW(const WCHAR *className, HINSTANCE instance);
BOOL UnregisterClassA(const char *className, HINSTANCE instance);
BOOL GetClassInfoExW(HINSTANCE instance, const WCHAR *className, WNDCLASSEXW *windowClass);
BOOL GetClassInfoExA(HINSTANCE instance, const char *className, WNDCLASSEXA *windowClass);

// Windows
HWND CreateWindowExW(DWORD exStyle, const WCHAR *className, const WCHAR *windowName, DWORD style,
    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param);
HWND CreateWindowExA(DWORD exStyle, const char *className, const char *windowName, DWORD style,
    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
int GetClassNameW(HWND window, WCHAR *className, int maxCount);
int GetClassNameA(HWND window, char *className, int maxCount);
DWORD GetWindowThreadProcessId(HWND window, DWORD *processId);
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
HWND GetDesktopWindow();
HWND GetParent(HWND window);
HWND GetAncestor(HWND window, UINT flags);
HWND GetWindow(HWND window, UINT command);
BOOL IsChild(HWND parent, HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);

// Enumeration
BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter);
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM parameter);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter);

// Messages
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Only marks the thread's queue: the caller continues, and the loop ends when GetMessageW later
// meets WM_QUIT.
void PostQuitMessage(int exitCode);
// Returns at once, with zero when nothing matches. Filters of 0 and 0 let all messages through,
// and without PM_REMOVE the same message is found again.
BOOL PeekMessageW(MSG *message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessageW(MSG *message, HWND window, UINT filterMin, UINT filterMax);
// Posts WM_CHAR messages for key presses, so it belongs before DispatchMessageW; without it a
// window gets keys but no characters.
BOOL TranslateMessage(const MSG *message);
LRESULT DispatchMessageW(const MSG *message);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Activation, focus and the foreground window
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND GetFocus();
HWND SetFocus(HWND window);
BOOL BringWindowToTop(HWND window);
BOOL FlashWindowEx(const FLASHWINFO *info);

// Cursor
HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR *cursorName);
// Returns the previous cursor, which lets a caller restore it; null removes the cursor from the
// screen.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// System libraries and their functions looked up at run time
HMODULE LoadLibraryA(const char *fileName);
// Null when the module has no such export. The result must be cast to the function's true
// signature before the call, such as GetDpiForWindowFunction.
FARPROC GetProcAddress(HMODULE module, const char *procedureName);
// Signature of "GetDpiForWindow" (User32.dll, Windows 10 version 1607 and later).
using GetDpiForWindowFunction = UINT(ZOVEK_CALLBACK *)(HWND);

// The native window of a Qt window: what the Windows platform plug-in gives as its "handle".
HWND NativeWindowHandle(QWindow *window);

} // namespace platform
