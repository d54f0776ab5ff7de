#include "resources/icondarkmode.h"

#include "colorscheme/uicolorscheme.h"

namespace ZOVEKQtManager {

bool BuiltinIconsDark(const QWidget *)
{
    // The scheme's flag; whether the widget uses the host look is not asked yet.
    return UIColorScheme::DarkMode;
}

} // namespace ZOVEKQtManager
