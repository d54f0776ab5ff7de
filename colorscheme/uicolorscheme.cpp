/*
 * Holds the scheme's static storage and turns two input colours into everything derived from them.
 * The two QtManager entry points set BackgroundColor and TextColor, from a brightness number or
 * from the host's theme colours, and then hand over to RefreshColorScheme. That routine updates
 * the dark flag, the derived colours, the paint resources and the palettes in a fixed order, since
 * later steps depend on earlier ones. The state has no lock; the entry points return before
 * touching it when AcceptOnApplicationThread refuses the call.
 */
#include "colorscheme/uicolorscheme.h"

#include "ZOVEKQtManager.h"
#include "colorscheme/schemecolors.h"
#include "colorscheme/schemepalettes.h"
#include "host/hostsuites.h"
#include "platform/syscolors.h"
#include "protocol/applicationthread.h"
#include "protocol/properties.h"
#include "resources/builtinicontable.h"
#include "resources/themebroadcast.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtGui/QRgb>

namespace ZOVEKQtManager {

bool UIColorScheme::SchemeReady = false;
bool UIColorScheme::DarkMode = false;
QStyle *UIColorScheme::PrimaryStyle = nullptr;

namespace {
// Null until a style registers, and a refresh then skips the reload. There is one slot, so a later
// registration replaces the earlier one.
PaintResourceReloader paintResourceReloader = nullptr;
} // namespace

void RegisterPaintResourceReloader(PaintResourceReloader reloader)
{
    paintResourceReloader = reloader;
}

// A default-constructed QColor is invalid, and readSystemHighlightColorsOnce relies on that to
// tell that the system colours were not read yet.
QColor UIColorScheme::BackgroundColor;
QColor UIColorScheme::TextColor;
QColor UIColorScheme::AccentColor;
QColor UIColorScheme::InputBaseColor;
QColor UIColorScheme::InputTextColor;
QColor UIColorScheme::FocusedInputBaseColor;
QColor UIColorScheme::FocusedInputTextColor;
QColor UIColorScheme::ItemSelectionColor;
QColor UIColorScheme::MenuHighlightColor;
QColor UIColorScheme::FocusedButtonTextColor;
QColor UIColorScheme::ProgressColor;
QColor UIColorScheme::SystemHighlightColor;
QColor UIColorScheme::SystemHighlightedTextColor;

QBrush UIColorScheme::ProgressBusyBrush;
QIcon UIColorScheme::MenuCheckMarkIcon;
QIcon UIColorScheme::SizeGripIcon;

// The sizes decide which ControlState values may index a set: Checked (4) fits a set of five but
// lies past the end of a set of three.
StateColors<5> UIColorScheme::ButtonFillColors;
StateColors<4> UIColorScheme::ButtonBorderColors;
StateColors<5> UIColorScheme::ToolButtonFillColors;
StateColors<5> UIColorScheme::FlatButtonFillColors;
StateColors<3> UIColorScheme::FrameBorderColors;
StateColors<3> UIColorScheme::SeparatorColors;
StateColors<3> UIColorScheme::FieldFillColors;
StateColors<2> UIColorScheme::IndicatorColors;
StateColors<3> UIColorScheme::TextStateColors;
StateColors<3> UIColorScheme::SliderGrooveColors;
StateColors<3> UIColorScheme::ScrollBarHandleColors;
StateColors<3> UIColorScheme::ArrowColors;

QPalette UIColorScheme::DefaultPalette;
QPalette UIColorScheme::ItemViewPalette;
QPalette UIColorScheme::MenuPalette;

namespace {

// Theme colour indices of the host's UI theme suite.
constexpr std::int32_t ThemeBackgroundIndex = 0;
constexpr std::int32_t ThemeTextIndex = 1;
constexpr const char *BrightnessPreference = "uiBrightness";
// A background whose qGray is below this is dark.
constexpr int DarkBackgroundGreyBelow = 128;

// The band is chosen from the level before the ramp is applied, and one value fills all three
// channels, so the result is a neutral grey.
QColor greyFromBrightness(const BandRamp &ramp, int level)
{
    const int value = ramp.forBand(level < BrightnessDarkBelow).apply(level);
    return QColor(value, value, value);
}

QColor fromThemeColor(const hostsdk::ThemeColor &color)
{
    return QColor::fromRgbF(color.red, color.green, color.blue, color.alpha);
}

QColor fromColorRef(platform::COLORREF color)
{
    return QColor(
        platform::GetRValue(color), platform::GetGValue(color), platform::GetBValue(color), 255);
}

// The primary style reads the system highlight colours when it is made. A scheme set up before
// any style (and then shared by plug-in instances, which read nothing) reads them itself.
void readSystemHighlightColorsOnce()
{
    using S = UIColorScheme;
    if (S::SystemHighlightColor.isValid() && S::SystemHighlightedTextColor.isValid())
        return;
    ReadSystemHighlightColors();
}

} // namespace

void ReadSystemHighlightColors()
{
    UIColorScheme::SystemHighlightColor
        = fromColorRef(platform::GetSysColor(platform::COLOR_HIGHLIGHT));
    UIColorScheme::SystemHighlightedTextColor
        = fromColorRef(platform::GetSysColor(platform::COLOR_HIGHLIGHTTEXT));
}

void RefreshColorScheme()
{
    using S = UIColorScheme;
    readSystemHighlightColorsOnce();
    // Kept before the flag is overwritten, as two later steps compare against it. The flag starts
    // false, so a dark first scheme counts as a switch and a light one does not.
    const bool wasDark = S::DarkMode;
    // For a neutral grey qGray returns the channel value itself: 127 is dark, 128 is light.
    S::DarkMode
        = qGray(S::BackgroundColor.red(), S::BackgroundColor.green(), S::BackgroundColor.blue())
        < DarkBackgroundGreyBelow;
    // Built icons are of the brightness they were built for; the style's own reload below asks
    // again.
    if (S::DarkMode != wasDark)
        DropBuiltinIconCache();
    // Null when the scheme is set up before the application object exists; the colours are derived
    // all the same, but the property and the paint resources are left out.
    QCoreApplication *application = QCoreApplication::instance();
    if (application)
        application->setProperty(DvaGuiDarkModeProperty, S::DarkMode);
    DeriveSingleColors();
    DeriveSchemeColors();
    if (application && paintResourceReloader)
        paintResourceReloader();
    ApplySchemePalettes();
    // Last, so that receivers of the broadcast find the new colours and palettes in place.
    if (S::DarkMode != wasDark)
        BroadcastThemeChange();
}

void QtManager::SetupUIColorScheme(double brightness)
{
    if (!AcceptOnApplicationThread("QtManager::SetupUIColorScheme"))
        return;
    // Above 0 is limited to 1; everything else, not-a-number included, is 0.
    const double clamped = brightness > 0.0 ? (brightness < 1.0 ? brightness : 1.0) : 0.0;
    // Truncates, so the level stays within 0 to 255: 0.5 gives 127.5 and then 127, and 1.0 gives
    // 255.
    const int level = static_cast<int>(clamped * 255);
    UIColorScheme::BackgroundColor = greyFromBrightness(BackgroundFromBrightness, level);
    UIColorScheme::TextColor = greyFromBrightness(TextFromBrightness, level);
    RefreshColorScheme();
}

void QtManager::UpdateUIColorScheme()
{
    if (!AcceptOnApplicationThread("QtManager::UpdateUIColorScheme"))
        return;
    if (!hostSuites().uiTheme) {
        // SetupUIColorScheme refreshes by itself, hence the return right after it.
        SetupUIColorScheme(ReadRealPreference(BrightnessPreference));
        return;
    }
    // A failed query keeps the previous colour.
    hostsdk::ThemeColor color {1.0, 0.0, 0.0, 0.0};
    if (GetHostThemeColor(ThemeBackgroundIndex, &color))
        UIColorScheme::BackgroundColor = fromThemeColor(color);
    if (GetHostThemeColor(ThemeTextIndex, &color))
        UIColorScheme::TextColor = fromThemeColor(color);
    RefreshColorScheme();
}

} // namespace ZOVEKQtManager
