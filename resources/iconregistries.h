// The registries of the theme broadcast: host panels with the icon ids to hand them again, and
// plug-in callbacks that redraw their own icons. Both live from library load to unload, and are
// used under RegistryLock, as plug-ins may register from any thread.
#pragma once

#include "ZOVEKQtManager.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace ZOVEKQtManager {

struct PanelIcons
{
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> second;
};

// Ordered by the panel reference's pointer value.
using PanelIconMap = std::map<_opaque_AIPanel *, PanelIcons>;
// Ordered by the key's pointer value.
using DynamicIconMap = std::map<void *, SharedResources::DynamicIconCallback>;

PanelIconMap &PanelIconRegistry();
DynamicIconMap &DynamicIconRegistry();
// Held for every use of either registry, and by the broadcast while it calls a dynamic icon's
// callback: recursive, so that a callback may change the registries on the broadcast's thread.
std::recursive_mutex &RegistryLock();

} // namespace ZOVEKQtManager
