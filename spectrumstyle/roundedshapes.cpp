// Drawing small rounded shapes from their profiles' pieces, or as their paths where the pieces
// are declined.
#include "spectrumstyle/roundedshapes.h"

#include "spectrumstyle/glyphimages.h"
#include "spectrumstyle/lineblendsolver.h"
#include "spectrumstyle/linepen.h"
#include "spectrumstyle/pixelwriter.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace ZOVEKQtManager {

namespace {

bool RoundedShapePieces = true;

// Fills the rows (or columns) of a band, merging neighbours of one colour: fill takes the
// logical rectangle and the premultiplied colour.
template<typename Span, typename Fill>
void fillBand(const QRgb *colors, const Span &span, const Fill &fill)
{
    for (int first = 0; first < ShapeCornerSize;) {
        int end = first + 1;
        while (end < ShapeCornerSize && colors[end] == colors[first])
            ++end;
        if (colors[first] != 0)
            fill(span(first, end - first), colors[first]);
        first = end;
    }
}

constexpr qreal MaxShapeDevicePosition = 1 << 24; // device pixels; shapes beyond are paths

// Whether the rectangle lies on the device where its pixel coordinates are well inside int.
bool withinDeviceRange(const QPainter *painter, const QRect &rect)
{
    const QRectF device = painter->deviceTransform().mapRect(QRectF(rect));
    return device.left() > -MaxShapeDevicePosition && device.top() > -MaxShapeDevicePosition
        && device.right() < MaxShapeDevicePosition && device.bottom() < MaxShapeDevicePosition;
}

// The scales between whole device pixel ratios whose pieces were shown to give the paths' pixels.
constexpr qreal FractionalPieceScales[] = {1.25, 1.5, 1.75};

// The scale of a painter between whole device pixel ratios whose pieces are exact, with the
// painter's state as for whole ratios (WholeDeviceScale); 0 otherwise.
qreal fractionalScale(const QPainter *painter)
{
    const qreal scale = UniformDeviceScale(painter);
    const qreal quarters = scale * 4;
    if (quarters != std::round(quarters) || quarters <= 4 || quarters >= 8)
        return 0;
    const qreal *end = std::end(FractionalPieceScales);
    return std::find(std::begin(FractionalPieceScales), end, scale) != end ? scale : 0;
}

// Whether the shape's curves stay within the corners of its model.
bool fitsModel(const RoundedShape &shape)
{
    return shape.kind.reach <= ShapeCornerSize;
}

// Draws the shape from its pieces read per device pixel; false, with nothing drawn, where they are
// declined. The pieces of a fill at a quarter scale are shared by every rectangle at the same
// phases; a line's, and those under any other scale, are read for the rectangle.
bool drawDevicePieces(const QRect &rect, const RoundedShape &shape, QPainter *painter)
{
    if (!ScalesAlongAxes(painter) || rect.width() < FractionalShapeMinSize
        || rect.height() < FractionalShapeMinSize || !withinDeviceRange(painter, rect))
        return false;
    const QTransform &transform = painter->deviceTransform();
    const qreal x0 = rect.left() * transform.m11() + transform.dx();
    const qreal y0 = rect.top() * transform.m22() + transform.dy();
    const QPoint origin(int(std::floor(x0)), int(std::floor(y0)));
    const qreal scale = fractionalScale(painter);
    // Edges on whole quarters of a device pixel, as the scale's own are.
    const auto onQuarter = [](qreal value) { return value * 4 == std::round(value * 4); };
    const FractionalShapeProfile *profile = nullptr;
    QRect device;
    if (scale && onQuarter(x0) && onQuarter(y0) && fitsModel(shape)
        && shape.kind.layers == FillLayer) {
        const qreal x1 = x0 + rect.width() * scale;
        const qreal y1 = y0 + rect.height() * scale;
        const auto phase
            = [](qreal value) { return int(std::round((value - std::floor(value)) * 4)); };
        const FractionalPhases phases {phase(x0), phase(y0), phase(x1), phase(y1)};
        device = QRect(origin, QPoint(int(std::ceil(x1)) - 1, int(std::ceil(y1)) - 1));
        profile = &FindFractionalShapeProfile(shape, scale, phases);
    }
    if (!profile) {
        profile = &FindPlacedShapeProfile(shape, transform, rect);
        device = QRect(origin, QSize(profile->width, profile->height));
    }
    if (!profile->usable)
        return false;
    DevicePixels pixels;
    if (pixels.begin(painter, device) != DeviceAccess::Direct)
        return false;

    const int left = device.left();
    const int top = device.top();
    const int right = device.right();
    const int bottom = device.bottom();
    const int innerLeft = left + profile->left;
    const int innerTop = top + profile->top;
    const int across = device.width() - profile->left - profile->right;
    const int down = device.height() - profile->top - profile->bottom;
    // The fill's blend, then the line's; an opaque line leaves nothing of the fill.
    const auto fill = [&](const QRect &area, const FractionalBandPixel &pixel) {
        if (qAlpha(pixel.line) != 255)
            pixels.fill(area, pixel.fill);
        pixels.fill(area, pixel.line);
    };
    for (int i = 0; i < profile->top; ++i)
        fill(QRect(innerLeft, top + i, across, 1), profile->topBand[i]);
    for (int i = 0; i < profile->bottom; ++i)
        fill(QRect(innerLeft, bottom - i, across, 1), profile->bottomBand[i]);
    for (int i = 0; i < profile->left; ++i)
        fill(QRect(left + i, innerTop, 1, down), profile->leftBand[i]);
    for (int i = 0; i < profile->right; ++i)
        fill(QRect(right - i, innerTop, 1, down), profile->rightBand[i]);
    fill(QRect(innerLeft, innerTop, across, down), profile->inside);

    const QPoint origins[4] = {QPoint(left, top), QPoint(right + 1 - profile->right, top),
        QPoint(left, bottom + 1 - profile->bottom),
        QPoint(right + 1 - profile->right, bottom + 1 - profile->bottom)};
    if (shape.kind.layers & FillLayer) {
        for (int corner = 0; corner < 4; ++corner)
            pixels.blend(origins[corner], profile->fillCorners[corner]);
    }
    if (shape.kind.layers & LineLayer) {
        for (int corner = 0; corner < 4; ++corner)
            pixels.blend(origins[corner], profile->lineCorners[corner]);
    }
    return true;
}

} // namespace

void DrawRoundedShape(const QRect &rect, const RoundedShape &shape, QPainter *painter)
{
    const int ratio = RoundedShapePieces && fitsModel(shape) ? WholePixelScale(painter, rect) : 0;
    if (!ratio && RoundedShapePieces && drawDevicePieces(rect, shape, painter))
        return;
    if (!ratio || rect.width() < ShapeModelSize || rect.height() < ShapeModelSize
        || !withinDeviceRange(painter, rect)) {
        shape.draw(painter, rect, AllLayers);
        return;
    }
    // Logical rectangles on the device: the transform is the scale and a whole-pixel translation.
    const QTransform &transform = painter->deviceTransform();
    const QPoint shift(qRound(transform.dx()), qRound(transform.dy()));
    const auto onDevice = [&](const QRect &logical) {
        return QRect(logical.topLeft() * ratio + shift, logical.size() * ratio);
    };
    // Not direct: a clip set on the painter that may be a path. Under it a shape of two operations
    // differs from one blend of the colour they leave, and a translucent band pixel drawn through
    // the painter takes the clip's coverage once more, where the path combines the two coverages
    // in one blend; a shape of one operation with opaque bands is drawn through the painter.
    DevicePixels pixels;
    const DeviceAccess access = pixels.begin(painter, onDevice(rect));
    const bool direct = access == DeviceAccess::Direct;
    if (access == DeviceAccess::Declined || (!direct && shape.kind.layers == AllLayers)) {
        shape.draw(painter, rect, AllLayers);
        return;
    }
    const ShapeProfile &profile = FindShapeProfile(shape, ratio);
    if (!profile.usable || (!direct && !profile.opaqueBands)) {
        shape.draw(painter, rect, AllLayers);
        return;
    }

    const int piece = ShapeCornerSize;
    const int model = ShapeModelSize;
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    const int along = rect.width() - 2 * piece;
    const int down = rect.height() - 2 * piece;
    const auto fill = [&](const QRect &logical, QRgb color) {
        if (direct)
            pixels.fill(onDevice(logical), color);
        else
            painter->fillRect(logical, QColor::fromRgba(color));
    };
    // Whole-pixel fills are the same without anti-aliasing, and take Qt's fast path.
    if (!direct)
        painter->setRenderHint(QPainter::Antialiasing, false);
    fillBand(
        profile.top,
        [&](int from, int count) { return QRect(left + piece, top + from, along, count); }, fill);
    fillBand(
        profile.bottom,
        [&](int from, int count) {
            return QRect(left + piece, bottom - from - count + 1, along, count);
        },
        fill);
    fillBand(
        profile.left,
        [&](int from, int count) { return QRect(left + from, top + piece, count, down); }, fill);
    fillBand(
        profile.right,
        [&](int from, int count) {
            return QRect(right - from - count + 1, top + piece, count, down);
        },
        fill);
    if (profile.inside != 0)
        fill(QRect(left + piece, top + piece, along, down), profile.inside);
    if (!direct)
        painter->setRenderHint(QPainter::Antialiasing, true);

    QRect corners[4];
    for (int corner = 0; corner < 4; ++corner) {
        const QPoint offset = ModelCornerOrigin(corner);
        corners[corner] = QRect(QPoint(corner & 1 ? right + 1 - model + offset.x() : left,
                                    corner & 2 ? bottom + 1 - model + offset.y() : top),
            QSize(piece, piece));
    }
    int pathLayers = shape.kind.layers;
    if (direct && profile.imageLayers) {
        // Each pixel takes the fill's blend before the line's: the line's images only after the
        // fill's.
        const std::array<BlendImage, 4> *layers[1 + MaxLineBlends];
        int count = 0;
        int drawn = 0;
        if (profile.imageLayers & FillLayer) {
            layers[count++] = &profile.fillCorners;
            drawn |= FillLayer;
        }
        if ((profile.imageLayers & LineLayer) && (drawn || !(shape.kind.layers & FillLayer))) {
            for (const std::array<BlendImage, 4> &blend : profile.lineCorners)
                layers[count++] = &blend;
            drawn |= LineLayer;
        }
        for (int layer = 0; layer < count; ++layer) {
            for (int corner = 0; corner < 4; ++corner)
                pixels.blend(onDevice(corners[corner]).topLeft(), (*layers[layer])[corner]);
        }
        pathLayers &= ~drawn;
    }
    if (!pathLayers)
        return;
    // The caller's clip may be a path or fractional: only save and restore give it back exactly.
    const Qt::ClipOperation operation
        = painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    for (int corner = 0; corner < 4; ++corner) {
        const QPoint modelOrigin = corners[corner].topLeft() - ModelCornerOrigin(corner);
        painter->save();
        painter->setClipRect(corners[corner], operation);
        shape.draw(painter, QRect(modelOrigin, QSize(model, model)), pathLayers);
        painter->restore();
    }
}

void RoundedRectLook::draw(QPainter *painter, const QRect &shape, int layers) const
{
    const bool filled = (layers & FillLayer) && fill.isValid();
    const bool lined = (layers & LineLayer) && line.isValid();
    painter->setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->setPen(lined ? SolidLinePen(line, lineWidth) : QPen(Qt::NoPen));
    painter->drawRoundedRect(InsetRect(shape, inset), xRadius, yRadius, Qt::AbsoluteSize);
}

void DrawRoundedRect(const QRect &rect, const RoundedRectLook &look, QPainter *painter)
{
    const int layers
        = (look.fill.isValid() ? FillLayer : 0) | (look.line.isValid() ? LineLayer : 0);
    if (!layers)
        return;
    // The drawers hold the look by reference, which std::function keeps without allocating.
    const RoundedRectLook *drawn = &look;
    const qreal halfLine = (layers & LineLayer) ? look.lineWidth / 2 : 0.0;
    // A line of width 0 is cosmetic, a device pixel at any scale.
    const bool cosmetic = (layers & LineLayer) && !(look.lineWidth > 0);
    if (!cosmetic && (rect.width() < ShapeModelSize || rect.height() < ShapeModelSize)) {
        if (layers != AllLayers) {
            const QColor &color = (layers & FillLayer) ? look.fill : look.line;
            const auto drawOne
                = [drawn, &rect](QPainter *target) { drawn->draw(target, rect, AllLayers); };
            if (DrawGlyph(painter, InsetRect(rect, look.inset), halfLine, 2 * halfLine,
                    RoundedRectGlyph, color, drawOne, QPointF(look.xRadius, look.yRadius)))
                return;
        }
        look.draw(painter, rect, AllLayers);
        return;
    }
    const qreal reach = look.inset + std::max(look.xRadius, look.yRadius) + halfLine;
    if (cosmetic || !(look.inset >= halfLine && reach <= ShapeCornerSize)) {
        look.draw(painter, rect, AllLayers);
        return;
    }
    ShapeKind kind;
    kind.outline = RoundedRectOutline;
    kind.layers = layers;
    kind.lineWidth = 2 * halfLine;
    kind.inset = look.inset;
    kind.xRadius = look.xRadius;
    kind.yRadius = look.yRadius;
    const RoundedShape shape {kind, look.fill, look.line,
        [drawn](QPainter *target, const QRect &shapeRect, int drawnLayers) {
            drawn->draw(target, shapeRect, drawnLayers);
        }};
    DrawRoundedShape(rect, shape, painter);
}

void DrawSmallRoundedRect(QPainter *painter, const QRect &rect, qreal inset, qreal xRadius,
    qreal yRadius, const QColor &fill, const QColor &line, qreal lineWidth)
{
    DrawRoundedRect(rect, {inset, xRadius, yRadius, fill, line, lineWidth}, painter);
    painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->setPen(line.isValid() ? SolidLinePen(line, lineWidth) : QPen(Qt::NoPen));
}

void SetRoundedShapePiecesEnabled(bool enabled)
{
    RoundedShapePieces = enabled;
}

bool RoundedShapePiecesEnabled()
{
    return RoundedShapePieces;
}

} // namespace ZOVEKQtManager
