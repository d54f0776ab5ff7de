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
    // Unique per registration, so that a dispatch can tell an entry that is still registered
    // from one that was removed (and perhaps registered again) meanwhile.
    std::uint64_t serial = 0;
};

// Duplicates are allowed; each is called.
std::vector<HandlerRegistryEntry> &HandlerRegistry();

// Appends a registration with a serial number of its own.
void AddHandlerRegistration(std::uint32_t classMask, KeyboardInputHandler handler, void *context);

// Calls every handler whose mask shares a bit with inputClass, first registered first: each entry
// that was registered when the dispatch began and is still registered when its turn comes is
// called once, whatever the handlers register or unregister meanwhile. An exception thrown by a
// handler is caught and reported with qWarning; the other handlers still get the key.
void DispatchKeyboardInput(std::uint32_t inputClass, std::uint32_t input);

} // namespace ZOVEKQtManager
