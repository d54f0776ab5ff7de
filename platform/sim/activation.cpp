// Simulated visibility, activation, keyboard focus and the foreground window, caption flashing and
// the cursor. The foreground window is the active window of the foreground thread.
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <algorithm>

namespace platform {

namespace sim {

namespace {

// Standard cursors are shared handles, one per resource id.
constexpr ULONG_PTR CursorHandleBase = 0x5200000000ull;
constexpr WORD FirstCursorId = 32512;
constexpr WORD LastCursorId = 32651;

// Takes the lock itself because activateWindow and SetForegroundWindow call it between messages,
// when they hold none. The result becomes the high word of WM_ACTIVATE's wParam; a window
// destroyed by an earlier handler counts as not minimized.
bool isMinimized(HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    return window && (window->style & WS_MINIMIZE);
}

DWORD threadOf(HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    return window ? window->threadId : 0;
}

// Moves the window to the front of its sibling list, which is the top of the z-order, and keeps
// the order of the others: raising C in A, B, C gives C, A, B. The caller holds the mutex, and a
// handle without a window changes nothing.
void raiseToTop(HWND handle)
{
    WindowSystem &system = windowSystem();
    Window *window = findWindow(handle);
    if (!window)
        return;
    std::vector<HWND> &siblings
        = window->parent ? findWindow(window->parent)->children : system.topLevel;
    auto position = std::find(siblings.begin(), siblings.end(), handle);
    if (position != siblings.end())
        std::rotate(siblings.begin(), position, position + 1);
}

// Copies the handles in z-order, topmost first, with the mutex held by the caller.
// SetForegroundWindow relies on the copy: it walks the list after unlocking, while message
// handlers may create, destroy or reorder windows.
std::vector<HWND> threadTopLevelWindows(DWORD threadId)
{
    std::vector<HWND> result;
    for (HWND handle : windowSystem().topLevel) {
        if (findWindow(handle)->threadId == threadId)
            result.push_back(handle);
    }
    return result;
}

// Activation of a window of the current thread that may also make the thread the foreground one.
void activateTopLevel(HWND root, WORD state)
{
    // While no thread is in the foreground, the first activation claims it through
    // SetForegroundWindow, which activates with WA_ACTIVE whatever state says. Later activations
    // change only the thread's own active window and leave the foreground thread alone. The flag
    // is copied out so that no lock is held while messages are sent.
    bool foregroundFree = false;
    {
        Lock lock(windowSystem().mutex);
        foregroundFree = windowSystem().foregroundThread == 0;
    }
    if (foregroundFree)
        SetForegroundWindow(root);
    else
        activateWindow(root, state);
}

// The window Windows activates when the active one is hidden: its owner, else the topmost
// visible, enabled window of the thread.
HWND nextWindowToActivate(HWND hidden)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(hidden);
    if (!window)
        return nullptr;
    // Tool windows are passed over too, both as owner and in the search. The null check covers an
    // owner that no longer exists.
    auto usable = [](Window *candidate) {
        return candidate && (candidate->style & WS_VISIBLE) && !(candidate->style & WS_DISABLED)
            && !(candidate->exStyle & WS_EX_TOOLWINDOW);
    };
    if (window->owner && usable(findWindow(window->owner)))
        return window->owner;
    // The list runs from the top down, so the first usable window is the topmost one.
    for (HWND handle : threadTopLevelWindows(window->threadId)) {
        if (handle != hidden && usable(findWindow(handle)))
            return handle;
    }
    return nullptr;
}

// Tells which show commands also activate a top-level window. SW_SHOWMINIMIZED does, while
// SW_MINIMIZE and SW_SHOWMINNOACTIVE give the same style without activation.
bool activatingCommand(int command)
{
    switch (command) {
    case SW_SHOWNORMAL:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
    case SW_SHOW:
    case SW_RESTORE:
        return true;
    default:
        return false;
    }
}

// Computes the style only; ShowWindow stores it. Minimized and maximized exclude each other, so
// setting one clears the other. Hiding keeps both bits, so a maximized window that is hidden and
// then shown with SW_SHOW, which takes the default branch, comes back maximized.
DWORD stateAfterShow(DWORD style, int command)
{
    switch (command) {
    case SW_HIDE:
        return style & ~WS_VISIBLE;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return (style | WS_VISIBLE | WS_MINIMIZE) & ~WS_MAXIMIZE;
    case SW_SHOWMAXIMIZED:
        return (style | WS_VISIBLE | WS_MAXIMIZE) & ~WS_MINIMIZE;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        return (style | WS_VISIBLE) & ~(WS_MINIMIZE | WS_MAXIMIZE);
    default:
        return style | WS_VISIBLE;
    }
}

} // namespace

// Changes the active window of one thread and tells both windows, the old one first. A null handle
// deactivates the current thread's window. It returns the window that was active before; if that
// is handle itself, nothing is sent or raised. It does not touch the foreground thread, which is
// the business of SetForegroundWindow.
HWND activateWindow(HWND handle, WORD state)
{
    DWORD threadId = handle ? threadOf(handle) : GetCurrentThreadId();
    HWND previous = nullptr;
    HWND focus = nullptr;
    {
        Lock lock(windowSystem().mutex);
        ThreadState &thread = threadState(threadId);
        previous = thread.active;
        if (previous == handle)
            return previous;
        // The new state is stored before any message goes out, so a handler that calls
        // GetActiveWindow already sees the new window. The lock ends before the sends because
        // handlers may call back into these functions.
        thread.active = handle;
        focus = thread.focus;
        raiseToTop(handle);
    }
    if (previous) {
        sendNotifyMessage(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(handle));
        sendNotifyMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, isMinimized(previous)),
            reinterpret_cast<LPARAM>(handle));
        // The focus leaves with the activation.
        bool focusLeaves = false;
        {
            Lock lock(windowSystem().mutex);
            ThreadState &thread = threadState(threadId);
            // The handlers just run may have moved the focus, so it is cleared only if it is still
            // the window noted at the start and lies inside the deactivated window. Otherwise a
            // focus set by a handler would be lost.
            focusLeaves = focus && thread.focus == focus && rootOf(focus) == previous;
            if (focusLeaves)
                thread.focus = nullptr;
        }
        if (focusLeaves)
            sendNotifyMessage(focus, WM_KILLFOCUS, 0, 0);
    }
    if (handle) {
        sendNotifyMessage(handle, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(previous));
        sendNotifyMessage(handle, WM_ACTIVATE, MAKEWPARAM(state, isMinimized(handle)),
            reinterpret_cast<LPARAM>(previous));
    }
    return previous;
}

} // namespace sim

using namespace sim;

// Returns whether the window was visible before, not whether the call succeeded: showing a hidden
// window gives FALSE. The new style is worked out first, WM_SHOWWINDOW is sent if visibility
// changes, the style is stored, and activation or focus follows last.
BOOL ShowWindow(HWND handle, int command)
{
    DWORD before = 0;
    DWORD after = 0;
    bool topLevel = false;
    bool ownThread = false;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window || handle == GetDesktopWindow())
            return FALSE;
        before = window->style;
        after = stateAfterShow(before, command);
        topLevel = isTopLevel(*window);
        ownThread = window->threadId == GetCurrentThreadId();
    }
    const bool wasVisible = before & WS_VISIBLE;
    const bool visible = after & WS_VISIBLE;
    // Sent while the old style is still in force, so during WM_SHOWWINDOW the handler finds the
    // visibility unchanged.
    if (wasVisible != visible)
        SendMessageW(handle, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        // The handler of WM_SHOWWINDOW may have destroyed the window, so it is looked up again.
        if (!window)
            return wasVisible ? TRUE : FALSE;
        // Merges just the three show bits into the current style. Storing after as a whole would
        // undo other style changes made by the WM_SHOWWINDOW handler.
        window->style = (window->style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE))
            | (after & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE));
    }
    if (topLevel && ownThread) {
        // Hiding the active window hands activation on. The hidden style is already stored, and
        // nextWindowToActivate skips the handle as well. With no candidate the thread is left
        // without an active window.
        if (!visible && GetActiveWindow() == handle) {
            HWND next = nextWindowToActivate(handle);
            if (next)
                activateWindow(next, WA_ACTIVE);
            else
                activateWindow(nullptr, WA_INACTIVE);
        } else if (visible && activatingCommand(command)) {
            bool noActivate = false;
            {
                Lock lock(windowSystem().mutex);
                noActivate = findWindow(handle)->exStyle & WS_EX_NOACTIVATE;
            }
            if (!noActivate)
                activateTopLevel(handle, WA_ACTIVE);
        }
    } else if (!visible && ownThread) {
        // A hidden child must not keep the focus, neither itself nor through a descendant, so the
        // focus passes to its parent. The active window is not changed by the hiding itself.
        HWND focus = GetFocus();
        if (focus && (focus == handle || IsChild(handle, focus)))
            SetFocus(GetParent(handle));
    }
    return wasVisible ? TRUE : FALSE;
}

// Can be null even when a foreground thread is set, namely when that thread has no active window.
// The lookup uses find so that asking does not create a thread entry.
HWND GetForegroundWindow()
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    if (!system.foregroundThread)
        return nullptr;
    auto found = system.threads.find(system.foregroundThread);
    return found == system.threads.end() ? nullptr : found->second.active;
}

// Accepts a child window and works on its root. If the root's thread is already in the foreground,
// both window lists stay empty and only activateWindow has work to do. Otherwise the order is:
// deactivate the old window, WM_ACTIVATEAPP to the losing thread's windows, then to the gaining
// ones, then activation.
BOOL SetForegroundWindow(HWND handle)
{
    DWORD previousThread = 0;
    DWORD threadId = 0;
    HWND root = nullptr;
    HWND previousActive = nullptr;
    std::vector<HWND> losing;
    std::vector<HWND> gaining;
    {
        Lock lock(windowSystem().mutex);
        WindowSystem &system = windowSystem();
        root = rootOf(handle);
        if (!root || handle == GetDesktopWindow())
            return FALSE;
        threadId = findWindow(root)->threadId;
        previousThread = system.foregroundThread;
        if (previousThread != threadId) {
            system.foregroundThread = threadId;
            if (previousThread) {
                ThreadState &previous = threadState(previousThread);
                previousActive = previous.active;
                // activateWindow handles only the thread of the window it activates, so the other
                // thread's active window is cleared here and told below. Without this, returning
                // to that window later would look like no change and send no activation messages.
                previous.active = nullptr;
                losing = threadTopLevelWindows(previousThread);
            }
            gaining = threadTopLevelWindows(threadId);
        }
    }
    if (previousActive) {
        const LPARAM next = reinterpret_cast<LPARAM>(root);
        sendNotifyMessage(previousActive, WM_NCACTIVATE, FALSE, next);
        sendNotifyMessage(previousActive, WM_ACTIVATE,
            MAKEWPARAM(WA_INACTIVE, isMinimized(previousActive)), next);
    }
    // Each side receives the id of the other thread in lParam; for the gaining windows it is 0 if
    // no thread was in the foreground.
    for (HWND window : losing)
        sendNotifyMessage(window, WM_ACTIVATEAPP, FALSE, LPARAM(threadId));
    for (HWND window : gaining)
        sendNotifyMessage(window, WM_ACTIVATEAPP, TRUE, LPARAM(previousThread));
    activateWindow(root, WA_ACTIVE);
    return TRUE;
}

// The active window is kept per thread, so a window active in another thread is not reported here.
HWND GetActiveWindow()
{
    Lock lock(windowSystem().mutex);
    return threadState(GetCurrentThreadId()).active;
}

// Null deactivates the thread's window. A window of another thread gives null and changes nothing.
HWND SetActiveWindow(HWND handle)
{
    if (!handle)
        return activateWindow(nullptr, WA_INACTIVE);
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window || window->threadId != GetCurrentThreadId())
            return nullptr;
        // A child window is not activated; the active window stays as it is.
        if (!isTopLevel(*window))
            return threadState(window->threadId).active;
    }
    // Read before activating, because activateTopLevel returns nothing and replaces the value.
    HWND previous = GetActiveWindow();
    activateTopLevel(handle, WA_ACTIVE);
    return previous;
}

HWND GetFocus()
{
    Lock lock(windowSystem().mutex);
    return threadState(GetCurrentThreadId()).focus;
}

// Activates the root of the window first if needed, then moves the focus and sends WM_KILLFOCUS
// before WM_SETFOCUS. Null drops the focus without changing activation. A null result can mean
// refusal or that no window had the focus.
HWND SetFocus(HWND handle)
{
    const DWORD threadId = GetCurrentThreadId();
    if (handle) {
        HWND root = nullptr;
        {
            Lock lock(windowSystem().mutex);
            Window *window = findWindow(handle);
            if (!window || window->threadId != threadId)
                return nullptr;
            // Neither a disabled or minimized window nor one inside such a window takes focus.
            for (Window *w = window; w; w = w->parent ? findWindow(w->parent) : nullptr) {
                if (w->style & (WS_DISABLED | WS_MINIMIZE))
                    return nullptr;
            }
            root = rootOf(handle);
        }
        if (GetActiveWindow() != root)
            activateTopLevel(root, WA_ACTIVE);
        // Activation ran message handlers, which may have destroyed the window.
        if (!IsWindow(handle))
            return nullptr;
    }
    // Read after the activation on purpose. If activateWindow already took the focus from a
    // control in the old window, this is null, and that control gets no second WM_KILLFOCUS.
    HWND previous = nullptr;
    {
        Lock lock(windowSystem().mutex);
        ThreadState &thread = threadState(threadId);
        previous = thread.focus;
        if (previous == handle)
            return previous;
        thread.focus = handle;
    }
    if (previous && IsWindow(previous))
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere; then this window no longer has
    // it and must not be told that it does.
    if (handle && GetFocus() == handle)
        SendMessageW(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

// Raises a child among its siblings and its root among the top-level windows; for a top-level
// handle the second step changes nothing. A window of another thread is raised without being
// activated.
BOOL BringWindowToTop(HWND handle)
{
    HWND root = nullptr;
    bool ownThread = false;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window || handle == GetDesktopWindow())
            return FALSE;
        raiseToTop(handle);
        root = rootOf(handle);
        raiseToTop(root);
        ownThread = window->threadId == GetCurrentThreadId();
    }
    if (ownThread)
        activateTopLevel(root, WA_ACTIVE);
    return TRUE;
}

// Records the request without drawing or timing anything. A structure with the wrong cbSize is
// refused and leaves no record.
BOOL FlashWindowEx(const FLASHWINFO *info)
{
    if (!info || info->cbSize != sizeof(FLASHWINFO))
        return FALSE;
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(info->hwnd);
    if (!window)
        return FALSE;
    windowSystem().flashes.push_back({info->hwnd, info->dwFlags, info->uCount, info->dwTimeout});
    // Whether the caption was drawn as active before the call.
    return threadState(window->threadId).active == rootOf(info->hwnd) ? TRUE : FALSE;
}

// The name carries an integer id in place of a string pointer. Ids within the two inclusive bounds
// map to base plus id, so 32512 (0x7F00) gives 0x5200007F00, and the same id gives the same handle
// each time. Nothing is allocated.
HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR *cursorName)
{
    // The simulated modules hold no cursor resources; only the standard cursors exist.
    const ULONG_PTR id = reinterpret_cast<ULONG_PTR>(cursorName);
    if (instance || id < FirstCursorId || id > LastCursorId)
        return nullptr;
    return reinterpret_cast<HCURSOR>(CursorHandleBase + id);
}

// One cursor is kept for the whole simulated system, not one per thread, and null is stored like
// any other value.
HCURSOR SetCursor(HCURSOR cursor)
{
    Lock lock(windowSystem().mutex);
    HCURSOR previous = windowSystem().cursor;
    windowSystem().cursor = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    Lock lock(windowSystem().mutex);
    return windowSystem().cursor;
}

} // namespace platform
