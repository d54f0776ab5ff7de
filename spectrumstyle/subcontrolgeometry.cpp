// The parts of spin boxes, combo boxes, scroll bars and sliders. Hit testing is QCommonStyle's,
// which asks for these rectangles part by part, so clicks land where the parts are drawn.
#include "spectrumstyle/qspectrumstyle.h"

#include "protocol/properties.h"
#include "spectrumstyle/complexgeometry.h"
#include "spectrumstyle/styleoption.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QStyleOption>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

// The spin buttons and the combo-box arrow take a 16-pixel column.
constexpr int ButtonColumnWidth = 16;
// The slider groove is a 2-pixel line, 3 pixels short of either end.
constexpr int SliderGrooveEndInset = 3;
// The scroll-bar handle leaves one pixel of the groove on either side.
constexpr int ScrollBarSliderSideInset = 1;
// From this range on the proportional handle length would overflow older arithmetic; the
// handle then keeps its minimum length.
constexpr qint64 ScrollBarHugeRange = 0x40000000;

QRect mirrored(const QStyleOption &option, const QRect &rect)
{
    return QStyle::visualRect(option.direction, option.rect, rect);
}

// A part of a scroll bar as the span [from, to) along the bar, across its full thickness.
QRect scrollBarSpan(const QRect &bar, Qt::Orientation orientation, int from, int to)
{
    if (orientation == Qt::Horizontal)
        return QRect(bar.left() + from, bar.top(), to - from, bar.height());
    return QRect(bar.left(), bar.top() + from, bar.width(), to - from);
}

// From this range on the position is computed in floating point, as QStyle does.
constexpr qint64 PositionFloatingRange = 0x7fffffff / 4096;

// QStyle::sliderPositionFromValue in 64-bit arithmetic, with the value first brought into
// [minimum, maximum]: a position outside the range, or a range near the ends of int, would
// overflow there (and a value above the maximum gives the minimum back as a pixel position).
int sliderPosition(int minimum, int maximum, int value, int span, bool upsideDown)
{
    if (span <= 0 || maximum <= minimum)
        return 0;
    const qint64 range = qint64(maximum) - minimum;
    const qint64 clamped = std::clamp(value, minimum, maximum);
    const qint64 p = upsideDown ? maximum - clamped : clamped - minimum;
    if (range > PositionFloatingRange)
        return int(double(p) / (double(range) / span));
    if (range > span)
        return int((2 * p * span + range) / (2 * range));
    const qint64 div = span / range;
    const qint64 mod = span % range;
    return int(p * div + (2 * p * mod + range) / (2 * range));
}

// The corner menu arrow of a tool button: a (indicator - 7) x (indicator - 9) box, inset by 2
// from the corner of a styled button and 3 of a plain one.
constexpr int MenuArrowWidthReduction = 7;
constexpr int MenuArrowHeightReduction = 9;
constexpr int StyledButtonMenuArrowInset = 2;
constexpr int PlainButtonMenuArrowInset = 3;

} // namespace

QRect ToolButtonMenuArrowRect(
    const QStyle *style, const QStyleOptionToolButton &option, const QWidget *widget)
{
    const int indicator = style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, widget);
    int inset = StyledButtonMenuArrowInset;
    if (widget && widget->property(ButtonStyleHintProperty).toInt() == 0)
        inset = PlainButtonMenuArrowInset;
    const QSize size(indicator - MenuArrowWidthReduction, indicator - MenuArrowHeightReduction);
    const QRect bounds = boundedRect(option.rect);
    const QPoint corner(bounds.right() - inset - 1, bounds.bottom() - inset - 1);
    return QStyle::visualRect(option.direction, bounds,
        QRect(corner - QPoint(size.width() - 1, size.height() - 1), size));
}

bool ToolButtonLabelBesideMenuArrow(const QStyleOptionToolButton &option)
{
    const bool cornerArrow = (option.features & QStyleOptionToolButton::HasMenu)
        && !(option.features & QStyleOptionToolButton::MenuButtonPopup);
    const bool caption = !option.text.isEmpty()
        && (option.toolButtonStyle != Qt::ToolButtonIconOnly || option.icon.isNull());
    return cornerArrow && caption;
}

bool IsScrollAreaBar(const QWidget *widget)
{
    const QWidget *container = widget ? widget->parentWidget() : nullptr;
    return container && qobject_cast<const QAbstractScrollArea *>(container->parent());
}

QRect ScrollBarRect(const QStyleOption &option, const QWidget *widget)
{
    return IsScrollAreaBar(widget) ? option.rect : option.rect.adjusted(1, 1, -1, -1);
}

QRect QSpectrumStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
    SubControl subControl, const QWidget *widget) const
{
    switch (control) {
    case CC_SpinBox:
        return spinBoxSubControlRect(option, subControl, widget);
    case CC_ComboBox:
        return comboBoxSubControlRect(option, subControl, widget);
    case CC_ScrollBar:
        return scrollBarSubControlRect(option, subControl, widget);
    case CC_Slider:
        return sliderSubControlRect(option, subControl, widget);
    default:
        return QCommonStyle::subControlRect(control, option, subControl, widget);
    }
}

QRect QSpectrumStyle::spinBoxSubControlRect(
    const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    const auto *spinBox = optionCast<QStyleOptionSpinBox>(option);
    if (!spinBox)
        return QRect();
    const int fw = spinBox->frame ? proxy()->pixelMetric(PM_SpinBoxFrameWidth, spinBox, widget) : 0;
    // Framed buttons reach one pixel into the frame.
    const int b = fw != 0 ? 1 : 0;
    const QRect inner = spinBox->rect.adjusted(fw, fw, -fw, -fw);
    // For an odd height the two buttons share their middle row.
    const int low = inner.height() - (inner.height() + 1) / 2;
    const bool noButtons = spinBox->buttonSymbols == QAbstractSpinBox::NoButtons;
    const int columnRight = inner.left() + ButtonColumnWidth - 1;

    switch (subControl) {
    case SC_SpinBoxFrame:
        return spinBox->rect;
    case SC_SpinBoxUp:
        if (noButtons)
            return QRect();
        return mirrored(*spinBox,
            QRect(QPoint(inner.left() - b, inner.top() - b),
                QPoint(columnRight, inner.bottom() - low)));
    case SC_SpinBoxDown:
        if (noButtons)
            return QRect();
        return mirrored(*spinBox,
            QRect(QPoint(inner.left() - b, inner.top() + low),
                QPoint(columnRight, inner.bottom() + b)));
    case SC_SpinBoxEditField:
        if (noButtons)
            return inner.adjusted(0, 1, 0, -1);
        return mirrored(*spinBox, inner.adjusted(ButtonColumnWidth, 1, 0, -1));
    default:
        return QRect();
    }
}

QRect QSpectrumStyle::comboBoxSubControlRect(
    const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    const auto *comboBox = optionCast<QStyleOptionComboBox>(option);
    if (!comboBox)
        return QRect();
    const QRect &r = comboBox->rect;
    const int fw
        = comboBox->frame ? proxy()->pixelMetric(PM_ComboBoxFrameWidth, comboBox, widget) : 0;
    // With a frame, one pixel column separates the edit field from the arrow column.
    const int m = comboBox->frame ? fw + 1 : 0;

    switch (subControl) {
    case SC_ComboBoxFrame:
        return r;
    case SC_ComboBoxEditField:
        return mirrored(*comboBox,
            QRect(QPoint(r.left() + m, r.top() + m),
                QPoint(r.right() - m - ButtonColumnWidth, r.bottom() - m)));
    case SC_ComboBoxArrow:
        return mirrored(*comboBox,
            QRect(QPoint(r.right() - fw - (ButtonColumnWidth - 1), r.top() + fw),
                QPoint(r.right() - fw, r.bottom() - fw)));
    case SC_ComboBoxListBoxPopup:
        // QComboBox asks this right before it sizes its popup from the popup's rows.
        preparePopupForSizing(widget);
        return mirrored(
            *comboBox, QRect(QPoint(r.left() + 1, r.top()), QPoint(r.right() - 1, r.bottom())));
    default:
        return QRect();
    }
}

QRect QSpectrumStyle::scrollBarSubControlRect(
    const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    const auto *scrollBar = optionCast<QStyleOptionSlider>(option);
    if (!scrollBar)
        return QRect();
    const QRect bar = ScrollBarRect(*scrollBar, widget);
    const Qt::Orientation orientation = scrollBar->orientation;
    // A bar of negative extent is as long as an empty one: its parts would overflow otherwise.
    const int length = std::max(0, orientation == Qt::Vertical ? bar.height() : bar.width());
    const int thickness = std::max(0, orientation == Qt::Vertical ? bar.width() : bar.height());
    const int button = std::min(thickness, length / 2);
    // Both arrow buttons at the far end when the host prefers them together; the groove and the
    // handle's travel then span the whole bar.
    const bool together = proxy()->styleHint(SH_CustomBase, scrollBar, widget) != 0;
    const int lead = together ? 0 : button;
    const int groove = length - 2 * lead;

    const auto span = [&](int from, int to) {
        return mirrored(*scrollBar, scrollBarSpan(bar, orientation, from, to));
    };

    switch (subControl) {
    case SC_ScrollBarAddLine:
        return span(length - button, length);
    case SC_ScrollBarSubLine:
        return together ? span(length - 2 * button, length - button) : span(0, button);
    case SC_ScrollBarGroove:
        return span(lead, length - lead);
    case SC_ScrollBarSubPage:
    case SC_ScrollBarAddPage:
    case SC_ScrollBarSlider:
        break;
    default:
        return QRect();
    }

    if (scrollBar->maximum <= scrollBar->minimum)
        return QRect();
    const qint64 range = qint64(scrollBar->maximum) - scrollBar->minimum;
    const int sliderMin = proxy()->pixelMetric(PM_ScrollBarSliderMin, scrollBar, widget);
    const qint64 pageStep = scrollBar->pageStep;
    qint64 sliderLength
        = range + pageStep > 0 ? pageStep * groove / (range + pageStep) : qint64(sliderMin);
    if (sliderLength < sliderMin || range >= ScrollBarHugeRange)
        sliderLength = sliderMin;
    sliderLength = std::min<qint64>(sliderLength, groove);
    const int start = lead
        + sliderPosition(scrollBar->minimum, scrollBar->maximum, scrollBar->sliderPosition,
            groove - int(sliderLength), scrollBar->upsideDown);
    const int end = start + int(sliderLength);

    switch (subControl) {
    case SC_ScrollBarSubPage:
        return span(lead, start);
    case SC_ScrollBarAddPage:
        return span(end, length - lead);
    default: {
        const QRect handle = scrollBarSpan(bar, orientation, start, end);
        const int d = ScrollBarSliderSideInset;
        return mirrored(*scrollBar,
            orientation == Qt::Horizontal ? handle.adjusted(0, d, 0, -d)
                                          : handle.adjusted(d, 0, -d, 0));
    }
    }
}

QRect QSpectrumStyle::sliderSubControlRect(
    const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const
{
    const auto *slider = optionCast<QStyleOptionSlider>(option);
    if (!slider)
        return QRect();
    const QRect &r = slider->rect;
    const int w = r.width();
    const int h = r.height();
    const bool horizontal = slider->orientation == Qt::Horizontal;

    switch (subControl) {
    case SC_SliderGroove: {
        const int e = SliderGrooveEndInset;
        if (horizontal)
            return mirrored(*slider,
                QRect(QPoint(r.left() + e, r.top() + h / 2 - 1),
                    QPoint(r.right() - e, r.top() + h / 2)));
        return mirrored(*slider,
            QRect(QPoint(r.left() + w / 2 - 1, r.top() + e),
                QPoint(r.left() + w / 2, r.bottom() - e)));
    }
    case SC_SliderHandle: {
        const int t = proxy()->pixelMetric(PM_SliderControlThickness, slider, widget);
        const int l = proxy()->pixelMetric(PM_SliderLength, slider, widget);
        const int pos = sliderPosition(slider->minimum, slider->maximum, slider->sliderPosition,
            proxy()->pixelMetric(PM_SliderSpaceAvailable, slider, widget), slider->upsideDown);
        if (horizontal)
            return mirrored(
                *slider, QRect(r.left() + pos, r.top() + std::max(0, (h - t) / 2), l, t));
        return mirrored(*slider, QRect(r.left() + std::max(0, (w - t) / 2), r.top() + pos, t, l));
    }
    default:
        return QRect();
    }
}

} // namespace ZOVEKQtManager
