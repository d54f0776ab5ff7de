#include "colorscheme/schemepalettes.h"

#include "colorscheme/colorramp.h"
#include "colorscheme/schemeproperties.h"
#include "colorscheme/uicolorscheme.h"
#include "spectrumstyle/qspectrumstyle.h"

#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

namespace {

// Blend towards the background of the disabled forms of the palette colours.
constexpr double kDisabledMix = 0.25;
constexpr double kDisabledLinkMix = 0.5;
// Shading factors (QColor::lighter and darker) of the 3D roles: all groups, then disabled.
constexpr int kLightFactor = 120;
constexpr int kDisabledLightFactor = 105;
constexpr int kMidlightFactor = 110;
constexpr int kMidFactor = 110;
constexpr int kDarkFactor = 120;
constexpr int kDisabledDarkFactor = 105;
constexpr int kShadowFactor = 200;
constexpr int kDisabledShadowFactor = 125;

// role in every group, then its disabled form.
void setRole(QPalette &palette, QPalette::ColorRole role, const QColor &all, const QColor &disabled)
{
    palette.setColor(role, all);
    palette.setColor(QPalette::Disabled, role, disabled);
}

// role in every group, disabled the colour mixed a quarter towards the background.
void setFadingRole(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    setRole(palette, role, color, mixColors(UIColorScheme::BackgroundColor, color, kDisabledMix));
}

QColor greyOf(const QColor &color)
{
    const int grey = qGray(color.rgb());
    return QColor(grey, grey, grey);
}

} // namespace

QPalette BuildDefaultPalette()
{
    using S = UIColorScheme;
    const QColor bg = S::BackgroundColor;
    QPalette palette(bg);
    palette.setColor(QPalette::Window, bg);
    setFadingRole(palette, QPalette::WindowText, S::TextColor);
    palette.setColor(QPalette::Button, bg);
    setFadingRole(palette, QPalette::ButtonText, S::TextColor);
    setRole(palette, QPalette::Base, S::InputBaseColor, S::FrameBorderColors[Disabled]);
    setRole(palette, QPalette::AlternateBase, S::InputBaseColor, S::FrameBorderColors[Disabled]);
    setFadingRole(palette, QPalette::Text, S::InputTextColor);
    setFadingRole(palette, QPalette::Highlight, S::SystemHighlightColor);
    setFadingRole(palette, QPalette::HighlightedText, S::SystemHighlightedTextColor);
    const QColor disabledLink = mixColors(bg, greyOf(S::AccentColor), kDisabledLinkMix);
    setRole(palette, QPalette::Link, S::AccentColor, disabledLink);
    setRole(palette, QPalette::LinkVisited, S::AccentColor, disabledLink);
    setRole(palette, QPalette::Light, bg.lighter(kLightFactor), bg.lighter(kDisabledLightFactor));
    setRole(palette, QPalette::Midlight, bg.lighter(kMidlightFactor), bg);
    setRole(palette, QPalette::Mid, bg.lighter(kMidFactor), bg);
    setRole(palette, QPalette::Dark, bg.darker(kDarkFactor), bg.darker(kDisabledDarkFactor));
    setRole(palette, QPalette::Shadow, bg.darker(kShadowFactor), bg.darker(kDisabledShadowFactor));
    return palette;
}

QPalette BuildItemViewPalette(const QPalette &defaultPalette)
{
    using S = UIColorScheme;
    // Resolving an empty palette copies the colours and marks no role as set.
    QPalette palette = QPalette().resolve(defaultPalette);
    palette.setColor(QPalette::Base, S::BackgroundColor);
    palette.setColor(QPalette::AlternateBase, S::BackgroundColor);
    setFadingRole(palette, QPalette::Text, S::TextColor);
    setFadingRole(palette, QPalette::Highlight, S::ItemSelectionColor);
    setFadingRole(palette, QPalette::HighlightedText, S::TextColor);
    return palette;
}

QPalette BuildMenuPalette(const QPalette &itemViewPalette)
{
    using S = UIColorScheme;
    const QColor disabledText = mixColors(S::BackgroundColor, S::TextColor, kDisabledMix);
    QPalette palette = itemViewPalette;
    palette.setColor(QPalette::Base, S::BackgroundColor);
    palette.setColor(QPalette::AlternateBase, S::BackgroundColor);
    setFadingRole(palette, QPalette::Highlight, S::MenuHighlightColor);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return palette;
}

const QPalette *SchemePaletteForWidget(const QWidget *widget)
{
    // Later rules override earlier ones: a menu is a window, but gets the menu palette.
    const QPalette *palette = nullptr;
    if (widget->isWindow() || widget->inherits(kNonModalDialogClass))
        palette = &UIColorScheme::DefaultPalette;
    if (widget->inherits("QAbstractItemView") || widget->inherits("QScrollArea"))
        palette = widget->inherits("QComboBoxListView") ? &UIColorScheme::MenuPalette
                                                        : &UIColorScheme::ItemViewPalette;
    if (widget->inherits("QMenu"))
        palette = &UIColorScheme::MenuPalette;
    return palette;
}

void ApplySchemePalettes()
{
    using S = UIColorScheme;
    if (S::PrimaryStyle)
        S::DefaultPalette = S::PrimaryStyle->standardPalette();
    S::ItemViewPalette = BuildItemViewPalette(S::DefaultPalette);
    S::MenuPalette = BuildMenuPalette(S::ItemViewPalette);
}

} // namespace ZOVEKQtManager
