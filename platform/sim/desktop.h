// State of the simulated Windows desktop shared by the simulated Win32 functions. Internal to
// platform/sim; tests and the gallery use simcontrol.h.
#pragma once

#include "platform/types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::sim {

struct RegistryValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// A module of the process: a file name and the named PNG resources it holds.
struct Module
{
    std::string fileName;
    std::map<std::string, std::vector<BYTE>> pngResources;
    bool loaded = true;
};

struct Desktop
{
    Desktop();

    // Keys are "root\path\value" in lower case, as the registry compares case-insensitively.
    std::map<std::string, RegistryValue> registry;
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::vector<std::unique_ptr<Module>> modules;
};

Desktop &desktop();

// Registry names compare case-insensitively; they are stored lower-cased.
std::string lowerCase(const char *text);
std::string registryKeyPath(HKEY root, const char *path);
Module *moduleFromHandle(HMODULE module);
HMODULE handleFromModule(Module *module);

} // namespace platform::sim
