// Windows raw input: the process's device registrations and the raw records of WM_INPUT.
#pragma once

#include "platform/windows.h"

#include <cstdint>

namespace platform {

using USHORT = std::uint16_t;
using ULONG = std::uint32_t;
using HANDLE = void *;

// wParam of WM_INPUT: input arrived while the application was in the foreground, or in the
// background for a registration with RIDEV_INPUTSINK.
constexpr WPARAM RIM_INPUT = 0;
constexpr WPARAM RIM_INPUTSINK = 1;

// RAWINPUTDEVICE flags
constexpr DWORD RIDEV_REMOVE = 0x00000001;
constexpr DWORD RIDEV_EXCLUDE = 0x00000010;
constexpr DWORD RIDEV_PAGEONLY = 0x00000020;
constexpr DWORD RIDEV_NOLEGACY = 0x00000030;
constexpr DWORD RIDEV_INPUTSINK = 0x00000100;

// HID usages of the generic desktop page
constexpr USHORT HID_USAGE_PAGE_GENERIC = 0x01;
constexpr USHORT HID_USAGE_GENERIC_MOUSE = 0x02;
constexpr USHORT HID_USAGE_GENERIC_KEYBOARD = 0x06;

struct RAWINPUTDEVICE
{
    USHORT usUsagePage;
    USHORT usUsage;
    DWORD dwFlags;
    HWND hwndTarget;
};

// Raw input types
constexpr DWORD RIM_TYPEMOUSE = 0;
constexpr DWORD RIM_TYPEKEYBOARD = 1;
constexpr DWORD RIM_TYPEHID = 2;

// GetRawInputData commands
constexpr UINT RID_HEADER = 0x10000005;
constexpr UINT RID_INPUT = 0x10000003;

// RAWKEYBOARD flags
constexpr USHORT RI_KEY_MAKE = 0;
constexpr USHORT RI_KEY_BREAK = 1;
constexpr USHORT RI_KEY_E0 = 2;
constexpr USHORT RI_KEY_E1 = 4;

struct RAWINPUTHEADER
{
    DWORD dwType;
    DWORD dwSize;
    HANDLE hDevice;
    WPARAM wParam;
};

struct RAWMOUSE
{
    USHORT usFlags;
    union {
        ULONG ulButtons;
        struct
        {
            USHORT usButtonFlags;
            USHORT usButtonData;
        } buttons;
    };
    ULONG ulRawButtons;
    LONG lLastX;
    LONG lLastY;
    ULONG ulExtraInformation;
};

struct RAWKEYBOARD
{
    USHORT MakeCode; // scan code, without the E0/E1 prefix
    USHORT Flags;
    USHORT Reserved;
    USHORT VKey;
    UINT Message;
    ULONG ExtraInformation;
};

struct RAWHID
{
    DWORD dwSizeHid;
    DWORD dwCount;
    BYTE bRawData[1];
};

struct RAWINPUT
{
    RAWINPUTHEADER header;
    union {
        RAWMOUSE mouse;
        RAWKEYBOARD keyboard;
        RAWHID hid;
    } data;
};

// One registration per usage page and usage in a process; a new one replaces the old. A null
// target follows the keyboard focus.
BOOL RegisterRawInputDevices(const RAWINPUTDEVICE *devices, UINT count, UINT size);
// With a null buffer, *count receives the number of registrations and the result is 0. Otherwise
// the number copied, or (UINT)-1 when *count is too small (it then receives the number needed).
UINT GetRegisteredRawInputDevices(RAWINPUTDEVICE *devices, UINT *count, UINT size);
// The record of a WM_INPUT's lParam, valid while that message is handled. With a null buffer,
// *size receives the size needed and the result is 0; (UINT)-1 when the buffer is too small.
UINT GetRawInputData(HRAWINPUT rawInput, UINT command, void *data, UINT *size, UINT headerSize);

} // namespace platform
