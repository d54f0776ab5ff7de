// Classification of key events for the keyboard handlers and their 32-bit KeyboardInput form.
#pragma once

#include "ZOVEKQtManager.h"
#include "platform/rawinput.h"

#include <cstdint>

namespace ZOVEKQtManager {

using KeyboardInputClass = InputHandlerManager::KeyboardInputClass;
using KeyboardInput = InputHandlerManager::KeyboardInput;
using KeyboardInputHandler = InputHandlerManager::KeyboardInputHandler;

// The bits of KeyboardInput as one unsigned value.
namespace KeyboardInputBits {
constexpr std::uint32_t ShiftDown = 1u << 0;
constexpr std::uint32_t AltDown = 1u << 1;
constexpr std::uint32_t ControlDown = 1u << 2;
constexpr std::uint32_t SpaceDown = 1u << 4;
constexpr std::uint32_t Pressed = 1u << 8;
constexpr std::uint32_t Repeated = 1u << 9;
constexpr std::uint32_t RightKey = 1u << 10;
constexpr int KeyCodeShift = 16;
constexpr std::uint32_t KeyCodeMask = 0xFFu << KeyCodeShift;
// Bits 0-4: the held modifiers (and Space).
constexpr std::uint32_t Modifiers = 0x1Fu;
} // namespace KeyboardInputBits

KeyboardInput ToKeyboardInput(std::uint32_t bits);
std::uint32_t FromKeyboardInput(KeyboardInput input);

// The key code and class of a virtual key; class 0 and key code 0 for keys that are never
// delivered.
struct KeyClassification
{
    std::uint8_t keyCode = 0;
    std::uint32_t inputClass = 0;
};

KeyClassification ClassifyVirtualKey(int virtualKey);

// A raw keyboard record turned into a class and a KeyboardInput value, from the key state that
// the thread's queue reports before the event. Class 0 when the event is not delivered as a key.
struct ClassifiedKeyEvent
{
    std::uint32_t inputClass = 0;
    std::uint32_t value = 0;
};

ClassifiedKeyEvent ClassifyRawKeyEvent(const platform::RAWKEYBOARD &keyboard);

} // namespace ZOVEKQtManager
