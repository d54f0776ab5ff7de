// Simulated windows: creation and destruction, window data, parent and owner, enabled and
// visible state, enumeration.
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <algorithm>

namespace platform {

namespace sim {

namespace {

// Handles are far from the small numbers Qt's platform plug-ins use as window ids, so that a Qt
// window id is never mistaken for a simulated window unless a test adopts it.
constexpr ULONG_PTR FirstWindowHandle = 0x5100000000ull;
// The counter is advanced before use, so the first handle is 0x5100000002 and the next
// 0x5100000004.
constexpr ULONG_PTR WindowHandleStep = 2;
// The desktop window belongs to no thread of the process.
constexpr DWORD DesktopThreadId = 1;
constexpr DWORD DesktopProcessId = 4;

// Call with the mutex held, because the shared counter is read and advanced without a lock of its
// own.
HWND makeHandle()
{
    WindowSystem &system = windowSystem();
    system.nextHandle += WindowHandleStep;
    return reinterpret_cast<HWND>(FirstWindowHandle + system.nextHandle);
}

// Destroys a window's record and its children's, with the mutex held.
void eraseWindowTree(HWND handle)
{
    WindowSystem &system = windowSystem();
    Window *window = findWindow(handle);
    if (!window)
        return;
    // Iterates over a copy: each recursive call removes the child from this window's own list,
    // which would invalidate the iteration.
    for (HWND child : std::vector<HWND>(window->children))
        eraseWindowTree(child);
    if (window->parent) {
        if (Window *parent = findWindow(window->parent)) {
            auto &siblings = parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
        }
    } else {
        auto &top = system.topLevel;
        top.erase(std::remove(top.begin(), top.end(), handle), top.end());
    }
    // Clears the remaining references to the handle, so that no thread keeps a vanished window as
    // active or focused and no window keeps it as owner. Owned windows themselves survive here;
    // DestroyWindow destroys them beforehand.
    for (auto &entry : system.threads) {
        if (entry.second.active == handle)
            entry.second.active = nullptr;
        if (entry.second.focus == handle)
            entry.second.focus = nullptr;
    }
    for (auto &entry : system.windows) {
        if (entry.second->owner == handle)
            entry.second->owner = nullptr;
    }
    // Comes last because it frees the record that window points to.
    system.windows.erase(handle);
}

// Ends the windows of a thread when the thread ends, as Windows does.
struct ThreadExitGuard
{
    DWORD threadId;
    ~ThreadExitGuard() { forgetThreadWindows(threadId); }
};

// The guard is built on a thread's first call, and later calls on that thread do nothing. Its
// destructor runs when the thread ends and removes the thread's windows. Code that gives a thread
// a window has to call this, as createWindow and adoptWindow do.
void watchThreadExit()
{
    thread_local ThreadExitGuard guard {GetCurrentThreadId()};
    (void)guard;
}

// Tells the chain of ancestors about an event of child. For a window with id 7 inside a child of a
// top-level window, both the child and the top-level window get WM_PARENTNOTIFY with the event in
// the low word, 7 in the high word and the original handle in lParam. The climb ends at the first
// window that is not a child or has WS_EX_NOPARENTNOTIFY.
void sendParentNotify(HWND child, WORD event)
{
    HWND current = child;
    LONG_PTR childId = 0;
    for (;;) {
        HWND parent = nullptr;
        {
            Lock lock(windowSystem().mutex);
            Window *window = findWindow(current);
            if (!window || !(window->style & WS_CHILD) || (window->exStyle & WS_EX_NOPARENTNOTIFY))
                return;
            // Read on the first pass only, so that higher ancestors also get the id of the
            // original window and not that of the one in between.
            if (current == child)
                childId = window->id;
            parent = window->parent;
        }
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, WORD(childId)),
            reinterpret_cast<LPARAM>(child));
        current = parent;
    }
}

// Parents hear WM_DESTROY before their children. The child list is copied after the send, so
// children that the handler destroyed or added are taken into account.
void sendDestroyMessages(HWND handle)
{
    SendMessageW(handle, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        Lock lock(windowSystem().mutex);
        if (Window *window = findWindow(handle))
            children = window->children;
    }
    for (HWND child : children)
        sendDestroyMessages(child);
}

// The reverse order of sendDestroyMessages: for a window P with child A, WM_DESTROY goes to P then
// A, and WM_NCDESTROY to A then P.
void sendFinalMessages(HWND handle)
{
    std::vector<HWND> children;
    {
        Lock lock(windowSystem().mutex);
        if (Window *window = findWindow(handle))
            children = window->children;
    }
    for (HWND child : children)
        sendFinalMessages(child);
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
}

} // namespace

WindowSystem &windowSystem()
{
    static WindowSystem instance;
    return instance;
}

// Returns null for an unknown handle. The pointer is good only while the mutex stays held, since
// another thread could erase the record; adding other windows does not move it, as the map owns
// each record through a unique_ptr.
Window *findWindow(HWND handle)
{
    auto &windows = windowSystem().windows;
    auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second.get();
}

// Creates an empty state on the first request for a thread, so the reference can always be used.
ThreadState &threadState(DWORD threadId)
{
    return windowSystem().threads[threadId];
}

bool isTopLevel(const Window &window)
{
    return !window.parent;
}

// Climbs the parent links, not the owners. A top-level window is its own root; the result is null
// when the handle or an ancestor has no record.
HWND rootOf(HWND handle)
{
    Window *window = findWindow(handle);
    while (window && window->parent) {
        handle = window->parent;
        window = findWindow(handle);
    }
    return window ? handle : nullptr;
}

void forgetThreadWindows(DWORD threadId)
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    // Handles are collected first because erasing changes the map being walked. A child that
    // already went with its parent is then simply not found by eraseWindowTree.
    std::vector<HWND> handles;
    for (const auto &entry : system.windows) {
        if (entry.second->threadId == threadId)
            handles.push_back(entry.first);
    }
    for (HWND handle : handles)
        eraseWindowTree(handle);
    system.threads.erase(threadId);
    if (system.foregroundThread == threadId)
        system.foregroundThread = 0;
    // Hooks are only marked here; freeRemovedHooks releases the records, which must wait while a
    // hook chain is running.
    for (auto &hook : system.hooks) {
        if (hook->threadId == threadId)
            hook->removed = true;
    }
    freeRemovedHooks();
    system.wake.notify_all();
}

// Widens each byte to one unit, so 0xE9 becomes U+00E9. Without the cast to unsigned char, a
// signed char would extend to 0xFFE9. A null text gives an empty string.
std::u16string wideFromAnsi(const char *text)
{
    std::u16string result;
    for (; text && *text; ++text)
        result.push_back(char16_t(static_cast<unsigned char>(*text)));
    return result;
}

// Changes only A to Z; other letters, such as accented ones, stay as they are.
std::u16string lowerCase(const std::u16string &text)
{
    std::u16string result(text);
    for (char16_t &c : result) {
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    }
    return result;
}

namespace {

// Common path of both CreateWindowEx functions; the class comes from classNameText, or from
// classAtom when that is null. The record is registered under the lock, then the creation messages
// are sent without it. The result is null if the class or parent is unknown, if the procedure
// refuses, or if the window is gone by the end.
HWND createWindow(DWORD exStyle, const std::u16string *classNameText, ATOM classAtom,
    const std::u16string &title, DWORD style, int x, int y, int width, int height, HWND parent,
    HMENU menu, HINSTANCE instance, void *param)
{
    HWND handle = nullptr;
    CREATESTRUCTW create {};
    std::u16string nameOfClass;
    {
        Lock lock(windowSystem().mutex);
        WindowSystem &system = windowSystem();
        WindowClass *windowClass = classNameText
            ? findClass(*classNameText, moduleOrProcess(instance))
            : findClassByAtom(classAtom);
        if (!windowClass)
            return nullptr;
        Window *parentWindow = parent ? findWindow(parent) : nullptr;
        if (parent && !parentWindow)
            return nullptr;
        // A child needs a parent; a top-level window's "parent" is its owner.
        if ((style & WS_CHILD) && !parentWindow)
            return nullptr;
        watchThreadExit();
        auto window = std::make_unique<Window>();
        handle = makeHandle();
        window->handle = handle;
        window->className = windowClass->name;
        window->atom = windowClass->atom;
        window->classCursor = windowClass->cursor;
        window->instance = instance;
        window->threadId = GetCurrentThreadId();
        window->processId = GetCurrentProcessId();
        // Visibility is held back so that the window is still hidden during its creation messages;
        // ShowWindow turns it on at the end. The CREATESTRUCTW still carries the full requested
        // style.
        window->style = style & ~WS_VISIBLE;
        window->exStyle = exStyle;
        window->procedure = windowClass->procedure;
        // Zeroed storage of the size the class asked for, which GetWindowLongPtrW and
        // SetWindowLongPtrW address by offset.
        window->extra.assign(size_t(windowClass->windowExtra), 0);
        window->text = title;
        if (style & WS_CHILD) {
            window->parent = parent;
            // For a child, the menu argument carries its id.
            window->id = reinterpret_cast<LONG_PTR>(menu);
            // Both lists run from the top of the z-order down, so a new child starts below its
            // siblings, while a new top-level window is inserted in front.
            parentWindow->children.push_back(handle);
        } else {
            // Owned windows are owned by a top-level window.
            window->owner = parent ? rootOf(parent) : nullptr;
            system.topLevel.insert(system.topLevel.begin(), handle);
        }
        system.windows[handle] = std::move(window);
        // A copy, because lpszClass is read after the lock is released, when the class record may
        // no longer be used.
        nameOfClass = windowClass->name;
    }
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = LONG(style);
    create.lpszName = title.c_str();
    create.lpszClass = nameOfClass.c_str();
    create.dwExStyle = exStyle;
    const LPARAM createParameter = reinterpret_cast<LPARAM>(&create);
    // The procedure can refuse by returning 0 from WM_NCCREATE, in which case WM_CREATE is not
    // sent, or -1 from WM_CREATE. DestroyWindow then takes the registered record out again.
    if (!SendMessageW(handle, WM_NCCREATE, 0, createParameter)
        || SendMessageW(handle, WM_CREATE, 0, createParameter) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // A handler may have destroyed the window and still returned success.
    if (!IsWindow(handle))
        return nullptr;
    sendParentNotify(handle, WORD(WM_CREATE));
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return IsWindow(handle) ? handle : nullptr;
}

// Builds the desktop's record on the first call and returns the same handle afterwards. The record
// is not put in topLevel, so EnumWindows does not list it. The mutex is recursive, so callers may
// already hold it.
HWND desktopHandle()
{
    Lock lock(windowSystem().mutex);
    static HWND handle = [] {
        auto window = std::make_unique<Window>();
        HWND created = makeHandle();
        window->handle = created;
        window->className = u"#32769";
        window->threadId = DesktopThreadId;
        window->processId = DesktopProcessId;
        window->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        windowSystem().windows[created] = std::move(window);
        return created;
    }();
    return handle;
}

} // namespace

// Registers a handle that was made elsewhere as a top-level window of the calling thread, in front
// of the others and already visible. No class is looked up and no creation messages are sent.
// Returns false for null or a handle that already has a record.
bool adoptWindow(HWND handle, const WCHAR *className)
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    if (!handle || findWindow(handle))
        return false;
    watchThreadExit();
    auto window = std::make_unique<Window>();
    window->handle = handle;
    window->className = className ? className : u"";
    window->threadId = GetCurrentThreadId();
    window->processId = GetCurrentProcessId();
    window->style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    window->procedure = &DefWindowProcW;
    system.windows[handle] = std::move(window);
    system.topLevel.insert(system.topLevel.begin(), handle);
    return true;
}

} // namespace sim

using namespace sim;

HWND CreateWindowExW(DWORD exStyle, const WCHAR *className, const WCHAR *windowName, DWORD style,
    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param)
{
    if (!className)
        return nullptr;
    const std::u16string title(windowName ? windowName : u"");
    // Must be tested before a string is built: an atom is a number in the pointer and cannot be
    // read as text.
    if (isAtom(className)) {
        return createWindow(exStyle, nullptr, ATOM(reinterpret_cast<ULONG_PTR>(className)), title,
            style, x, y, width, height, parent, menu, instance, param);
    }
    const std::u16string name(className);
    return createWindow(
        exStyle, &name, 0, title, style, x, y, width, height, parent, menu, instance, param);
}

HWND CreateWindowExA(DWORD exStyle, const char *className, const char *windowName, DWORD style,
    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param)
{
    if (!className)
        return nullptr;
    const std::u16string title = wideFromAnsi(windowName);
    if (isAtom(className)) {
        return createWindow(exStyle, nullptr, ATOM(reinterpret_cast<ULONG_PTR>(className)), title,
            style, x, y, width, height, parent, menu, instance, param);
    }
    const std::u16string name = wideFromAnsi(className);
    return createWindow(
        exStyle, &name, 0, title, style, x, y, width, height, parent, menu, instance, param);
}

// Returns FALSE for an unknown window or one of another thread. The record stays in place until
// all messages have been delivered, so handlers can still query the window.
BOOL DestroyWindow(HWND handle)
{
    std::vector<HWND> owned;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        // Only the thread of a window destroys it; the desktop is never destroyed.
        if (!window || window->threadId != GetCurrentThreadId())
            return FALSE;
        // A handler that calls DestroyWindow again on the same window gets TRUE and starts no
        // second round of messages.
        if (window->destroying)
            return TRUE;
        window->destroying = true;
        // Gathered into a list first, since destroying the owned windows changes this map and
        // sends messages, which must happen without the lock.
        for (const auto &entry : windowSystem().windows) {
            if (entry.second->owner == handle)
                owned.push_back(entry.first);
        }
    }
    sendParentNotify(handle, WORD(WM_DESTROY));
    // Hidden and deactivated first, then its owned windows go, then the window and its children.
    ShowWindow(handle, SW_HIDE);
    // An owned window of another thread is refused by this call; it stays, and eraseWindowTree
    // clears its owner.
    for (HWND ownedWindow : owned)
        DestroyWindow(ownedWindow);
    sendDestroyMessages(handle);
    sendFinalMessages(handle);
    Lock lock(windowSystem().mutex);
    eraseWindowTree(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle)
{
    if (handle == GetDesktopWindow())
        return TRUE;
    Lock lock(windowSystem().mutex);
    return findWindow(handle) ? TRUE : FALSE;
}

HWND GetDesktopWindow()
{
    return desktopHandle();
}

} // namespace platform
