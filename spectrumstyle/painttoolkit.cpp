// The painting toolkit: the frames, panels, arrows and button bodies that every element of the
// host look is drawn with, the icon pixmap picker and the lazily loaded painting resources.
#include "spectrumstyle/qspectrumstyle.h"

#include "ZOVEKQtManager.h"
#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/debugoptions.h"
#include "protocol/dynamicproperty.h"
#include "protocol/properties.h"
#include "spectrumstyle/glyphimages.h"
#include "spectrumstyle/linepen.h"
#include "spectrumstyle/roundedshapes.h"
#include "spectrumstyle/stylecaches.h"

#include <QtGui/QBitmap>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QWindow>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// Rounded corners of frames and buttons.
constexpr qreal CornerRadius = 1.5;
// Frames draw their 1-pixel line on the pixel centres one pixel inside the rectangle.
constexpr qreal FrameLineInset = 1.5;
// The background band covers the outer two rows and columns.
constexpr qreal BackgroundBandWidth = 2.0;
constexpr qreal BackgroundBandInset = 1.0;
// Fields and line-edit bases inset inside their frames.
constexpr int PanelInset = 2;

// Arrows: glyphs up to this size are filled triangles, larger ones stroked chevrons.
constexpr qreal SmallArrowMaxSize = 5.0;
// Height to width of an up or down glyph; the inverse for left and right.
constexpr qreal ArrowProportion = 5.0 / 12.0;
constexpr qreal HighDpiArrowPenWidth = 1.0;
constexpr qreal ScrollBarArrowPenWidth = 1.2;
constexpr qreal ArrowPenWidth = 1.4;

// Push buttons: a default button's line is twice as wide.
constexpr qreal DefaultButtonLineWidth = 2.0;
constexpr qreal ButtonLineWidth = 1.0;
constexpr qreal ButtonInsetBeyondHalfLine = 1.0;
// Modal (dialog) buttons are pills; the radius is capped, the x radius a little smaller.
constexpr qreal ModalButtonMaxRadius = 20.0;
constexpr qreal ModalButtonXRadiusFactor = 0.9;

// Disabled standalone tool buttons and flat panels blend their colour half with the background.
constexpr double HalfMix = 0.5;

// Menu check mark and size grip icons among the built-in icons.
constexpr int MenuCheckMarkIconId = 16082;
constexpr int SizeGripIconId = 16087;
// The busy-bar texture: diagonal stripes 16 pixels wide in a 32-pixel square.
constexpr int BusyTextureSize = 32;
constexpr int BusyStripeWidth = 16;

// The (d, d) lower right of the integer rectangle: fills do not take the pen's extra pixel.
QRect panelRect(const QRect &rect, bool inset)
{
    return inset ? rect.adjusted(PanelInset, PanelInset, -PanelInset, -PanelInset) : rect;
}

bool enabled(const QStyleOption *option)
{
    return option->state & QStyle::State_Enabled;
}

bool hasState(const QStyleOption *option, QStyle::StateFlag flag)
{
    return option->state & flag;
}

qreal devicePixelRatio(const QPainter *painter)
{
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

// The fill state of tool-button panels: Disabled, Checked, Pressed, Hover, Normal in that order.
ControlState toolButtonState(const QStyleOption *option)
{
    if (!enabled(option))
        return Disabled;
    if (hasState(option, QStyle::State_On))
        return Checked;
    if (hasState(option, QStyle::State_Sunken))
        return Pressed;
    if (hasState(option, QStyle::State_MouseOver))
        return Hover;
    return Normal;
}

// Covers the outer two pixel rows and columns with the background, with the painter's current
// anti-aliasing.
void drawBackgroundBand(const QRect &rect, QPainter *painter)
{
    painter->setPen(SolidLinePen(S::BackgroundColor, BackgroundBandWidth));
    painter->drawRect(InsetRect(rect, BackgroundBandInset));
}
// Puts the painter's pen and brush back when it goes out of scope: all that an arrow changes
// besides anti-aliasing, for a fraction of what saving the whole painter state costs.
class PenBrushGuard
{
public:
    explicit PenBrushGuard(QPainter *painter)
        : painter(painter), pen(painter->pen()), brush(painter->brush())
    { }
    ~PenBrushGuard()
    {
        painter->setPen(pen);
        painter->setBrush(brush);
    }
    PenBrushGuard(const PenBrushGuard &) = delete;
    PenBrushGuard &operator=(const PenBrushGuard &) = delete;

private:
    QPainter *painter;
    QPen pen;
    QBrush brush;
};

// The 1-pixel rounded frame one pixel inside rect; the painter has no brush.
void drawThinFrame(const QRect &rect, const QColor &color, QPainter *painter)
{
    DrawRoundedRect(
        rect, {FrameLineInset, CornerRadius, CornerRadius, QColor(), color, 1.0}, painter);
}

// The sides where a tool panel joins a neighbour.
struct JoinedSides
{
    bool left;
    bool right;
    bool top;
    bool bottom;
};

// The outline of a tool panel on the pixel centres of rect's edge pixels, square where the
// panel joins a neighbour.
QPainterPath toolPanelPath(const QRect &rect, const JoinedSides &joined)
{
    const bool left = joined.left;
    const bool right = joined.right;
    const bool top = joined.top;
    const bool bottom = joined.bottom;
    const qreal l = rect.left() + 0.5;
    const qreal t = rect.top() + 0.5;
    const qreal r = rect.right() + 0.5;
    const qreal b = rect.bottom() + 0.5;
    // Corner arcs are drawn into 3 x 3 boxes.
    const qreal box = 2 * CornerRadius;
    const qreal farInset = box - 0.5;

    QPainterPath path;
    if (left || top) {
        path.moveTo(l, t);
    } else {
        path.moveTo(l, t + CornerRadius);
        path.arcTo(QRectF(l, t, box, box), 180, -90);
    }
    if (right || top)
        path.lineTo(r, t);
    else
        path.arcTo(QRectF(rect.right() - farInset, t, box, box), 90, -90);
    if (right || bottom)
        path.lineTo(r, b);
    else
        path.arcTo(QRectF(rect.right() - farInset, rect.bottom() - farInset, box, box), 0, -90);
    if (left || bottom)
        path.lineTo(l, b);
    else
        path.arcTo(QRectF(l, rect.bottom() - farInset, box, box), 270, -90);
    path.closeSubpath();
    return path;
}

} // namespace

QSpectrumStyle::AntialiasGuard::AntialiasGuard(QPainter *painter)
    : AntialiasGuard(painter, !DebugNoAntialias)
{ }

QSpectrumStyle::AntialiasGuard::AntialiasGuard(QPainter *painter, bool antialias) : painter(painter)
{
    previous = painter->testRenderHint(QPainter::Antialiasing);
    if (previous != antialias) {
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        restore = true;
    }
}

QSpectrumStyle::AntialiasGuard::~AntialiasGuard()
{
    if (restore)
        painter->setRenderHint(QPainter::Antialiasing, previous);
}

QPen QSpectrumStyle::solidPen(const QColor &color, qreal width)
{
    return SolidLinePen(color, width);
}

ControlState QSpectrumStyle::hoverState(const QStyleOption *option)
{
    if (!enabled(option))
        return Disabled;
    if (hasState(option, QStyle::State_MouseOver))
        return Hover;
    return Normal;
}

void QSpectrumStyle::drawArrow(const QRectF &rect, Qt::ArrowType direction,
    const QStyleOption *option, QPainter *painter, bool scrollBarArrow) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
    if (!vertical && direction != Qt::LeftArrow && direction != Qt::RightArrow)
        return;
    const bool small = (vertical ? rect.width() : rect.height()) <= SmallArrowMaxSize;
    const QRectF r = small ? rect : rect.adjusted(0.5, 0.5, -0.5, -0.5);

    const qreal k = vertical ? ArrowProportion : 1.0 / ArrowProportion;
    qreal dy = (r.height() - r.width() * k) / 2.0;
    qreal dx = (r.width() - r.height() / k) / 2.0;
    if (dy < 0)
        dy = 0;
    else
        dx = 0;
    const qreal left = r.x() + dx;
    const qreal top = r.y() + dy;
    const qreal right = left + r.width() - 2 * dx;
    const qreal bottom = top + r.height() - 2 * dy;
    const qreal midX = (left + right) / 2.0;
    const qreal midY = (top + bottom) / 2.0;

    QPolygonF points;
    switch (direction) {
    case Qt::UpArrow:
        points << QPointF(left, bottom) << QPointF(midX, top) << QPointF(right, bottom);
        break;
    case Qt::DownArrow:
        points << QPointF(right, top) << QPointF(midX, bottom) << QPointF(left, top);
        break;
    case Qt::LeftArrow:
        points << QPointF(right, bottom) << QPointF(left, midY) << QPointF(right, top);
        break;
    default:
        points << QPointF(left, top) << QPointF(right, midY) << QPointF(left, bottom);
        break;
    }

    const auto &colors = scrollBarArrow ? S::ArrowColors : S::TextStateColors;
    const QColor color = colors[hoverState(option)];
    AntialiasGuard guard(painter);
    if (small) {
        const auto fill = [&](QPainter *target) {
            target->setPen(Qt::NoPen);
            target->setBrush(color);
            target->drawPolygon(points);
        };
        if (!DrawGlyph(painter, rect, 0.0, 0.0, FilledArrowGlyph + direction, color, fill))
            fill(painter);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        return;
    }
    const PenBrushGuard penBrush(painter);
    qreal width = scrollBarArrow ? ScrollBarArrowPenWidth : ArrowPenWidth;
    if (devicePixelRatio(painter) > 1.0)
        width = HighDpiArrowPenWidth;
    const auto stroke = [&](QPainter *target) {
        target->setBrush(Qt::NoBrush);
        target->setPen(solidPen(color, width));
        target->drawPolyline(points);
    };
    // Square caps and miter joins (limit twice the width) reach beyond the points.
    if (!DrawGlyph(painter, rect, 2.0 * width, width, LineArrowGlyph + direction, color, stroke))
        stroke(painter);
}

void QSpectrumStyle::fillEllipse(const QRectF &rect, const QColor &color, QPainter *painter)
{
    const auto fill = [&](QPainter *target) {
        target->setPen(Qt::NoPen);
        target->setBrush(color);
        target->drawEllipse(rect);
    };
    if (!DrawGlyph(painter, rect, 0.0, 0.0, EllipseGlyph, color, fill))
        fill(painter);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
}

void QSpectrumStyle::drawButtonBevel(const QRect &rect, const QStyleOption *option,
    QPainter *painter, const QWidget *widget, bool accentOnFocus) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    AntialiasGuard guard(painter);
    // A button's option tells whether it is the default button as it is painted (a dialog's
    // automatic default, setDefault after polish); other options go by the property.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    const bool isDefault = button ? bool(button->features & QStyleOptionButton::DefaultButton)
                                  : widget && DynamicProperty(widget, IsDefaultProperty).toBool();
    const qreal lineWidth = isDefault ? DefaultButtonLineWidth : ButtonLineWidth;
    const qreal inset = lineWidth / 2.0 + ButtonInsetBeyondHalfLine;
    const bool focused = hasState(option, QStyle::State_HasFocus);
    const bool sunken = hasState(option, QStyle::State_Sunken);

    if (widget && DynamicProperty(widget, IsModalButtonProperty).toBool()) {
        const QPalette::ColorGroup group = enabled(option) ? QPalette::Active : QPalette::Disabled;
        QColor fill = option->palette.color(group, QPalette::Button);
        QColor line = option->palette.color(group, QPalette::ButtonText);
        if (sunken) {
            fill = line = S::IndicatorColors[Normal];
        } else if (focused) {
            fill = line = S::AccentColor;
        } else if (hasState(option, QStyle::State_MouseOver)) {
            fill = line;
        }
        const qreal radius = std::min(ModalButtonMaxRadius, rect.height() / 2.0 - inset);
        painter->setBrush(fill);
        painter->setPen(solidPen(line, lineWidth));
        painter->drawRoundedRect(
            InsetRect(rect, inset), ModalButtonXRadiusFactor * radius, radius, Qt::AbsoluteSize);
        return;
    }

    QColor fill;
    if (!enabled(option))
        fill = S::ButtonFillColors[Disabled];
    else if (focused && accentOnFocus && !sunken)
        fill = S::AccentColor;
    else if (hasState(option, QStyle::State_On))
        fill = S::ButtonFillColors[Checked];
    else if (sunken)
        fill = S::ButtonFillColors[Pressed];
    else if (hasState(option, QStyle::State_MouseOver))
        fill = S::ButtonFillColors[Hover];
    else
        fill = S::ButtonFillColors[Normal];
    if (const QColor own = styleSheetButtonFill(option, widget); own.isValid())
        fill = own;

    // A checked button keeps the line of its hover state, not a checked one.
    QColor line;
    if (!enabled(option))
        line = S::ButtonBorderColors[Disabled];
    else if (focused && !sunken)
        line = S::AccentColor;
    else if (sunken)
        line = S::ButtonBorderColors[Pressed];
    else if (hasState(option, QStyle::State_MouseOver))
        line = S::ButtonBorderColors[Hover];
    else
        line = S::ButtonBorderColors[Normal];

    DrawRoundedRect(rect, {inset, CornerRadius, CornerRadius, fill, line, lineWidth}, painter);
    painter->setBrush(fill);
    painter->setPen(solidPen(line, lineWidth));
}

void QSpectrumStyle::fillFieldBackground(
    const QRect &rect, const QStyleOption *option, QPainter *painter, bool inset) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    // Keyboard focus shows like hover.
    ControlState state = Normal;
    if (!enabled(option))
        state = Disabled;
    else if (option->state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
        state = Hover;
    painter->fillRect(panelRect(rect, inset), S::FieldFillColors[state]);
}

void QSpectrumStyle::drawFieldFrame(const QRect &rect, const QStyleOption *option,
    QPainter *painter, const QWidget *widget, bool backgroundBand) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    painter->setBrush(Qt::NoBrush);
    if (backgroundBand)
        drawBackgroundBand(rect, painter);
    AntialiasGuard guard(painter);
    QColor color;
    if (widget && DynamicProperty(widget, HasFrameAsSeparatorProperty).toBool())
        color = S::SeparatorColors[hoverState(option)];
    else if (!enabled(option))
        color = S::FrameBorderColors[Disabled];
    else if (hasState(option, QStyle::State_HasFocus))
        color = S::AccentColor;
    else
        color = S::FrameBorderColors[hoverState(option)];
    drawThinFrame(rect, color, painter);
}

void QSpectrumStyle::drawPlainFrame(
    const QRect &rect, const QStyleOption *option, QPainter *painter) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    AntialiasGuard guard(painter, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(S::FrameBorderColors[hoverState(option)], 1.0));
    painter->drawRect(InsetRect(rect, 0.5));
}

void QSpectrumStyle::drawGroupFrame(
    const QRect &rect, const QStyleOption *option, QPainter *painter, bool backgroundBand) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    painter->setBrush(Qt::NoBrush);
    if (backgroundBand)
        drawBackgroundBand(rect, painter);
    AntialiasGuard guard(painter);
    drawThinFrame(rect, S::SeparatorColors[hoverState(option)], painter);
}

void QSpectrumStyle::fillBasePanel(
    const QRect &rect, const QStyleOption *option, QPainter *painter, bool inset) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    QPalette::ColorGroup group = QPalette::Inactive;
    if (!enabled(option))
        group = QPalette::Disabled;
    else if (hasState(option, QStyle::State_HasFocus))
        group = QPalette::Active;
    painter->fillRect(panelRect(rect, inset), option->palette.brush(group, QPalette::Base));
}

void QSpectrumStyle::drawFlatToolPanel(
    const QRect &rect, const QStyleOption *option, QPainter *painter, bool mixWithBackground) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    QColor fill = S::FlatButtonFillColors[toolButtonState(option)];
    if (mixWithBackground)
        fill = mixColors(S::BackgroundColor, fill, HalfMix);
    painter->fillRect(rect, fill);

    AntialiasGuard guard(painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(S::FrameBorderColors[hoverState(option)], 1.0));
    painter->drawRect(InsetRect(rect, 0.5));
}

void QSpectrumStyle::drawToolPanel(
    const QRect &rect, const QStyleOption *option, QPainter *painter, int joinedEdges) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    AntialiasGuard guard(painter);
    painter->setBrush(S::ToolButtonFillColors[toolButtonState(option)]);

    const bool focused = hasState(option, QStyle::State_HasFocus);
    QColor line;
    if (!enabled(option))
        line = joinedEdges == 0
            ? mixColors(S::BackgroundColor, S::ButtonBorderColors[Disabled], HalfMix)
            : S::ButtonBorderColors[Disabled];
    else if (focused && joinedEdges == 0)
        line = S::AccentColor;
    else
        line = S::ButtonBorderColors[hoverState(option)];
    painter->setPen(solidPen(line, 1.0));

    const JoinedSides joined {bool(joinedEdges & JoinedLeft), bool(joinedEdges & JoinedRight),
        bool(joinedEdges & JoinedTop), bool(joinedEdges & JoinedBottom)};
    // The segment above already draws the shared top line.
    if (joined.top) {
        painter->save();
        painter->setClipRect(
            QRect(QPoint(rect.left(), rect.top() + 1), rect.bottomRight()), Qt::ReplaceClip);
        painter->drawPath(toolPanelPath(rect, joined));
    } else {
        const QBrush fill = painter->brush();
        const QPen pen = painter->pen();
        ShapeKind kind;
        kind.outline = ToolPanelOutline;
        kind.layers = AllLayers;
        kind.joinedEdges = joinedEdges;
        kind.lineWidth = 1.0;
        const RoundedShape panel {
            kind, fill.color(), line, [&](QPainter *target, const QRect &shape, int layers) {
                target->setBrush((layers & FillLayer) ? fill : QBrush(Qt::NoBrush));
                target->setPen((layers & LineLayer) ? pen : QPen(Qt::NoPen));
                target->drawPath(toolPanelPath(shape, joined));
            }};
        DrawRoundedShape(rect, panel, painter);
        painter->setBrush(fill);
        painter->setPen(pen);
    }
    if (joinedEdges != 0 && focused) {
        // A joined segment shows keyboard focus as an accent underline.
        const qreal fromX = rect.left() + ((joined.left || joined.bottom) ? 1.5 : 2.5);
        const qreal toX = rect.right() - ((joined.right || joined.bottom) ? 0.5 : 1.5);
        const qreal b = rect.bottom() + 0.5;
        painter->setPen(solidPen(S::AccentColor, 1.0));
        painter->drawLine(QPointF(fromX, b), QPointF(toX, b));
    }
    if (joined.top)
        painter->restore();
}

QPixmap QSpectrumStyle::pickIconPixmap(const QIcon &icon, const QSize &requested,
    QSize *logicalSize, const QWidget *widget, bool enabled, bool on) const
{
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = on ? QIcon::On : QIcon::Off;
    const QList<QSize> candidates
        = icon.availableSizes(QIcon::Normal, QIcon::Off) + icon.availableSizes(mode, state);
    // The largest offered size that still fits the request.
    QSize best(-1, -1);
    for (const QSize &size : candidates) {
        if (size.width() <= requested.width() && size.width() >= best.width()
            && size.height() <= requested.height() && size.height() >= best.height())
            best = size;
    }
    if (best.width() < 0 || best.height() < 0)
        best = requested;

    // The top-level window's handle gives the pixmap that screen's device pixel ratio.
    QWindow *window = widget ? widget->window()->windowHandle() : nullptr;
    const QPixmap pixmap
        = window ? icon.pixmap(window, best, mode, state) : icon.pixmap(best, mode, state);
    if (logicalSize && pixmap.isNull()) {
        *logicalSize = QSize();
    } else if (logicalSize) {
        const qreal ratio = pixmap.devicePixelRatioF();
        *logicalSize = QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
    }
    return pixmap;
}

void QSpectrumStyle::ensurePaintResources()
{
    // Icons and bitmaps are GUI objects: without the GUI application they stay null.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    S::MenuCheckMarkIcon = SharedResources::GetBuiltinIcon(MenuCheckMarkIconId, nullptr);
    S::SizeGripIcon = SharedResources::GetBuiltinIcon(SizeGripIconId, nullptr);
    if (S::ProgressBusyBrush.style() == Qt::TexturePattern)
        return;
    constexpr int bytesPerRow = BusyTextureSize / 8;
    uchar bits[BusyTextureSize * bytesPerRow] = {};
    for (int row = 0; row < BusyTextureSize; ++row) {
        for (int column = 0; column < BusyTextureSize; ++column) {
            if ((column + row) % BusyTextureSize < BusyStripeWidth)
                bits[row * bytesPerRow + column / 8] |= uchar(0x80 >> (column % 8));
        }
    }
    QImage image(bits, BusyTextureSize, BusyTextureSize, bytesPerRow, QImage::Format_Mono);
    // Set bits are the bitmap's color1.
    image.setColorTable({QColor(Qt::white).rgb(), QColor(Qt::black).rgb()});
    S::ProgressBusyBrush.setTexture(QBitmap::fromImage(image));
}

// A refresh must not make the primary style: its construction would run a refresh of its own.
void ReloadPaintResources()
{
    DropStyleCaches();
    QSpectrumStyle::ensurePaintResources();
}

} // namespace ZOVEKQtManager
