#include "resources/iconregistries.h"

namespace ZOVEKQtManager {

PanelIconMap &PanelIconRegistry()
{
    static PanelIconMap registry;
    return registry;
}

DynamicIconMap &DynamicIconRegistry()
{
    static DynamicIconMap registry;
    return registry;
}

void SharedResources::RegisterPanelIcon(
    _opaque_AIPanel *panel, unsigned int lightId, unsigned int darkId)
{
    // The host receives the ids at the next broadcast, not now.
    PanelIconRegistry()[panel] = PanelIcons {{lightId}, {darkId}};
}

void SharedResources::UnregisterPanelIcon(_opaque_AIPanel *panel)
{
    PanelIconRegistry().erase(panel);
}

void SharedResources::RegisterDynamicIcon(void *key, DynamicIconCallback callback)
{
    // A null callback could never be called: it takes the key's registration away.
    if (!callback) {
        DynamicIconRegistry().erase(key);
        return;
    }
    DynamicIconRegistry()[key] = callback;
}

void SharedResources::UnregisterDynamicIcon(void *key)
{
    DynamicIconRegistry().erase(key);
}

} // namespace ZOVEKQtManager
