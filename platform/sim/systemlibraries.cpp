// Simulated system libraries loaded at run time and the functions looked up in them, with the
// per-window DPI that "GetDpiForWindow" reports.
#include "platform/sim/desktop.h"
#include "platform/sim/windowstate.h"
#include "platform/system.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace platform {

namespace sim {

namespace {

// A full path, as a loaded library has on Windows. GetModuleHandleA still finds it by the part
// after the last backslash.
constexpr const char *User32FileName = "C:\\Windows\\System32\\user32.dll";
constexpr const char *User32BaseName = "user32.dll";
constexpr const char *CurrentVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char *MajorVersionValue = "CurrentMajorVersionNumber";
// Below this major version GetProcAddress does not hand out "GetDpiForWindow".
constexpr DWORD FirstReleaseWithDpiForWindow = 10;

// Accepts the library with or without a directory and with or without ".dll", in either case of
// letters. A backslash is the one separator recognised.
bool isUser32(const char *name)
{
    if (!name)
        return false;
    const char *base = std::strrchr(name, '\\');
    base = base ? base + 1 : name;
    return strcasecmp(base, User32BaseName) == 0 || strcasecmp(base, "user32") == 0;
}

// Reads the version through the simulated registry functions. A missing key, a missing value or
// one of another type gives 0, which counts as older than any release.
DWORD windowsMajorVersion()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CurrentVersionKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD version = 0;
    DWORD type = REG_NONE;
    DWORD size = sizeof version;
    const LONG status = RegQueryValueExA(
        key, MajorVersionValue, nullptr, &type, reinterpret_cast<BYTE *>(&version), &size);
    // Closed before the status is looked at, so the key is released on failure too.
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_DWORD ? version : 0;
}

// Whether handle is the window id of one of Qt's windows that has a platform window.
bool isQtWindow(HWND handle)
{
    if (!handle || !qGuiApp)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(), [handle](QWindow *window) {
        // handle() is tested first because winId() would create the platform window of a window
        // that has none yet.
        return window->handle() && reinterpret_cast<HWND>(window->winId()) == handle;
    });
}

UINT ZOVEK_CALLBACK getDpiForWindow(HWND handle)
{
    Lock lock(windowSystem().mutex);
    WindowSystem &system = windowSystem();
    if (system.dpiForWindowFails)
        return 0;
    Window *window = findWindow(handle);
    if (!window) {
        // Qt's windows are on the desktop's monitor as every other window is.
        if (!isQtWindow(handle))
            return 0;
        const auto found = system.qtWindowDpi.find(handle);
        // A Qt window without an entry, or with 0 as its entry, has the system DPI.
        return found != system.qtWindowDpi.end() && found->second ? found->second
                                                                  : system.systemDpi;
    }
    // A window's own DPI comes first, then that of its root window, then the system's. A child
    // with 0 in a root window with 144 reports 144; if the root has 0 too, it reports the system
    // DPI.
    if (window->dpi)
        return window->dpi;
    Window *root = findWindow(rootOf(handle));
    return root && root->dpi ? root->dpi : system.systemDpi;
}

} // namespace

// Stands for a null instance in the window class functions, so repeated calls must give the same
// handle. The list is therefore searched before a module is added.
HINSTANCE processModule()
{
    char resolved[PATH_MAX];
    const std::string fileName = realpath("/proc/self/exe", resolved) ? resolved : "";
    for (const auto &candidate : desktop().modules) {
        if (candidate->fileName == fileName)
            return handleFromModule(candidate.get());
    }
    auto module = std::make_unique<Module>();
    module->fileName = fileName;
    // Taken before the move, which leaves module empty.
    HINSTANCE handle = handleFromModule(module.get());
    desktop().modules.push_back(std::move(module));
    return handle;
}

void setWindowDpi(HWND handle, UINT dpi)
{
    Lock lock(windowSystem().mutex);
    // The simulation's own windows keep the DPI themselves, while Qt's windows have it stored
    // under their handle. Other handles are ignored. A DPI of 0 removes the override.
    if (Window *window = findWindow(handle))
        window->dpi = dpi;
    else if (isQtWindow(handle))
        windowSystem().qtWindowDpi[handle] = dpi;
}

void setSystemDpi(UINT dpi)
{
    Lock lock(windowSystem().mutex);
    windowSystem().systemDpi = dpi;
}

void setDpiForWindowFails(bool fails)
{
    Lock lock(windowSystem().mutex);
    // The function can still be looked up but returns 0 for each window, unlike
    // setDpiForWindowAvailable, which hides it from the lookup.
    windowSystem().dpiForWindowFails = fails;
}

UINT systemDpi()
{
    Lock lock(windowSystem().mutex);
    return windowSystem().systemDpi;
}

void setDpiForWindowAvailable(bool available)
{
    Lock lock(windowSystem().mutex);
    // Consulted at lookup time, so a function pointer obtained earlier keeps working after this is
    // set to false.
    windowSystem().dpiForWindowAvailable = available;
}

} // namespace sim

using namespace sim;

HMODULE LoadLibraryA(const char *fileName)
{
    // User32.dll is the one system library of the simulated desktop.
    if (!isUser32(fileName))
        return nullptr;
    // Loading again returns the same handle. GetModuleHandleA skips unloaded modules, so after an
    // unload a new module is made.
    if (HMODULE loaded = GetModuleHandleA(User32BaseName))
        return loaded;
    auto module = std::make_unique<Module>();
    module->fileName = User32FileName;
    HMODULE handle = handleFromModule(module.get());
    desktop().modules.push_back(std::move(module));
    return handle;
}

FARPROC GetProcAddress(HMODULE module, const char *procedureName)
{
    const Module *found = moduleFromHandle(module);
    if (!found || !found->loaded || !isUser32(found->fileName.c_str()) || !procedureName)
        return nullptr;
    // Export names are case-sensitive, unlike library names.
    if (std::strcmp(procedureName, "GetDpiForWindow") != 0)
        return nullptr;
    {
        // The inner block releases the lock before the registry is read for the version.
        Lock lock(windowSystem().mutex);
        if (!windowSystem().dpiForWindowAvailable)
            return nullptr;
    }
    if (windowsMajorVersion() < FirstReleaseWithDpiForWindow)
        return nullptr;
    // Through the generic function type, as the exports of a library are untyped.
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&getDpiForWindow));
}

HWND NativeWindowHandle(QWindow *window)
{
    // The Windows platform plug-in's "handle" is the window id of a created platform window.
    if (!window || !window->handle())
        return nullptr;
    return reinterpret_cast<HWND>(window->winId());
}

} // namespace platform
