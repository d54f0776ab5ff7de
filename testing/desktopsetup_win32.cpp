// The desktop set-ups on Windows: registry values written in-process with the registry API,
// SetSysColors, resource DLLs beside the test, and child processes started with CreateProcessW.
// The one Windows header outside platform/win32: these are the test's own calls into Windows,
// not the library's.
//
// Nothing here goes through QProcess. Its finished notifier is a wait registered with
// RegisterWaitForSingleObject on the child's handle; waitForFinished waits on the same handle,
// so when the child ends the pool thread's callback and the deletion of the notifier race. Qt
// unregisters with UnregisterWaitEx(..., INVALID_HANDLE_VALUE), which on Windows waits for the
// callback, but under wine 8 the callback sometimes still ran on the deleted notifier: a
// test that started a few hundred reg.exe processes crashed in Qt5Core now and then.
#include "testing/desktopsetup.h"

#include "platform/keyboard.h"

#include <QtCore/QString>

#include <map>
#include <string>

// After the set-ups' header: windows.h defines macros with the names of platform's constants
// (HKEY_CURRENT_USER, REG_SZ, ...), so this file uses Windows' own.
#include <windows.h>

namespace ZOVEKQtManager::testing {

namespace {

HKEY nativeRoot(platform::HKEY root)
{
    return reinterpret_cast<HKEY>(root);
}

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

std::wstring wide(const char *text)
{
    return wide(QString::fromLatin1(text));
}

// The key (made if it is not there) opened for writing, closed when this goes.
class WritableKey
{
public:
    WritableKey(HKEY root, const std::wstring &path)
    {
        if (::RegCreateKeyExW(
                root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
            != ERROR_SUCCESS)
            key = nullptr;
    }
    ~WritableKey()
    {
        if (key)
            ::RegCloseKey(key);
    }
    WritableKey(const WritableKey &) = delete;
    WritableKey &operator=(const WritableKey &) = delete;

    bool setValue(const std::wstring &name, DWORD type, const void *data, DWORD size) const
    {
        return key
            && ::RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE *>(data), size)
            == ERROR_SUCCESS;
    }

    bool setString(const std::wstring &name, const std::wstring &value) const
    {
        // The size counts the terminating null.
        return setValue(name, REG_SZ, value.c_str(), DWORD((value.size() + 1) * sizeof(wchar_t)));
    }

private:
    HKEY key = nullptr;
};

} // namespace

bool setRegistryDword(
    platform::HKEY root, const char *path, const char *name, platform::DWORD value)
{
    const DWORD data = value;
    return WritableKey(nativeRoot(root), wide(path))
        .setValue(wide(name), REG_DWORD, &data, sizeof data);
}

bool setRegistryString(platform::HKEY root, const char *path, const char *name, const char *value)
{
    return WritableKey(nativeRoot(root), wide(path)).setString(wide(name), wide(value));
}

bool removeRegistryValue(platform::HKEY root, const char *path, const char *name)
{
    HKEY key = nullptr;
    const LONG opened
        = ::RegOpenKeyExW(nativeRoot(root), wide(path).c_str(), 0, KEY_SET_VALUE, &key);
    if (opened == ERROR_FILE_NOT_FOUND)
        return true; // no key, no value
    if (opened != ERROR_SUCCESS)
        return false;
    const LONG deleted = ::RegDeleteValueW(key, wide(name).c_str());
    ::RegCloseKey(key);
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

} // namespace ZOVEKQtManager::testing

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

// Injected input is queued for the foreground thread when SendInput returns; a few passes of the
// message loop see it handled.
constexpr int InputPasses = 3;
constexpr DWORD InputPassWait = 10; // ms

// The scan code of the right Shift key (without a prefix, as the left one's).
constexpr WORD RightShiftScanCode = 0x36;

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
        e0 = scanCode == RightShiftScanCode;
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = WORD(virtualKey);
    input.ki.wScan = scanCode;
    input.ki.dwFlags = (e0 ? KEYEVENTF_EXTENDEDKEY : 0) | (release ? KEYEVENTF_KEYUP : 0);
    ::SendInput(1, &input, sizeof input);
    pumpMessages();
    for (int pass = 0; pass < InputPasses; ++pass) {
        ::Sleep(InputPassWait);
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
    const int key = platform::LeftSidedVirtualKey(virtualKey);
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

// Wine's per-program settings of this executable, under HKEY_CURRENT_USER.
std::wstring programSettingsKey()
{
    return L"Software\\Wine\\AppDefaults\\"
        + wide(QString::fromStdString(baseName(executablePath())));
}

} // namespace

bool setWindowsRelease(platform::DWORD major, platform::DWORD minor)
{
    struct Release
    {
        platform::DWORD major;
        platform::DWORD minor;
        const wchar_t *name; // as wine names it
    };
    static const Release releases[] = {{5, 0, L"win2k"}, {5, 1, L"winxp"}, {5, 2, L"winxp64"},
        {6, 0, L"vista"}, {6, 1, L"win7"}, {6, 2, L"win8"}, {6, 3, L"win81"}, {10, 0, L"win10"}};
    for (const Release &release : releases) {
        if (release.major == major && release.minor == minor)
            return WritableKey(HKEY_CURRENT_USER, programSettingsKey())
                .setString(L"Version", release.name);
    }
    return false;
}

void resetWindowsRelease()
{
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, programSettingsKey().c_str(), L"Version");
}

namespace {

// A command line argument as CommandLineToArgvW and the C runtime split it back: quoted, with the
// backslashes before a quote doubled.
std::wstring quotedArgument(const std::wstring &argument)
{
    std::wstring quoted = L"\"";
    int backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(std::size_t(c == L'"' ? 2 * backslashes + 1 : backslashes), L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(std::size_t(2 * backslashes), L'\\');
    return quoted + L'"';
}

// Reads the pipe until every writer has closed it.
QByteArray readToEnd(HANDLE pipe)
{
    QByteArray bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, int(read));
    return bytes;
}

// What the child writes is a line or two: it fits in the pipe, so the child never waits for the
// parent to read while the parent waits for the child to end.
constexpr DWORD ChildPipeSize = 64 * 1024;

// A run that did not finish because this step failed with this error.
ChildRun failedRun(const QByteArray &step, DWORD error = ::GetLastError())
{
    ChildRun run;
    run.failure = step + " failed, error " + QByteArray::number(uint(error));
    return run;
}

} // namespace

ChildRun runTestExecutable(const QStringList &arguments, int timeoutMilliseconds)
{
    wchar_t path[MAX_PATH] = {};
    if (::GetModuleFileNameW(nullptr, path, MAX_PATH) == 0)
        return failedRun("GetModuleFileNameW");
    std::wstring commandLine = quotedArgument(path);
    for (const QString &argument : arguments)
        commandLine += L' ' + quotedArgument(wide(argument));

    SECURITY_ATTRIBUTES inheritable {};
    inheritable.nLength = sizeof inheritable;
    inheritable.bInheritHandle = TRUE;
    HANDLE outputRead = nullptr;
    HANDLE outputWrite = nullptr;
    if (!::CreatePipe(&outputRead, &outputWrite, &inheritable, ChildPipeSize))
        return failedRun("CreatePipe");
    // Only the child's end is inherited.
    ::SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = outputWrite;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process {};
    const BOOL started = ::CreateProcessW(
        path, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    const DWORD startError = ::GetLastError();
    // The parent's copy of the child's end: the pipe ends when the child has closed its own.
    ::CloseHandle(outputWrite);
    if (!started) {
        ::CloseHandle(outputRead);
        return failedRun("CreateProcessW", startError);
    }
    ::CloseHandle(process.hThread);
    const DWORD waited = ::WaitForSingleObject(process.hProcess, DWORD(timeoutMilliseconds));
    ChildRun run;
    if (waited == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        run.finished = true;
        run.exitCode = int(exitCode);
        run.output = readToEnd(outputRead);
    } else {
        run = failedRun("WaitForSingleObject (" + QByteArray::number(uint(waited)) + ")");
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    ::CloseHandle(process.hProcess);
    ::CloseHandle(outputRead);
    return run;
}

} // namespace ZOVEKQtManager::testing
