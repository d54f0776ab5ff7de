// Controls of the simulated desktop's system colours, set outside the program on a real desktop
// (the user's colour settings).
#pragma once

#include "platform/syscolors.h"

namespace platform::sim {

// Sets the colour of display element index (0 to 30); other indices are ignored.
void setSysColor(int index, COLORREF color);
// Back to the Windows default colours.
void resetSysColors();

} // namespace platform::sim
