// Controls of the simulated desktop's modules: what the host process has loaded and which named
// PNG resources those modules hold.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

namespace platform::sim {

// Makes a module with this file name loaded in the process (creating it without resources if it
// is new) and returns its handle. Modules are found by their base name, case-insensitively.
HMODULE loadModule(const std::string &fileName);
// Unloads the module; its handle stops being valid until it is loaded again.
void unloadModule(const std::string &fileName);
// Adds or replaces a resource of type "PNG" of the module; a new module is created loaded.
void setModulePngResource(
    const std::string &fileName, const std::string &name, const std::vector<BYTE> &data);
void removeModulePngResource(const std::string &fileName, const std::string &name);
// How many module references were released with FreeLibrary since the module was first loaded.
int moduleReferencesReleased(const std::string &fileName);

} // namespace platform::sim
