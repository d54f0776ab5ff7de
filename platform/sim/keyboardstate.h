// State of the simulated keyboard shared by the simulated keyboard and raw input functions.
// Internal to platform/sim; tests and the gallery use inputcontrol.h.
#pragma once

#include "platform/keyboard.h"
#include "platform/rawinput.h"

#include <array>
#include <map>

namespace platform::sim {

// One keyboard for the desktop: every thread sees the key state that the foreground thread's
// queue would report.
struct KeyboardState
{
    // GetKeyState's answer per virtual key: 0x80 down, 0x01 toggled.
    std::array<BYTE, 256> keys {};
    // The caret of each thread that created one.
    std::map<DWORD, HWND> carets;
};

KeyboardState &keyboardState();

// The scan code of a virtual key on the US layout and whether it carries the E0 prefix; 0 for
// keys the simulated keyboard does not have.
struct ScanCode
{
    USHORT code = 0;
    bool e0 = false;
};
ScanCode scanCodeOfVirtualKey(int virtualKey);

// The generic key of a sided modifier (VK_LSHIFT gives VK_SHIFT, ...), as MAPVK_VSC_TO_VK and raw
// input report it; other keys as they are.
int genericVirtualKey(int virtualKey);

} // namespace platform::sim
