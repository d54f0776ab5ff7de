#include "ZOVEKQtManager.h"
#include "input/handlerregistry.h"
#include "input/rawinputwindow.h"
#include "platform/system.h"
#include "platform/windows.h"
#include "protocol/applicationthread.h"

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

// The registry is walked, and the handlers called, on the thread of the raw-input window; before
// there is one, the thread of the Qt application (if any) is the host's user-interface thread.
bool acceptOnInputThread(const char *function)
{
    const platform::HWND window = RawInputWindow();
    const bool accepted = window
        ? platform::GetWindowThreadProcessId(window, nullptr) == platform::GetCurrentThreadId()
        : OnApplicationThread();
    if (!accepted)
        WarnForeignThread(function);
    return accepted;
}

} // namespace

bool InputHandlerManager::RegisterKeyboardInputHandler(
    unsigned int classMask, KeyboardInputHandler handler, void *context)
{
    // A null handler would be called at the next key, far from this call: it registers nothing.
    if (!handler || !acceptOnInputThread("RegisterKeyboardInputHandler"))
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
    if (!acceptOnInputThread("UnregisterKeyboardInputHandler"))
        return false;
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
