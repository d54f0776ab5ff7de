// The sizes, hints and insets that QSpectrumStyle reports to Qt's widgets and layouts, in
// device-independent pixels. The host's controls are smaller and tighter than Qt's defaults.
#pragma once

namespace ZOVEKQtManager::Metrics {

// Pixel metrics
constexpr int MenuButtonIndicator = 12;
constexpr int FlatButtonShiftVertical = 1;
constexpr int FrameWidth = 2; // default, spin-box and combo-box frames
constexpr int ScrollBarExtent = 13;
constexpr int ScrollAreaScrollBarExtent = 11; // the scroll bars of scroll areas
constexpr int ScrollBarSliderMin = 13;
constexpr int SliderThickness = 16;
constexpr int SliderControlMax = 12; // handle thickness and length
constexpr int SliderTickmarkInset = 4; // tick-mark offset = (extent - inset) / 2
constexpr int SliderTickmarkOffset = 5; // without a slider option
constexpr int ProgressBarChunkWidth = 1;
constexpr int MenuPanelWidth = 1;
constexpr int HeaderMargin = 1;
constexpr int IndicatorSize = 14; // check boxes and radio buttons
constexpr int HeaderMarkSize = 14;
constexpr int HeaderGripMargin = 4;
constexpr int RadioButtonLabelSpacing = 4;
constexpr int DefaultTopLevelMargin = 15;
constexpr int SizeGripSize = 15;
constexpr int DefaultChildMargin = 9;
constexpr int DefaultLayoutSpacing = 5;
constexpr int CheckBoxLabelSpacing = 5;
constexpr int LayoutSpacingPerPair = -1; // layouts ask layoutSpacing for every pair of controls
constexpr int SplitterWidth = 6; // QCommonStyle gives splitter handles no width at all

// Style hints
constexpr int SpinBoxAutoRepeatRate = 50; // milliseconds, key press and click
constexpr int SpinBoxClickAutoRepeatThreshold = 300; // milliseconds
constexpr int TabBarAlignment = 132; // Qt::AlignHCenter | Qt::AlignVCenter
constexpr int DocumentTabBarAlignment = 1; // Qt::AlignLeft
constexpr int HeaderArrowAlignment = 2; // Qt::AlignRight
constexpr int ComboBoxPopupFrameStyle = 18; // QFrame::Panel | QFrame::Plain

// Push buttons
constexpr int PushButtonMinHeight = 26;
constexpr int PushButtonTextPadding = 12;
constexpr int PushButtonMinWidth = 92;
constexpr int NonModalPushButtonTextPadding = 8;
constexpr int NonModalPushButtonHeightReduction = 4;
constexpr int NonModalPushButtonMinWidth = 75;
constexpr int NonModalPushButtonMinHeight = 23;
constexpr int MessagePushButtonHeightReduction = 4; // message dialogs and progress dialogs
constexpr int MessagePushButtonMinWidth = 82;
constexpr int MessagePushButtonMinHeight = 22;

// Tool buttons: added to the contents size in both dimensions.
constexpr int ToolButtonPadding = 6;
constexpr int FlatToolButtonPadding = 4;

// Combo boxes, line edits and spin boxes: minimum heights.
constexpr int FramedFieldMinHeight = 22;
constexpr int FramelessFieldMinHeight = 18;

// Menu items
constexpr int MenuItemHorizontalPadding = 36;
constexpr int MenuItemVerticalPadding = 6;
constexpr int MenuSeparatorSize = 5;
constexpr int SubMenuArrowSpace = 12;
constexpr int MenuShortcutSpacing = 12; // between a label and the shortcut column
constexpr int MenuTearoffHeight = 10; // the strip to pull a tear-off menu off by

// Menu-bar items: padding around the caption, half on each side.
constexpr int MenuBarItemHorizontalPadding = 16;
constexpr int MenuBarItemVerticalPadding = 6;

// Header sections
constexpr int HeaderSectionHeightReduction = 1;
constexpr int HeaderTextPadding = 4;
constexpr int HeaderSortIndicatorSpace = 17;
constexpr int HeaderLabelAlignedInset = 4; // on the side the text is aligned to
constexpr int HeaderLabelInset = 2; // on the other side
constexpr int HeaderArrowLeftOffset = 16; // arrow from right - margin - 16 ...
constexpr int HeaderArrowRightOffset = 4; // ... to right - margin - 4
constexpr int HeaderArrowHeight = 4;

// Progress bars: contents inside the groove.
constexpr int ProgressBarContentsInset = 1;

// Layout spacing added between control types.
constexpr int ButtonBoxSpacing = 10;
constexpr int FramedControlSpacing = 5;
constexpr unsigned FramedControlTypes = 0x2032; // ButtonBox, Frame, GroupBox, TabWidget

// Frame contents insets by frame shape.
constexpr int FrameInsetThick = 2;
constexpr int FrameInsetThin = 1;

} // namespace ZOVEKQtManager::Metrics
