// The process-wide colour scheme: every colour the library paints with, derived from the host's
// panel background and text colours. Painters read the members directly, on the UI thread.
#pragma once

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPalette>
#include <QtWidgets/QStyle>

#include <array>
#include <cstddef>

namespace ZOVEKQtManager {

// Index into a state colour set: the state of the control being painted.
enum ControlState : std::size_t { Normal = 0, Hover = 1, Disabled = 2, Pressed = 3, Checked = 4 };

// A fixed set of 2 to 5 colours indexed by ControlState; a set uses the first indices only.
template<std::size_t Count>
using StateColors = std::array<QColor, Count>;

// Reads the Windows system highlight colours into SystemHighlightColor and
// SystemHighlightedTextColor.
void ReadSystemHighlightColors();

// The style's paint resources (brushes and icons made from the scheme) are rebuilt by the style
// itself on every refresh: it registers the routine here, as the scheme knows no style.
using PaintResourceReloader = void (*)();
void RegisterPaintResourceReloader(PaintResourceReloader reloader);

struct UIColorScheme
{
    // True once the scheme was derived for the first time; never returns to false.
    static bool SchemeReady;
    // True when the background is dark (qGray below 128).
    static bool DarkMode;
    // The one shared host-look style: the style sets it when it makes its primary instance (and
    // clears it when that goes), the scheme takes its standard palette as DefaultPalette.
    static QStyle *PrimaryStyle;

    // The two inputs of the scheme.
    static QColor BackgroundColor;
    static QColor TextColor;

    // Single colours derived from BackgroundColor.
    static QColor AccentColor;
    static QColor InputBaseColor;
    static QColor InputTextColor;
    static QColor FocusedInputBaseColor;
    static QColor FocusedInputTextColor;
    static QColor ItemSelectionColor;
    static QColor MenuHighlightColor;
    static QColor FocusedButtonTextColor;
    static QColor ProgressColor;
    // Windows system colours, read by the QSpectrumStyle constructor (or by the first refresh,
    // when the scheme is set up before any style).
    static QColor SystemHighlightColor;
    static QColor SystemHighlightedTextColor;

    // Busy progress bars: colour from the scheme, texture from the painting toolkit.
    static QBrush ProgressBusyBrush;
    static QIcon MenuCheckMarkIcon;
    static QIcon SizeGripIcon;

    // State colour sets.
    static StateColors<5> ButtonFillColors;
    static StateColors<4> ButtonBorderColors;
    static StateColors<5> ToolButtonFillColors;
    static StateColors<5> FlatButtonFillColors;
    static StateColors<3> FrameBorderColors;
    static StateColors<3> SeparatorColors;
    static StateColors<3> FieldFillColors; // Hover also serves keyboard focus
    static StateColors<2> IndicatorColors;
    static StateColors<3> TextStateColors;
    static StateColors<3> SliderGrooveColors;
    static StateColors<3> ScrollBarHandleColors;
    static StateColors<3> ArrowColors;

    // The three scheme palettes (see schemepalettes.h).
    static QPalette DefaultPalette;
    static QPalette ItemViewPalette;
    static QPalette MenuPalette;
};

// Derives every colour from BackgroundColor and TextColor, sets the flags, pushes the palettes to
// the host-look widgets and, when the scheme switched between light and dark, broadcasts it.
void RefreshColorScheme();

} // namespace ZOVEKQtManager
