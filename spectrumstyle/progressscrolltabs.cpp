// Control elements of tab bars, progress bars and scroll bars.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/uicolorscheme.h"
#include "spectrumstyle/complexgeometry.h"
#include "spectrumstyle/pixelwriter.h"
#include "spectrumstyle/roundedshapes.h"
#include "spectrumstyle/styleoption.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <cmath>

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

// The JoinedEdges bits of drawToolPanel for the ends of a row.
constexpr int JoinedLeftEdge = 1;
constexpr int JoinedRightEdge = 2;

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

// A pill along the bar: the ends are rounded with half the bar's thickness, the radius along
// the bar a little smaller than the one across it.
QPainterPath pillPath(const QRectF &rect, qreal radius, bool vertical)
{
    QPainterPath path;
    if (vertical)
        path.addRoundedRect(rect, radius, PillXRadiusFactor * radius);
    else
        path.addRoundedRect(rect, PillXRadiusFactor * radius, radius);
    return path;
}

// The edges of a tab in a row of tabs that touch a neighbour, and how far its shape reaches
// beyond its rectangle (the clip cuts it there): a tab joined towards the end of the row is one
// pixel longer, so that its neighbour's line is the only one between them. Right to left, the row
// runs from the right, and the first tab's outer edge is its right one.
struct TabJoin
{
    int joinedEdges = 0;
    QMargins reach;
};

TabJoin rowTabJoin(QStyleOptionTab::TabPosition position, bool mirrored)
{
    const bool towardsEnd
        = position == QStyleOptionTab::Beginning || position == QStyleOptionTab::Middle;
    const bool towardsStart
        = position == QStyleOptionTab::Middle || position == QStyleOptionTab::End;
    const int endEdge = mirrored ? JoinedLeftEdge : JoinedRightEdge;
    const int startEdge = mirrored ? JoinedRightEdge : JoinedLeftEdge;
    TabJoin join;
    join.joinedEdges = (towardsEnd ? endEdge : 0) | (towardsStart ? startEdge : 0);
    if (towardsEnd)
        join.reach = mirrored ? QMargins(1, 0, 0, 0) : QMargins(0, 0, 1, 0);
    return join;
}

// Between whole device pixel ratios the edges of a segment fall inside device pixels, where the
// neighbours' anti-aliased edges leave a seam. The segment is stretched by less than a device
// pixel so that its rectangle starts and ends on device pixel edges, as at whole ratios.
void snapToDevicePixels(QPainter *painter, const QRect &rect)
{
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale && device.m11() != 0)
        return; // rotated or sheared, other than the swap of a column of tabs
    bool invertible = false;
    const QTransform back = device.inverted(&invertible);
    if (!invertible || rect.isEmpty())
        return;
    const QRectF onDevice = device.mapRect(QRectF(rect));
    const QRectF snapped(QPointF(std::round(onDevice.left()), std::round(onDevice.top())),
        QPointF(std::round(onDevice.right()), std::round(onDevice.bottom())));
    if (snapped == onDevice || snapped.isEmpty())
        return;
    const QRectF target = back.mapRect(snapped);
    const qreal sx = target.width() / rect.width();
    const qreal sy = target.height() / rect.height();
    painter->setTransform(
        QTransform(sx, 0, 0, sy, target.left() - sx * rect.left(), target.top() - sy * rect.top()),
        true);
}

QRect transposed(const QRect &rect)
{
    return QRect(rect.y(), rect.x(), rect.height(), rect.width());
}

// Document-mode tabs reach towards the document by this much on the side of the frame.
QMargins documentReach(const QStyleOptionTab &tab, int amount)
{
    switch (TabEdgeOf(tab.shape)) {
    case Qt::TopEdge:
        return QMargins(0, 0, 0, amount);
    case Qt::BottomEdge:
        return QMargins(0, amount, 0, 0);
    case Qt::LeftEdge:
        return QMargins(0, 0, amount, 0);
    case Qt::RightEdge:
        return QMargins(amount, 0, 0, 0);
    }
    return QMargins();
}

} // namespace

bool IsVerticalTabShape(QTabBar::Shape shape)
{
    switch (shape) {
    case QTabBar::RoundedWest:
    case QTabBar::RoundedEast:
    case QTabBar::TriangularWest:
    case QTabBar::TriangularEast:
        return true;
    default:
        return false;
    }
}

Qt::Edge TabEdgeOf(QTabBar::Shape shape)
{
    // Right to left, Qt mirrors tab bars only along their row: west tabs stay on the
    // left and east tabs on the right.
    switch (shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return Qt::BottomEdge;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return Qt::LeftEdge;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return Qt::RightEdge;
    default:
        return Qt::TopEdge;
    }
}

int BusyStripeOffset(qint64 elapsedMs)
{
    return int((elapsedMs * BusyStripePeriod / BusyStripePeriodMs) % BusyStripePeriod);
}

void QSpectrumStyle::drawTabBarTabShapeControl(const QStyleOption *option, QPainter *painter) const
{
    const auto *tab = optionCast<QStyleOptionTab>(option, TabOptionVersion);
    if (!tab || !painter)
        return;
    // Saved for the transform below; the clip is restored by its own guard.
    painter->save();
    QStyleOptionTab shape = *tab;
    QRect clip = tab->rect;
    // The tabs form one row of joined segments. A column of west or east tabs is painted as a
    // row in coordinates with x and y swapped, which keeps every line on its pixel centres.
    const bool vertical = IsVerticalTabShape(tab->shape);
    if (vertical) {
        painter->setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
        clip = transposed(clip);
        shape.rect = transposed(shape.rect);
    }
    snapToDevicePixels(painter, clip);
    if (tab->documentMode) {
        QMargins reach = documentReach(*tab, DocumentTabExtension);
        if (vertical)
            reach = QMargins(reach.top(), reach.left(), reach.bottom(), reach.right());
        shape.rect = shape.rect.marginsAdded(reach);
    }
    const TabJoin join = rowTabJoin(tab->position, !vertical && tab->direction == Qt::RightToLeft);
    shape.rect = shape.rect.marginsAdded(join.reach);
    // The selected tab paints in the checked fill, whatever the pointer and focus do.
    if (tab->state & State_Selected) {
        shape.state &= ~(State_MouseOver | State_HasFocus | State_Sunken);
        shape.state |= State_On;
    }
    {
        const WholePixelClip wholePixels(painter, clip, Qt::IntersectClip);
        drawToolPanel(shape.rect, &shape, painter, join.joinedEdges);
    }
    painter->restore();
}

void QSpectrumStyle::drawTabBarTabLabelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tab = optionCast<QStyleOptionTab>(option, TabOptionVersion);
    if (!tab || !painter)
        return;
    // The label is widened like the shape, so that it centres in what the tab shows.
    QStyleOptionTab label = *tab;
    const bool first = tab->position == QStyleOptionTab::Beginning;
    const bool middle = tab->position == QStyleOptionTab::Middle;
    const bool last = tab->position == QStyleOptionTab::End;
    const int trailing = (first || middle) ? TabLabelTrailingWidening : 0;
    const int leading = (middle || last) ? TabLabelLeadingWidening : 0;
    QMargins widening(leading, 0, trailing, 0);
    if (IsVerticalTabShape(tab->shape))
        widening = QMargins(0, leading, 0, trailing);
    else if (tab->direction == Qt::RightToLeft)
        widening = QMargins(trailing, 0, leading, 0);
    label.rect = label.rect.marginsAdded(widening);
    if (tab->documentMode)
        label.rect = label.rect.marginsAdded(documentReach(*tab, DocumentTabExtension));
    QCommonStyle::drawControl(CE_TabBarTabLabel, &label, painter, widget);
}

void QSpectrumStyle::drawProgressBarGrooveControl(
    const QStyleOption *option, QPainter *painter) const
{
    if (!option || !painter)
        return;
    AntialiasGuard guard(painter);
    const QPen pen = solidPen(S::FrameBorderColors[hoverState(option)], 1.0);
    const auto *bar = optionCast<QStyleOptionProgressBar>(option, ProgressBarOptionVersion);
    const bool vertical = bar && bar->orientation == Qt::Vertical;
    const int thickness = vertical ? option->rect.width() : option->rect.height();
    const qreal radius = (thickness - 1) / 2.0;
    // A line on the pixel centres around the rectangle, its ends the pill's.
    ShapeKind kind;
    kind.outline = PillOutline;
    kind.layers = LineLayer;
    kind.lineWidth = 1.0;
    kind.inset = 0.5;
    kind.xRadius = vertical ? radius : PillXRadiusFactor * radius;
    kind.yRadius = vertical ? PillXRadiusFactor * radius : radius;
    kind.reach = kind.inset + radius + kind.lineWidth / 2;
    const RoundedShape groove {
        kind, QColor(), pen.color(), [&](QPainter *target, const QRect &shape, int layers) {
            target->setBrush(Qt::NoBrush);
            target->setPen((layers & LineLayer) ? pen : QPen(Qt::NoPen));
            target->drawPath(pillPath(QRectF(shape).adjusted(0.5, 0.5, -0.5, -0.5),
                (vertical ? shape.width() - 1 : shape.height() - 1) / 2.0, vertical));
        }};
    DrawRoundedShape(option->rect, groove, painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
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
    const int thickness = vertical ? r.width() : r.height();

    if (bar->minimum == 0 && bar->maximum == 0) {
        const QPainterPath path = pillPath(QRectF(r), thickness / 2.0, vertical);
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
    // A bar of no length has nothing to fill (and a negative one would fill beyond int).
    if (length <= 0)
        return;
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
    AntialiasGuard guard(painter);
    const QColor color = S::ProgressColor;
    ShapeKind kind;
    kind.outline = PillOutline;
    kind.layers = FillLayer;
    kind.xRadius = vertical ? thickness / 2.0 : PillXRadiusFactor * thickness / 2.0;
    kind.yRadius = vertical ? PillXRadiusFactor * thickness / 2.0 : thickness / 2.0;
    kind.reach = thickness / 2.0;
    kind.cutFrom = QMargins(fill.left() - r.left(), fill.top() - r.top(), r.right() - fill.right(),
        r.bottom() - fill.bottom());
    const RoundedShape filledPart {
        kind, color, QColor(), [&](QPainter *target, const QRect &shape, int layers) {
            if (!(layers & FillLayer))
                return;
            QPainterPath cut;
            cut.addRect(QRectF(shape));
            const QRectF whole(shape.marginsAdded(kind.cutFrom));
            target->fillPath(pillPath(whole, thickness / 2.0, vertical).intersected(cut), color);
        }};
    DrawRoundedShape(fill, filledPart, painter);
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
    // The scheme's disabled handle is the disabled groove's colour; it takes the colour of the
    // disabled arrows beside it instead.
    const QColor fill = (slider->state & State_Enabled)
        ? S::ScrollBarHandleColors[hoverState(slider)]
        : S::ArrowColors[Disabled];
    AntialiasGuard guard(painter);
    DrawSmallRoundedRect(painter, slider->rect, 0.0, xRadius, yRadius, fill, QColor(), 0.0);
}

} // namespace ZOVEKQtManager
