#include "spectrumstyle/qspectrumstyle.h"

namespace ZOVEKQtManager {

void QSpectrumStyle::ensurePaintResources()
{
    // The menu check mark, size grip and busy-bar texture come with the painting toolkit.
}

// A refresh must not make the primary style: its construction would run a refresh of its own.
void ReloadPaintResources()
{
    QSpectrumStyle::ensurePaintResources();
}

} // namespace ZOVEKQtManager
