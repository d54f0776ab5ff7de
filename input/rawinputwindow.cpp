/*
 * Puts a hidden window in the path of the process's raw keyboard input. A timer started with the
 * window triggers the takeover, which notes the previous target before registering this window.
 * After that, WM_INPUT records are classified, dispatched to the handlers unless the keys are
 * text, and sent on to the previous target. Teardown gives the registration back. The steps share
 * file-level variables without locking, and DestroyWindow works just on the creating thread, so
 * setup and teardown belong on one thread.
 */
#include "input/rawinputwindow.h"

#include "input/handlerregistry.h"
#include "input/keyboardinput.h"
#include "input/qtfocusstate.h"
#include "platform/keyboard.h"
#include "platform/rawinput.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "protocol/plugincall.h"

#include <vector>

namespace ZOVEKQtManager {

namespace {

platform::HWND TheRawInputWindow = nullptr;
platform::HMODULE TheRawInputModule = nullptr;
bool TheRawInputModuleKnown = false;
platform::HWND ThePreviousRawInputTarget = nullptr;
// Whether the window has made its raw keyboard registration; until then the process's keyboard
// registration belongs to someone else.
bool TheRawInputTakenOver = false;
// The modifier bits the handlers were last told about, not necessarily those held now; a release
// is worked out against this value.
std::uint32_t TheLastModifierState = 0;

// A raw keyboard record fits in this buffer; larger inputs are not keyboard input.
constexpr platform::UINT RawInputBufferSize = 48;
constexpr platform::UINT RawInputHeaderSize = sizeof(platform::RAWINPUTHEADER);
// In a 64-bit build the header takes 24 bytes and the largest member, the mouse record, another
// 24, which fills the 48 exactly.
static_assert(sizeof(platform::RAWINPUT) <= RawInputBufferSize, "RAWINPUT fits the buffer");

platform::RAWINPUTDEVICE keyboardRegistration(platform::DWORD flags, platform::HWND target)
{
    return {platform::HID_USAGE_PAGE_GENERIC, platform::HID_USAGE_GENERIC_KEYBOARD, flags, target};
}

// Finds the module that contains this code by the address of the window procedure, since window
// classes are looked up by module and name together. The reference count stays unchanged, so no
// FreeLibrary is due. The outcome is cached, including the fallback to the process's executable,
// so that registering, creating and unregistering use the same handle.
platform::HMODULE rawInputModule()
{
    if (!TheRawInputModuleKnown) {
        const platform::DWORD flags = platform::GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS
            | platform::GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
        if (!platform::GetModuleHandleExA(
                flags, reinterpret_cast<const char *>(&RawInputWindowProc), &TheRawInputModule))
            TheRawInputModule = platform::GetModuleHandleA(nullptr);
        TheRawInputModuleKnown = true;
    }
    return TheRawInputModule;
}

bool isRawInputClassRegistered()
{
    platform::WNDCLASSEXA info {};
    info.cbSize = sizeof info;
    return platform::GetClassInfoExA(rawInputModule(), RawInputWindowClassName, &info);
}

bool registerRawInputClass()
{
    platform::WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &RawInputWindowProc;
    windowClass.hInstance = rawInputModule();
    windowClass.lpszClassName = RawInputWindowClassName;
    return platform::RegisterClassExA(&windowClass) != 0;
}

// The registration that held the keyboard before: the first keyboard entry, else a page-wide
// one, that sends its input to a window other than ours.
platform::HWND findPreviousRawInputTarget()
{
    // The first call asks for the number of registrations, the second fetches them. A result other
    // than that number, whether an error or a list that changed in between, counts as no previous
    // target.
    platform::UINT count = 0;
    if (platform::GetRegisteredRawInputDevices(nullptr, &count, sizeof(platform::RAWINPUTDEVICE))
        != 0)
        return nullptr;
    std::vector<platform::RAWINPUTDEVICE> devices(count);
    platform::UINT read = count;
    if (count == 0
        || platform::GetRegisteredRawInputDevices(
               devices.data(), &read, sizeof(platform::RAWINPUTDEVICE))
            != count)
        return nullptr;
    platform::HWND found = nullptr;
    for (const platform::RAWINPUTDEVICE &device : devices) {
        if (device.usUsagePage != platform::HID_USAGE_PAGE_GENERIC
            || (device.usUsage != 0 && device.usUsage != platform::HID_USAGE_GENERIC_KEYBOARD)
            || (device.dwFlags & platform::RIDEV_EXCLUDE) || !device.hwndTarget
            || device.hwndTarget == TheRawInputWindow)
            continue;
        // A page-wide entry (usage 0) is kept provisionally while the search goes on. With a
        // page-wide entry for window A followed by a keyboard entry for window B, found is first
        // A, then B, and the loop ends.
        found = device.hwndTarget;
        if (device.usUsage == platform::HID_USAGE_GENERIC_KEYBOARD)
            break;
    }
    return found;
}

platform::LRESULT takeOverRawInput(platform::HWND window)
{
    // Must come before the registration below: a process has one registration per usage, and the
    // new one replaces the entry being looked for.
    ThePreviousRawInputTarget = findPreviousRawInputTarget();
    const platform::RAWINPUTDEVICE device = keyboardRegistration(0, window);
    TheRawInputTakenOver = platform::RegisterRawInputDevices(&device, 1, sizeof device);
    // A window timer repeats until killed; another round would run the takeover again.
    platform::KillTimer(window, RawInputTimerId);
    return 0;
}

// Losing activation releases every key as far as the handlers know.
void releaseModifiersOnDeactivation()
{
    if (TheLastModifierState == 0)
        return;
    // Cleared before the dispatch, so LastModifierState already returns 0 while the handlers run.
    TheLastModifierState = 0;
    DispatchKeyboardInput(InputHandlerManager::KeyboardInputModifier, 0);
}

// Keys typed into a caret-showing field or a Qt widget that takes the keyboard are text, not
// commands for the handlers.
bool keysGoToHandlers()
{
    platform::GUITHREADINFO info {};
    info.cbSize = sizeof info;
    // Without a foreground window the thread id is 0, which GetGUIThreadInfo takes as the
    // foreground thread.
    const platform::DWORD foregroundThread
        = platform::GetWindowThreadProcessId(platform::GetForegroundWindow(), nullptr);
    const bool caretShown = platform::GetGUIThreadInfo(foregroundThread, &info) && info.hwndCaret;
    // A Qt field may draw its own cursor without a system caret, so the Qt focus is checked as
    // well.
    return !caretShown && QtKeyboardFocusState() != QtStrongFocus;
}

// Dispatches a key event in full if it has a class and a key code and the keys are not text.
// Otherwise the handlers hear at most of modifiers that were let go.
void deliverKeyEvent(const platform::RAWKEYBOARD &keyboard)
{
    const ClassifiedKeyEvent event = ClassifyRawKeyEvent(keyboard);
    const std::uint32_t modifiers = event.value & KeyboardInputBits::Modifiers;
    const bool hasKeyCode = (event.value & KeyboardInputBits::KeyCodeMask) != 0;
    if (event.inputClass && hasKeyCode && keysGoToHandlers()) {
        DispatchKeyboardInput(event.inputClass, event.value);
        TheLastModifierState = modifiers;
        return;
    }
    // Handlers that saw a modifier held hear of its release even while keys go elsewhere.
    if (TheLastModifierState & ~modifiers) {
        // With Shift and Control last reported (binary 101) and just Shift still held (001), the
        // state becomes 001 and the handlers get that value. A modifier newly pressed during text
        // entry is masked out, since the state can lose bits here but not gain them.
        TheLastModifierState &= modifiers;
        DispatchKeyboardInput(
            InputHandlerManager::KeyboardInputModifier, event.value & TheLastModifierState);
    }
}

platform::LRESULT passRawInputOn(
    platform::HWND window, platform::WPARAM wParam, platform::LPARAM lParam)
{
    if (ThePreviousRawInputTarget) {
        // SendMessageW rather than a post, because the input handle in lParam is valid just while
        // this message is being handled.
        if (platform::IsWindow(ThePreviousRawInputTarget))
            return platform::SendMessageW(
                ThePreviousRawInputTarget, platform::WM_INPUT, platform::RIM_INPUT, lParam);
        // The target window is gone; forgetting it sends later input to the default handling and
        // keeps teardown from restoring it.
        ThePreviousRawInputTarget = nullptr;
    }
    return platform::DefWindowProcW(window, platform::WM_INPUT, wParam, lParam);
}

platform::LRESULT handleRawInput(
    platform::HWND window, platform::WPARAM wParam, platform::LPARAM lParam)
{
    if (wParam != platform::RIM_INPUT)
        return platform::DefWindowProcW(window, platform::WM_INPUT, wParam, lParam);
    // Aligned because the bytes are read as a RAWINPUT below.
    alignas(platform::RAWINPUT) unsigned char buffer[RawInputBufferSize] = {};
    platform::UINT size = RawInputBufferSize;
    const platform::UINT read
        = platform::GetRawInputData(reinterpret_cast<platform::HRAWINPUT>(lParam),
            platform::RID_INPUT, buffer, &size, RawInputHeaderSize);
    const auto *input = reinterpret_cast<const platform::RAWINPUT *>(buffer);
    // A larger record, as some HID devices send, makes the call fail with -1; it goes to the
    // default handling like mouse input.
    if (read == platform::UINT(-1) || size > RawInputBufferSize
        || input->header.dwType != platform::RIM_TYPEKEYBOARD)
        return platform::DefWindowProcW(window, platform::WM_INPUT, wParam, lParam);
    deliverKeyEvent(input->data.keyboard);
    return passRawInputOn(window, wParam, lParam);
}

} // namespace

bool EnsureRawInputWindow()
{
    // The registered class serves as the sign that setup is complete, so repeated calls do
    // nothing.
    if (isRawInputClassRegistered())
        return true;
    if (!registerRawInputClass())
        return false;
    // Created without a parent and without WS_VISIBLE: it stays hidden but is a top-level window,
    // which WM_ACTIVATEAPP requires. The window procedure already runs during this call, before
    // TheRawInputWindow is set.
    TheRawInputWindow = platform::CreateWindowExA(0, RawInputWindowClassName, nullptr,
        platform::WS_MINIMIZE, 0, 0, 0, 0, nullptr, nullptr, rawInputModule(), nullptr);
    if (TheRawInputWindow
        && platform::SetTimer(TheRawInputWindow, RawInputTimerId, RawInputTakeoverDelay, nullptr)
            != 0)
        return true;
    // A window that will never take over, or a class without its window, would make the next
    // registration believe the input is set up: nothing of a failed attempt stays.
    if (TheRawInputWindow)
        platform::DestroyWindow(TheRawInputWindow);
    TheRawInputWindow = nullptr;
    platform::UnregisterClassA(RawInputWindowClassName, rawInputModule());
    return false;
}

bool TearDownRawInput()
{
    if (TheRawInputWindow) {
        // Windows accepts RIDEV_REMOVE just with a null target.
        const platform::RAWINPUTDEVICE removal
            = keyboardRegistration(platform::RIDEV_REMOVE, nullptr);
        if (TheRawInputTakenOver && !platform::RegisterRawInputDevices(&removal, 1, sizeof removal))
            return false;
        // Recorded at once, so that a retry after a failed DestroyWindow does not remove the
        // registration a second time.
        TheRawInputTakenOver = false;
        if (!platform::DestroyWindow(TheRawInputWindow))
            return false;
        TheRawInputWindow = nullptr;
        // Comes after DestroyWindow because a class cannot be unregistered while a window of it
        // exists. With the class gone, EnsureRawInputWindow can set everything up afresh.
        platform::UnregisterClassA(RawInputWindowClassName, rawInputModule());
    }
    // Reached after our own registration is gone, so the restored one is not removed again.
    // IsWindow leaves out a target that was destroyed in the meantime.
    if (ThePreviousRawInputTarget && platform::IsWindow(ThePreviousRawInputTarget)) {
        const platform::RAWINPUTDEVICE device = keyboardRegistration(0, ThePreviousRawInputTarget);
        platform::RegisterRawInputDevices(&device, 1, sizeof device);
        ThePreviousRawInputTarget = nullptr;
    }
    return true;
}

namespace {

platform::LRESULT handleWindowMessage(
    platform::HWND window, platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam)
{
    switch (message) {
    case platform::WM_TIMER:
        if (wParam == RawInputTimerId)
            return takeOverRawInput(window);
        break;
    case platform::WM_ACTIVATEAPP:
        // wParam is 0 when the application loses activation. Key releases then go to another
        // application, so the handlers would otherwise believe the modifiers still held.
        if (wParam == 0)
            releaseModifiersOnDeactivation();
        break;
    case platform::WM_INPUT:
        return handleRawInput(window, wParam, lParam);
    default:
        break;
    }
    return platform::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

platform::LRESULT ZOVEK_CALLBACK RawInputWindowProc(platform::HWND window, platform::UINT message,
    platform::WPARAM wParam, platform::LPARAM lParam) noexcept
{
    // No exception may unwind into the system's frames that called the procedure.
    platform::LRESULT result = 0;
    // False means the handling was cut short, so result is not used and the system's default
    // answer is returned.
    if (!CallPluginCode("raw input window procedure",
            [&] { result = handleWindowMessage(window, message, wParam, lParam); }))
        return platform::DefWindowProcW(window, message, wParam, lParam);
    return result;
}

platform::HWND RawInputWindow()
{
    return TheRawInputWindow;
}

platform::HWND PreviousRawInputTarget()
{
    return ThePreviousRawInputTarget;
}

std::uint32_t LastModifierState()
{
    return TheLastModifierState;
}

} // namespace ZOVEKQtManager
