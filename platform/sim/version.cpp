// Simulated Windows version information.
#include "platform/version.h"
#include "platform/sim/versioncontrol.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// These defaults hold until setWindowsVersion replaces them. The major version in the registry,
// which the lookup of "GetDpiForWindow" checks, is a separate setting.
struct SimulatedVersion
{
    DWORD major = 10;
    DWORD minor = 0;
    DWORD build = 19045;
};

SimulatedVersion &simulatedVersion()
{
    static SimulatedVersion version;
    return version;
}

} // namespace

NTSTATUS RtlGetVersion(RTL_OSVERSIONINFOW *versionInformation)
{
    // The caller must fill in the structure's size before the call. A different size, such as that
    // of the extended structure, is refused and nothing is written.
    if (!versionInformation
        || versionInformation->dwOSVersionInfoSize != sizeof(RTL_OSVERSIONINFOW))
        return STATUS_INVALID_PARAMETER;
    const SimulatedVersion &version = simulatedVersion();
    versionInformation->dwMajorVersion = version.major;
    versionInformation->dwMinorVersion = version.minor;
    versionInformation->dwBuildNumber = version.build;
    versionInformation->dwPlatformId = VER_PLATFORM_WIN32_NT;
    // An empty text means that no service pack is installed; the whole array is cleared.
    std::fill(std::begin(versionInformation->szCSDVersion),
        std::end(versionInformation->szCSDVersion), WCHAR(0));
    return STATUS_SUCCESS;
}

namespace sim {

void setWindowsVersion(DWORD major, DWORD minor, DWORD build)
{
    // The three numbers are replaced together, and the next RtlGetVersion call reports them.
    simulatedVersion() = {major, minor, build};
}

} // namespace sim

} // namespace platform
