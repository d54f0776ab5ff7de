// Simulated keyboard services: key state, the US layout's scan codes and carets.
#include "platform/keyboard.h"
#include "platform/sim/keyboardstate.h"
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <cstddef>

namespace platform {

namespace sim {

namespace {

// Answers key state, key mapping and caret queries from a fixed layout table and one shared
// KeyboardState. Scan codes and virtual keys are converted both ways by searching the table, which
// names modifiers by side, so generic modifiers are turned into sided ones before a search and
// back afterwards where the caller wants the plain form. Key state is only read here; setKeyDown
// and releaseAllKeys in the raw input code write it. Carets are kept per thread and are combined
// with the window system's active and focus windows when GUI thread information is asked for.
struct LayoutKey
{
    int virtualKey;
    USHORT scanCode;
    bool e0;
};

// Set-1 scan codes of the US layout for the keys the simulation knows.
constexpr LayoutKey UsLayout[] = {
    {VK_ESCAPE, 0x01, false},
    {'1', 0x02, false},
    {'2', 0x03, false},
    {'3', 0x04, false},
    {'4', 0x05, false},
    {'5', 0x06, false},
    {'6', 0x07, false},
    {'7', 0x08, false},
    {'8', 0x09, false},
    {'9', 0x0A, false},
    {'0', 0x0B, false},
    {VK_BACK, 0x0E, false},
    {VK_TAB, 0x0F, false},
    {'Q', 0x10, false},
    {'W', 0x11, false},
    {'E', 0x12, false},
    {'R', 0x13, false},
    {'T', 0x14, false},
    {'Y', 0x15, false},
    {'U', 0x16, false},
    {'I', 0x17, false},
    {'O', 0x18, false},
    {'P', 0x19, false},
    {VK_RETURN, 0x1C, false},
    {VK_LCONTROL, 0x1D, false},
    {'A', 0x1E, false},
    {'S', 0x1F, false},
    {'D', 0x20, false},
    {'F', 0x21, false},
    {'G', 0x22, false},
    {'H', 0x23, false},
    {'J', 0x24, false},
    {'K', 0x25, false},
    {'L', 0x26, false},
    {VK_LSHIFT, 0x2A, false},
    {'Z', 0x2C, false},
    {'X', 0x2D, false},
    {'C', 0x2E, false},
    {'V', 0x2F, false},
    {'B', 0x30, false},
    {'N', 0x31, false},
    {'M', 0x32, false},
    {VK_RSHIFT, 0x36, false},
    {VK_LMENU, 0x38, false},
    {VK_SPACE, 0x39, false},
    {VK_CAPITAL, 0x3A, false},
    {VK_F1, 0x3B, false},
    {VK_RCONTROL, 0x1D, true},
    {VK_RMENU, 0x38, true},
    {VK_HOME, 0x47, true},
    {VK_UP, 0x48, true},
    {VK_PRIOR, 0x49, true},
    {VK_LEFT, 0x4B, true},
    {VK_RIGHT, 0x4D, true},
    {VK_END, 0x4F, true},
    {VK_DOWN, 0x50, true},
    {VK_NEXT, 0x51, true},
    {VK_INSERT, 0x52, true},
    {VK_DELETE, 0x53, true},
};

// The first match wins, so table order decides when a predicate fits several entries: scan code
// 0x1D alone fits both Control keys and finds VK_LCONTROL. The pointer refers to the static table
// and is null when nothing matches.
template<typename Match>
const LayoutKey *findLayoutKey(Match match)
{
    for (const LayoutKey &key : UsLayout) {
        if (match(key))
            return &key;
    }
    return nullptr;
}

UINT scanCodeToVirtualKey(UINT code, bool extendedForm)
{
    // MAPVK_VSC_TO_VK_EX takes an 0xE0 or 0xE1 high byte for prefixed scan codes.
    const bool e0 = extendedForm && (code & 0xFF00) == 0xE000;
    const USHORT scan = USHORT(code & 0xFF);
    const LayoutKey *key
        = findLayoutKey([&](const LayoutKey &k) { return k.scanCode == scan && k.e0 == e0; });
    // Without an exact match the prefix is ignored, which lets the plain form reach keys listed
    // with E0: 0x48 has no unprefixed entry and so gives VK_UP.
    if (!key)
        key = findLayoutKey([&](const LayoutKey &k) { return k.scanCode == scan; });
    if (!key)
        return 0;
    // Only the extended form tells sides apart: 0xE01D gives VK_RCONTROL there, while 0x1D in the
    // plain form gives VK_CONTROL.
    return UINT(extendedForm ? key->virtualKey : genericVirtualKey(key->virtualKey));
}

UINT virtualKeyToScanCode(UINT virtualKey, bool extendedForm)
{
    const int wanted = LeftSidedVirtualKey(int(virtualKey));
    const LayoutKey *key
        = findLayoutKey([&](const LayoutKey &k) { return k.virtualKey == wanted; });
    if (!key)
        return 0;
    // VK_RCONTROL gives 0xE01D in the extended form and 0x1D in the plain one.
    return key->scanCode | (extendedForm && key->e0 ? 0xE000u : 0u);
}

UINT virtualKeyToChar(UINT virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    switch (virtualKey) {
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return 0x1B;
    case VK_SPACE:
        return ' ';
    default:
        return 0;
    }
}

} // namespace

KeyboardState &keyboardState()
{
    static KeyboardState state;
    return state;
}

ScanCode scanCodeOfVirtualKey(int virtualKey)
{
    const int wanted = LeftSidedVirtualKey(virtualKey);
    const LayoutKey *key
        = findLayoutKey([&](const LayoutKey &k) { return k.virtualKey == wanted; });
    return key ? ScanCode {key->scanCode, key->e0} : ScanCode {};
}

int genericVirtualKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return virtualKey;
    }
}

} // namespace sim

SHORT GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 0xFF)
        return 0;
    const BYTE state = sim::keyboardState().keys[std::size_t(virtualKey)];
    // The down bit is spread over the sign so that both a test for a negative value and one with
    // 0x8000 work: state 0x81 becomes 0xFF81, down and toggled.
    return SHORT(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

UINT MapVirtualKeyW(UINT code, UINT mapType)
{
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        return sim::virtualKeyToScanCode(code, false);
    case MAPVK_VK_TO_VSC_EX:
        return sim::virtualKeyToScanCode(code, true);
    case MAPVK_VSC_TO_VK:
        return sim::scanCodeToVirtualKey(code, false);
    case MAPVK_VSC_TO_VK_EX:
        return sim::scanCodeToVirtualKey(code, true);
    case MAPVK_VK_TO_CHAR:
        return sim::virtualKeyToChar(code);
    default:
        return 0;
    }
}

BOOL GetGUIThreadInfo(DWORD threadId, GUITHREADINFO *info)
{
    if (!info || info->cbSize != sizeof(GUITHREADINFO))
        return FALSE;
    HWND active = nullptr;
    HWND focus = nullptr;
    {
        sim::WindowSystem &system = sim::windowSystem();
        sim::Lock lock(system.mutex);
        // Zero asks for the foreground thread; the id is still zero afterwards if there is none,
        // hence the second test below.
        if (threadId == 0)
            threadId = system.foregroundThread;
        auto thread = system.threads.find(threadId);
        // Only threads with a message queue have GUI state.
        if (threadId == 0 || thread == system.threads.end())
            return FALSE;
        active = thread->second.active;
        focus = thread->second.focus;
    }
    const auto &carets = sim::keyboardState().carets;
    auto caret = carets.find(threadId);
    // A caret entry can outlive its window, so a destroyed window is reported as no caret.
    const HWND caretWindow
        = caret != carets.end() && IsWindow(caret->second) ? caret->second : nullptr;
    *info = {};
    // Clearing the record also wiped the size the caller had set, so it is put back.
    info->cbSize = sizeof(GUITHREADINFO);
    info->flags = caretWindow ? GUI_CARETBLINKING : 0;
    info->hwndActive = active;
    info->hwndFocus = focus;
    info->hwndCaret = caretWindow;
    return TRUE;
}

BOOL CreateCaret(HWND window, HBITMAP, int, int)
{
    if (!window)
        return FALSE;
    // A thread has one caret, so a second call replaces its window; the bitmap and size are not
    // kept.
    sim::keyboardState().carets[GetCurrentThreadId()] = window;
    return TRUE;
}

BOOL DestroyCaret()
{
    return sim::keyboardState().carets.erase(GetCurrentThreadId()) ? TRUE : FALSE;
}

} // namespace platform
