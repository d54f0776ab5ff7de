// The registered keyboard handlers, in registration order, and the dispatch of one key event.
#pragma once

#include "input/keyboardinput.h"

#include <cstdint>
#include <vector>

namespace ZOVEKQtManager {

struct HandlerRegistryEntry
{
    std::uint32_t classMask;
    KeyboardInputHandler handler;
    void *context;
};

// Duplicates are allowed; each is called.
std::vector<HandlerRegistryEntry> &HandlerRegistry();

// Calls every handler whose mask shares a bit with inputClass, first registered first.
void DispatchKeyboardInput(std::uint32_t inputClass, std::uint32_t input);

} // namespace ZOVEKQtManager
