// The host's own windows, told by their window class names.
#pragma once

#include "platform/windows.h"

namespace ZOVEKQtManager {

// The class of the host's main window (compared with its letter case) and of its floating dock
// windows (any letter case).
inline constexpr char HostMainWindowClassName[] = "zovekhost";
inline constexpr char HostDockWindowClassName[] = "OWL.Dock";

enum class LetterCase { Matters, Ignored };

// Whether the window's class name (read with GetClassNameA) is className.
bool HasWindowClassName(platform::HWND window, const char *className, LetterCase letterCase);

} // namespace ZOVEKQtManager
