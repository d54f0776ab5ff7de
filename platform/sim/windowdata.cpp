// Simulated window data and state: class name, thread and process, styles, owner, procedure and
// user data, extra bytes, enabled and visible state.
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <algorithm>

namespace platform {

using namespace sim;

// Reads and changes the per-window records that windowSystem() keeps. Each function takes the
// system mutex, looks the record up with findWindow and returns 0 or FALSE when there is none.
// SetWindowLongPtrW, for the two styles, and EnableWindow also send messages. They drop the lock
// before each send and look the window up again before they write, because the window's procedure
// may have destroyed it meanwhile.
int GetClassNameW(HWND handle, WCHAR *name, int maxCount)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window || !name || maxCount <= 0)
        return 0;
    // One unit is kept for the terminator: a 10-unit name with maxCount 5 copies 4 units and
    // returns 4. With maxCount 1 the result is an empty string and 0, the same value as a failure.
    const int count = std::min(int(window->className.size()), maxCount - 1);
    std::copy_n(window->className.begin(), count, name);
    name[count] = 0;
    return count;
}

int GetClassNameA(HWND handle, char *name, int maxCount)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window || !name || maxCount <= 0)
        return 0;
    const int count = std::min(int(window->className.size()), maxCount - 1);
    for (int i = 0; i < count; ++i) {
        const char16_t c = window->className[size_t(i)];
        // Each UTF-16 unit outside ASCII becomes one '?', so the returned length equals that of
        // the wide version; a surrogate pair gives two.
        name[i] = c < 0x80 ? char(c) : '?';
    }
    name[count] = '\0';
    return count;
}

DWORD GetWindowThreadProcessId(HWND handle, DWORD *processId)
{
    // Makes sure the desktop's record exists before the lookup, as it is only created on first
    // use.
    GetDesktopWindow();
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window)
        return 0;
    if (processId)
        *processId = window->processId;
    return window->threadId;
}

LONG_PTR GetWindowLongPtrW(HWND handle, int index)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return LONG_PTR(window->style);
    case GWL_EXSTYLE:
        return LONG_PTR(window->exStyle);
    case GWLP_HWNDPARENT:
        // A child reports its parent, a top-level window its owner.
        return reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(window->procedure);
    case GWLP_USERDATA:
        return window->userData;
    case GWLP_ID:
        return window->id;
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(window->instance);
    default:
        break;
    }
    // A non-negative index is a byte offset into the extra bytes, and the whole value must fit:
    // with 16 extra bytes and an 8-byte LONG_PTR, offset 8 is accepted and 9 refused. The sign is
    // tested first because -1 converted to size_t plus 8 wraps round to 7 and would pass.
    if (index < 0 || size_t(index) + sizeof(LONG_PTR) > window->extra.size())
        return 0;
    LONG_PTR value = 0;
    // Copied byte by byte, since the offset need not be aligned for a LONG_PTR.
    std::copy_n(window->extra.begin() + index, sizeof value, reinterpret_cast<BYTE *>(&value));
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND handle, int index, LONG_PTR value)
{
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        DWORD previous = 0;
        {
            Lock lock(windowSystem().mutex);
            Window *window = findWindow(handle);
            if (!window)
                return 0;
            previous = index == GWL_STYLE ? window->style : window->exStyle;
        }
        // The procedure gets a pointer to this pair and may edit newStyle during WM_STYLECHANGING;
        // whatever it leaves there is stored and then reported by WM_STYLECHANGED.
        struct
        {
            DWORD oldStyle;
            DWORD newStyle;
        } change {previous, DWORD(value)};
        SendMessageW(handle, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&change));
        {
            Lock lock(windowSystem().mutex);
            Window *window = findWindow(handle);
            if (!window)
                return 0;
            (index == GWL_STYLE ? window->style : window->exStyle) = change.newStyle;
        }
        SendMessageW(handle, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&change));
        return LONG_PTR(previous);
    }
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window)
        return 0;
    LONG_PTR previous = 0;
    switch (index) {
    case GWLP_HWNDPARENT:
        // Sets the owner of a top-level window; a child's parent is not changed this way.
        previous = reinterpret_cast<LONG_PTR>(window->parent ? window->parent : window->owner);
        if (!window->parent) {
            HWND owner = reinterpret_cast<HWND>(value);
            // An owner is always a top-level window, so a child handle passed here is replaced by
            // its root. Null or an unknown handle clears the owner.
            window->owner = owner && findWindow(owner) ? rootOf(owner) : nullptr;
        }
        return previous;
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(window->procedure);
        // A zero procedure is ignored, so the window keeps a callable one; the current procedure
        // is still returned.
        if (value)
            window->procedure = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_USERDATA:
        previous = window->userData;
        window->userData = value;
        return previous;
    case GWLP_ID:
        previous = window->id;
        window->id = value;
        return previous;
    case GWLP_HINSTANCE:
        previous = reinterpret_cast<LONG_PTR>(window->instance);
        window->instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    default:
        break;
    }
    if (index < 0 || size_t(index) + sizeof(LONG_PTR) > window->extra.size())
        return 0;
    // The old bytes are read out before the new value overwrites them.
    std::copy_n(
        window->extra.begin() + index, sizeof previous, reinterpret_cast<BYTE *>(&previous));
    std::copy_n(
        reinterpret_cast<const BYTE *>(&value), sizeof value, window->extra.begin() + index);
    return previous;
}

// Returns whether the window was disabled before the call. Asking for the state it already has
// sends nothing. When enabling, the style bit is cleared before WM_ENABLE goes out; when
// disabling, WM_CANCELMODE arrives while the window still counts as enabled, and the bit is set
// before WM_ENABLE.
BOOL EnableWindow(HWND handle, BOOL enable)
{
    bool wasDisabled = false;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window)
            return FALSE;
        wasDisabled = window->style & WS_DISABLED;
        if (enable && wasDisabled)
            window->style &= ~WS_DISABLED;
    }
    if (enable && wasDisabled) {
        SendMessageW(handle, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        SendMessageW(handle, WM_CANCELMODE, 0, 0);
        {
            Lock lock(windowSystem().mutex);
            if (Window *window = findWindow(handle))
                window->style |= WS_DISABLED;
        }
        // A disabled window cannot keep the keyboard focus.
        if (GetFocus() == handle)
            SetFocus(nullptr);
        SendMessageW(handle, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    // Looks at the window's own bit only: a child of a disabled parent still reports enabled.
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window)
        return FALSE;
    // A window counts as visible only if it and its ancestors all have WS_VISIBLE, so a child with
    // the bit inside a hidden parent gives FALSE. Owners are not consulted.
    for (; window; window = window->parent ? findWindow(window->parent) : nullptr) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

} // namespace platform
