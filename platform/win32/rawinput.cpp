// Raw input, forwarded to Win32 one to one. Our headers come first: windows.h defines macros with
// the names of our constants.
#include "platform/rawinput.h"

#include <windows.h>

namespace platform {

static_assert(
    sizeof(RAWINPUTDEVICE) == sizeof(::RAWINPUTDEVICE), "RAWINPUTDEVICE has Win32's layout");
static_assert(
    sizeof(RAWINPUTHEADER) == sizeof(::RAWINPUTHEADER), "RAWINPUTHEADER has Win32's layout");
static_assert(sizeof(RAWKEYBOARD) == sizeof(::RAWKEYBOARD), "RAWKEYBOARD has Win32's layout");
static_assert(sizeof(RAWINPUT) == sizeof(::RAWINPUT), "RAWINPUT has Win32's layout");

BOOL RegisterRawInputDevices(const RAWINPUTDEVICE *devices, UINT count, UINT size)
{
    return ::RegisterRawInputDevices(
        reinterpret_cast<const ::RAWINPUTDEVICE *>(devices), count, size);
}

UINT GetRegisteredRawInputDevices(RAWINPUTDEVICE *devices, UINT *count, UINT size)
{
    return ::GetRegisteredRawInputDevices(
        reinterpret_cast<::RAWINPUTDEVICE *>(devices), count, size);
}

UINT GetRawInputData(HRAWINPUT rawInput, UINT command, void *data, UINT *size, UINT headerSize)
{
    return ::GetRawInputData(
        reinterpret_cast<::HRAWINPUT>(rawInput), command, data, size, headerSize);
}

} // namespace platform
