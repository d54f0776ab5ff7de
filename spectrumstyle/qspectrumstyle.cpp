// QSpectrumStyle: construction, the two kinds of instances, palette and icon forms.
#include "spectrumstyle/qspectrumstyle.h"

#include "ZOVEKQtManager.h"
#include "colorscheme/schemepalettes.h"
#include "colorscheme/uicolorscheme.h"
#include "resources/disablediconpixmap.h"

namespace ZOVEKQtManager {

namespace {

// The scheme rebuilds the style's paint resources on every refresh, through this registration.
struct PaintResourceRegistration
{
    PaintResourceRegistration() { RegisterPaintResourceReloader(&ReloadPaintResources); }
} paintResourceRegistration;

} // namespace

QSpectrumStyle::QSpectrumStyle(bool primary) : primary(primary)
{
    // Later plug-in instances share the scheme that is already there.
    if (!primary && UIColorScheme::SchemeReady)
        return;
    ReadSystemHighlightColors();
    if (primary) {
        UIColorScheme::PrimaryStyle = this;
        try {
            QtManager::UpdateUIColorScheme();
        } catch (...) {
            // The refresh can throw ai::Error (host blocks for panel icons); no destructor runs
            // for this object then, so it must not stay registered.
            UIColorScheme::PrimaryStyle = nullptr;
            throw;
        }
    }
}

QSpectrumStyle::~QSpectrumStyle()
{
    if (animationClock) {
        animationClock.reset();
        killTimer(animationTimerId);
        animationTimerId = 0;
    }
    if (UIColorScheme::PrimaryStyle == this)
        UIColorScheme::PrimaryStyle = nullptr;
}

QPalette QSpectrumStyle::standardPalette() const
{
    if (UIColorScheme::SchemeReady)
        return BuildDefaultPalette();
    return QCommonStyle::standardPalette();
}

QPixmap QSpectrumStyle::generatedIconPixmap(
    QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *) const
{
    // Active and selected icons are drawn as they are, without tinting.
    if (mode == QIcon::Disabled)
        return DisabledIconPixmap(pixmap);
    return pixmap;
}

QSpectrumStyle *GetPrimaryStyle()
{
    // The constructor registers the instance as PrimaryStyle before it builds the scheme; only
    // this file sets it, always to a QSpectrumStyle.
    if (!UIColorScheme::PrimaryStyle)
        new QSpectrumStyle(true);
    return ExistingPrimaryStyle();
}

QSpectrumStyle *ExistingPrimaryStyle()
{
    return static_cast<QSpectrumStyle *>(UIColorScheme::PrimaryStyle);
}

QSpectrumStyle *CreateStyleInstance()
{
    return new QSpectrumStyle(false);
}

} // namespace ZOVEKQtManager

// The meta-object code is generated for the class as moc saw it, outside the namespace.
using namespace ZOVEKQtManager;
#include "moc_qspectrumstyle.cpp"
