// Calls of plug-in code (handlers, callbacks, event handlers of plug-in widgets) from places where
// an exception must not go on: window procedures, hooks, and the library's own work that has to
// be finished. The exception is caught and reported with qWarning, naming what was called; the
// caller goes on as if the call had returned.
#pragma once

#include <exception>
#include <utility>

namespace ZOVEKQtManager {

// Reports an exception caught from plug-in code (what: "keyboard handler", ...); current is the
// caught exception, to tell a std::exception's message.
void ReportPluginException(const char *what, std::exception_ptr current) noexcept;

// Runs call; an exception it throws is reported and goes no further. True if it returned.
template<typename Call>
bool CallPluginCode(const char *what, Call &&call) noexcept
{
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        ReportPluginException(what, std::current_exception());
        return false;
    }
}

} // namespace ZOVEKQtManager
