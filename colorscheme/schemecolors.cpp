/*
 * Computes the scheme's colours from BackgroundColor and DarkMode, using fixed ramps and a few
 * blends, and stores them in the static members of UIColorScheme. Both inputs and TextColor must
 * be set beforehand. DeriveSingleColors has to run before DeriveSchemeColors, because the progress
 * colours are taken from the AccentColor it computes. The second step ends by setting SchemeReady,
 * which the palette and colour queries test before they answer from the scheme.
 */
#include "colorscheme/schemecolors.h"

#include "colorscheme/uicolorscheme.h"

namespace ZOVEKQtManager {

namespace {

// A band ramp written as its anchor points: light band (x0 → y0, x1 → y1), dark band likewise.
constexpr BandRamp bandRamp(int lightX0, int lightY0, int lightX1, int lightY1, int darkX0,
    int darkY0, int darkX1, int darkY1)
{
    // ColorRamp stores the distance between anchors in a signed byte and divides by the input
    // distance, so the two x values of a band must differ and no distance may leave -128..127. The
    // widest here, 255 to 128, gives -127.
    return BandRamp {ColorRamp::through(lightX0, lightY0, lightX1, lightY1),
        ColorRamp::through(darkX0, darkY0, darkX1, darkY1)};
}

// Single colours; the light band is anchored at backgrounds 240 and 184, the dark at 83 and 50.
constexpr BandRamp InputBaseRamp = bandRamp(240, 255, 184, 227, 83, 69, 50, 38);
// Worked example: a light background of 212 gives 72 - (37 * 28) / 56 = 72 - 18 = 54, the quotient
// 18.5 being truncated.
constexpr BandRamp InputTextRamp = bandRamp(240, 72, 184, 35, 83, 255, 50, 205);
constexpr BandRamp FocusedInputBaseRamp = bandRamp(240, 255, 184, 227, 83, 255, 50, 252);
// In the dark band a focused field turns light (252 to 255), so its text must turn dark (42 to
// 75). In the light band both focused ramps equal the unfocused ones.
constexpr BandRamp FocusedInputTextRamp = bandRamp(240, 72, 184, 35, 83, 75, 50, 42);
constexpr BandRamp MenuHighlightRamp = bandRamp(240, 220, 184, 168, 83, 95, 50, 62);
// Separate ramps per channel tint the selection even on a grey background: 240 in each channel
// gives (185, 209, 237).
constexpr ChannelRamps ItemSelectionRamps {
    bandRamp(240, 185, 184, 142, 83, 80, 50, 49),
    bandRamp(240, 209, 184, 164, 83, 102, 50, 73),
    bandRamp(240, 237, 184, 191, 83, 124, 50, 96),
};
// The accent is anchored at 255/128 and 127/0 and is constant in the dark band.
constexpr ChannelRamps AccentRamps {
    bandRamp(255, 20, 128, 15, 127, 69, 0, 69),
    bandRamp(255, 118, 128, 102, 127, 160, 0, 160),
    bandRamp(255, 230, 128, 210, 127, 245, 0, 245),
};

// Greys that compose the state colour sets.
constexpr BandRamp BorderRamp = bandRamp(240, 189, 184, 143, 83, 116, 50, 82);
constexpr BandRamp PressedRamp = bandRamp(240, 189, 184, 150, 83, 48, 50, 31);
constexpr BandRamp RaisedRamp = bandRamp(240, 251, 184, 196, 83, 95, 50, 62);
// Recessed is darker than the background only in the light band: 240 gives 230, but 83 gives 89,
// which lies between the background and the raised 95.
constexpr BandRamp RecessedRamp = bandRamp(240, 230, 184, 176, 83, 89, 50, 57);
constexpr BandRamp SeparatorRamp = bandRamp(240, 220, 184, 168, 83, 75, 50, 42);
constexpr BandRamp FrameRamp = bandRamp(240, 220, 184, 168, 83, 95, 50, 62);
constexpr BandRamp FieldRamp = bandRamp(240, 251, 184, 196, 83, 75, 50, 42);
constexpr BandRamp FieldHoverRamp = bandRamp(240, 255, 184, 206, 83, 89, 50, 57);
constexpr BandRamp IndicatorRamp = bandRamp(240, 109, 184, 74, 83, 199, 50, 153);
constexpr BandRamp IndicatorHoverRamp = bandRamp(240, 72, 184, 35, 83, 255, 50, 205);
constexpr BandRamp ArrowRamp = bandRamp(240, 150, 184, 110, 83, 150, 50, 112);

// Blend weights towards the second colour of the mixed set entries.
constexpr double ToolButtonCheckedMix = 0.75;
constexpr double HalfMix = 0.5;
constexpr double DisabledTextMix = 0.2;
// Darkening factor of the busy progress bar's stripes.
constexpr int BusyBrushDarkerFactor = 130;

const QColor White(255, 255, 255);

// Reads the current BackgroundColor and DarkMode at each call, so a change to either takes effect
// only when the derivation steps run again.
QColor fromBackground(const BandRamp &ramp)
{
    return applyGreyRamp(ramp, UIColorScheme::BackgroundColor, UIColorScheme::DarkMode);
}

} // namespace

// The outputs 240, 184, 83 and 50 are the anchors of most ramps above, so those ramps run between
// their anchor values for a background made here. The header's extern declarations give these two
// constants external linkage, which const objects otherwise lack.
const BandRamp BackgroundFromBrightness = bandRamp(255, 240, 128, 184, 127, 83, 0, 50);
// Text flips at the band border: brightness 128 gives black and 127 gives white.
const BandRamp TextFromBrightness = bandRamp(255, 41, 128, 0, 127, 255, 0, 204);

void DeriveSingleColors()
{
    using S = UIColorScheme;
    S::InputBaseColor = fromBackground(InputBaseRamp);
    S::InputTextColor = fromBackground(InputTextRamp);
    S::FocusedInputBaseColor = fromBackground(FocusedInputBaseRamp);
    S::FocusedInputTextColor = fromBackground(FocusedInputTextRamp);
    S::MenuHighlightColor = fromBackground(MenuHighlightRamp);
    S::ItemSelectionColor = applyChannelRamps(ItemSelectionRamps, S::BackgroundColor, S::DarkMode);
    // A light background of 240 gives (20, 117, 228); any dark one gives (69, 160, 245).
    S::AccentColor = applyChannelRamps(AccentRamps, S::BackgroundColor, S::DarkMode);
    S::FocusedButtonTextColor = White;
}

void DeriveSchemeColors()
{
    using S = UIColorScheme;
    const QColor bg = S::BackgroundColor;
    const QColor border = fromBackground(BorderRamp);
    const QColor pressed = fromBackground(PressedRamp);
    const QColor raised = fromBackground(RaisedRamp);
    const QColor recessed = fromBackground(RecessedRamp);
    const QColor separator = fromBackground(SeparatorRamp);
    const QColor frame = fromBackground(FrameRamp);
    const QColor arrow = fromBackground(ArrowRamp);
    const QColor indicator = fromBackground(IndicatorRamp);
    const QColor halfPressed = mixColors(bg, pressed, HalfMix);

    // The entries are positional and are read by state elsewhere, for example with Hover, Disabled
    // or Checked, so their order must agree with those indexes.
    S::ButtonFillColors = {bg, raised, recessed, pressed, pressed};
    S::ButtonBorderColors = {border, border, border, pressed};
    S::ToolButtonFillColors
        = {bg, raised, recessed, pressed, mixColors(bg, pressed, ToolButtonCheckedMix)};
    S::FlatButtonFillColors = {bg, raised, recessed, halfPressed, halfPressed};
    S::FrameBorderColors = {frame, frame, recessed};
    S::SeparatorColors = {separator, separator, separator};
    S::FieldFillColors = {fromBackground(FieldRamp), fromBackground(FieldHoverRamp), recessed};
    S::IndicatorColors = {indicator, fromBackground(IndicatorHoverRamp)};
    // The weight belongs to the text colour, so disabled text stays close to the background: text
    // 40 on 240 gives 0.8 * 240 + 0.2 * 40 = 200.
    S::TextStateColors = {S::TextColor, S::TextColor, mixColors(bg, S::TextColor, DisabledTextMix)};
    S::SliderGrooveColors = {border, border, mixColors(bg, border, HalfMix)};
    S::ScrollBarHandleColors = {frame, border, recessed};
    S::ArrowColors = {arrow, indicator, mixColors(bg, arrow, HalfMix)};

    S::ProgressColor = S::AccentColor;
    // setColor leaves the brush's pattern as it is. A factor of 130 divides the colour's HSV value
    // by 1.3, so 245 becomes about 188.
    S::ProgressBusyBrush.setColor(S::AccentColor.darker(BusyBrushDarkerFactor));
    // Set last, so that on the first derivation the queries do not read colour sets that are still
    // unfilled.
    S::SchemeReady = true;
}

} // namespace ZOVEKQtManager
