#include "resources/themebroadcast.h"

namespace ZOVEKQtManager {

void BroadcastThemeChange()
{
    // Plug-in icon callbacks, the widget event and the host panel icons are not built yet.
}

} // namespace ZOVEKQtManager
