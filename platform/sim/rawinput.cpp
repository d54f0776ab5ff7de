// Simulated raw input: the process's registrations and the keyboard's raw records, delivered as
// WM_INPUT to the registered keyboard target before the key state changes, as the key messages
// that follow a raw input would change it.
#include "platform/rawinput.h"
#include "platform/sim/desktopcontrol.h"
#include "platform/sim/inputcontrol.h"
#include "platform/sim/keyboardstate.h"
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace platform {

namespace sim {

namespace {

// Keeps the process's raw input registrations and turns simulated key strokes into raw records and
// key state changes. A stroke finds the keyboard's registration, stores a record under a fresh
// handle, posts WM_INPUT with that handle and pumps the queue, so that a handler can fetch the
// record with GetRawInputData while the old key state still holds. The record is dropped
// afterwards, and then the key state changes. Registrations live in one list shared with the
// public registration functions, while the key state belongs to the keyboard code.
struct RawInputState
{
    // One registration per usage page and usage, in the order they were made.
    std::vector<RAWINPUTDEVICE> registrations;
    // Records of WM_INPUT messages not handled yet.
    std::map<HRAWINPUT, RAWINPUT> records;
    ULONG_PTR nextRecord = 0x100;
};

RawInputState &rawInputState()
{
    static RawInputState state;
    return state;
}

// The device handle raw keyboard records name.
HANDLE const SimulatedKeyboardDevice = reinterpret_cast<HANDLE>(ULONG_PTR(0x4B42));

bool isOwnWindow(HWND window)
{
    DWORD processId = 0;
    return IsWindow(window) && GetWindowThreadProcessId(window, &processId)
        && processId == GetCurrentProcessId();
}

bool isValidRegistration(const RAWINPUTDEVICE &device)
{
    if (device.dwFlags & RIDEV_REMOVE)
        return device.hwndTarget == nullptr;
    // RIDEV_NOLEGACY contains the RIDEV_PAGEONLY bit, so the whole field is compared: a plain bit
    // test would take RIDEV_NOLEGACY on one usage for a page-wide entry and reject it.
    if ((device.dwFlags & RIDEV_NOLEGACY) == RIDEV_PAGEONLY && device.usUsage != 0)
        return false;
    if ((device.dwFlags & RIDEV_INPUTSINK) && !device.hwndTarget)
        return false;
    return !device.hwndTarget || isOwnWindow(device.hwndTarget);
}

void applyRegistration(const RAWINPUTDEVICE &device)
{
    auto &registrations = rawInputState().registrations;
    auto existing = std::find_if(
        registrations.begin(), registrations.end(), [&](const RAWINPUTDEVICE &entry) {
            return entry.usUsagePage == device.usUsagePage && entry.usUsage == device.usUsage;
        });
    // Removing a usage that is not registered changes nothing; registering one again replaces the
    // entry in its old place.
    if (device.dwFlags & RIDEV_REMOVE) {
        if (existing != registrations.end())
            registrations.erase(existing);
    } else if (existing != registrations.end()) {
        *existing = device;
    } else {
        registrations.push_back(device);
    }
}

// The registration that receives keyboard input: the keyboard's own, else a page-wide one that
// does not exclude the keyboard.
const RAWINPUTDEVICE *keyboardRegistration()
{
    const RAWINPUTDEVICE *pageWide = nullptr;
    for (const RAWINPUTDEVICE &device : rawInputState().registrations) {
        if (device.usUsagePage != HID_USAGE_PAGE_GENERIC)
            continue;
        if (device.usUsage == HID_USAGE_GENERIC_KEYBOARD)
            return (device.dwFlags & RIDEV_EXCLUDE) ? nullptr : &device;
        if (device.usUsage == 0 && (device.dwFlags & RIDEV_NOLEGACY) == RIDEV_PAGEONLY)
            pageWide = &device;
    }
    return pageWide;
}

bool applicationInForeground()
{
    HWND foreground = GetForegroundWindow();
    return foreground && isOwnWindow(foreground);
}

HWND focusOfForegroundThread()
{
    Lock lock(windowSystem().mutex);
    const DWORD thread = windowSystem().foregroundThread;
    return thread ? threadState(thread).focus : nullptr;
}

// Sends a raw keyboard record to the process's keyboard target and lets the thread handle it.
void deliverRawKeyboardInput(const RAWKEYBOARD &keyboard)
{
    // Points into the registration list, so it must be read before pumpMessages: a handler that
    // registers devices may move or erase the entry.
    const RAWINPUTDEVICE *registration = keyboardRegistration();
    if (!registration)
        return;
    WPARAM code = RIM_INPUT;
    if (!applicationInForeground()) {
        if (!(registration->dwFlags & RIDEV_INPUTSINK))
            return;
        code = RIM_INPUTSINK;
    }
    // A registration without a target follows the keyboard focus; with no focus window the input
    // is dropped.
    HWND target = registration->hwndTarget ? registration->hwndTarget : focusOfForegroundThread();
    if (!target)
        return;
    RAWINPUT input {};
    input.header.dwType = RIM_TYPEKEYBOARD;
    // Covers just the header and the keyboard part of the union; GetRawInputData copies this many
    // bytes for RID_INPUT.
    input.header.dwSize = sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD);
    input.header.hDevice = SimulatedKeyboardDevice;
    input.header.wParam = code;
    input.data.keyboard = keyboard;
    RawInputState &state = rawInputState();
    const auto handle = reinterpret_cast<HRAWINPUT>(state.nextRecord++);
    // Stored before posting, since the handler looks it up by the handle in lParam. It lives only
    // until the pump returns, so a handler that defers reading finds nothing.
    state.records[handle] = input;
    if (PostMessageW(target, WM_INPUT, code, reinterpret_cast<LPARAM>(handle)))
        pumpMessages();
    state.records.erase(handle);
}

bool isAltDown()
{
    return keyboardState().keys[VK_MENU] & 0x80;
}

UINT keyMessage(int virtualKey, bool release)
{
    // Alt's own press comes before its state changes, so the key itself has to be tested as well.
    const bool system = isAltDown() || virtualKey == VK_MENU;
    if (release)
        return system ? WM_SYSKEYUP : WM_KEYUP;
    return system ? WM_SYSKEYDOWN : WM_KEYDOWN;
}

// The sided key a stroke of a generic modifier stands for, from its scan code.
int sidedKey(const KeyStroke &stroke)
{
    const int key = stroke.virtualKey;
    if (key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU)
        return key;
    const UINT sided
        = MapVirtualKeyW(stroke.scanCode | (stroke.e0 ? 0xE000u : 0u), MAPVK_VSC_TO_VK_EX);
    // A scan code of another key does not change the modifier: VK_SHIFT with 0x1E maps to 'A' and
    // stays VK_SHIFT, while VK_CONTROL with E0 and 0x1D becomes VK_RCONTROL.
    return genericVirtualKey(int(sided)) == key ? int(sided) : key;
}

void updateGenericKey(int generic, int left, int right)
{
    auto &keys = keyboardState().keys;
    // The generic key stays down while either side is: with both Shift keys held, releasing the
    // left leaves 0x80 from the right. Its toggle bit is kept as it was.
    const bool down = (keys[std::size_t(left)] | keys[std::size_t(right)]) & 0x80;
    keys[std::size_t(generic)] = BYTE((keys[std::size_t(generic)] & 0x01) | (down ? 0x80 : 0));
}

} // namespace

void setKeyDown(int virtualKey, bool down)
{
    if (virtualKey < 0 || virtualKey > 0xFF)
        return;
    BYTE &state = keyboardState().keys[std::size_t(virtualKey)];
    // Only a change from up to down toggles, so repeated downs count once. For Caps Lock starting
    // at 0x00, press and release give 0x81 and 0x01, the next pair 0x80 and 0x00.
    if (down && !(state & 0x80))
        state ^= 0x01;
    state = BYTE((state & 0x01) | (down ? 0x80 : 0));
    switch (genericVirtualKey(virtualKey)) {
    case VK_SHIFT:
        if (virtualKey != VK_SHIFT)
            updateGenericKey(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
        break;
    case VK_CONTROL:
        if (virtualKey != VK_CONTROL)
            updateGenericKey(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
        break;
    case VK_MENU:
        if (virtualKey != VK_MENU)
            updateGenericKey(VK_MENU, VK_LMENU, VK_RMENU);
        break;
    default:
        break;
    }
}

// Toggle bits are kept, so Caps Lock stays on if it was on.
void releaseAllKeys()
{
    for (BYTE &state : keyboardState().keys)
        state &= 0x01;
}

void strokeKey(const KeyStroke &stroke)
{
    RAWKEYBOARD keyboard {};
    keyboard.MakeCode = stroke.scanCode;
    keyboard.Flags
        = USHORT((stroke.release ? RI_KEY_BREAK : RI_KEY_MAKE) | (stroke.e0 ? RI_KEY_E0 : 0));
    keyboard.VKey = USHORT(genericVirtualKey(stroke.virtualKey));
    keyboard.Message = keyMessage(keyboard.VKey, stroke.release);
    deliverRawKeyboardInput(keyboard);
    setKeyDown(sidedKey(stroke), !stroke.release);
}

// A key missing from the layout is still stroked, with scan code 0, and its state changes.
void pressKey(int virtualKey)
{
    const ScanCode scan = scanCodeOfVirtualKey(virtualKey);
    strokeKey({virtualKey, scan.code, scan.e0, false});
}

void releaseKey(int virtualKey)
{
    const ScanCode scan = scanCodeOfVirtualKey(virtualKey);
    strokeKey({virtualKey, scan.code, scan.e0, true});
}

std::vector<RAWINPUTDEVICE> rawInputRegistrations()
{
    return rawInputState().registrations;
}

} // namespace sim

BOOL RegisterRawInputDevices(const RAWINPUTDEVICE *devices, UINT count, UINT size)
{
    if (!devices || count == 0 || size != sizeof(RAWINPUTDEVICE))
        return FALSE;
    // All or nothing: one invalid entry rejects the whole call.
    if (!std::all_of(devices, devices + count, sim::isValidRegistration))
        return FALSE;
    // Applied in order, so of two entries for one usage in the same call the later one stays.
    std::for_each(devices, devices + count, sim::applyRegistration);
    return TRUE;
}

UINT GetRegisteredRawInputDevices(RAWINPUTDEVICE *devices, UINT *count, UINT size)
{
    if (!count || size != sizeof(RAWINPUTDEVICE))
        return UINT(-1);
    const auto &registrations = sim::rawInputState().registrations;
    const UINT needed = UINT(registrations.size());
    // A null buffer asks for the count. With two registrations and room for one, *count becomes 2
    // and the call fails.
    if (!devices) {
        *count = needed;
        return 0;
    }
    if (*count < needed) {
        *count = needed;
        return UINT(-1);
    }
    std::copy(registrations.begin(), registrations.end(), devices);
    return needed;
}

UINT GetRawInputData(HRAWINPUT rawInput, UINT command, void *data, UINT *size, UINT headerSize)
{
    const auto &records = sim::rawInputState().records;
    auto found = records.find(rawInput);
    if (found == records.end() || !size || headerSize != sizeof(RAWINPUTHEADER)
        || (command != RID_INPUT && command != RID_HEADER))
        return UINT(-1);
    const UINT needed
        = command == RID_HEADER ? UINT(sizeof(RAWINPUTHEADER)) : found->second.header.dwSize;
    if (!data) {
        *size = needed;
        return 0;
    }
    if (*size < needed) {
        *size = needed;
        return UINT(-1);
    }
    // The header is the first member of RAWINPUT, so copying from its start serves both commands.
    std::memcpy(data, &found->second, needed);
    return needed;
}

} // namespace platform
