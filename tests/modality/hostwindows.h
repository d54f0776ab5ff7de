// Host windows for the modality tests, made and driven through the Win32-shaped functions only:
// a class whose procedure records what reaches it, a message loop's pass, windows of another
// thread, and the one step a real desktop needs no help with (a Qt window being a window).
#pragma once

#include "platform/system.h"
#include "platform/windows.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include "platform/sim/desktopcontrol.h"
#endif

namespace hostwindows {

using platform::HWND;
using platform::MSG;

struct Received
{
    HWND window;
    platform::UINT message;
};

inline std::vector<Received> &receivedLog()
{
    static std::vector<Received> log;
    return log;
}

inline platform::LRESULT ZOVEK_CALLBACK hostProcedure(
    HWND window, platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam)
{
    receivedLog().push_back({window, message});
    return platform::DefWindowProcW(window, message, wParam, lParam);
}

inline void registerHostClass(const platform::WCHAR *name)
{
    platform::WNDCLASSEXW windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &hostProcedure;
    windowClass.lpszClassName = name;
    platform::RegisterClassExW(&windowClass);
}

inline HWND createHostWindow(
    const platform::WCHAR *className, platform::DWORD style, HWND parent = nullptr)
{
    return platform::CreateWindowExW(
        0, className, u"", style, 0, 0, 400, 300, parent, nullptr, nullptr, nullptr);
}

// A message loop's pass over this thread's queue.
inline void pump()
{
    MSG message {};
    while (platform::PeekMessageW(&message, nullptr, 0, 0, platform::PM_REMOVE)) {
        platform::TranslateMessage(&message);
        platform::DispatchMessageW(&message);
    }
}

inline bool reached(HWND window, platform::UINT message)
{
    const auto &log = receivedLog();
    return std::any_of(log.begin(), log.end(),
        [&](const Received &entry) { return entry.window == window && entry.message == message; });
}

// Posts a message to a host window, pumps, and tells whether it reached the window procedure.
inline bool deliver(HWND window, platform::UINT message)
{
    receivedLog().clear();
    return platform::PostMessageW(window, message, 0, 0) && (pump(), reached(window, message));
}

// The native window of a Qt widget. On Windows it is a window already; the simulated desktop is
// told about it as the Windows platform plug-in would make it.
inline HWND nativeWindow(QWidget *widget)
{
    HWND window = reinterpret_cast<HWND>(widget->winId());
#if !defined(_WIN32)
    if (!platform::IsWindow(window))
        platform::sim::adoptWindow(window);
#endif
    return window;
}

// A window of another thread, created as a child of a host window; it lives until destroyed.
class ForeignWindow
{
public:
    explicit ForeignWindow(HWND parent)
    {
        thread = std::thread([this, parent] {
            HWND created = createHostWindow(
                u"ForeignChild", platform::WS_CHILD | platform::WS_VISIBLE, parent);
            {
                std::unique_lock<std::mutex> lock(mutex);
                window = created;
                changed.notify_all();
                changed.wait(lock, [this] { return finished; });
            }
            platform::DestroyWindow(created);
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
            destroyed.notify_all();
        });
        // The creation waits for this thread to take the WM_PARENTNOTIFY sent to the parent.
        for (;;) {
            pump();
            std::unique_lock<std::mutex> lock(mutex);
            if (changed.wait_for(lock, std::chrono::milliseconds(5), [this] { return window; }))
                break;
        }
    }

    ~ForeignWindow()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        changed.notify_all();
        // The destruction notifies the parent too, which this thread answers meanwhile.
        while (thread.joinable()) {
            pump();
            std::unique_lock<std::mutex> lock(mutex);
            if (destroyed.wait_for(lock, std::chrono::milliseconds(5), [this] { return done; }))
                thread.join();
        }
    }

    HWND window = nullptr;

private:
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    std::condition_variable destroyed;
    bool finished = false;
    bool done = false;
};

} // namespace hostwindows
