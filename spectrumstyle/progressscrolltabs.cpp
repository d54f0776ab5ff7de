// Control elements of tab bars, progress bars and scroll bars.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/uicolorscheme.h"
#include "spectrumstyle/complexgeometry.h"
#include "spectrumstyle/styleoption.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QStyleOption>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// Tab and progress-bar options carry the fields used here from these versions on.
constexpr int TabOptionVersion = 3;
constexpr int ProgressBarOptionVersion = 2;

// A document-mode tab reaches below the bar; the clip cuts it at the tab's own rectangle.
constexpr int DocumentTabExtension = 3;
// Tab labels are widened like the shapes, which overlap their neighbour by one pixel.
constexpr int TabLabelTrailingWidening = 2;
constexpr int TabLabelLeadingWidening = 1;

// Pills: the x radius is a little smaller than the y radius.
constexpr qreal PillXRadiusFactor = 0.9;

// The stripes of a busy bar advance one texture period (32 pixels) every 333 ms.
constexpr qint64 BusyStripePeriod = 32;
constexpr qint64 BusyStripePeriodMs = 333;

// Scroll-bar arrows: the glyph box leaves up to 3 pixels around a 9-pixel glyph and is 0.4 times
// as long as it is wide.
constexpr qreal ScrollArrowGlyphExtent = 9.0;
constexpr qreal ScrollArrowMaxInset = 3.0;
constexpr qreal ScrollArrowBoxRatio = 0.4;

// Scroll-bar handle radii: half the thickness less a pixel, at least 0.35 of the extent.
constexpr qreal HandleMinRadiusFactor = 0.35;

QPainterPath pillPath(const QRectF &rect, qreal yRadius)
{
    QPainterPath path;
    path.addRoundedRect(rect, PillXRadiusFactor * yRadius, yRadius);
    return path;
}

} // namespace

int BusyStripeOffset(qint64 elapsedMs)
{
    return int((elapsedMs * BusyStripePeriod / BusyStripePeriodMs) % BusyStripePeriod);
}

void QSpectrumStyle::drawTabBarTabShapeControl(const QStyleOption *option, QPainter *painter) const
{
    const auto *tab = optionCast<QStyleOptionTab>(option, TabOptionVersion);
    if (!tab || !painter)
        return;
    painter->save();
    painter->setClipRect(tab->rect, Qt::IntersectClip);
    // The tabs form one row of joined segments: a tab joined on the right is one pixel wider,
    // so that its neighbour's line is the only one between them.
    QStyleOptionTab shape = *tab;
    int joinedEdges = 0;
    switch (tab->position) {
    case QStyleOptionTab::Beginning:
        joinedEdges = JoinedRight;
        shape.rect.setRight(shape.rect.right() + 1);
        break;
    case QStyleOptionTab::Middle:
        joinedEdges = JoinedLeft | JoinedRight;
        shape.rect.setRight(shape.rect.right() + 1);
        break;
    case QStyleOptionTab::End:
        joinedEdges = JoinedLeft;
        break;
    default:
        break;
    }
    if (tab->documentMode)
        shape.rect.setBottom(shape.rect.bottom() + DocumentTabExtension);
    // The selected tab paints in the checked fill, whatever the pointer and focus do.
    if (tab->state & State_Selected) {
        shape.state &= ~(State_MouseOver | State_HasFocus | State_Sunken);
        shape.state |= State_On;
    }
    drawToolPanel(shape.rect, &shape, painter, joinedEdges);
    painter->restore();
}

void QSpectrumStyle::drawTabBarTabLabelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tab = optionCast<QStyleOptionTab>(option, TabOptionVersion);
    if (!tab || !painter)
        return;
    QStyleOptionTab label = *tab;
    switch (tab->position) {
    case QStyleOptionTab::Beginning:
        label.rect.setRight(label.rect.right() + TabLabelTrailingWidening);
        break;
    case QStyleOptionTab::Middle:
        label.rect.adjust(-TabLabelLeadingWidening, 0, TabLabelTrailingWidening, 0);
        break;
    case QStyleOptionTab::End:
        label.rect.setLeft(label.rect.left() - TabLabelLeadingWidening);
        break;
    default:
        break;
    }
    if (tab->documentMode)
        label.rect.setBottom(label.rect.bottom() + DocumentTabExtension);
    QCommonStyle::drawControl(CE_TabBarTabLabel, &label, painter, widget);
}

void QSpectrumStyle::drawProgressBarGrooveControl(
    const QStyleOption *option, QPainter *painter) const
{
    if (!option || !painter)
        return;
    AntialiasGuard guard(painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(S::FrameBorderColors[hoverState(option)], 1.0));
    const qreal radius = (option->rect.height() - 1) / 2.0;
    painter->drawRoundedRect(
        QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), PillXRadiusFactor * radius, radius);
}

void QSpectrumStyle::drawProgressBarContentsControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *bar = optionCast<QStyleOptionProgressBar>(option, ProgressBarOptionVersion);
    if (!bar || !painter || !(bar->state & State_Enabled))
        return;
    const bool vertical = bar->orientation == Qt::Vertical;
    const bool reverse = vertical || bar->direction == Qt::RightToLeft;
    const bool forward = reverse == bar->invertedAppearance;
    const QRect &r = bar->rect;
    const QPainterPath path = pillPath(QRectF(r), r.height() / 2.0);

    if (bar->minimum == 0 && bar->maximum == 0) {
        AntialiasGuard guard(painter);
        painter->fillPath(path, S::ProgressColor);
        if (S::ProgressBusyBrush.style() != Qt::TexturePattern)
            ensurePaintResources();
        const qint64 now = animationClock ? animationClock->elapsed() : 0;
        const qint64 start = animatedProgressBars.value(const_cast<QWidget *>(widget), int(now));
        const int offset = BusyStripeOffset(now - start);
        const QPoint origin = painter->brushOrigin();
        painter->setBrushOrigin(forward ? offset : -offset, 0);
        painter->fillPath(path, S::ProgressBusyBrush);
        painter->setBrushOrigin(origin);
        return;
    }

    const qint64 length = vertical ? r.height() : r.width();
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    const qint64 progress = qint64(bar->progress) - bar->minimum;
    const int filled
        = range > 0 && progress > 0 ? int(std::min(length, progress * length / range)) : 0;
    const int unfilled = int(length) - filled;
    QRect fill = r;
    if (vertical && forward)
        fill.setBottom(fill.bottom() - unfilled);
    else if (vertical)
        fill.setTop(fill.top() + unfilled);
    else if (forward)
        fill.setRight(fill.right() - unfilled);
    else
        fill.setLeft(fill.left() + unfilled);
    if (fill.isEmpty())
        return;
    // The filled part keeps the rounded ends of the bar.
    QPainterPath fillPath;
    fillPath.addRect(QRectF(fill));
    AntialiasGuard guard(painter);
    painter->fillPath(path.intersected(fillPath), S::ProgressColor);
}

void QSpectrumStyle::drawProgressBarLabelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    const auto *bar = optionCast<QStyleOptionProgressBar>(option, ProgressBarOptionVersion);
    if (!bar || !painter || bar->orientation == Qt::Vertical)
        return;
    proxy()->drawItemText(painter, bar->rect, Qt::AlignCenter | Qt::TextSingleLine, bar->palette,
        bar->state & State_Enabled, bar->text, QPalette::Text);
}

void QSpectrumStyle::drawScrollBarLineControl(
    ControlElement element, const QStyleOption *option, QPainter *painter) const
{
    if (!option || !painter)
        return;
    // Arrows only: the button shows the groove behind it.
    QRectF r(option->rect);
    const bool horizontal = option->state & State_Horizontal;
    const qreal extent = horizontal ? r.height() : r.width();
    const qreal inset = std::clamp((extent - ScrollArrowGlyphExtent) / 2, 0.0, ScrollArrowMaxInset);
    r.adjust(inset, inset, -inset, -inset);
    const bool add = element == CE_ScrollBarAddLine;
    QRectF box;
    Qt::ArrowType direction;
    if (horizontal) {
        const qreal w = std::min(r.width(), ScrollArrowBoxRatio * r.height());
        box = QRectF(r.left() + (r.width() - w) / 2, r.top(), w, r.height());
        const bool pointsRight = add == (option->direction != Qt::RightToLeft);
        direction = pointsRight ? Qt::RightArrow : Qt::LeftArrow;
    } else {
        const qreal h = std::min(r.height(), ScrollArrowBoxRatio * r.width());
        box = QRectF(r.left(), r.top() + (r.height() - h) / 2, r.width(), h);
        direction = add ? Qt::DownArrow : Qt::UpArrow;
    }
    drawArrow(box, direction, option, painter, true);
}

void QSpectrumStyle::drawScrollBarSliderControl(const QStyleOption *option, QPainter *painter) const
{
    const auto *slider = optionCast<QStyleOptionSlider>(option);
    if (!slider || !painter)
        return;
    const qreal w = slider->rect.width();
    const qreal h = slider->rect.height();
    const qreal rx = std::max(w / 2 - 1, HandleMinRadiusFactor * w);
    const qreal ry = std::max(h / 2 - 1, HandleMinRadiusFactor * h);
    const bool horizontal = slider->orientation == Qt::Horizontal;
    const qreal xRadius = horizontal ? std::min(PillXRadiusFactor * ry, rx) : rx;
    const qreal yRadius = horizontal ? ry : std::min(PillXRadiusFactor * rx, ry);
    AntialiasGuard guard(painter);
    painter->setPen(Qt::NoPen);
    painter->setBrush(S::ScrollBarHandleColors[hoverState(slider)]);
    painter->drawRoundedRect(QRectF(slider->rect), xRadius, yRadius);
}

} // namespace ZOVEKQtManager
