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

std::recursive_mutex &RegistryLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void SharedResources::RegisterPanelIcon(
    _opaque_AIPanel *panel, unsigned int lightId, unsigned int darkId)
{
    // The host receives the ids at the next broadcast, not now.
    const std::lock_guard<std::recursive_mutex> guard(RegistryLock());
    PanelIconRegistry()[panel] = PanelIcons {{lightId}, {darkId}};
}

void SharedResources::UnregisterPanelIcon(_opaque_AIPanel *panel)
{
    const std::lock_guard<std::recursive_mutex> guard(RegistryLock());
    PanelIconRegistry().erase(panel);
}

void SharedResources::RegisterDynamicIcon(void *key, DynamicIconCallback callback)
{
    const std::lock_guard<std::recursive_mutex> guard(RegistryLock());
    // A null callback could never be called: it takes the key's registration away.
    if (!callback) {
        DynamicIconRegistry().erase(key);
        return;
    }
    DynamicIconRegistry()[key] = callback;
}

void SharedResources::UnregisterDynamicIcon(void *key)
{
    const std::lock_guard<std::recursive_mutex> guard(RegistryLock());
    DynamicIconRegistry().erase(key);
}

} // namespace ZOVEKQtManager
