#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/uicolorscheme.h"

namespace ZOVEKQtManager {

QSpectrumStyle::QSpectrumStyle(bool primary) : primary(primary) { }

QSpectrumStyle::~QSpectrumStyle()
{
    if (UIColorScheme::PrimaryStyle == this)
        UIColorScheme::PrimaryStyle = nullptr;
}

QSpectrumStyle *GetPrimaryStyle()
{
    if (!UIColorScheme::PrimaryStyle)
        UIColorScheme::PrimaryStyle = new QSpectrumStyle(true);
    return UIColorScheme::PrimaryStyle;
}

QSpectrumStyle *CreateStyleInstance()
{
    return new QSpectrumStyle(false);
}

} // namespace ZOVEKQtManager
