// The library's hidden window that takes over the process's raw keyboard input, calls the
// keyboard handlers for each classified key event and passes the input on to its previous
// target. It lives from the first handler registration to the unregistration of the last.
#pragma once

#include "platform/windows.h"

#include <cstdint>

namespace ZOVEKQtManager {

// The id of the one-off timer after which the window takes over raw keyboard input.
constexpr platform::UINT_PTR RawInputTimerId = 0x52494854;
constexpr platform::UINT RawInputTakeoverDelay = 1000; // ms
constexpr char RawInputWindowClassName[] = "JW_RawInputHandlerWndClass_vemra";

// Creates the window and starts the takeover timer unless its class is registered already;
// false if the class, the window or the timer could not be made.
bool EnsureRawInputWindow();
// Removes the raw keyboard registration, destroys the window and hands raw input back to its
// previous target; false (and the window kept) if the registration or the window resists.
bool TearDownRawInput();

// Never lets an exception out: one is reported (see protocol/plugincall.h) and the message gets the
// default handling.
platform::LRESULT ZOVEK_CALLBACK RawInputWindowProc(platform::HWND window, platform::UINT message,
    platform::WPARAM wParam, platform::LPARAM lParam) noexcept;

// State for tests and diagnostics.
platform::HWND RawInputWindow();
platform::HWND PreviousRawInputTarget();
std::uint32_t LastModifierState();

} // namespace ZOVEKQtManager
