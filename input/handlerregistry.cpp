#include "input/handlerregistry.h"

#include "protocol/plugincall.h"

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

std::uint64_t TheNextSerial = 1;

} // namespace

std::vector<HandlerRegistryEntry> &HandlerRegistry()
{
    static std::vector<HandlerRegistryEntry> registry;
    return registry;
}

void AddHandlerRegistration(std::uint32_t classMask, KeyboardInputHandler handler, void *context)
{
    HandlerRegistry().push_back({classMask, handler, context, TheNextSerial++});
}

void DispatchKeyboardInput(std::uint32_t inputClass, std::uint32_t input)
{
    const KeyboardInput value = ToKeyboardInput(input);
    const auto keyClass = static_cast<KeyboardInputClass>(inputClass);
    // The registrations of the moment; each is looked up again before its call, as an earlier
    // handler may have removed it, and removing one must not shift the next out of the walk.
    const std::vector<HandlerRegistryEntry> snapshot = HandlerRegistry();
    for (const HandlerRegistryEntry &entry : snapshot) {
        if (!(entry.classMask & inputClass))
            continue;
        const std::vector<HandlerRegistryEntry> &registry = HandlerRegistry();
        const bool stillRegistered = std::any_of(registry.begin(), registry.end(),
            [&](const HandlerRegistryEntry &e) { return e.serial == entry.serial; });
        if (stillRegistered)
            CallPluginCode(
                "keyboard handler", [&] { entry.handler(keyClass, value, entry.context); });
    }
}

} // namespace ZOVEKQtManager
