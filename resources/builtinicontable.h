// The host's small icons that the library serves by id: where each is looked up first and the
// resource name that is also the base name of its bundle files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZOVEKQtManager {

// Where an icon's PNG is looked up before the library's own bundle.
enum BuiltinIconSource : std::int32_t {
    HostExecutable = 0, // the host executable, HostExecutableFileName
    HostLibrary = 1, // a host DLL, module name with HostLibraryFileFormat
    HostPlugin = 2, // a host plug-in, module name with HostPluginFileFormat
    BundleOnly = 3 // only the library's bundle
};

constexpr const char *HostExecutableFileName = "ZOVEKHost.exe";
constexpr const char *HostLibraryFileFormat = "%s.dll";
constexpr const char *HostPluginFileFormat = "%s.aip";

// Variant flags of GetBuiltinResource: asked for on entry, delivered on return.
constexpr int BuiltinResourceDark = 0x1;
constexpr int BuiltinResourceDouble = 0x2;
// Set on return when an icon that lives in a host module was served from the bundle.
constexpr int BuiltinResourceFromBundle = 0x10000000;

struct BuiltinIconEntry
{
    std::int32_t id;
    BuiltinIconSource source;
    const char *module; // base name without extension, for HostLibrary and HostPlugin
    const char *panelLabel; // descriptive only
    const char *name; // resource name and bundle file base name
};

constexpr std::size_t BuiltinIconCount = 88;
// Sorted by ascending id.
extern const BuiltinIconEntry BuiltinIconTable[BuiltinIconCount];

// The table entry of id, or null.
const BuiltinIconEntry *FindBuiltinIcon(int id);

// Forgets the icons GetBuiltinIcon and the pixmaps GetBuiltinPixmap have built: at a switch
// between light and dark, and before the Qt application (which every pixmap needs) is destroyed.
void DropBuiltinIconCache();
// How many built icons and pixmaps are kept, for tests.
int BuiltinIconCacheSize();

} // namespace ZOVEKQtManager
