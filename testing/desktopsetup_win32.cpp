// The desktop set-ups on Windows: the system's reg.exe (as "wine reg" is under wine), SetSysColors
// and resource DLLs beside the test. The one Windows header outside platform/win32: these are
// the test's own calls into Windows, not the library's.
#include "testing/desktopsetup.h"

#include <QtCore/QProcess>
#include <QtCore/QString>

#include <map>

namespace ZOVEKQtManager::testing {

namespace {

QString registryKeyName(platform::HKEY root, const char *path)
{
    const QString rootName
        = root == platform::HKEY_LOCAL_MACHINE ? QStringLiteral("HKLM") : QStringLiteral("HKCU");
    return rootName + QLatin1Char('\\') + QString::fromLatin1(path);
}

bool runReg(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("reg.exe"), arguments) == 0;
}

bool addValue(
    platform::HKEY root, const char *path, const char *name, const char *type, const QString &data)
{
    return runReg({QStringLiteral("add"), registryKeyName(root, path), QStringLiteral("/v"),
        QString::fromLatin1(name), QStringLiteral("/t"), QString::fromLatin1(type),
        QStringLiteral("/d"), data, QStringLiteral("/f")});
}

} // namespace

bool setRegistryDword(
    platform::HKEY root, const char *path, const char *name, platform::DWORD value)
{
    return addValue(root, path, name, "REG_DWORD", QString::number(value));
}

bool setRegistryString(platform::HKEY root, const char *path, const char *name, const char *value)
{
    return addValue(root, path, name, "REG_SZ", QString::fromLatin1(value));
}

bool removeRegistryValue(platform::HKEY root, const char *path, const char *name)
{
    // reg.exe fails for a value that is not there; that is removed as well.
    runReg({QStringLiteral("delete"), registryKeyName(root, path), QStringLiteral("/v"),
        QString::fromLatin1(name), QStringLiteral("/f")});
    return true;
}

} // namespace ZOVEKQtManager::testing

// After the registry part: windows.h defines macros with the names of platform's constants.
#include <windows.h>

namespace ZOVEKQtManager::testing {

namespace {

// The colours before the first change, by index.
std::map<int, COLORREF> &originalColors()
{
    static std::map<int, COLORREF> colors;
    return colors;
}

} // namespace

void setSysColor(int index, platform::COLORREF color)
{
    originalColors().emplace(index, ::GetSysColor(index));
    const INT element = index;
    const COLORREF value = color;
    ::SetSysColors(1, &element, &value);
}

void resetSysColors()
{
    for (const auto &entry : originalColors()) {
        const INT element = entry.first;
        const COLORREF value = entry.second;
        ::SetSysColors(1, &element, &value);
    }
    originalColors().clear();
}

namespace {

// Keys whose scan code has the E0 prefix on the US layout.
bool isExtendedKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_RCONTROL:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

int sidedKey(int virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT:
        return VK_LSHIFT;
    case VK_CONTROL:
        return VK_LCONTROL;
    case VK_MENU:
        return VK_LMENU;
    default:
        return virtualKey;
    }
}

// Injected input is queued for the foreground thread when SendInput returns; a few passes of the
// message loop see it handled.
constexpr int kInputPasses = 3;
constexpr DWORD kInputPassWait = 10; // ms

// The scan code of the right Shift key (without a prefix, as the left one's).
constexpr WORD kRightShiftScanCode = 0x36;

bool isShift(int virtualKey)
{
    return virtualKey == VK_SHIFT || virtualKey == VK_LSHIFT || virtualKey == VK_RSHIFT;
}

void sendKey(int virtualKey, WORD scanCode, bool e0, bool release)
{
    // Wine 8 takes the side of an injected Shift from KEYEVENTF_EXTENDEDKEY, not from the scan
    // code as Windows does (VK_RSHIFT with scan code 0x36 and no flag changes VK_LSHIFT's state),
    // and leaves the flag out of Shift's raw record. The flag therefore goes with the right key's
    // scan code here; a Shift scan code with the E0 prefix cannot be typed under wine.
    if (isShift(virtualKey))
        e0 = scanCode == kRightShiftScanCode;
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = WORD(virtualKey);
    input.ki.wScan = scanCode;
    input.ki.dwFlags = (e0 ? KEYEVENTF_EXTENDEDKEY : 0) | (release ? KEYEVENTF_KEYUP : 0);
    ::SendInput(1, &input, sizeof input);
    pumpMessages();
    for (int pass = 0; pass < kInputPasses; ++pass) {
        ::Sleep(kInputPassWait);
        pumpMessages();
    }
}

} // namespace

void strokeKey(int virtualKey, platform::WORD scanCode, bool e0, bool release)
{
    sendKey(virtualKey, scanCode, e0, release);
}

namespace {

void strokeLayoutKey(int virtualKey, bool release)
{
    const int key = sidedKey(virtualKey);
    sendKey(key, WORD(::MapVirtualKeyW(UINT(key), MAPVK_VK_TO_VSC)), isExtendedKey(key), release);
}

} // namespace

void pressKey(int virtualKey)
{
    strokeLayoutKey(virtualKey, false);
}

void releaseKey(int virtualKey)
{
    strokeLayoutKey(virtualKey, true);
}

void releaseAllKeys()
{
    // Keys from Backspace on (below are the mouse buttons); the generic modifiers go up with their
    // sided keys.
    for (int key = VK_BACK; key < 0xFF; ++key) {
        if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
            continue;
        if (::GetAsyncKeyState(key) & 0x8000)
            releaseKey(key);
    }
}

void letTimePass(platform::DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    do {
        pumpMessages();
        ::Sleep(1);
    } while (::GetTickCount() - start < milliseconds);
    pumpMessages();
}

MemoryDC::MemoryDC(int width, int height) : width(width), height(height)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down, as QImage
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memory = ::CreateCompatibleDC(nullptr);
    HBITMAP section = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!memory || !section) {
        if (section)
            ::DeleteObject(section);
        if (memory)
            ::DeleteDC(memory);
        return;
    }
    ::SelectObject(memory, section);
    dc = reinterpret_cast<platform::HDC>(memory);
    bitmap = section;
}

MemoryDC::~MemoryDC()
{
    if (dc)
        ::DeleteDC(reinterpret_cast<HDC>(dc));
    if (bitmap)
        ::DeleteObject(static_cast<HBITMAP>(bitmap));
}

QImage MemoryDC::image() const
{
    if (!bits)
        return QImage();
    ::GdiFlush();
    // A new section is zero-filled: transparent black.
    return QImage(static_cast<const uchar *>(bits), width, height, QImage::Format_ARGB32).copy();
}

namespace {

std::string executablePath()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

// The folder of the running test executable, with its trailing separator.
std::string executableFolder()
{
    const std::string path = executablePath();
    return path.substr(0, path.find_last_of("\\/") + 1);
}

std::string baseName(const std::string &fileName)
{
    return fileName.substr(fileName.find_last_of("\\/") + 1);
}

} // namespace

ResourceModule::ResourceModule(const std::string &fileName, const QStringList &resourceNames)
    : fileName(fileName), resourceNames(resourceNames)
{
    const std::string path = executableFolder() + "resourcemodules\\"
        + folderName(fileName, resourceNames) + "\\" + baseName(fileName);
    module = reinterpret_cast<platform::HMODULE>(::LoadLibraryA(path.c_str()));
}

ResourceModule::~ResourceModule()
{
    if (module)
        ::FreeLibrary(reinterpret_cast<HMODULE>(module));
}

int ResourceModule::referencesReleased() const
{
    return -1;
}

namespace {

// Wine's per-program settings of this executable.
QString programSettingsKey()
{
    return QStringLiteral("HKCU\\Software\\Wine\\AppDefaults\\")
        + QString::fromStdString(baseName(executablePath()));
}

} // namespace

bool setWindowsRelease(platform::DWORD major, platform::DWORD minor)
{
    struct Release
    {
        platform::DWORD major;
        platform::DWORD minor;
        const char *name; // as wine names it
    };
    static const Release releases[] = {{5, 0, "win2k"}, {5, 1, "winxp"}, {5, 2, "winxp64"},
        {6, 0, "vista"}, {6, 1, "win7"}, {6, 2, "win8"}, {6, 3, "win81"}, {10, 0, "win10"}};
    for (const Release &release : releases) {
        if (release.major == major && release.minor == minor)
            return runReg({QStringLiteral("add"), programSettingsKey(), QStringLiteral("/v"),
                QStringLiteral("Version"), QStringLiteral("/d"), QString::fromLatin1(release.name),
                QStringLiteral("/f")});
    }
    return false;
}

void resetWindowsRelease()
{
    runReg({QStringLiteral("delete"), programSettingsKey(), QStringLiteral("/f")});
}

} // namespace ZOVEKQtManager::testing
