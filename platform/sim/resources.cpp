// Simulated module resources: the named PNG resources of the simulated modules.
#include "platform/resources.h"
#include "platform/sim/desktop.h"
#include "platform/sim/modulecontrol.h"

#include <map>
#include <mutex>
#include <strings.h>

namespace platform {

namespace {

using Resource = std::map<std::string, std::vector<BYTE>>::value_type;

// FindResourceA compares the requested type with this without regard to case, so "png" works as
// well; another type string finds nothing.
constexpr const char *PngType = "PNG";

// Released references per module; modules live as long as the desktop, so the keys stay valid.
// Windows takes and releases module references from any thread.
std::map<const sim::Module *, int> &releasedReferences()
{
    // Built on first use. The functions below hold referencesLock() while they use this map or an
    // iterator into it.
    static std::map<const sim::Module *, int> released;
    return released;
}

std::mutex &referencesLock()
{
    static std::mutex lock;
    return lock;
}

// unloadModule clears a flag and keeps the object, so a handle still leads to a module after
// unloading. Checking the flag here is what makes its resources disappear for the callers.
sim::Module *loadedModule(HMODULE module)
{
    sim::Module *found = sim::moduleFromHandle(module);
    return found && found->loaded ? found : nullptr;
}

// Integer resource identifiers (MAKEINTRESOURCE) are below 0x10000; the simulation has none.
bool isIntegerResource(const char *name)
{
    return reinterpret_cast<ULONG_PTR>(name) < 0x10000;
}

// A handle is the address of a map entry. It is compared with the entries' addresses and not
// dereferenced, so an unknown handle simply gives null. Adding other resources does not move an
// entry; erasing it ends the handle.
Resource *resourceOf(sim::Module *module, HRSRC handle)
{
    if (!module)
        return nullptr;
    for (auto &resource : module->pngResources) {
        if (reinterpret_cast<HRSRC>(&resource) == handle)
            return &resource;
    }
    return nullptr;
}

// Resource data handles are the resource entries themselves, valid while their module is loaded.
Resource *resourceOfData(HGLOBAL handle)
{
    // The data handle does not tell which module it came from, so the loaded modules are searched
    // in turn.
    for (const auto &module : sim::desktop().modules) {
        if (!module->loaded)
            continue;
        if (Resource *resource = resourceOf(module.get(), reinterpret_cast<HRSRC>(handle)))
            return resource;
    }
    return nullptr;
}

// The comparison is exact, including case, and unloaded modules are found too. loadModule relies
// on that to bring back the same object, and with it the same handle.
sim::Module *moduleNamed(const std::string &fileName)
{
    for (const auto &candidate : sim::desktop().modules) {
        if (candidate->fileName == fileName)
            return candidate.get();
    }
    return nullptr;
}

} // namespace

HRSRC FindResourceA(HMODULE module, const char *name, const char *type)
{
    sim::Module *found = loadedModule(module);
    // The integer tests must come before strcasecmp: such a value is a number in pointer form and
    // cannot be read as a string. A null name or type is below 0x10000 as well and is refused
    // here.
    if (!found || isIntegerResource(name) || isIntegerResource(type)
        || strcasecmp(type, PngType) != 0)
        return nullptr;
    // Windows compares resource names case-insensitively.
    for (auto &resource : found->pngResources) {
        if (strcasecmp(resource.first.c_str(), name) == 0)
            return reinterpret_cast<HRSRC>(&resource);
    }
    return nullptr;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    // Nothing is copied or loaded. The same entry address is handed on under another handle type,
    // once it is known to belong to this loaded module.
    return resourceOf(loadedModule(module), resource) ? reinterpret_cast<HGLOBAL>(resource)
                                                      : nullptr;
}

void *LockResource(HGLOBAL resourceData)
{
    Resource *resource = resourceOfData(resourceData);
    // The pointer leads straight into the stored bytes, so it lasts until the resource is replaced
    // or removed.
    return resource ? resource->second.data() : nullptr;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    Resource *found = resourceOf(loadedModule(module), resource);
    // Zero means an unknown handle as well as a resource without bytes.
    return found ? DWORD(found->second.size()) : 0;
}

BOOL FreeResource(HGLOBAL)
{
    // Obsolete on 32- and 64-bit Windows: resources stay until their module is unloaded.
    return FALSE;
}

BOOL FreeLibrary(HMODULE module)
{
    const sim::Module *found = loadedModule(module);
    if (!found)
        return FALSE;
    const std::lock_guard<std::mutex> guard(referencesLock());
    // The release is counted, but the module stays loaded and its resources can still be found;
    // unloadModule is what ends that.
    ++releasedReferences()[found];
    return TRUE;
}

namespace sim {

HMODULE loadModule(const std::string &fileName)
{
    Module *module = moduleNamed(fileName);
    if (!module) {
        auto created = std::make_unique<Module>();
        created->fileName = fileName;
        // The plain pointer is taken before the move, which leaves created empty. The module
        // itself stays at its address when the list grows.
        module = created.get();
        desktop().modules.push_back(std::move(created));
    }
    module->loaded = true;
    return handleFromModule(module);
}

void unloadModule(const std::string &fileName)
{
    if (Module *module = moduleNamed(fileName))
        module->loaded = false;
}

void setModulePngResource(
    const std::string &fileName, const std::string &name, const std::vector<BYTE> &data)
{
    // A module that exists but is unloaded gets the resource without being loaded again.
    if (!moduleNamed(fileName))
        loadModule(fileName);
    moduleNamed(fileName)->pngResources[name] = data;
}

void removeModulePngResource(const std::string &fileName, const std::string &name)
{
    if (Module *module = moduleNamed(fileName))
        module->pngResources.erase(name);
}

int moduleReferencesReleased(const std::string &fileName)
{
    const Module *module = moduleNamed(fileName);
    const std::lock_guard<std::mutex> guard(referencesLock());
    // An unknown module and one that was not released yet both end up as 0. An unloaded module
    // keeps its count.
    auto found = module ? releasedReferences().find(module) : releasedReferences().end();
    return found != releasedReferences().end() ? found->second : 0;
}

} // namespace sim

} // namespace platform
