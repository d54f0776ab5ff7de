// What a real desktop sets up outside the program, for tests that run on the simulated desktop
// and on Windows alike: registry values, system colours and modules holding PNG resources. On the
// simulated desktop these are its controls; on Windows (under wine) they are the real thing:
// registry values written with the registry API, SetSysColors, and resource DLLs that the build
// makes with windres and a test loads and unloads.
#pragma once

#include "platform/rawinput.h"
#include "platform/syscolors.h"
#include "platform/types.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <string>
#include <vector>

namespace ZOVEKQtManager::testing {

// The process's raw input registrations, read with GetRegisteredRawInputDevices.
std::vector<platform::RAWINPUTDEVICE> rawInputRegistrations();

// Whether the set-ups reach the simulated desktop (Linux builds) or the real one.
#if defined(_WIN32)
constexpr bool SimulatedDesktop = false;
#else
constexpr bool SimulatedDesktop = true;
#endif

// Registry values. On Windows they are shared with every program of the desktop and stay until
// removed (tests that change them run alone and restore them with SavedRegistryValue). False if
// the value could not be written or removed.
bool setRegistryDword(
    platform::HKEY root, const char *path, const char *name, platform::DWORD value);
bool setRegistryString(platform::HKEY root, const char *path, const char *name, const char *value);
bool removeRegistryValue(platform::HKEY root, const char *path, const char *name);

// "CurrentMajorVersionNumber" under HKLM's "Windows NT\CurrentVersion" key: the Windows release as
// the registry reports it (Windows 10 and later have it); 0 removes it.
bool setWindowsMajorVersion(platform::DWORD version);
extern const char *const CurrentVersionKey;
extern const char *const MajorVersionValue;

// The Windows release that RtlGetVersion reports to this test executable (with a build number of
// the desktop's choosing): on the simulated desktop from now on, on Windows to the executable's
// processes started from now on (wine's Windows version for one program). False for a release
// the desktop cannot report. resetWindowsRelease goes back to the desktop's own.
bool setWindowsRelease(platform::DWORD major, platform::DWORD minor);
void resetWindowsRelease();

// A registry value as it was when this was made (a DWORD, a string or none), put back when it
// goes.
class SavedRegistryValue
{
public:
    SavedRegistryValue(platform::HKEY root, const char *path, const char *name);
    ~SavedRegistryValue();
    SavedRegistryValue(const SavedRegistryValue &) = delete;
    SavedRegistryValue &operator=(const SavedRegistryValue &) = delete;

private:
    platform::HKEY root;
    std::string path;
    std::string name;
    platform::DWORD type = platform::REG_NONE;
    QByteArray data;
};

// A run of this test executable as a child process, with these arguments: whether it ended
// within the time, its exit code and what it wrote to its standard output (its standard error is
// this process's). On Windows it is started with CreateProcessW and waited for with
// WaitForSingleObject.
struct ChildRun
{
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray failure; // why it did not finish: the step that failed and the system's error
};
ChildRun runTestExecutable(const QStringList &arguments, int timeoutMilliseconds);

// System colours, as the user's colour settings change them (for every program of the desktop on
// Windows); resetSysColors puts back those from before the first change.
void setSysColor(int index, platform::COLORREF color);
void resetSysColors();

// The keyboard as the user types on it: a key goes down or up with the US layout's scan code
// (VK_LSHIFT, VK_RCONTROL, ... name the side; the generic modifiers stand for the left key), then
// the current thread's messages are retrieved and dispatched until the key has been handled. On
// Windows the keystroke is injected with SendInput and reaches the foreground window's thread.
void pressKey(int virtualKey);
void releaseKey(int virtualKey);
// A keystroke with this scan code (without the prefix) and E0 prefix: the raw record names
// virtualKey as it is given.
void strokeKey(int virtualKey, platform::WORD scanCode, bool e0, bool release);
// Every key that is down goes up.
void releaseAllKeys();

// Retrieves and dispatches the current thread's messages as a message loop does, until none is
// left; returns how many it dispatched.
int pumpMessages();
// The clock moves on by this much while the current thread's messages are retrieved and
// dispatched: at once on the simulated desktop, in real time on Windows.
void letTimePass(platform::DWORD milliseconds);

// A memory device context over a transparent 32-bit image, as a WM_PRINT sender would pass it.
class MemoryDC
{
public:
    MemoryDC(int width, int height);
    ~MemoryDC();
    MemoryDC(const MemoryDC &) = delete;
    MemoryDC &operator=(const MemoryDC &) = delete;

    platform::HDC handle() const { return dc; }
    // The pixels drawn so far.
    QImage image() const;

private:
    platform::HDC dc = nullptr;
    void *bitmap = nullptr;
    void *bits = nullptr;
    int width;
    int height;
};

// The bytes of a PNG resource of a test resource module: distinct per module and resource.
QByteArray resourceModuleBytes(const QString &fileName, const QString &resourceName);

// A host module loaded for the time of this object, holding a PNG resource named for each entry
// of resourceNames (with resourceModuleBytes as their bytes) and nothing else. Modules are found
// by the base name of fileName. On Windows the build makes each module a test asks for (see
// zovek_add_resource_module in tests/CMakeLists.txt).
class ResourceModule
{
public:
    ResourceModule(const std::string &fileName, const QStringList &resourceNames);
    ~ResourceModule();
    ResourceModule(const ResourceModule &) = delete;
    ResourceModule &operator=(const ResourceModule &) = delete;

    platform::HMODULE handle() const { return module; }
    // References released with FreeLibrary since the module was loaded, where the desktop counts
    // them (the simulated one); -1 elsewhere.
    int referencesReleased() const;

    // The folder (under the build's "resourcemodules") in which the build puts the module of this
    // file name and these resources.
    static std::string folderName(const std::string &fileName, const QStringList &resourceNames);

private:
    std::string fileName;
    QStringList resourceNames;
    platform::HMODULE module = nullptr;
    int releasedBefore = 0;
};

} // namespace ZOVEKQtManager::testing
