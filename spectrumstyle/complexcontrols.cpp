// Complex controls: spin boxes, combo boxes, scroll bars, sliders, tool buttons with a menu and
// group boxes. Their parts are laid out in subcontrolgeometry.cpp.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/complexgeometry.h"
#include "spectrumstyle/pixelwriter.h"
#include "spectrumstyle/roundedshapes.h"
#include "spectrumstyle/styleoption.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QStyleOption>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// The spin-button glyphs keep 5 pixels to the sides and 3 to the top and bottom of the button.
constexpr int SpinGlyphHorizontalInset = 5;
constexpr int SpinGlyphVerticalInset = 3;

// The combo-box arrow is drawn in a 7 x 5 box near the arrow column's centre.
constexpr int ComboArrowWidth = 7;
constexpr int ComboArrowHeight = 5;

// The slider handle sits in a ring of background 2 pixels wide; a disabled handle is a quarter
// of the indicator colour on the background.
constexpr int SliderHandleRing = 2;
constexpr double DisabledHandleMix = 0.25;

// The corner menu arrow of a tool button is drawn at 80 % opacity.
constexpr qreal MenuArrowOpacity = 0.8;

// The group-box frame leaves 2 pixels free on either side of the title.
constexpr int GroupBoxTitleGap = 2;

// A free-standing scroll bar's frame: a line on its edge pixels with corners of radius 1.5.
constexpr qreal ScrollBarFrameInset = 0.5;
constexpr qreal ScrollBarFrameRadius = 1.5;

QPalette::ColorGroup fieldColorGroup(const QStyleOption &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (option.state & QStyle::State_HasFocus) ? QPalette::Active : QPalette::Inactive;
}

} // namespace

void QSpectrumStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
    QPainter *painter, const QWidget *widget) const
{
    switch (control) {
    case CC_SpinBox:
        return drawSpinBoxComplexControl(option, painter, widget);
    case CC_ComboBox:
        return drawComboBoxComplexControl(option, painter, widget);
    case CC_ScrollBar:
        return drawScrollBarComplexControl(option, painter, widget);
    case CC_Slider:
        return drawSliderComplexControl(option, painter, widget);
    case CC_ToolButton:
        return drawToolButtonComplexControl(option, painter, widget);
    case CC_TitleBar:
        return drawTitleBarComplexControl(option, painter, widget);
    case CC_Dial:
        return drawDialComplexControl(option, painter, widget);
    case CC_GroupBox:
        return drawGroupBoxComplexControl(option, painter, widget);
    default:
        return QCommonStyle::drawComplexControl(control, option, painter, widget);
    }
}

void QSpectrumStyle::drawSpinBoxComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *spin = optionCast<QStyleOptionSpinBox>(option);
    if (!spin || !painter)
        return;
    if (spin->subControls & SC_SpinBoxEditField)
        fillBasePanel(proxy()
                          ->subControlRect(CC_SpinBox, spin, SC_SpinBoxEditField, widget)
                          .adjusted(-1, -1, 1, 1),
            spin, painter, false);

    painter->save();
    QStyleOptionSpinBox button = *spin;
    const bool plusMinus = spin->buttonSymbols == QAbstractSpinBox::PlusMinus;
    const auto drawButton = [&](SubControl part, QAbstractSpinBox::StepEnabledFlag step,
                                const QMargins &fillInset, PrimitiveElement glyph) {
        button.state = spin->state;
        const QRect r = proxy()->subControlRect(CC_SpinBox, spin, part, widget);
        button.rect = r;
        if (!r.isValid())
            return;
        if (!(spin->stepEnabled & step))
            button.state &= ~State_Enabled;
        const bool active = spin->activeSubControls & part;
        if ((spin->state & State_Sunken) && active)
            button.state |= State_On;
        else
            button.state &= ~(State_Sunken | State_On);
        if ((spin->state & State_MouseOver) && !active)
            button.state &= ~State_MouseOver;

        // The separator between the buttons and the field keeps its colour in every state; right
        // to left the buttons sit on the right, so it runs along their left edge.
        painter->setPen(solidPen(S::FrameBorderColors[Normal], 1.0));
        const qreal x
            = spin->direction == Qt::RightToLeft ? r.left() + 0.5 : r.left() + r.width() - 0.5;
        painter->drawLine(QPointF(x, r.top() + 0.5), QPointF(x, r.top() + r.height() - 0.5));
        const QColor fill = (button.state & State_Sunken) ? S::ToolButtonFillColors[Pressed]
                                                          : S::FieldFillColors[hoverState(&button)];
        painter->fillRect(r.marginsRemoved(fillInset), fill);
        button.rect = r.adjusted(SpinGlyphHorizontalInset, SpinGlyphVerticalInset,
            -SpinGlyphHorizontalInset, -SpinGlyphVerticalInset);
        proxy()->drawPrimitive(glyph, &button, painter, widget);
    };
    if (spin->subControls & SC_SpinBoxUp)
        drawButton(SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, QMargins(1, 1, 1, 0),
            plusMinus ? PE_IndicatorSpinPlus : PE_IndicatorSpinUp);
    if (spin->subControls & SC_SpinBoxDown)
        drawButton(SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, QMargins(1, 0, 1, 1),
            plusMinus ? PE_IndicatorSpinMinus : PE_IndicatorSpinDown);
    painter->restore();

    if ((spin->subControls & SC_SpinBoxFrame) && spin->frame) {
        // A read-only spin box never shows the focused frame.
        QStyleOptionSpinBox frame = *spin;
        const auto *spinBox = qobject_cast<const QAbstractSpinBox *>(widget);
        if (spinBox && spinBox->isReadOnly())
            frame.state &= ~State_HasFocus;
        drawFieldFrame(frame.rect, &frame, painter, widget, false);
    }
}

void QSpectrumStyle::drawComboBoxComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *combo = optionCast<QStyleOptionComboBox>(option);
    if (!combo || !painter)
        return;
    if ((combo->subControls & SC_ComboBoxEditField) && combo->editable)
        painter->fillRect(proxy()
                              ->subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget)
                              .adjusted(-1, -1, 1, 1),
            combo->palette.brush(fieldColorGroup(*combo), QPalette::Base));

    if (combo->subControls & SC_ComboBoxArrow) {
        const QRect arrow = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
        if (combo->editable) {
            fillFieldBackground(arrow, combo, painter, false);
            // The separator between the text and the arrow.
            AntialiasGuard guard(painter);
            painter->setPen(solidPen(S::FrameBorderColors[hoverState(combo)], 1.0));
            painter->drawLine(QPointF(arrow.left() + 0.5, arrow.top() + 0.5),
                QPointF(arrow.left() + 0.5, arrow.bottom() + 0.5));
        } else {
            fillFieldBackground(combo->rect, combo, painter, combo->frame);
        }
        const int cx = (arrow.left() + arrow.right()) / 2;
        const int cy = (arrow.top() + arrow.bottom()) / 2;
        drawArrow(QRectF(cx - 2, cy - 1, ComboArrowWidth, ComboArrowHeight), Qt::DownArrow, combo,
            painter, false);
    }

    if ((combo->subControls & SC_ComboBoxFrame) && combo->frame)
        drawFieldFrame(combo->rect, combo, painter, widget, false);
}

void QSpectrumStyle::drawScrollBarComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *bar = optionCast<QStyleOptionSlider>(option);
    if (!bar || !painter)
        return;
    // The fill is also the look of the groove and the pages.
    painter->fillRect(ScrollBarRect(*bar, widget),
        S::FieldFillColors[(bar->state & State_Enabled) ? Normal : Disabled]);

    QStyleOptionSlider part = *bar;
    const struct
    {
        SubControl subControl;
        ControlElement element;
    } parts[] = {{SC_ScrollBarSlider, CE_ScrollBarSlider},
        {SC_ScrollBarAddLine, CE_ScrollBarAddLine}, {SC_ScrollBarSubLine, CE_ScrollBarSubLine}};
    for (const auto &p : parts) {
        if (!(bar->subControls & p.subControl))
            continue;
        part.rect = proxy()->subControlRect(CC_ScrollBar, bar, p.subControl, widget);
        part.state = bar->state;
        if (!part.rect.isValid())
            continue;
        if (!(bar->activeSubControls & p.subControl))
            part.state &= ~(State_Sunken | State_MouseOver);
        proxy()->drawControl(p.element, &part, painter, widget);
    }

    if (IsScrollAreaBar(widget))
        return;
    // A free-standing bar gets a frame: the square background line squares off the corners
    // outside the rounded one.
    const QRectF frame = QRectF(bar->rect).adjusted(
        ScrollBarFrameInset, ScrollBarFrameInset, -ScrollBarFrameInset, -ScrollBarFrameInset);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(S::BackgroundColor, 1.0));
    painter->drawRect(frame);
    AntialiasGuard guard(painter);
    DrawSmallRoundedRect(painter, bar->rect, ScrollBarFrameInset, ScrollBarFrameRadius,
        ScrollBarFrameRadius, QColor(), S::FrameBorderColors[hoverState(bar)], 1.0);
}

void QSpectrumStyle::drawSliderComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *slider = optionCast<QStyleOptionSlider>(option);
    if (!slider || !painter)
        return;
    if (slider->subControls & SC_SliderGroove)
        painter->fillRect(proxy()->subControlRect(CC_Slider, slider, SC_SliderGroove, widget),
            S::SliderGrooveColors[hoverState(slider)]);

    if (slider->subControls & SC_SliderTickmarks)
        drawSliderTickmarks(slider, painter, widget);

    if (slider->subControls & SC_SliderHandle) {
        const QRect handle = proxy()->subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
        QStyle::State state = slider->state;
        if (!(slider->activeSubControls & SC_SliderHandle))
            state &= ~State_MouseOver;
        AntialiasGuard guard(painter);
        fillEllipse(QRectF(handle.adjusted(
                        -SliderHandleRing, -SliderHandleRing, SliderHandleRing, SliderHandleRing)),
            S::BackgroundColor, painter);
        // A disabled handle keeps its dimmed look even with focus.
        QColor fill = S::IndicatorColors[Normal];
        if (!(state & State_Enabled))
            fill = mixColors(S::BackgroundColor, S::IndicatorColors[Normal], DisabledHandleMix);
        else if (state & State_HasFocus)
            fill = S::AccentColor;
        else if (state & State_MouseOver)
            fill = S::IndicatorColors[Hover];
        fillEllipse(QRectF(handle), fill, painter);
    }
}

void QSpectrumStyle::drawToolButtonComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tool = optionCast<QStyleOptionToolButton>(option);
    if (!tool || !painter)
        return;
    QStyleOptionToolButton button = *tool;
    // A separate menu button is drawn by the base class through this style's parts.
    if ((tool->subControls & SC_ToolButtonMenu)
        || !(tool->features & QStyleOptionToolButton::HasMenu))
        return QCommonStyle::drawComplexControl(CC_ToolButton, &button, painter, widget);

    // A menu that opens from the button itself: the base class would draw its own arrow.
    button.features &= ~QStyleOptionToolButton::HasMenu;
    const QRect arrow = ToolButtonMenuArrowRect(proxy(), *tool, widget);
    if (!ToolButtonLabelBesideMenuArrow(*tool)) {
        QCommonStyle::drawComplexControl(CC_ToolButton, &button, painter, widget);
    } else {
        // A caption keeps clear of the arrow: the base class draws the panel, the label is drawn
        // left of the arrow (right of it, mirrored).
        QStyleOptionToolButton panel = button;
        panel.text.clear();
        panel.icon = QIcon();
        panel.features &= ~QStyleOptionToolButton::Arrow;
        QCommonStyle::drawComplexControl(CC_ToolButton, &panel, painter, widget);
        const int frame = proxy()->pixelMetric(PM_DefaultFrameWidth, tool, widget);
        const QRect bounds = boundedRect(tool->rect);
        QRect label
            = boundedRect(proxy()->subControlRect(CC_ToolButton, tool, SC_ToolButton, widget))
                  .adjusted(frame, frame, -frame, -frame);
        label.setRight(std::min(label.right(),
            visualRect(tool->direction, bounds, arrow).left() - MenuArrowTextGap - 1));
        QStyleOptionToolButton text = button;
        text.rect = visualRect(tool->direction, bounds, label);
        proxy()->drawControl(CE_ToolButtonLabel, &text, painter, widget);
    }
    button.features |= QStyleOptionToolButton::HasMenu;

    button.rect = arrow;
    const qreal opacity = painter->opacity();
    painter->setOpacity(opacity * MenuArrowOpacity);
    proxy()->drawPrimitive(PE_IndicatorArrowDown, &button, painter, widget);
    painter->setOpacity(opacity);
}

void QSpectrumStyle::drawGroupBoxComplexControl(
    const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    const auto *group = optionCast<QStyleOptionGroupBox>(option);
    if (!group || !painter)
        return;
    const QRect textRect = proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    // Measuring the title again for a check box is spared where there is none.
    const bool checkable = group->subControls & SC_GroupBoxCheckBox;
    const QRect checkRect = checkable
        ? proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxCheckBox, widget)
        : QRect();

    if (group->subControls & SC_GroupBoxFrame) {
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*group);
        frame.features = group->features;
        frame.lineWidth = group->lineWidth;
        frame.midLineWidth = group->midLineWidth;
        frame.rect = proxy()->subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, widget);
        if (group->text.isEmpty()) {
            proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        } else {
            // The frame stops short of the title (and its check box).
            QRect cut = textRect;
            if (checkable)
                cut |= checkRect;
            cut.adjust(-GroupBoxTitleGap, 0, GroupBoxTitleGap, 0);
            const WholePixelClip clip(
                painter, QRegion(group->rect).subtracted(QRegion(cut)), Qt::ReplaceClip);
            proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        }
    }

    if ((group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty()) {
        const int flags = int(group->textAlignment) | Qt::AlignHCenter
            | (proxy()->styleHint(SH_UnderlineShortcut, group, widget) ? Qt::TextShowMnemonic
                                                                       : Qt::TextHideMnemonic);
        proxy()->drawItemText(painter, textRect, flags, group->palette,
            group->state & State_Enabled, group->text, QPalette::WindowText);
    }

    if (checkable) {
        QStyleOptionButton box;
        box.QStyleOption::operator=(*group);
        box.rect = checkRect;
        proxy()->drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
    }
}

} // namespace ZOVEKQtManager
