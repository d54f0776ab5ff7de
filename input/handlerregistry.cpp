#include "input/handlerregistry.h"

namespace ZOVEKQtManager {

std::vector<HandlerRegistryEntry> &HandlerRegistry()
{
    static std::vector<HandlerRegistryEntry> registry;
    return registry;
}

void DispatchKeyboardInput(std::uint32_t inputClass, std::uint32_t input)
{
    std::vector<HandlerRegistryEntry> &registry = HandlerRegistry();
    const KeyboardInput value = ToKeyboardInput(input);
    const auto keyClass = static_cast<KeyboardInputClass>(inputClass);
    // The walk keeps the bounds it began with; the entry is copied and the index re-checked so
    // that a handler changing the registry cannot make it read freed or missing entries.
    const std::size_t count = registry.size();
    for (std::size_t i = 0; i < count && i < registry.size(); ++i) {
        const HandlerRegistryEntry entry = registry[i];
        if (entry.classMask & inputClass)
            entry.handler(keyClass, value, entry.context);
    }
}

} // namespace ZOVEKQtManager
