// The simulated window tree: parents, owners and ancestors, siblings in z-order, enumeration.
#include "platform/sim/windowstate.h"

#include <algorithm>

namespace platform {

namespace {

using namespace sim;

// Answers questions about how windows are related from the parent, owner, children and topLevel
// links in the shared window records. Lookups hold the mutex throughout. The enumeration functions
// copy the handles under the mutex and release it, then pass the list to enumerate, which runs the
// callback unlocked. Callbacks may therefore create or destroy windows without disturbing the
// walk.
std::vector<HWND> descendants(HWND parent)
{
    std::vector<HWND> result;
    Window *window = findWindow(parent);
    if (!window)
        return result;
    for (HWND child : window->children) {
        // Each child is followed by its own subtree: children A and B, where A contains A1, give
        // A, A1, B.
        result.push_back(child);
        std::vector<HWND> below = descendants(child);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

// Windows destroyed since the list was taken, perhaps by an earlier callback, are skipped. A
// callback that returns FALSE ends the walk and makes the result FALSE; an empty list gives TRUE.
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

} // namespace

using namespace sim;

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
        // A top-level window has no stored parent, so the desktop stands in for it.
        return window->parent ? window->parent : desktop;
    case GA_ROOT:
        return rootOf(handle);
    case GA_ROOTOWNER: {
        // Alternates between owner and root: a pop-up owned by a pop-up dialog that an overlapped
        // main window owns leads to the main window. A window without WS_POPUP ends the climb even
        // if it has an owner.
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
    // Siblings are the parent's children, or all top-level windows when there is no parent.
    const std::vector<HWND> *siblings = &windowSystem().topLevel;
    if (window->parent)
        siblings = &findWindow(window->parent)->children;
    if (siblings->empty())
        return nullptr;
    auto position = std::find(siblings->begin(), siblings->end(), handle);
    // The lists run top first, so "next" means lower in the z-order. In A, B, C, the next of B is
    // C and the previous is A; the next of C is null.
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

// Starts at the parent of handle, so a window is not its own child. Any depth counts, but
// ownership does not.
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
            // Needs no null check, because eraseWindowTree removes a window from topLevel and from
            // the records under the same lock.
            if (findWindow(handle)->threadId == threadId)
                handles.push_back(handle);
        }
    }
    // A thread without top-level windows gives FALSE and the callback is not called.
    if (handles.empty())
        return FALSE;
    return enumerate(handles, callback, parameter);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM parameter)
{
    if (!callback)
        return FALSE;
    // Null or the desktop lists the top-level windows only, without their children, whereas any
    // other parent yields its descendants at every depth.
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
