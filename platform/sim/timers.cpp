// Simulated timers on a clock that only the tests move: a timer that comes due posts WM_TIMER to
// its window's (or thread's) queue, where a message loop retrieves it.
#include "platform/timers.h"
#include "platform/sim/inputcontrol.h"
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace sim {

namespace {

// USER_TIMER_MINIMUM and USER_TIMER_MAXIMUM
constexpr UINT MinimumElapse = 0x0000000A;
constexpr UINT MaximumElapse = 0x7FFFFFFF;
// Ids of thread timers are chosen by the system.
constexpr UINT_PTR FirstThreadTimerId = 0x7FF0;

struct Timer
{
    HWND window;
    UINT_PTR id;
    DWORD threadId;
    UINT elapse;
    TIMERPROC callback;
    unsigned long long due;
};

struct TimerState
{
    std::vector<Timer> timers;
    unsigned long long now = 0;
    UINT_PTR nextThreadTimerId = FirstThreadTimerId;
    bool failing = false;
};

TimerState &timerState()
{
    static TimerState state;
    return state;
}

std::vector<Timer>::iterator findTimer(HWND window, UINT_PTR id)
{
    auto &timers = timerState().timers;
    return std::find_if(timers.begin(), timers.end(),
        [&](const Timer &timer) { return timer.window == window && timer.id == id; });
}

// A WM_TIMER of the timer still waits in its thread's queue.
bool timerMessagePending(const Timer &timer)
{
    Lock lock(windowSystem().mutex);
    const ThreadState &thread = threadState(timer.threadId);
    return std::any_of(thread.posted.begin(), thread.posted.end(), [&](const MSG &message) {
        return message.message == WM_TIMER && message.hwnd == timer.window
            && message.wParam == timer.id;
    });
}

void postTimerMessage(const Timer &timer)
{
    const LPARAM callback = reinterpret_cast<LPARAM>(timer.callback);
    if (timer.window)
        PostMessageW(timer.window, WM_TIMER, timer.id, callback);
    else
        PostThreadMessageW(timer.threadId, WM_TIMER, timer.id, callback);
}

} // namespace

void advanceTime(DWORD milliseconds)
{
    TimerState &state = timerState();
    state.now += milliseconds;
    // A destroyed window takes its timers with it.
    state.timers.erase(
        std::remove_if(state.timers.begin(), state.timers.end(),
            [](const Timer &timer) { return timer.window && !IsWindow(timer.window); }),
        state.timers.end());
    const std::vector<Timer> timers = state.timers;
    for (const Timer &timer : timers) {
        if (timer.due > state.now)
            continue;
        auto live = findTimer(timer.window, timer.id);
        if (live == state.timers.end())
            continue;
        live->due = state.now + live->elapse;
        if (!timerMessagePending(timer))
            postTimerMessage(timer);
    }
}

bool timerExists(HWND window, UINT_PTR id)
{
    auto found = findTimer(window, id);
    return found != timerState().timers.end() && (!window || IsWindow(window));
}

void setTimersFail(bool fail)
{
    timerState().failing = fail;
}

} // namespace sim

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback)
{
    sim::TimerState &state = sim::timerState();
    if (state.failing)
        return 0;
    if (window) {
        DWORD processId = 0;
        if (!IsWindow(window)
            || GetWindowThreadProcessId(window, &processId) != GetCurrentThreadId())
            return 0;
    } else {
        id = state.nextThreadTimerId++;
    }
    elapse = std::clamp(elapse, sim::MinimumElapse, sim::MaximumElapse);
    auto found = sim::findTimer(window, id);
    const sim::Timer timer {window, id, GetCurrentThreadId(), elapse, callback, state.now + elapse};
    if (found != state.timers.end())
        *found = timer;
    else
        state.timers.push_back(timer);
    return window && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    auto found = sim::findTimer(window, id);
    if (found == sim::timerState().timers.end())
        return FALSE;
    sim::timerState().timers.erase(found);
    // The timers of a destroyed window are gone with it.
    return !window || IsWindow(window) ? TRUE : FALSE;
}

} // namespace platform
