/*
 * Holds the simulated registry, screen size and module list in one Desktop object, built on first
 * use, and changes them for tests. Registry writes and removals build their map key through
 * valuePath, so both reach the same entry whatever the letter case. The version and DWORD setters
 * end in setRegistryValue. No lock is taken here, so callers must not change this state from
 * several threads at once.
 */
#include "platform/sim/desktop.h"
#include "platform/sim/simcontrol.h"

#include <algorithm>
#include <cctype>

namespace platform::sim {

namespace {
constexpr const char *CurrentVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char *MajorVersionValue = "CurrentMajorVersionNumber";

} // namespace

// Null counts as an empty string. The unsigned char parameter matters because std::tolower is
// undefined for negative char values.
std::string lowerCase(const char *source)
{
    std::string text(source ? source : "");
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

namespace {
// Root 5, path "Soft\App" and name "Dpi" give 5\soft\app\dpi.
std::string valuePath(HKEY root, const char *path, const char *name)
{
    return registryKeyPath(root, path) + "\\" + lowerCase(name);
}
} // namespace

Desktop::Desktop()
{
    // A Windows 10 desktop unless a test says otherwise.
    registry[valuePath(HKEY_LOCAL_MACHINE, CurrentVersionKey, MajorVersionValue)]
        = {REG_DWORD, {10, 0, 0, 0}};
}

Desktop &desktop()
{
    static Desktop instance;
    return instance;
}

std::string registryKeyPath(HKEY root, const char *path)
{
    return std::to_string(reinterpret_cast<ULONG_PTR>(root)) + "\\" + lowerCase(path);
}

// Compares addresses and never dereferences the handle, so an unknown one gives null. The loaded
// flag is not checked here.
Module *moduleFromHandle(HMODULE module)
{
    for (const auto &candidate : desktop().modules) {
        if (reinterpret_cast<HMODULE>(candidate.get()) == module)
            return candidate.get();
    }
    return nullptr;
}

// The handle is the module's own address. It stays valid when the modules vector grows because the
// vector holds pointers.
HMODULE handleFromModule(Module *module)
{
    return reinterpret_cast<HMODULE>(module);
}

void setRegistryValue(
    HKEY root, const char *path, const char *name, DWORD type, const std::vector<BYTE> &data)
{
    desktop().registry[valuePath(root, path, name)] = {type, data};
}

// Stores the lowest byte first, as the constructor does: 10 becomes 10, 0, 0, 0.
void setRegistryDword(HKEY root, const char *path, const char *name, DWORD value)
{
    setRegistryValue(root, path, name, REG_DWORD,
        {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)});
}

void removeRegistryValue(HKEY root, const char *path, const char *name)
{
    desktop().registry.erase(valuePath(root, path, name));
}

// Zero removes the value instead of storing 0, so a reader finds no such entry.
void setWindowsMajorVersion(DWORD version)
{
    if (version == 0)
        removeRegistryValue(HKEY_LOCAL_MACHINE, CurrentVersionKey, MajorVersionValue);
    else
        setRegistryDword(HKEY_LOCAL_MACHINE, CurrentVersionKey, MajorVersionValue, version);
}

void setScreenSize(int width, int height)
{
    desktop().screenWidth = width;
    desktop().screenHeight = height;
}

} // namespace platform::sim
