// Tells plug-ins, widgets and host panels that the scheme switched between light and dark.
#pragma once

namespace ZOVEKQtManager {

// Event type sent to every widget after a switch between light and dark.
constexpr int ThemeChangeEventType = 1456;

void BroadcastThemeChange();

} // namespace ZOVEKQtManager
