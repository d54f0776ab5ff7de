/*
 * Holds the parts of the set-up built on the platform functions and on the registry helpers
 * declared in the header. A SavedRegistryValue reads its value when it is made and writes it back
 * through those helpers when it goes, so it must exist before a test changes the value. The names
 * and bytes for resource modules depend only on their arguments, so separate callers arrive at the
 * same ones.
 */
#include "testing/desktopsetup.h"

#include "platform/system.h"
#include "platform/windows.h"

#include <QtCore/QFileInfo>

#include <algorithm>

namespace ZOVEKQtManager::testing {

std::vector<platform::RAWINPUTDEVICE> rawInputRegistrations()
{
    using platform::RAWINPUTDEVICE;
    using platform::UINT;
    UINT count = 0;
    // With no buffer the call only fills in count and returns 0.
    if (platform::GetRegisteredRawInputDevices(nullptr, &count, sizeof(RAWINPUTDEVICE)) != 0
        || count == 0)
        return {};
    std::vector<RAWINPUTDEVICE> devices(count);
    const UINT read
        = platform::GetRegisteredRawInputDevices(devices.data(), &count, sizeof(RAWINPUTDEVICE));
    // UINT(-1) means the read failed and gives an empty list; otherwise only the entries really
    // read are kept.
    devices.resize(read == UINT(-1) ? 0 : read);
    return devices;
}

const char *const CurrentVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const char *const MajorVersionValue = "CurrentMajorVersionNumber";

bool setWindowsMajorVersion(platform::DWORD version)
{
    if (version == 0)
        return removeRegistryValue(
            platform::HKEY_LOCAL_MACHINE, CurrentVersionKey, MajorVersionValue);
    return setRegistryDword(
        platform::HKEY_LOCAL_MACHINE, CurrentVersionKey, MajorVersionValue, version);
}

SavedRegistryValue::SavedRegistryValue(platform::HKEY root, const char *path, const char *name)
    : root(root), path(path), name(name)
{
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyExA(root, path, 0, platform::KEY_READ, &key) != platform::ERROR_SUCCESS)
        return;
    platform::DWORD size = 0;
    // Asks for type and size first, so that data can be sized for the second query.
    if (platform::RegQueryValueExA(key, name, nullptr, &type, nullptr, &size)
        == platform::ERROR_SUCCESS) {
        data.resize(int(size));
        if (platform::RegQueryValueExA(
                key, name, nullptr, &type, reinterpret_cast<platform::BYTE *>(data.data()), &size)
            != platform::ERROR_SUCCESS)
            type = platform::REG_NONE;
    } else {
        // With no value to save, the destructor removes whatever was written under this name.
        type = platform::REG_NONE;
    }
    platform::RegCloseKey(key);
}

SavedRegistryValue::~SavedRegistryValue()
{
    if (type == platform::REG_DWORD && data.size() == int(sizeof(platform::DWORD))) {
        platform::DWORD value = 0;
        // Copied byte by byte, so the buffer needs no DWORD alignment.
        std::copy(data.begin(), data.end(), reinterpret_cast<char *>(&value));
        setRegistryDword(root, path.c_str(), name.c_str(), value);
    } else if (type == platform::REG_SZ) {
        setRegistryString(root, path.c_str(), name.c_str(), data.constData());
    } else {
        removeRegistryValue(root, path.c_str(), name.c_str());
    }
}

int pumpMessages()
{
    int count = 0;
    platform::MSG message {};
    while (platform::PeekMessageW(&message, nullptr, 0, 0, platform::PM_REMOVE)) {
        platform::TranslateMessage(&message);
        platform::DispatchMessageW(&message);
        ++count;
    }
    return count;
}

QByteArray resourceModuleBytes(const QString &fileName, const QString &resourceName)
{
    // Only the file name is lowercased: "dir/Host.dll" with "Icon" gives "host:host.dll/Icon".
    return QByteArray("host:") + QFileInfo(fileName).fileName().toLower().toLatin1() + '/'
        + resourceName.toLatin1();
}

std::string ResourceModule::folderName(
    const std::string &fileName, const QStringList &resourceNames)
{
    QStringList parts = resourceNames;
    // Sorted so that the order of the names does not matter: "Host.dll" with B, A gives
    // "host.dll+A+B".
    parts.sort();
    parts.prepend(QFileInfo(QString::fromStdString(fileName)).fileName().toLower());
    return parts.join(QLatin1Char('+')).toStdString();
}

} // namespace ZOVEKQtManager::testing
