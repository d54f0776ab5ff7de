// Controls of the simulated window manager (desktopcontrol.h).
#include "platform/sim/desktopcontrol.h"
#include "platform/sim/windowstate.h"

#include <algorithm>

namespace platform::sim {

// Runs until the queue is empty, including messages that handlers post meanwhile; a handler that
// posts a new one each time would keep it from returning.
int pumpMessages()
{
    int count = 0;
    MSG message {};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++count;
    }
    return count;
}

// Returns a copy made under the lock, so messages arriving later do not alter it. An unknown
// window gives an empty list.
std::vector<ReceivedMessage> receivedMessages(HWND handle)
{
    Lock lock(windowSystem().mutex);
    Window *window = findWindow(handle);
    return window ? window->received : std::vector<ReceivedMessage>();
}

bool messageReached(HWND handle, UINT message)
{
    const std::vector<ReceivedMessage> received = receivedMessages(handle);
    return std::any_of(received.begin(), received.end(),
        [message](const ReceivedMessage &entry) { return entry.message == message; });
}

void clearReceivedMessages(HWND handle)
{
    Lock lock(windowSystem().mutex);
    if (Window *window = findWindow(handle))
        window->received.clear();
}

// Only the calling thread's queue is pumped, so the window should belong to that thread.
bool deliverMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const size_t before = receivedMessages(handle).size();
    if (!PostMessageW(handle, message, wParam, lParam))
        return false;
    pumpMessages();
    const std::vector<ReceivedMessage> received = receivedMessages(handle);
    // Looks only at entries added since the call began: with 3 before and 5 now, the last two are
    // checked. The minimum keeps the start in range if a handler cleared the list or destroyed the
    // window. All three fields must match, so other messages do not count.
    return std::any_of(received.begin() + long(std::min(before, received.size())), received.end(),
        [&](const ReceivedMessage &entry) {
            return entry.message == message && entry.wParam == wParam && entry.lParam == lParam;
        });
}

// The sent messages are handled on return, but the button messages are only posted and wait for
// pumpMessages.
void clickWindow(HWND handle)
{
    if (!IsWindow(handle) || !IsWindowEnabled(handle))
        return;
    HWND root = GetAncestor(handle, GA_ROOT);
    // The low word is the hit-test result and the high word the mouse message, the layout that
    // both WM_MOUSEACTIVATE and WM_SETCURSOR use.
    const LPARAM hit = MAKELPARAM(HTCLIENT, WORD(WM_LBUTTONDOWN));
    const LRESULT answer
        = SendMessageW(handle, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), hit);
    if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && GetForegroundWindow() != root)
        SetForegroundWindow(root);
    SendMessageW(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), hit);
    // Both answers that eat the click suppress the press, but the release is still posted.
    if (answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT)
        PostMessageW(handle, WM_LBUTTONDOWN, 0, 0);
    PostMessageW(handle, WM_LBUTTONUP, 0, 0);
}

// Returns a copy of what FlashWindowEx recorded; requests pile up until clearFlashRequests.
std::vector<FlashRequest> flashRequests()
{
    Lock lock(windowSystem().mutex);
    return windowSystem().flashes;
}

void clearFlashRequests()
{
    Lock lock(windowSystem().mutex);
    windowSystem().flashes.clear();
}

std::size_t windowCount()
{
    Lock lock(windowSystem().mutex);
    return windowSystem().windows.size();
}

} // namespace platform::sim
