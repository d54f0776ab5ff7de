#include "spectrumstyle/qspectrumstyle.h"

namespace ZOVEKQtManager {

void QSpectrumStyle::ensurePaintResources() const
{
    // The menu check mark, size grip and busy-bar texture come with the painting toolkit.
}

void ReloadPaintResources()
{
    GetPrimaryStyle()->ensurePaintResources();
}

} // namespace ZOVEKQtManager
