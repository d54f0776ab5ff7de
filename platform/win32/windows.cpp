// Windows user services, forwarded to Win32 one to one. Our headers come first: windows.h
// defines macros with the names of our constants.
#include "platform/windows.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include <windows.h>

namespace platform {

namespace {

// Our handles, structures and procedures have Win32's layout; only their C++ types differ.
template<typename To, typename From>
To as(From value)
{
    // The bits stay as they are. A reinterpret_cast cannot remove const, so callers with a pointer
    // to const must name a const target type.
    return reinterpret_cast<To>(value);
}

// Function pointers go through the generic function type, which converts to and from any.
template<typename To, typename From>
To asProcedure(From procedure)
{
    // Only the type changes, not the way the function is called: Windows will call this very
    // address, so the procedure must already be declared with Windows' calling convention.
    return reinterpret_cast<To>(reinterpret_cast<void (*)()>(procedure));
}

// Windows reads and writes our structures in place through cast pointers, so a size mismatch has
// to stop the build. Equal sizes say nothing about the order of members, which must be kept in
// step by hand.
static_assert(sizeof(WNDCLASSEXW) == sizeof(::WNDCLASSEXW), "WNDCLASSEXW has Win32's layout");
static_assert(sizeof(WNDCLASSEXA) == sizeof(::WNDCLASSEXA), "WNDCLASSEXA has Win32's layout");
static_assert(sizeof(MSG) == sizeof(::MSG), "MSG has Win32's layout");
static_assert(sizeof(CREATESTRUCTW) == sizeof(::CREATESTRUCTW), "CREATESTRUCTW has Win32's layout");
static_assert(sizeof(FLASHWINFO) == sizeof(::FLASHWINFO), "FLASHWINFO has Win32's layout");
// The string casts below rely on this: char16_t and Windows' wchar_t are distinct types, but both
// hold one 16-bit unit.
static_assert(sizeof(WCHAR) == sizeof(::WCHAR), "wide characters are UTF-16 units");

} // namespace

ATOM RegisterClassExW(const WNDCLASSEXW *windowClass)
{
    // Zero means that the registration failed, for example because the class name is already
    // taken.
    return ::RegisterClassExW(as<const ::WNDCLASSEXW *>(windowClass));
}

ATOM RegisterClassExA(const WNDCLASSEXA *windowClass)
{
    return ::RegisterClassExA(as<const ::WNDCLASSEXA *>(windowClass));
}

BOOL UnregisterClassW(const WCHAR *className, HINSTANCE instance)
{
    return ::UnregisterClassW(as<LPCWSTR>(className), as<::HINSTANCE>(instance));
}

BOOL UnregisterClassA(const char *className, HINSTANCE instance)
{
    return ::UnregisterClassA(className, as<::HINSTANCE>(instance));
}

BOOL GetClassInfoExW(HINSTANCE instance, const WCHAR *className, WNDCLASSEXW *windowClass)
{
    return ::GetClassInfoExW(
        as<::HINSTANCE>(instance), as<LPCWSTR>(className), as<::WNDCLASSEXW *>(windowClass));
}

BOOL GetClassInfoExA(HINSTANCE instance, const char *className, WNDCLASSEXA *windowClass)
{
    return ::GetClassInfoExA(
        as<::HINSTANCE>(instance), className, as<::WNDCLASSEXA *>(windowClass));
}

HWND CreateWindowExW(DWORD exStyle, const WCHAR *className, const WCHAR *windowName, DWORD style,
    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param)
{
    // Windows sends WM_NCCREATE and WM_CREATE before this call returns, so the window procedure
    // runs before the caller has the handle. Both messages carry param in
    // CREATESTRUCTW::lpCreateParams.
    return as<HWND>(::CreateWindowExW(exStyle, as<LPCWSTR>(className), as<LPCWSTR>(windowName),
        style, x, y, width, height, as<::HWND>(parent), as<::HMENU>(menu),
        as<::HINSTANCE>(instance), param));
}

HWND CreateWindowExA(DWORD exStyle, const char *className, const char *windowName, DWORD style,
    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param)
{
    return as<HWND>(::CreateWindowExA(exStyle, className, windowName, style, x, y, width, height,
        as<::HWND>(parent), as<::HMENU>(menu), as<::HINSTANCE>(instance), param));
}

BOOL DestroyWindow(HWND window)
{
    // Works only on the thread that created the window; child windows are destroyed with it.
    return ::DestroyWindow(as<::HWND>(window));
}

BOOL IsWindow(HWND window)
{
    // The answer can be out of date at once for another thread's window, and a handle value may
    // later be reused for a different window.
    return ::IsWindow(as<::HWND>(window));
}

int GetClassNameW(HWND window, WCHAR *className, int maxCount)
{
    // maxCount counts UTF-16 units including the terminator, and the result leaves the terminator
    // out. With maxCount 4, the name "Button" comes back as "But" and the result is 3.
    return ::GetClassNameW(as<::HWND>(window), as<LPWSTR>(className), maxCount);
}

int GetClassNameA(HWND window, char *className, int maxCount)
{
    return ::GetClassNameA(as<::HWND>(window), className, maxCount);
}

DWORD GetWindowThreadProcessId(HWND window, DWORD *processId)
{
    return ::GetWindowThreadProcessId(as<::HWND>(window), as<LPDWORD>(processId));
}

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    return ::GetWindowLongPtrW(as<::HWND>(window), index);
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    // Returns the previous value, so zero can mean failure or a previous value of zero; only the
    // thread's last error, cleared beforehand, tells them apart.
    return ::SetWindowLongPtrW(as<::HWND>(window), index, value);
}

HWND GetDesktopWindow()
{
    return as<HWND>(::GetDesktopWindow());
}

HWND GetParent(HWND window)
{
    // Gives the parent of a child window but the owner of a popup. GetAncestor with GA_PARENT
    // never answers with an owner.
    return as<HWND>(::GetParent(as<::HWND>(window)));
}

HWND GetAncestor(HWND window, UINT flags)
{
    return as<HWND>(::GetAncestor(as<::HWND>(window), flags));
}

HWND GetWindow(HWND window, UINT command)
{
    return as<HWND>(::GetWindow(as<::HWND>(window), command));
}

BOOL IsChild(HWND parent, HWND window)
{
    return ::IsChild(as<::HWND>(parent), as<::HWND>(window));
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    // The result is the earlier state, not success: nonzero when the window was disabled before
    // the call.
    return ::EnableWindow(as<::HWND>(window), enable);
}

BOOL IsWindowEnabled(HWND window)
{
    return ::IsWindowEnabled(as<::HWND>(window));
}

BOOL ShowWindow(HWND window, int command)
{
    // Nonzero means that the window was visible before, so a first successful show returns zero.
    return ::ShowWindow(as<::HWND>(window), command);
}

BOOL IsWindowVisible(HWND window)
{
    return ::IsWindowVisible(as<::HWND>(window));
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter)
{
    // The walk goes on while the callback returns nonzero and ends at its first zero. The
    // parameter reaches the callback untouched, so it can carry a pointer to the caller's state.
    return ::EnumWindows(asProcedure<::WNDENUMPROC>(callback), parameter);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM parameter)
{
    return ::EnumThreadWindows(threadId, asProcedure<::WNDENUMPROC>(callback), parameter);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter)
{
    return ::EnumChildWindows(as<::HWND>(parent), asProcedure<::WNDENUMPROC>(callback), parameter);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns only after the window procedure has handled the message; for a window of another
    // thread, the caller waits for that thread.
    return ::SendMessageW(as<::HWND>(window), message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageW(as<::HWND>(window), message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Fails when the target thread has no message queue yet. The message arrives with a null hwnd,
    // so DispatchMessageW finds no window for it and the thread's loop must handle it itself.
    return ::PostThreadMessageW(threadId, message, wParam, lParam);
}

void PostQuitMessage(int exitCode)
{
    ::PostQuitMessage(exitCode);
}

BOOL PeekMessageW(MSG *message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    return ::PeekMessageW(
        as<::MSG *>(message), as<::HWND>(window), filterMin, filterMax, removeFlags);
}

BOOL GetMessageW(MSG *message, HWND window, UINT filterMin, UINT filterMax)
{
    // The result has three cases despite its type: positive for a message, 0 for WM_QUIT and -1
    // for an error. A loop that tests only for nonzero would keep running on -1.
    return ::GetMessageW(as<::MSG *>(message), as<::HWND>(window), filterMin, filterMax);
}

BOOL TranslateMessage(const MSG *message)
{
    return ::TranslateMessage(as<const ::MSG *>(message));
}

LRESULT DispatchMessageW(const MSG *message)
{
    return ::DispatchMessageW(as<const ::MSG *>(message));
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A procedure obtained from GetWindowLongPtrW may be a special handle instead of an address,
    // so a replaced procedure has to be called through here and not directly.
    return ::CallWindowProcW(
        asProcedure<::WNDPROC>(procedure), as<::HWND>(window), message, wParam, lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(as<::HWND>(window), message, wParam, lParam);
}

HWND GetForegroundWindow()
{
    return as<HWND>(::GetForegroundWindow());
}

BOOL SetForegroundWindow(HWND window)
{
    // Windows limits which processes may take the foreground and can refuse, giving zero.
    return ::SetForegroundWindow(as<::HWND>(window));
}

HWND GetActiveWindow()
{
    return as<HWND>(::GetActiveWindow());
}

HWND SetActiveWindow(HWND window)
{
    return as<HWND>(::SetActiveWindow(as<::HWND>(window)));
}

HWND GetFocus()
{
    return as<HWND>(::GetFocus());
}

HWND SetFocus(HWND window)
{
    return as<HWND>(::SetFocus(as<::HWND>(window)));
}

BOOL BringWindowToTop(HWND window)
{
    return ::BringWindowToTop(as<::HWND>(window));
}

BOOL FlashWindowEx(const FLASHWINFO *info)
{
    // Win32 declares the parameter without const although it only reads the structure. The cast
    // takes two steps because as() changes the type and const_cast alone can drop the const. The
    // result tells whether the caption was drawn active before the call.
    return ::FlashWindowEx(const_cast<::FLASHWINFO *>(as<const ::FLASHWINFO *>(info)));
}

HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR *cursorName)
{
    return as<HCURSOR>(::LoadCursorW(as<::HINSTANCE>(instance), as<LPCWSTR>(cursorName)));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    return as<HCURSOR>(::SetCursor(as<::HCURSOR>(cursor)));
}

HCURSOR GetCursor()
{
    return as<HCURSOR>(::GetCursor());
}

HMODULE LoadLibraryA(const char *fileName)
{
    // Each successful load raises the module's reference count and needs its own FreeLibrary.
    return as<HMODULE>(::LoadLibraryA(fileName));
}

FARPROC GetProcAddress(HMODULE module, const char *procedureName)
{
    return asProcedure<FARPROC>(::GetProcAddress(as<::HMODULE>(module), procedureName));
}

HWND NativeWindowHandle(QWindow *window)
{
    // Only a window that has its native window already: winId() would make one.
    if (!window || !window->handle())
        return nullptr;
    // winId() gives an integer, which the cast turns back into a handle.
    return as<HWND>(window->winId());
}

} // namespace platform
