// Simulated window classes and windows: creation and destruction, window data, parent and owner,
// enabled and visible state, enumeration.
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <algorithm>

namespace platform {

namespace sim {

namespace {

// Handles are far from the small numbers Qt's platform plug-ins use as window ids, so that a Qt
// window id is never mistaken for a simulated window unless a test adopts it.
constexpr ULONG_PTR kFirstWindowHandle = 0x5100000000ull;
constexpr ULONG_PTR kWindowHandleStep = 2;
// The desktop window belongs to no thread of the process.
constexpr DWORD kDesktopThreadId = 1;
constexpr DWORD kDesktopProcessId = 4;

HWND makeHandle()
{
    WindowSystem &system = windowSystem();
    system.nextHandle += kWindowHandleStep;
    return reinterpret_cast<HWND>(kFirstWindowHandle + system.nextHandle);
}

// Destroys a window's record and its children's, with the mutex held.
void eraseWindowTree(HWND handle)
{
    WindowSystem &system = windowSystem();
    Window *window = findWindow(handle);
    if (!window)
        return;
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
    system.windows.erase(handle);
}

// Ends the windows of a thread when the thread ends, as Windows does.
struct ThreadExitGuard
{
    DWORD threadId;
    ~ThreadExitGuard() { forgetThreadWindows(threadId); }
};

void watchThreadExit()
{
    thread_local ThreadExitGuard guard {GetCurrentThreadId()};
    (void)guard;
}

std::vector<HWND> descendants(HWND parent)
{
    std::vector<HWND> result;
    Window *window = findWindow(parent);
    if (!window)
        return result;
    for (HWND child : window->children) {
        result.push_back(child);
        std::vector<HWND> below = descendants(child);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

BOOL enumerate(const std::vector<HWND> &handles, WNDENUMPROC callback, LPARAM parameter)
{
    for (HWND handle : handles) {
        {
            Lock lock(windowSystem().mutex);
            if (!findWindow(handle))
                continue;
        }
        if (!callback(handle, parameter))
            return FALSE;
    }
    return TRUE;
}

// Classes registered without a module belong to the process's executable, as on Windows.
HINSTANCE moduleOrProcess(HINSTANCE instance)
{
    return instance ? instance : processModule();
}

// The class a module sees under name: its own, or a global class of any module.
WindowClass *findClass(const std::u16string &name, HINSTANCE instance)
{
    const std::u16string key = lowerCase(name);
    WindowClass *global = nullptr;
    for (const auto &candidate : windowSystem().classes) {
        if (lowerCase(candidate->name) != key)
            continue;
        if (candidate->instance == instance)
            return candidate.get();
        if (candidate->style & CS_GLOBALCLASS)
            global = candidate.get();
    }
    return global;
}

WindowClass *findClassByAtom(ATOM atom)
{
    for (const auto &candidate : windowSystem().classes) {
        if (candidate->atom == atom)
            return candidate.get();
    }
    return nullptr;
}

bool isAtom(const void *name)
{
    return reinterpret_cast<ULONG_PTR>(name) < 0x10000;
}

template<typename Char>
std::u16string className(const Char *name)
{
    if constexpr (sizeof(Char) == 1)
        return wideFromAnsi(name);
    else
        return std::u16string(name);
}

template<typename Char>
WindowClass *lookUpClass(const Char *name, HINSTANCE instance)
{
    if (!name)
        return nullptr;
    if (isAtom(name))
        return findClassByAtom(ATOM(reinterpret_cast<ULONG_PTR>(name)));
    return findClass(className(name), instance);
}

template<typename ClassInfo>
ATOM registerClass(const ClassInfo *info)
{
    if (!info || info->cbSize != sizeof(ClassInfo) || !info->lpszClassName || !info->lpfnWndProc
        || info->cbWndExtra < 0 || info->cbClsExtra < 0)
        return 0;
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    if (isAtom(info->lpszClassName))
        return 0;
    const std::u16string name = className(info->lpszClassName);
    const HINSTANCE instance = moduleOrProcess(info->hInstance);
    if (findClass(name, instance))
        return 0;
    auto created = std::make_unique<WindowClass>();
    created->name = name;
    created->instance = instance;
    created->style = info->style;
    created->procedure = info->lpfnWndProc;
    created->classExtra = info->cbClsExtra;
    created->windowExtra = info->cbWndExtra;
    created->icon = info->hIcon;
    created->smallIcon = info->hIconSm;
    created->cursor = info->hCursor;
    created->background = info->hbrBackground;
    created->atom = system.nextAtom++;
    system.classes.push_back(std::move(created));
    return system.classes.back()->atom;
}

template<typename Char>
BOOL unregisterClass(const Char *name, HINSTANCE instance)
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    instance = moduleOrProcess(instance);
    WindowClass *found = lookUpClass(name, instance);
    if (!found || found->instance != instance)
        return FALSE;
    for (const auto &entry : system.windows) {
        if (entry.second->atom == found->atom)
            return FALSE; // a class in use stays registered
    }
    system.classes.erase(std::find_if(system.classes.begin(), system.classes.end(),
        [found](const auto &candidate) { return candidate.get() == found; }));
    return TRUE;
}

template<typename ClassInfo, typename Char>
BOOL classInfo(HINSTANCE instance, const Char *name, ClassInfo *info)
{
    // Without a module only the system's classes are asked for; the simulation has none.
    if (!info || !instance)
        return FALSE;
    Lock lock(windowSystem().mutex);
    WindowClass *found = lookUpClass(name, instance);
    if (!found)
        return FALSE;
    info->style = found->style;
    info->lpfnWndProc = found->procedure;
    info->cbClsExtra = found->classExtra;
    info->cbWndExtra = found->windowExtra;
    info->hInstance = found->instance;
    info->hIcon = found->icon;
    info->hCursor = found->cursor;
    info->hbrBackground = found->background;
    info->lpszMenuName = nullptr;
    info->lpszClassName = name;
    info->hIconSm = found->smallIcon;
    return TRUE;
}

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
            if (current == child)
                childId = window->id;
            parent = window->parent;
        }
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, WORD(childId)),
            reinterpret_cast<LPARAM>(child));
        current = parent;
    }
}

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

Window *findWindow(HWND handle)
{
    auto &windows = windowSystem().windows;
    auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second.get();
}

ThreadState &threadState(DWORD threadId)
{
    return windowSystem().threads[threadId];
}

bool isTopLevel(const Window &window)
{
    return !window.parent;
}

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
    for (auto &hook : system.hooks) {
        if (hook->threadId == threadId)
            hook->removed = true;
    }
    system.wake.notify_all();
}

std::u16string wideFromAnsi(const char *text)
{
    std::u16string result;
    for (; text && *text; ++text)
        result.push_back(char16_t(static_cast<unsigned char>(*text)));
    return result;
}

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
        window->style = style & ~WS_VISIBLE;
        window->exStyle = exStyle;
        window->procedure = windowClass->procedure;
        window->extra.assign(size_t(windowClass->windowExtra), 0);
        window->text = title;
        if (style & WS_CHILD) {
            window->parent = parent;
            window->id = reinterpret_cast<LONG_PTR>(menu);
            parentWindow->children.push_back(handle);
        } else {
            // Owned windows are owned by a top-level window.
            window->owner = parent ? rootOf(parent) : nullptr;
            system.topLevel.insert(system.topLevel.begin(), handle);
        }
        system.windows[handle] = std::move(window);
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
    if (!SendMessageW(handle, WM_NCCREATE, 0, createParameter)
        || SendMessageW(handle, WM_CREATE, 0, createParameter) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!IsWindow(handle))
        return nullptr;
    sendParentNotify(handle, WORD(WM_CREATE));
    if (style & WS_VISIBLE)
        ShowWindow(handle, SW_SHOW);
    return IsWindow(handle) ? handle : nullptr;
}

HWND desktopHandle()
{
    Lock lock(windowSystem().mutex);
    static HWND handle = [] {
        auto window = std::make_unique<Window>();
        HWND created = makeHandle();
        window->handle = created;
        window->className = u"#32769";
        window->threadId = kDesktopThreadId;
        window->processId = kDesktopProcessId;
        window->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        windowSystem().windows[created] = std::move(window);
        return created;
    }();
    return handle;
}

} // namespace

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

ATOM RegisterClassExW(const WNDCLASSEXW *windowClass)
{
    return registerClass(windowClass);
}

ATOM RegisterClassExA(const WNDCLASSEXA *windowClass)
{
    return registerClass(windowClass);
}

BOOL UnregisterClassW(const WCHAR *className, HINSTANCE instance)
{
    return unregisterClass(className, instance);
}

BOOL UnregisterClassA(const char *className, HINSTANCE instance)
{
    return unregisterClass(className, instance);
}

BOOL GetClassInfoExW(HINSTANCE instance, const WCHAR *className, WNDCLASSEXW *windowClass)
{
    return classInfo(instance, className, windowClass);
}

BOOL GetClassInfoExA(HINSTANCE instance, const char *className, WNDCLASSEXA *windowClass)
{
    return classInfo(instance, className, windowClass);
}

HWND CreateWindowExW(DWORD exStyle, const WCHAR *className, const WCHAR *windowName, DWORD style,
    int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void *param)
{
    if (!className)
        return nullptr;
    const std::u16string title(windowName ? windowName : u"");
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

BOOL DestroyWindow(HWND handle)
{
    std::vector<HWND> owned;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        // Only the thread of a window destroys it; the desktop is never destroyed.
        if (!window || window->threadId != GetCurrentThreadId())
            return FALSE;
        if (window->destroying)
            return TRUE;
        window->destroying = true;
        for (const auto &entry : windowSystem().windows) {
            if (entry.second->owner == handle)
                owned.push_back(entry.first);
        }
    }
    sendParentNotify(handle, WORD(WM_DESTROY));
    // Hidden and deactivated first, then its owned windows go, then the window and its children.
    ShowWindow(handle, SW_HIDE);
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

int GetClassNameW(HWND handle, WCHAR *name, int maxCount)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window || !name || maxCount <= 0)
        return 0;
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
        name[i] = c < 0x80 ? char(c) : '?';
    }
    name[count] = '\0';
    return count;
}

DWORD GetWindowThreadProcessId(HWND handle, DWORD *processId)
{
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
    if (index < 0 || size_t(index) + sizeof(LONG_PTR) > window->extra.size())
        return 0;
    LONG_PTR value = 0;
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
            window->owner = owner && findWindow(owner) ? rootOf(owner) : nullptr;
        }
        return previous;
    case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(window->procedure);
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
    std::copy_n(
        window->extra.begin() + index, sizeof previous, reinterpret_cast<BYTE *>(&previous));
    std::copy_n(
        reinterpret_cast<const BYTE *>(&value), sizeof value, window->extra.begin() + index);
    return previous;
}

HWND GetDesktopWindow()
{
    return desktopHandle();
}

HWND GetParent(HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window)
        return nullptr;
    if (window->style & WS_CHILD)
        return window->parent;
    // Of a top-level window, only a pop-up reports its owner.
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND GetAncestor(HWND handle, UINT flags)
{
    HWND desktop = GetDesktopWindow();
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window || handle == desktop)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return window->parent ? window->parent : desktop;
    case GA_ROOT:
        return rootOf(handle);
    case GA_ROOTOWNER: {
        HWND current = rootOf(handle);
        while (Window *root = findWindow(current)) {
            HWND next = (root->style & WS_POPUP) ? root->owner : nullptr;
            if (!next)
                break;
            current = next;
        }
        return current;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND handle, UINT command)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window)
        return nullptr;
    if (command == GW_OWNER)
        return window->parent ? nullptr : window->owner;
    if (command == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front();
    const std::vector<HWND> *siblings = &windowSystem().topLevel;
    if (window->parent)
        siblings = &findWindow(window->parent)->children;
    if (siblings->empty())
        return nullptr;
    auto position = std::find(siblings->begin(), siblings->end(), handle);
    switch (command) {
    case GW_HWNDFIRST:
        return siblings->front();
    case GW_HWNDLAST:
        return siblings->back();
    case GW_HWNDNEXT:
        return position == siblings->end() || position + 1 == siblings->end() ? nullptr
                                                                              : *(position + 1);
    case GW_HWNDPREV:
        return position == siblings->end() || position == siblings->begin() ? nullptr
                                                                            : *(position - 1);
    default:
        return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    while (window && window->parent) {
        if (window->parent == parent)
            return TRUE;
        window = findWindow(window->parent);
    }
    return FALSE;
}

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
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window)
        return FALSE;
    for (; window; window = window->parent ? findWindow(window->parent) : nullptr) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM parameter)
{
    if (!callback)
        return FALSE;
    std::vector<HWND> handles;
    {
        Lock lock(windowSystem().mutex);
        handles = windowSystem().topLevel;
    }
    return enumerate(handles, callback, parameter);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM parameter)
{
    if (!callback)
        return FALSE;
    std::vector<HWND> handles;
    {
        Lock lock(windowSystem().mutex);
        for (HWND handle : windowSystem().topLevel) {
            if (findWindow(handle)->threadId == threadId)
                handles.push_back(handle);
        }
    }
    if (handles.empty())
        return FALSE;
    return enumerate(handles, callback, parameter);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter)
{
    if (!callback)
        return FALSE;
    if (!parent || parent == GetDesktopWindow())
        return EnumWindows(callback, parameter);
    std::vector<HWND> handles;
    {
        Lock lock(windowSystem().mutex);
        handles = descendants(parent);
    }
    return enumerate(handles, callback, parameter);
}

} // namespace platform
