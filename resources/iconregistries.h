// The registries of the theme broadcast: host panels with the icon ids to hand them again, and
// plug-in callbacks that redraw their own icons. Both live from library load to unload.
#pragma once

#include "ZOVEKQtManager.h"

#include <cstdint>
#include <map>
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

} // namespace ZOVEKQtManager
