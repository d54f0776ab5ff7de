/*
 * Turns one Windows raw keyboard event into an input class and a packed 32-bit value, and converts
 * that value to and from the public KeyboardInput. ClassifyRawKeyEvent samples the thread's key
 * state, works out press and repeat, looks the key up in a fixed table and then corrects the bits
 * of modifier keys and Space. No state is kept between events: a repeat is told by the sampled key
 * state alone, so an event must be classified before that state takes it in, or a first press
 * would look like a repeat.
 */
#include "input/keyboardinput.h"

#include "platform/keyboard.h"

#include <array>
#include <cstring>

namespace ZOVEKQtManager {

namespace {

using Bits = std::uint32_t;
namespace B = KeyboardInputBits;

struct KeyTableEntry
{
    int virtualKey;
    std::uint8_t keyCode;
    InputHandlerManager::KeyboardInputClass inputClass;
};

// Modifiers are listed under their side-neutral codes; the side is worked out later. A key without
// a row gets no class.
constexpr std::array<KeyTableEntry, 17> KeyTable = {{
    {platform::VK_SHIFT, 0x01, InputHandlerManager::KeyboardInputModifier},
    {platform::VK_CONTROL, 0x02, InputHandlerManager::KeyboardInputModifier},
    {platform::VK_MENU, 0x03, InputHandlerManager::KeyboardInputModifier},
    {platform::VK_SPACE, 0x05, InputHandlerManager::KeyboardInputModifier},
    {platform::VK_LEFT, 0x10, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_RIGHT, 0x11, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_UP, 0x12, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_DOWN, 0x13, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_PRIOR, 0x14, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_NEXT, 0x15, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_HOME, 0x16, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_END, 0x17, InputHandlerManager::KeyboardInputNavigation},
    {platform::VK_ESCAPE, 0x20, InputHandlerManager::KeyboardInputEditing},
    {platform::VK_RETURN, 0x21, InputHandlerManager::KeyboardInputEditing},
    {platform::VK_DELETE, 0x22, InputHandlerManager::KeyboardInputEditing},
    {platform::VK_BACK, 0x23, InputHandlerManager::KeyboardInputEditing},
    {'Y', 0x24, InputHandlerManager::KeyboardInputLetter},
}};

bool isDown(int virtualKey)
{
    // The high bit means down; the low bit is the toggle state and must not count.
    return (platform::GetKeyState(virtualKey) & 0x8000) != 0;
}

Bits heldModifiers()
{
    Bits bits = 0;
    if (isDown(platform::VK_SHIFT))
        bits |= B::ShiftDown;
    if (isDown(platform::VK_MENU))
        bits |= B::AltDown;
    if (isDown(platform::VK_CONTROL))
        bits |= B::ControlDown;
    if (isDown(platform::VK_SPACE))
        bits |= B::SpaceDown;
    return bits;
}

// The left and right keys of a modifier, and its bit in KeyboardInput.
struct ModifierKeys
{
    int left;
    int right;
    Bits bit;
};

// Leaves keys untouched when it returns false, so the result has to be tested before they are
// used.
bool modifierKeys(int virtualKey, ModifierKeys *keys)
{
    switch (virtualKey) {
    case platform::VK_SHIFT:
        *keys = {platform::VK_LSHIFT, platform::VK_RSHIFT, B::ShiftDown};
        return true;
    case platform::VK_CONTROL:
        *keys = {platform::VK_LCONTROL, platform::VK_RCONTROL, B::ControlDown};
        return true;
    case platform::VK_MENU:
        *keys = {platform::VK_LMENU, platform::VK_RMENU, B::AltDown};
        return true;
    default:
        return false;
    }
}

Bits replaceBit(Bits value, Bits bit, bool set)
{
    return set ? (value | bit) : (value & ~bit);
}

// In an event of a modifier key its own bit tells press or release; bit 10 tells the side.
Bits adjustModifierEvent(Bits value, const ModifierKeys &keys, const platform::RAWKEYBOARD &raw)
{
    // The sampled state predates the event, with Shift still up at its own press and still down at
    // its release, so Pressed decides the bit instead.
    value = replaceBit(value, keys.bit, value & B::Pressed);
    // Right Shift has a scan code of its own, so the mapping alone tells it. Right Control and Alt
    // share the left key's code and differ by the E0 prefix: right Control maps to VK_LCONTROL,
    // giving false, which the flag flips to true.
    bool right = platform::MapVirtualKeyW(raw.MakeCode, platform::MAPVK_VSC_TO_VK_EX)
        != platform::UINT(keys.left);
    if (raw.Flags & platform::RI_KEY_E0)
        right = !right;
    return replaceBit(value, B::RightKey, right);
}

} // namespace

KeyboardInput ToKeyboardInput(std::uint32_t bits)
{
    KeyboardInput input;
    std::memcpy(&input, &bits, sizeof input);
    return input;
}

std::uint32_t FromKeyboardInput(KeyboardInput input)
{
    std::uint32_t bits;
    std::memcpy(&bits, &input, sizeof bits);
    return bits;
}

KeyClassification ClassifyVirtualKey(int virtualKey)
{
    for (const KeyTableEntry &entry : KeyTable) {
        if (entry.virtualKey == virtualKey)
            return {entry.keyCode, std::uint32_t(entry.inputClass)};
    }
    return {};
}

// Left arrow first pressed with Shift held gives class 2 with key code 0x10, shiftDown and pressed
// set and repeated clear.
ClassifiedKeyEvent ClassifyRawKeyEvent(const platform::RAWKEYBOARD &raw)
{
    const int virtualKey = raw.VKey;
    Bits value = heldModifiers();
    if (!(raw.Flags & platform::RI_KEY_BREAK))
        value |= B::Pressed;

    ModifierKeys keys {};
    const bool modifier = modifierKeys(virtualKey, &keys);
    // Releasing one of two held keys of a modifier leaves the modifier held.
    if (modifier && !(value & B::Pressed) && isDown(keys.left) && isDown(keys.right))
        value |= B::Pressed;
    // Must follow the step above: releasing left Shift while right Shift is down became a press
    // there, counts as a repeat here and so loses its class below.
    if ((value & B::Pressed) && isDown(virtualKey))
        value |= B::Repeated;

    KeyClassification classification = ClassifyVirtualKey(virtualKey);
    const bool modifierOrSpace = modifier || virtualKey == platform::VK_SPACE;
    // Held modifiers and Space repeat without meaning anything new.
    if (modifierOrSpace && (value & B::Repeated))
        classification = {};
    // Class 0 shares no bit with a handler's mask, but the value still carries the held modifiers.
    if (classification.inputClass == 0)
        return {0, value};

    value |= Bits(classification.keyCode) << B::KeyCodeShift;
    if (modifier)
        value = adjustModifierEvent(value, keys, raw);
    else if (virtualKey == platform::VK_SPACE)
        value = replaceBit(value, B::SpaceDown, value & B::Pressed);
    return {classification.inputClass, value};
}

} // namespace ZOVEKQtManager
