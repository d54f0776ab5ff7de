#include "colorscheme/uicolorscheme.h"

#include "ZOVEKQtManager.h"

namespace ZOVEKQtManager {

bool UIColorScheme::SchemeReady = false;
bool UIColorScheme::DarkMode = false;
QSpectrumStyle *UIColorScheme::PrimaryStyle = nullptr;

void QtManager::UpdateUIColorScheme()
{
    // The derivation of the scheme from the host's colours is not built yet.
}

} // namespace ZOVEKQtManager
