/*
 * Reads one registry value through a key that is opened and closed within the call; a missing key,
 * a missing value and a value of another type all give false.
 */
#include "qtmanager/windowsversion.h"

#include "platform/system.h"

namespace ZOVEKQtManager {

namespace {
constexpr const char *CurrentVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr const char *MajorVersionValue = "CurrentMajorVersionNumber";
} // namespace

bool ReadWindowsMajorVersion(platform::DWORD *version)
{
    platform::HKEY key = nullptr;
    if (platform::RegOpenKeyExA(
            platform::HKEY_LOCAL_MACHINE, CurrentVersionKey, 0, platform::KEY_READ, &key)
        != platform::ERROR_SUCCESS)
        return false;
    platform::DWORD type = platform::REG_NONE;
    // Goes in as the room behind version, so a longer value fails with an error instead of
    // overrunning the DWORD.
    platform::DWORD size = sizeof(*version);
    const bool read = platform::RegQueryValueExA(key, MajorVersionValue, nullptr, &type,
                          reinterpret_cast<platform::BYTE *>(version), &size)
            == platform::ERROR_SUCCESS
        && type == platform::REG_DWORD;
    platform::RegCloseKey(key);
    return read;
}

} // namespace ZOVEKQtManager
