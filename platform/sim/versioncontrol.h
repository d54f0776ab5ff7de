// Control of the Windows version that the simulated desktop reports through RtlGetVersion.
#pragma once

#include "platform/types.h"

namespace platform::sim {

// Windows 10 (10.0.19045) unless a test says otherwise.
void setWindowsVersion(DWORD major, DWORD minor, DWORD build);

} // namespace platform::sim
