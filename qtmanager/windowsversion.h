// The Windows major version as the registry reports it ("CurrentMajorVersionNumber", which exists
// from Windows 10 on).
#pragma once

#include "platform/types.h"

namespace ZOVEKQtManager {

// Windows 10, the first release whose registry reports its major version.
constexpr platform::DWORD Windows10MajorVersion = 10;

// True and *version set when the value is there as a REG_DWORD.
bool ReadWindowsMajorVersion(platform::DWORD *version);

} // namespace ZOVEKQtManager
