// Pixel metrics, style hints and layout spacing.
#include "spectrumstyle/qspectrumstyle.h"

#include "host/hostsuites.h"
#include "spectrumstyle/metrics.h"
#include "spectrumstyle/styleoption.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

// The extent of a slider across its groove: the height of a horizontal slider, else the width.
int sliderCrossExtent(const QStyleOptionSlider &slider)
{
    return slider.orientation == Qt::Horizontal ? slider.rect.height() : slider.rect.width();
}

// A scroll area puts its scroll bars into container widgets of its own, so the area is the bar's
// grandparent, not its parent. A null widget, a bar without a parent and a bar whose grandparent
// is no QAbstractScrollArea all give false.
bool isScrollAreaScrollBar(const QWidget *widget)
{
    const QObject *parent = widget ? widget->parent() : nullptr;
    return parent && qobject_cast<const QAbstractScrollArea *>(parent->parent());
}

// Style sheets and layouts aside, the hint can be asked for with the tab widget or with the bare
// tab bar, so document mode is read from whichever was passed. A null or other widget fails both
// casts and gets the ordinary alignment.
int tabBarAlignment(const QWidget *widget)
{
    if (const auto *tabWidget = qobject_cast<const QTabWidget *>(widget)) {
        if (tabWidget->documentMode())
            return Metrics::DocumentTabBarAlignment;
    } else if (const auto *tabBar = qobject_cast<const QTabBar *>(widget)) {
        if (tabBar->documentMode())
            return Metrics::DocumentTabBarAlignment;
    }
    return Metrics::TabBarAlignment;
}

} // namespace

// Answers the three metrics that depend on the slider's size, for pixelMetric. For a horizontal
// slider 22 pixels high the tick-mark offset is (22 - 4) / 2 = 9, and the handle's thickness and
// length are min(22, 12) = 12. Without a slider option there is no extent to measure, so fixed
// values stand in.
int QSpectrumStyle::sliderMetric(PixelMetric metric, const QStyleOption *option) const
{
    const auto *slider = optionCast<QStyleOptionSlider>(option);
    if (metric == PM_SliderTickmarkOffset) {
        if (!slider)
            return Metrics::SliderTickmarkOffset;
        return (sliderCrossExtent(*slider) - Metrics::SliderTickmarkInset) / 2;
    }
    if (!slider)
        return Metrics::SliderControlMax;
    // The handle never exceeds the slider's own extent: at 10 pixels across it is 10, not 12.
    return std::min(sliderCrossExtent(*slider), Metrics::SliderControlMax);
}

// The layout margins and spacing are the ones Qt 5.4 asks for; later Qt marks them deprecated.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

int QSpectrumStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ButtonDefaultIndicator:
    case PM_ButtonShiftHorizontal:
    case PM_MenuScrollerHeight:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
        return 0;
    case PM_MenuButtonIndicator:
        return Metrics::MenuButtonIndicator;
    case PM_MenuTearoffHeight:
        return Metrics::MenuTearoffHeight;
    // Only a flat button moves its contents down when pressed. An option that is no button option
    // casts to null and gives 0.
    case PM_ButtonShiftVertical: {
        const auto *button = optionCast<QStyleOptionButton>(option);
        return button && (button->features & QStyleOptionButton::Flat)
            ? Metrics::FlatButtonShiftVertical
            : 0;
    }
    case PM_DefaultFrameWidth:
    case PM_SpinBoxFrameWidth:
    case PM_ComboBoxFrameWidth:
        return Metrics::FrameWidth;
    case PM_ScrollBarExtent:
        return isScrollAreaScrollBar(widget) ? Metrics::ScrollAreaScrollBarExtent
                                             : Metrics::ScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return Metrics::ScrollBarSliderMin;
    case PM_SliderThickness:
        return Metrics::SliderThickness;
    case PM_SliderControlThickness:
    case PM_SliderLength:
    case PM_SliderTickmarkOffset:
        return sliderMetric(metric, option);
    case PM_ProgressBarChunkWidth:
        return Metrics::ProgressBarChunkWidth;
    case PM_SplitterWidth:
        return Metrics::SplitterWidth;
    case PM_MenuPanelWidth:
        return Metrics::MenuPanelWidth;
    case PM_HeaderMargin:
        return Metrics::HeaderMargin;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return Metrics::IndicatorSize;
    case PM_HeaderMarkSize:
        return Metrics::HeaderMarkSize;
    case PM_HeaderGripMargin:
        return Metrics::HeaderGripMargin;
    case PM_RadioButtonLabelSpacing:
        return Metrics::RadioButtonLabelSpacing;
    case PM_DefaultTopLevelMargin:
        return Metrics::DefaultTopLevelMargin;
    case PM_SizeGripSize:
        return Metrics::SizeGripSize;
    case PM_DefaultChildMargin:
        return Metrics::DefaultChildMargin;
    case PM_DefaultLayoutSpacing:
        return Metrics::DefaultLayoutSpacing;
    case PM_CheckBoxLabelSpacing:
        return Metrics::CheckBoxLabelSpacing;
    // The negative value sends Qt's layouts to layoutSpacing for each pair of neighbours. With
    // zero or more here they would use that one number for every gap, and the additions made in
    // layoutSpacing would be lost.
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing:
        return Metrics::LayoutSpacingPerPair;
    default:
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
}

// Ends the suppression, so that a deprecated name used in styleHint still warns.
QT_WARNING_POP

int QSpectrumStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
    QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_EtchDisabledText:
    case SH_DitherDisabledText:
    case SH_Menu_AllowActiveAndDisabled:
    case SH_ComboBox_Popup:
    case SH_Menu_Scrollable:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_Menu_SelectionWrap:
        return 0;
    case SH_DialogButtonLayout:
        return QDialogButtonBox::WinLayout;
    case SH_TabBar_Alignment:
        return tabBarAlignment(widget);
    case SH_Header_ArrowAlignment:
        return Metrics::HeaderArrowAlignment;
    case SH_Menu_SupportsSections:
        // Sections show their titles (CE_MenuItem).
        return 1;
    case SH_ComboBox_ListMouseTracking:
    case SH_Menu_MouseTracking:
    case SH_Menu_SloppySubMenus:
    case SH_TabBar_PreferNoArrows:
    case SH_SpinBox_AnimateButton:
    case SH_TitleBar_AutoRaise:
    case SH_ItemView_ShowDecorationSelected:
    // A spin box at its limit hands the blocked direction to the painter as disabled.
    case SH_SpinControls_DisableOnBounds:
    // Qt reads this hint as a set of mouse buttons, not as a yes or no: 1 is Qt::LeftButton, so a
    // left click in the groove moves the handle straight to that position.
    case SH_Slider_AbsoluteSetButtons:
        return 1;
    case SH_MenuBar_MouseTracking:
    case SH_MenuBar_AltKeyNavigation:
        // The host is a Windows program: an open menu follows the mouse to the next title, Alt
        // moves the focus to the menu bar and Escape gives it back.
        return 1;
    case SH_SpinBox_KeyPressAutoRepeatRate:
    case SH_SpinBox_ClickAutoRepeatRate:
        return Metrics::SpinBoxAutoRepeatRate;
    case SH_ComboBox_PopupFrameStyle:
        return Metrics::ComboBoxPopupFrameStyle;
    case SH_SpinBox_ClickAutoRepeatThreshold:
        return Metrics::SpinBoxClickAutoRepeatThreshold;
    // SH_CustomBase is where Qt's range for a style's own hints begins, so this number has its
    // meaning only with this style.
    case SH_CustomBase:
        // Both scroll-bar arrow buttons at one end, as the host's preference says.
        return HostScrollButtonPreference ? 1 : 0;
    default:
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    }
}

// layoutSpacing asks for PM_DefaultLayoutSpacing, one of the deprecated metrics.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

int QSpectrumStyle::layoutSpacing(QSizePolicy::ControlType control1,
    QSizePolicy::ControlType control2, Qt::Orientation, const QStyleOption *option,
    const QWidget *widget) const
{
    // Asked through proxy(), so that a proxy style wrapped around this one can change the base
    // spacing. The unnamed orientation plays no part: gaps are the same across and down.
    const int spacing = proxy()->pixelMetric(PM_DefaultLayoutSpacing, option, widget);
    // Must come before the mask test: FramedControlTypes contains the ButtonBox bit too, and a
    // button box would then get 5 + 5 = 10 instead of 5 + 10 = 15.
    if (control1 == QSizePolicy::ButtonBox || control2 == QSizePolicy::ButtonBox)
        return spacing + Metrics::ButtonBoxSpacing;
    // Control types are single bits, so one test covers both neighbours. A label (0x40) beside a
    // group box (0x20) gives 0x60, which shares 0x20 with the mask: 10 pixels. A label beside a
    // check box (0x04) shares nothing and keeps 5.
    if ((unsigned(control1) | unsigned(control2)) & Metrics::FramedControlTypes)
        return spacing + Metrics::FramedControlSpacing;
    return spacing;
}

QT_WARNING_POP

} // namespace ZOVEKQtManager
