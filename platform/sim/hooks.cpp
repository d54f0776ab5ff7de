// Simulated thread hooks. As on Windows, a removed hook is freed: at once when no hook chain is
// running, else when the last running chain returns, so that a chain being run never meets a
// dangling entry. Handles are never reused, so a CallNextHookEx with the handle of a freed hook
// finds nothing and returns 0.
#include "platform/hooks.h"
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <algorithm>

namespace platform {

namespace sim {

namespace {

bool supportedHookType(int type)
{
    return type == WH_GETMESSAGE || type == WH_CALLWNDPROC || type == WH_CALLWNDPROCRET;
}

bool appliesTo(const Hook &hook, int type, DWORD threadId)
{
    return !hook.removed && hook.type == type && (hook.threadId == 0 || hook.threadId == threadId);
}

// The hook to call after position (most recent first), with the mutex held.
Hook *nextHook(int type, DWORD threadId, std::vector<std::unique_ptr<Hook>>::reverse_iterator from)
{
    auto &hooks = windowSystem().hooks;
    auto found = std::find_if(
        from, hooks.rend(), [&](const auto &hook) { return appliesTo(*hook, type, threadId); });
    return found == hooks.rend() ? nullptr : found->get();
}

LRESULT callHook(Hook *hook, int code, WPARAM wParam, LPARAM lParam)
{
    const DWORD threadId = GetCurrentThreadId();
    const int type = hook->type;
    HOOKPROC procedure = nullptr;
    {
        Lock lock(windowSystem().mutex);
        threadState(threadId).runningHooks.push_back(type);
        ++windowSystem().runningHookChains;
        procedure = hook->procedure;
    }
    const LRESULT result = procedure(code, wParam, lParam);
    Lock lock(windowSystem().mutex);
    auto &running = threadState(threadId).runningHooks;
    running.erase(std::find(running.begin(), running.end(), type));
    --windowSystem().runningHookChains;
    freeRemovedHooks();
    return result;
}

} // namespace

void freeRemovedHooks()
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    if (system.runningHookChains != 0)
        return;
    system.hooks.erase(std::remove_if(system.hooks.begin(), system.hooks.end(),
                           [](const auto &hook) { return hook->removed; }),
        system.hooks.end());
}

std::size_t hookRecordCount()
{
    Lock lock(windowSystem().mutex);
    return windowSystem().hooks.size();
}

bool runHooks(int type, int code, WPARAM wParam, LPARAM lParam, LRESULT *result)
{
    const DWORD threadId = GetCurrentThreadId();
    Hook *first = nullptr;
    {
        Lock lock(windowSystem().mutex);
        const auto &running = threadState(threadId).runningHooks;
        // A hook procedure is not called again for what it does itself.
        if (std::find(running.begin(), running.end(), type) != running.end())
            return false;
        first = nextHook(type, threadId, windowSystem().hooks.rbegin());
    }
    if (!first)
        return false;
    const LRESULT answer = callHook(first, code, wParam, lParam);
    if (result)
        *result = answer;
    return true;
}

} // namespace sim

using namespace sim;

HHOOK SetWindowsHookExW(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId)
{
    if (!procedure || !supportedHookType(hookType))
        return nullptr;
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    // A hook for every thread needs the module that holds its procedure.
    if (threadId == 0 && !module)
        return nullptr;
    if (threadId != 0 && threadId != GetCurrentThreadId() && !system.threads.count(threadId))
        return nullptr;
    auto hook = std::make_unique<Hook>();
    hook->handle = reinterpret_cast<HHOOK>(++system.lastHookHandle);
    hook->type = hookType;
    hook->procedure = procedure;
    hook->threadId = threadId;
    system.hooks.push_back(std::move(hook));
    return system.hooks.back()->handle;
}

BOOL UnhookWindowsHookEx(HHOOK handle)
{
    Lock lock(windowSystem().mutex);
    for (auto &hook : windowSystem().hooks) {
        if (hook->handle == handle && !hook->removed) {
            hook->removed = true;
            freeRemovedHooks();
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CallNextHookEx(HHOOK handle, int code, WPARAM wParam, LPARAM lParam)
{
    Hook *next = nullptr;
    {
        Lock lock(windowSystem().mutex);
        auto &hooks = windowSystem().hooks;
        auto current = std::find_if(hooks.rbegin(), hooks.rend(),
            [handle](const auto &hook) { return hook->handle == handle; });
        if (current == hooks.rend())
            return 0;
        next = nextHook((*current)->type, GetCurrentThreadId(), current + 1);
    }
    return next ? next->procedure(code, wParam, lParam) : 0;
}

} // namespace platform
