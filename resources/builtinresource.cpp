/*
 * Turns an icon id and variant flags into a malloc'ed copy of a PNG, which the caller owns.
 * GetBuiltinResource finds the table entry and runs loadVariant, which asks the host module first
 * and the bundle second; on a miss it clears variant bits and tries again. flags therefore runs
 * both ways: it carries the wish in and the delivered variant out. A size of 0 means nothing was
 * found, and data is then left as it was.
 */
#include "resources/builtinresource.h"

#include "ZOVEKQtManager.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "resources/builtinicontable.h"
#include "resources/resourcebundles.h"

#include <QtCore/QResource>
#include <QtCore/QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ZOVEKQtManager {

namespace {

constexpr const char *HostDarkSuffix = "_D";
constexpr const char *HostDoubleSuffix = "_at_2x";
constexpr const char *BundleDarkSuffix = "_D";
constexpr const char *BundleDoubleSuffix = "@2x";
constexpr const char *HostResourceType = "PNG";
constexpr std::size_t ModuleFileNameCapacity = 256; // 255 characters and the terminator

// A malloc'ed copy of size bytes, or null (then nothing is delivered).
char *copyBytes(const void *bytes, std::uint64_t size)
{
    // malloc(0) may return a non-null pointer, so an empty resource is turned away here and not
    // passed on as a copy.
    if (!bytes || size == 0)
        return nullptr;
    char *copy = static_cast<char *>(std::malloc(size));
    if (copy)
        std::memcpy(copy, bytes, size);
    return copy;
}

void hostModuleFileName(const BuiltinIconEntry &entry, char (&fileName)[ModuleFileNameCapacity])
{
    // A null module would be undefined behaviour in the %s formats below, so it becomes an empty
    // string.
    const char *module = entry.module ? entry.module : "";
    switch (entry.source) {
    case HostExecutable:
        std::snprintf(fileName, sizeof fileName, "%s", HostExecutableFileName);
        break;
    case HostLibrary:
        std::snprintf(fileName, sizeof fileName, HostLibraryFileFormat, module);
        break;
    case HostPlugin:
        std::snprintf(fileName, sizeof fileName, HostPluginFileFormat, module);
        break;
    case BundleOnly:
        fileName[0] = '\0';
        break;
    }
}

// Copies the PNG resource resourceName of module; 0 if it has none.
std::uint64_t copyModuleResource(platform::HMODULE module, const char *resourceName, char *&data)
{
    platform::HRSRC resource = platform::FindResourceA(module, resourceName, HostResourceType);
    if (!resource)
        return 0;
    platform::HGLOBAL loaded = platform::LoadResource(module, resource);
    const void *bytes = loaded ? platform::LockResource(loaded) : nullptr;
    const std::uint64_t size = platform::SizeofResource(module, resource);
    // The locked bytes belong to the module's image, so they are copied before the resource and
    // the module reference are released.
    char *copy = copyBytes(bytes, size);
    if (loaded)
        platform::FreeResource(loaded);
    if (!copy)
        return 0;
    data = copy;
    return size;
}

} // namespace

std::uint64_t LoadHostIconResource(const BuiltinIconEntry &entry, int flags, char *&data)
{
    if (entry.source == BundleOnly)
        return LoadBundleIcon(entry, flags, data);

    char resourceName[ModuleFileNameCapacity];
    std::snprintf(resourceName, sizeof resourceName, "%s%s%s", entry.name,
        (flags & BuiltinResourceDark) ? HostDarkSuffix : "",
        (flags & BuiltinResourceDouble) ? HostDoubleSuffix : "");

    char fileName[ModuleFileNameCapacity];
    hostModuleFileName(entry, fileName);

    // Without flags the call takes a reference, and it never loads a module that is not loaded.
    platform::HMODULE module = nullptr;
    if (!platform::GetModuleHandleExA(0, fileName, &module) || !module)
        return 0;
    const std::uint64_t size = copyModuleResource(module, resourceName, data);
    // Balances the reference taken by GetModuleHandleExA. It comes after the copy, since dropping
    // the last reference would unmap the resource.
    platform::FreeLibrary(module);
    return size;
}

std::uint64_t LoadBundleIcon(const BuiltinIconEntry &entry, int flags, char *&data)
{
    QString name = QString::fromLatin1(entry.name);
    if (flags & BuiltinResourceDark)
        name += QLatin1String(BundleDarkSuffix);
    if (flags & BuiltinResourceDouble)
        name += QLatin1String(BundleDoubleSuffix);
    const QResource resource(QString::fromLatin1(IconBundleFolder) + name + QLatin1String(".png"));
    if (!resource.isValid() || resource.size() == 0)
        return 0;
    // The bundle stores its icons uncompressed, so the bytes are the file.
    char *copy = copyBytes(resource.data(), std::uint64_t(resource.size()));
    if (!copy)
        return 0;
    data = copy;
    return std::uint64_t(resource.size());
}

namespace {

// One attempt at the variant in flags: the host module, then the bundle.
std::uint64_t loadVariant(const BuiltinIconEntry &entry, int &flags, char *&data)
{
    if (std::uint64_t size = LoadHostIconResource(entry, flags, data))
        return size;
    if (std::uint64_t size = LoadBundleIcon(entry, flags, data)) {
        // A BundleOnly entry does not gain this bit: LoadHostIconResource has already read the
        // bundle for it and returned above.
        flags |= BuiltinResourceFromBundle;
        return size;
    }
    return 0;
}

} // namespace

// A request of 0x3 is tried as 0x3, then 0x1, then 0x0. If the host lacks the dark double icon but
// the bundle has it, flags comes back as 0x10000003. The host is asked again at every step, so a
// bundle icon of the wanted variant wins over a host icon of a lesser one.
std::uint64_t SharedResources::GetBuiltinResource(int id, int &flags, char *&data)
{
    const BuiltinIconEntry *entry = FindBuiltinIcon(id);
    if (!entry)
        return 0;
    if (std::uint64_t size = loadVariant(*entry, flags, data))
        return size;
    // Same variant at single resolution, then the light single-resolution one; never light to dark.
    if (flags & BuiltinResourceDouble) {
        flags &= ~BuiltinResourceDouble;
        if (std::uint64_t size = loadVariant(*entry, flags, data))
            return size;
    }
    if (flags & BuiltinResourceDark) {
        flags &= ~BuiltinResourceDark;
        if (std::uint64_t size = loadVariant(*entry, flags, data))
            return size;
    }
    // By now the dark and double bits are cleared, so a caller that wants to retry must set them
    // again.
    return 0;
}

} // namespace ZOVEKQtManager
