// Controls of the simulated Windows desktop for tests and the gallery: what a real desktop sets up
// outside the program (registry values, the screen, modules and their resources, ...).
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

namespace platform::sim {

// Registry
void setRegistryValue(
    HKEY root, const char *path, const char *name, DWORD type, const std::vector<BYTE> &data);
void setRegistryDword(HKEY root, const char *path, const char *name, DWORD value);
void removeRegistryValue(HKEY root, const char *path, const char *name);

// The Windows version as the registry reports it ("CurrentMajorVersionNumber"); 0 removes it.
void setWindowsMajorVersion(DWORD version);

// Size of the primary screen in pixels.
void setScreenSize(int width, int height);

} // namespace platform::sim
