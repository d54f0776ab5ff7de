// Simulated kernel, registry, GDI and C library services.
#include "platform/system.h"
#include "platform/sim/desktop.h"
#include "platform/sim/windowstate.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <set>
#include <unistd.h>

namespace platform {

namespace {

// An opened key is no more than its full path, and the address of this object serves as the HKEY.
// RegOpenKeyExA creates it and RegCloseKey deletes it; the predefined roots have none.
struct OpenKey
{
    std::string path;
};

// The handles currently open. A handle is looked up here before it is used as a pointer, so a
// closed or invented one is recognised without touching its memory.
std::set<OpenKey *> &openKeys()
{
    static std::set<OpenKey *> keys;
    return keys;
}

bool isPredefinedKey(HKEY key)
{
    return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER;
}

// An empty result means an invalid handle; the registry functions test for it before they go on.
std::string keyPath(HKEY key)
{
    if (isPredefinedKey(key))
        return sim::registryKeyPath(key, "");
    auto *open = reinterpret_cast<OpenKey *>(key);
    return openKeys().count(open) ? open->path : std::string();
}

// The simulated screen's device context; windows have none of their own here.
HDC screenDC()
{
    static char screen;
    return reinterpret_cast<HDC>(&screen);
}

std::string realPath(const char *path)
{
    char resolved[PATH_MAX];
    if (path && realpath(path, resolved))
        return resolved;
    // Reached without a path, or with one that realpath cannot resolve: the executable's own path
    // is used then. readlink writes no terminating zero, so the string is built from the returned
    // length. The given path is the last resort.
    ssize_t length = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
    return length > 0 ? std::string(resolved, size_t(length)) : std::string(path ? path : "");
}

// The module of a file of the process (the executable or a shared library), made on first use.
HMODULE moduleForFile(const std::string &fileName)
{
    for (const auto &candidate : sim::desktop().modules) {
        // An unloaded module of the same name is passed over, so the file then gets a new module
        // with a new handle.
        if (candidate->fileName == fileName && candidate->loaded)
            return sim::handleFromModule(candidate.get());
    }
    auto created = std::make_unique<sim::Module>();
    created->fileName = fileName;
    HMODULE module = sim::handleFromModule(created.get());
    sim::desktop().modules.push_back(std::move(created));
    return module;
}

} // namespace

DWORD GetCurrentThreadId()
{
    static std::atomic<DWORD> next {0x1000};
    // Runs once in each thread, at its first call. The first thread to ask gets 0x1000, the next
    // 0x1004, then 0x1008, and each keeps its number.
    thread_local DWORD id = next.fetch_add(4);
    return id;
}

DWORD GetCurrentProcessId()
{
    return DWORD(getpid());
}

BOOL GetModuleHandleExA(DWORD flags, const char *moduleName, HMODULE *module)
{
    if (!module)
        return FALSE;
    *module = nullptr;
    // With this flag moduleName is not a string but an address inside the wanted module, and
    // dladdr tells which file is mapped there.
    if (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
        Dl_info info {};
        if (!dladdr(moduleName, &info) || !info.dli_fname)
            return FALSE;
        *module = moduleForFile(realPath(info.dli_fname));
        return TRUE;
    }
    *module = GetModuleHandleA(moduleName);
    return *module ? TRUE : FALSE;
}

HMODULE GetModuleHandleA(const char *moduleName)
{
    // As on Windows, no name means the process's executable.
    if (!moduleName)
        return moduleForFile(realPath(nullptr));
    for (const auto &candidate : sim::desktop().modules) {
        if (!candidate->loaded)
            continue;
        const std::string &fileName = candidate->fileName;
        std::string baseName = fileName.substr(fileName.find_last_of("\\/") + 1);
        if (strcasecmp(baseName.c_str(), moduleName) == 0)
            return sim::handleFromModule(candidate.get());
    }
    return nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, char *fileName, DWORD size)
{
    const sim::Module *found = sim::moduleFromHandle(module);
    if (!found || !fileName || size == 0)
        return 0;
    const std::string &name = found->fileName;
    // Strictly less, to leave room for the terminating zero. A name of 9 characters fits a buffer
    // of 10; with a buffer of 9 the caller gets 8 characters, the zero and the return value 9.
    if (name.size() < size) {
        std::memcpy(fileName, name.c_str(), name.size() + 1);
        return DWORD(name.size());
    }
    // Truncated to the buffer, still terminated; the full size signals the truncation.
    std::memcpy(fileName, name.c_str(), size - 1);
    fileName[size - 1] = '\0';
    return size;
}

LONG RegOpenKeyExA(HKEY key, const char *subKey, DWORD, REGSAM, HKEY *result)
{
    if (!result)
        return ERROR_INVALID_HANDLE;
    *result = nullptr;
    std::string base = keyPath(key);
    if (base.empty())
        return ERROR_INVALID_HANDLE;
    std::string path = subKey && *subKey ? sim::registryKeyPath(key, subKey) : base;
    if (!isPredefinedKey(key) && subKey && *subKey) {
        // Below an opened key the new path is joined to the stored one. It is lower-cased because
        // the registry entries are compared exactly.
        path = base + "\\" + sim::lowerCase(subKey);
    }
    bool exists = false;
    for (const auto &entry : sim::desktop().registry) {
        // The registry is a flat map of values under their full paths, so a key exists if some
        // entry lies below it. The added backslash keeps "...\soft" from matching
        // "...\software\name".
        if (entry.first.compare(0, path.size() + 1, path + "\\") == 0) {
            exists = true;
            break;
        }
    }
    if (!exists)
        return ERROR_FILE_NOT_FOUND;
    // The caller owns the handle from here and must give it to RegCloseKey.
    auto *open = new OpenKey {path};
    openKeys().insert(open);
    *result = reinterpret_cast<HKEY>(open);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(
    HKEY key, const char *valueName, DWORD *, DWORD *type, BYTE *data, DWORD *dataSize)
{
    std::string path = keyPath(key);
    if (path.empty())
        return ERROR_INVALID_HANDLE;
    std::string name = sim::lowerCase(valueName);
    auto found = sim::desktop().registry.find(path + "\\" + name);
    if (found == sim::desktop().registry.end())
        return ERROR_FILE_NOT_FOUND;
    const sim::RegistryValue &value = found->second;
    // The type is reported before the size is checked, so the caller has it even when the buffer
    // proves too small.
    if (type)
        *type = value.type;
    // Without a size, asking whether the value exists or what type it has succeeds, but asking for
    // its data fails.
    if (!dataSize)
        return data ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
    DWORD needed = DWORD(value.data.size());
    // A 4-byte value and a 2-byte buffer set the size to 4 and copy nothing, so the caller can
    // retry. With null data the call just reports the size, as success.
    if (data && *dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    // An empty value skips the copy, since the data pointer of an empty vector may be null.
    if (data && needed)
        std::memcpy(data, value.data.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (isPredefinedKey(key))
        return ERROR_SUCCESS;
    auto *open = reinterpret_cast<OpenKey *>(key);
    // Erasing is also the validity check: a handle that is not in the set is reported as invalid
    // and not deleted.
    if (!openKeys().erase(open))
        return ERROR_INVALID_HANDLE;
    delete open;
    return ERROR_SUCCESS;
}

HDC GetDC(HWND window)
{
    // A null window asks for the screen, the one device context there is.
    return window ? nullptr : screenDC();
}

int ReleaseDC(HWND, HDC dc)
{
    // Nothing is counted or freed; the result just tells whether the screen's context was passed.
    return dc == screenDC() ? 1 : 0;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (dc != screenDC())
        return 0;
    switch (index) {
    case HORZRES:
        return sim::desktop().screenWidth;
    case VERTRES:
        return sim::desktop().screenHeight;
    // Both axes report the same system DPI, the value that setSystemDpi changes.
    case LOGPIXELSX:
    case LOGPIXELSY:
        return int(sim::systemDpi());
    default:
        return 0;
    }
}

int _putenv(const char *assignment)
{
    const char *equals = assignment ? std::strchr(assignment, '=') : nullptr;
    // Refuses a text without an equals sign or with an empty name. The first sign splits the text,
    // so "A=1=2" sets A to "1=2".
    if (!equals || equals == assignment)
        return -1;
    std::string name(assignment, size_t(equals - assignment));
    // As on Windows, "NAME=" removes the variable.
    int result = equals[1] ? setenv(name.c_str(), equals + 1, 1) : unsetenv(name.c_str());
    return result == 0 ? 0 : -1;
}

} // namespace platform
