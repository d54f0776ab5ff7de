#include "ZOVEKQtManager.h"
#include "input/handlerregistry.h"
#include "input/rawinputwindow.h"

#include <algorithm>

namespace ZOVEKQtManager {

bool InputHandlerManager::RegisterKeyboardInputHandler(
    unsigned int classMask, KeyboardInputHandler handler, void *context)
{
    // A null handler would be called at the next key, far from this call: it registers nothing.
    if (!handler)
        return false;
    AddHandlerRegistration(classMask, handler, context);
    if (EnsureRawInputWindow())
        return true;
    // A handler without input would never be called; only plug-in code could remove it again.
    HandlerRegistry().pop_back();
    return false;
}

bool InputHandlerManager::UnregisterKeyboardInputHandler(
    KeyboardInputHandler handler, void *context)
{
    std::vector<HandlerRegistryEntry> &registry = HandlerRegistry();
    const auto removed
        = std::remove_if(registry.begin(), registry.end(), [&](const HandlerRegistryEntry &entry) {
              return entry.handler == handler && entry.context == context;
          });
    if (removed == registry.end())
        return false;
    registry.erase(removed, registry.end());
    if (!registry.empty())
        return true;
    return TearDownRawInput();
}

} // namespace ZOVEKQtManager
