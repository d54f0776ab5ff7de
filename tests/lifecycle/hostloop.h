// The host's message loop for tests: a teardown the library left waiting runs at its next pass,
// from a thread timer of the user-interface thread.
#pragma once

#include "platform/windows.h"
#include "qtmanager/lifecycle.h"

#include <chrono>
#include <thread>

#if !defined(_WIN32)
#include "platform/sim/inputcontrol.h"
#endif

namespace hostloop {

// One pass over this thread's queue, as the host's loop makes it.
inline void pass()
{
    platform::MSG message {};
    while (platform::PeekMessageW(&message, nullptr, 0, 0, platform::PM_REMOVE)) {
        platform::TranslateMessage(&message);
        platform::DispatchMessageW(&message);
    }
}

// Lets the host's loop run until its due timers have been delivered. The simulated clock moves
// only when told; a real desktop's timer comes due within its resolution, so the loop runs until
// the teardown is done, or (when the teardown is to wait) for a few timer periods.
inline void runUntilTimersDue(bool teardownExpected = true)
{
#if defined(_WIN32)
    using Clock = std::chrono::steady_clock;
    const auto deadline
        = Clock::now() + (teardownExpected ? std::chrono::seconds(5) : std::chrono::seconds(0));
    const auto timerPeriods = Clock::now() + std::chrono::milliseconds(100);
    pass();
    while (!teardownExpected && Clock::now() < timerPeriods) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pass();
    }
    while (ZOVEKQtManager::TeardownIsPending() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pass();
    }
#else
    (void)teardownExpected;
    // USER_TIMER_MINIMUM: the soonest a timer comes due.
    constexpr platform::DWORD MinimumTimerElapse = 10;
    platform::sim::advanceTime(MinimumTimerElapse);
    pass();
#endif
}

} // namespace hostloop
