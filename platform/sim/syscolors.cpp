// Simulated system colours: the Windows 10 default colour settings, changeable by tests.
#include "platform/syscolors.h"
#include "platform/sim/syscolorcontrol.h"

#include <array>

namespace platform {

namespace {

constexpr int SysColorCount = 31;

constexpr std::array<COLORREF, SysColorCount> DefaultSysColors = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 0, 0), // COLOR_BACKGROUND
    RGB(153, 180, 209), // COLOR_ACTIVECAPTION
    RGB(191, 205, 219), // COLOR_INACTIVECAPTION
    RGB(240, 240, 240), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(100, 100, 100), // COLOR_WINDOWFRAME
    RGB(0, 0, 0), // COLOR_MENUTEXT
    RGB(0, 0, 0), // COLOR_WINDOWTEXT
    RGB(0, 0, 0), // COLOR_CAPTIONTEXT
    RGB(180, 180, 180), // COLOR_ACTIVEBORDER
    RGB(244, 247, 252), // COLOR_INACTIVEBORDER
    RGB(171, 171, 171), // COLOR_APPWORKSPACE
    RGB(0, 120, 215), // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240), // COLOR_BTNFACE
    RGB(160, 160, 160), // COLOR_BTNSHADOW
    RGB(109, 109, 109), // COLOR_GRAYTEXT
    RGB(0, 0, 0), // COLOR_BTNTEXT
    RGB(0, 0, 0), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0), // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0), // unused index 25
    RGB(0, 102, 204), // COLOR_HOTLIGHT
    RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215), // COLOR_MENUHILIGHT
    RGB(240, 240, 240), // COLOR_MENUBAR
};

std::array<COLORREF, SysColorCount> &sysColors()
{
    static std::array<COLORREF, SysColorCount> colors = DefaultSysColors;
    return colors;
}

bool isSysColorIndex(int index)
{
    return index >= 0 && index < SysColorCount;
}

} // namespace

DWORD GetSysColor(int index)
{
    return isSysColorIndex(index) ? sysColors()[std::size_t(index)] : 0;
}

namespace sim {

void setSysColor(int index, COLORREF color)
{
    if (isSysColorIndex(index))
        sysColors()[std::size_t(index)] = color;
}

void resetSysColors()
{
    sysColors() = DefaultSysColors;
}

} // namespace sim

} // namespace platform
