// The process-wide colour scheme: every colour the library paints with, derived from the host's
// panel background and text colours.
#pragma once

namespace ZOVEKQtManager {

class QSpectrumStyle;

struct UIColorScheme
{
    // True once the scheme was derived for the first time.
    static bool SchemeReady;
    // True when the background is dark.
    static bool DarkMode;
    // The one shared host-look style (created by GetPrimaryStyle).
    static QSpectrumStyle *PrimaryStyle;
};

} // namespace ZOVEKQtManager
