// Win32 types and constants used by the library, in a namespace of our own. The functions of the
// boundary take and return these; the Windows backend converts them one to one.
#pragma once

#include <cstdint>

namespace platform {

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using WCHAR = char16_t; // UTF-16, as Windows' wide strings
using REGSAM = DWORD;

#define ZOVEK_DECLARE_HANDLE(name)                                                                 \
    struct name##__;                                                                               \
    using name = name##__ *
ZOVEK_DECLARE_HANDLE(HWND);
ZOVEK_DECLARE_HANDLE(HKEY);
ZOVEK_DECLARE_HANDLE(HDC);
ZOVEK_DECLARE_HANDLE(HINSTANCE);
ZOVEK_DECLARE_HANDLE(HHOOK);
ZOVEK_DECLARE_HANDLE(HRSRC);
ZOVEK_DECLARE_HANDLE(HGLOBAL);
ZOVEK_DECLARE_HANDLE(HCURSOR);
ZOVEK_DECLARE_HANDLE(HICON);
ZOVEK_DECLARE_HANDLE(HBRUSH);
ZOVEK_DECLARE_HANDLE(HMENU);
ZOVEK_DECLARE_HANDLE(HRAWINPUT);
#undef ZOVEK_DECLARE_HANDLE
using HMODULE = HINSTANCE;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Error codes
constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_MORE_DATA = 234;

// Registry
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));
constexpr REGSAM KEY_READ = 0x20019;
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_QWORD = 11;

// Device capabilities
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Module handles
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;

} // namespace platform
