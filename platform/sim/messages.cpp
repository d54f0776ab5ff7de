// Simulated message delivery: sent messages go straight to the window procedure (through the
// receiving thread when it is another one), posted messages wait in the queue of the window's
// thread until it retrieves and dispatches them.
#include "platform/keyboard.h"
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <chrono>

namespace platform {

namespace sim {

namespace {

// Virtual keys whose character does not depend on the keyboard state.
constexpr WPARAM VirtualKeyBack = 0x08;
constexpr WPARAM VirtualKeyTab = 0x09;
constexpr WPARAM VirtualKeyReturn = 0x0D;
constexpr WPARAM VirtualKeyEscape = 0x1B;
constexpr WPARAM VirtualKeySpace = 0x20;

// What Shift makes of the digit keys '0' to '9' on the US layout.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";
constexpr UINT FirstControlCharacter = 1; // Control+A

// The character a key down makes on the US layout with the current key state, as TranslateMessage
// makes it: letters in lower case unless Shift or Caps Lock (not both) say otherwise, Control with
// a letter its control character, digits their Shift signs; 0 for keys without one.
UINT characterOfKey(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VirtualKeyBack:
    case VirtualKeyTab:
    case VirtualKeyReturn:
    case VirtualKeyEscape:
    case VirtualKeySpace:
        return UINT(virtualKey);
    default:
        break;
    }
    const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    const bool control = GetKeyState(VK_CONTROL) & 0x8000;
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Control wins over Shift and Caps Lock; for C the result is 2 + 1 = 3.
        if (control)
            return UINT(virtualKey - 'A') + FirstControlCharacter;
        const bool capsLock = GetKeyState(VK_CAPITAL) & 0x0001;
        // Shift and Caps Lock cancel each other: Q (0x51) stays upper case with one of them and
        // becomes 0x71 with both or neither.
        return shift != capsLock ? UINT(virtualKey) : UINT(virtualKey - 'A' + 'a');
    }
    // The digit is the index into the signs, so Shift with '2' gives '@'. Control with a digit
    // falls through to 0.
    if (virtualKey >= '0' && virtualKey <= '9' && !control)
        return shift ? UINT(ShiftedDigits[virtualKey - '0']) : UINT(virtualKey);
    return 0;
}

// Posted with WM_TIMER by a timer that has a callback.
using TimerCallback = void(ZOVEK_CALLBACK *)(HWND, UINT, UINT_PTR, DWORD);

// As a filter this value selects messages without a window; it is no real window, so GetMessageW
// exempts it from its IsWindow check.
HWND const ThreadMessagesOnly = reinterpret_cast<HWND>(LONG_PTR(-1));

DWORD tickCount()
{
    using namespace std::chrono;
    return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A null window accepts messages for any window or none; a given window also accepts those of its
// descendants. The message range is inclusive, and 0 for both ends means no limit.
bool matchesFilter(const MSG &message, HWND window, UINT filterMin, UINT filterMax)
{
    if (window == ThreadMessagesOnly) {
        if (message.hwnd)
            return false;
    } else if (window && message.hwnd != window && !IsChild(window, message.hwnd)) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message.message >= filterMin && message.message <= filterMax;
}

// Takes the oldest match, which may lie behind messages that the filter passes over and leaves
// queued. The copy is made before the erase because that invalidates the iterator; without remove
// the same message is found again next time.
bool takePostedMessage(MSG *message, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    Lock lock(windowSystem().mutex);
    ThreadState &thread = threadState(GetCurrentThreadId());
    for (auto it = thread.posted.begin(); it != thread.posted.end(); ++it) {
        if (!matchesFilter(*it, window, filterMin, filterMax))
            continue;
        *message = *it;
        if (remove)
            thread.posted.erase(it);
        return true;
    }
    // The quit message comes once the queue holds nothing else that is asked for.
    MSG quit {nullptr, WM_QUIT, WPARAM(thread.quitCode), 0, tickCount(), {0, 0}};
    // A filter for a particular window does not get the pending quit, and the message range still
    // has to admit it. The window was tested already, so matchesFilter gets null.
    if (thread.quitPosted && (!window || window == ThreadMessagesOnly)
        && matchesFilter(quit, nullptr, filterMin, filterMax)) {
        *message = quit;
        if (remove)
            thread.quitPosted = false;
        return true;
    }
    return false;
}

// The caller must hold the window system's mutex. Sent messages count as work too, because the
// next PeekMessageW in GetMessageW's loop runs them.
bool queueHasWork()
{
    ThreadState &thread = threadState(GetCurrentThreadId());
    return !thread.posted.empty() || !thread.incoming.empty() || thread.quitPosted;
}

} // namespace

// Runs one message through the window procedure and, if it was sent rather than dispatched,
// through the two procedure hooks around it. The mutex is held just for the lookups, so hooks and
// procedures can send messages to other threads without blocking them.
LRESULT callProcedure(
    HWND handle, UINT message, WPARAM wParam, LPARAM lParam, bool sent, bool fromCurrentThread)
{
    WNDPROC procedure = nullptr;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window)
            return 0;
        procedure = window->procedure;
    }
    const WPARAM sender = fromCurrentThread ? TRUE : FALSE;
    if (sent) {
        CWPSTRUCT before {lParam, wParam, message, handle};
        runHooks(WH_CALLWNDPROC, HC_ACTION, sender, reinterpret_cast<LPARAM>(&before), nullptr);
    }
    {
        Lock lock(windowSystem().mutex);
        // The hook may have destroyed the window, so it is looked up again before the message is
        // recorded.
        if (Window *window = findWindow(handle))
            window->received.push_back({message, wParam, lParam});
    }
    LRESULT result = procedure ? procedure(handle, message, wParam, lParam)
                               : DefWindowProcW(handle, message, wParam, lParam);
    if (sent) {
        // The hook sees the result in its record; the sender gets the procedure's result whatever
        // the hook leaves there.
        CWPRETSTRUCT after {result, lParam, wParam, message, handle};
        runHooks(WH_CALLWNDPROCRET, HC_ACTION, sender, reinterpret_cast<LPARAM>(&after), nullptr);
    }
    return result;
}

void sendNotifyMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD threadId = 0;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window)
            return;
        threadId = window->threadId;
        if (threadId != GetCurrentThreadId()) {
            auto sent = std::make_shared<SentMessage>();
            *sent = {handle, message, wParam, lParam};
            sent->notification = true;
            threadState(threadId).incoming.push_back(sent);
            windowSystem().wake.notify_all();
            return;
        }
    }
    callProcedure(handle, message, wParam, lParam, true, true);
}

bool runIncomingSentMessages()
{
    bool any = false;
    for (;;) {
        std::shared_ptr<SentMessage> next;
        {
            Lock lock(windowSystem().mutex);
            auto &incoming = threadState(GetCurrentThreadId()).incoming;
            if (incoming.empty())
                break;
            // Taken off the queue before the call, so that a nested run from inside the procedure
            // does not process it twice. The shared pointer keeps the message alive even if the
            // sender has stopped waiting.
            next = incoming.front();
            incoming.pop_front();
        }
        any = true;
        const LRESULT result
            = callProcedure(next->window, next->message, next->wParam, next->lParam, true, false);
        Lock lock(windowSystem().mutex);
        // The result is stored before done is set, and both under the mutex, so a sender that sees
        // done can read it.
        next->result = result;
        next->done = true;
        windowSystem().wake.notify_all();
    }
    return any;
}

} // namespace sim

using namespace sim;

LRESULT SendMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD self = GetCurrentThreadId();
    auto sent = std::make_shared<SentMessage>();
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window || handle == GetDesktopWindow())
            return 0;
        if (window->threadId != self) {
            *sent = {handle, message, wParam, lParam};
            threadState(window->threadId).incoming.push_back(sent);
            windowSystem().wake.notify_all();
        }
    }
    // The record is filled just for another thread's window, so an empty one means the window
    // belongs to this thread.
    if (!sent->window)
        return callProcedure(handle, message, wParam, lParam, true, true);
    // Waiting for the other thread, this one still answers what is sent to it meanwhile.
    std::unique_lock<std::recursive_mutex> lock(windowSystem().mutex);
    while (!sent->done) {
        // Two threads sending to each other would otherwise wait for ever. The mutex is let go
        // during the run because the procedures may need other threads to make progress.
        if (!threadState(self).incoming.empty()) {
            lock.unlock();
            runIncomingSentMessages();
            lock.lock();
            continue;
        }
        // Once the window is gone an answer may never come, so the sender gives up with 0.
        if (!findWindow(handle))
            return 0;
        windowSystem().wake.wait(lock);
    }
    return sent->result;
}

BOOL PostMessageW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!handle)
        return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    if (!window || handle == GetDesktopWindow())
        return FALSE;
    threadState(window->threadId)
        .posted.push_back({handle, message, wParam, lParam, tickCount(), {0, 0}});
    windowSystem().wake.notify_all();
    return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    // Only a thread that has a message queue takes messages.
    if (threadId != GetCurrentThreadId() && !system.threads.count(threadId))
        return FALSE;
    threadState(threadId).posted.push_back({nullptr, message, wParam, lParam, tickCount(), {0, 0}});
    system.wake.notify_all();
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Lock lock(windowSystem().mutex);
    ThreadState &thread = threadState(GetCurrentThreadId());
    // Kept as a flag instead of a queue entry so that takePostedMessage can hold it back behind
    // posted messages; a second call replaces the exit code.
    thread.quitPosted = true;
    thread.quitCode = exitCode;
    windowSystem().wake.notify_all();
}

BOOL PeekMessageW(MSG *message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!message)
        return FALSE;
    // Sent messages run first, even when no posted message matches the filter.
    runIncomingSentMessages();
    const bool remove = removeFlags & PM_REMOVE;
    MSG retrieved {};
    if (!takePostedMessage(&retrieved, window, filterMin, filterMax, remove))
        return FALSE;
    // Hooks work on the local copy, so the caller gets whatever they changed it to, and its own
    // record is untouched when nothing is retrieved.
    runHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE,
        reinterpret_cast<LPARAM>(&retrieved), nullptr);
    *message = retrieved;
    return TRUE;
}

BOOL GetMessageW(MSG *message, HWND window, UINT filterMin, UINT filterMax)
{
    if (!message || (window && window != ThreadMessagesOnly && !IsWindow(window)))
        return -1;
    for (;;) {
        if (PeekMessageW(message, window, filterMin, filterMax, PM_REMOVE))
            return message->message == WM_QUIT ? FALSE : TRUE;
        std::unique_lock<std::recursive_mutex> lock(windowSystem().mutex);
        // Tested under the mutex that posting threads hold while they notify, so a message that
        // arrived after the failed peek is not slept through.
        if (!queueHasWork())
            windowSystem().wake.wait(lock);
    }
}

BOOL TranslateMessage(const MSG *message)
{
    if (!message)
        return FALSE;
    const UINT code = message->message;
    if (code != WM_KEYDOWN && code != WM_KEYUP && code != WM_SYSKEYDOWN && code != WM_SYSKEYUP)
        return FALSE;
    if (code == WM_KEYDOWN || code == WM_SYSKEYDOWN) {
        // The character goes to the end of the queue and reaches the window on a later retrieval;
        // it follows the key state at this moment, not at the time of the key press.
        if (const UINT character = characterOfKey(message->wParam))
            PostMessageW(message->hwnd, code == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                WPARAM(character), message->lParam);
    }
    // Key messages count as translated whether or not they make a character.
    return TRUE;
}

LRESULT DispatchMessageW(const MSG *message)
{
    if (!message)
        return 0;
    // A timer with a callback bypasses the window procedure, so it works without a window too.
    if (message->message == WM_TIMER && message->lParam) {
        reinterpret_cast<TimerCallback>(message->lParam)(
            message->hwnd, WM_TIMER, UINT_PTR(message->wParam), tickCount());
        return 0;
    }
    if (!message->hwnd)
        return 0;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(message->hwnd);
        // Only the window's own thread dispatches to it.
        if (!window || window->threadId != GetCurrentThreadId())
            return 0;
    }
    return callProcedure(
        message->hwnd, message->message, message->wParam, message->lParam, false, true);
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND parent = nullptr;
    HCURSOR classCursor = nullptr;
    DWORD style = 0;
    {
        Lock lock(windowSystem().mutex);
        Window *window = findWindow(handle);
        if (!window)
            return 0;
        // Copied under the mutex so that the calls below run without it. The parent is kept for
        // WS_CHILD windows alone, so other windows decide for themselves.
        style = window->style;
        parent = (style & WS_CHILD) ? window->parent : nullptr;
        classCursor = window->classCursor;
    }
    switch (message) {
    case WM_NCCREATE:
    case WM_NCACTIVATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(style & WS_MINIMIZE))
            SetFocus(handle);
        return 0;
    case WM_MOUSEACTIVATE:
        // The parent decides first.
        if (parent) {
            // A parent whose procedure also ends here asks its own parent in turn, so an answer
            // from further up reaches the child.
            if (LRESULT answer = SendMessageW(parent, WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR:
        if (parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // The class cursor applies just in the client area and after the parent declined; FALSE
        // tells the caller that no cursor was set.
        if (LOWORD(ULONG_PTR(lParam)) == HTCLIENT && classCursor) {
            SetCursor(classCursor);
            return TRUE;
        }
        return FALSE;
    default:
        return 0;
    }
}

} // namespace platform
