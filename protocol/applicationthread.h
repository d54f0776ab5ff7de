// Calls of the public interface from a thread other than the Qt application's. Qt's GUI objects
// (pixmaps, icons, widgets) and the library's caches of them belong to that thread; such a call is
// refused with a warning rather than let it corrupt them.
#pragma once

namespace ZOVEKQtManager {

// True when the caller runs on the Qt application's thread, or when no application exists.
bool OnApplicationThread();
// As OnApplicationThread; otherwise warns that function was refused and returns false.
bool AcceptOnApplicationThread(const char *function);
// The warning of a refused call.
void WarnForeignThread(const char *function);

} // namespace ZOVEKQtManager
