// Windows system colours.
#pragma once

#include "platform/types.h"

namespace platform {

// A colour as 0x00BBGGRR.
using COLORREF = DWORD;

constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;

// The current colour of display element index; 0 for an index Windows does not know.
DWORD GetSysColor(int index);

constexpr BYTE GetRValue(COLORREF color)
{
    return BYTE(color & 0xFF);
}
constexpr BYTE GetGValue(COLORREF color)
{
    return BYTE((color >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF color)
{
    return BYTE((color >> 16) & 0xFF);
}
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}

} // namespace platform
