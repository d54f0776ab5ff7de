// The painting toolkit: the frames, panels, arrows and button bodies that every element of the
// host look is drawn with, the icon pixmap picker and the lazily loaded painting resources.
#include "spectrumstyle/qspectrumstyle.h"

#include "ZOVEKQtManager.h"
#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "qtmanager/debugoptions.h"
#include "spectrumstyle/dynamicproperty.h"
#include "spectrumstyle/painttoolkit.h"
#include "spectrumstyle/properties.h"
#include "spectrumstyle/roundedshapes.h"

#include <QtCore/QHash>
#include <QtCore/QVarLengthArray>
#include <QtCore/QtMath>
#include <QtGui/QBitmap>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QWindow>
#include <QtGui/private/qpaintengine_raster_p.h>
#include <QtGui/private/qpainter_p.h>
#include <QtGui/qpa/qplatformpixmap.h>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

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

QRectF insetRect(const QRect &rect, qreal d)
{
    return QRectF(rect).adjusted(d, d, -d, -d);
}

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

QPen linePen(const QColor &color, qreal width)
{
    return QPen(
        QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Covers the outer two pixel rows and columns with the background, with the painter's current
// anti-aliasing.
void drawBackgroundBand(const QRect &rect, QPainter *painter)
{
    painter->setPen(linePen(S::BackgroundColor, BackgroundBandWidth));
    painter->drawRect(insetRect(rect, BackgroundBandInset));
}

// Small rounded shapes (frames, button bodies, tool panels: lines and fills on whole pixels with
// corners of a radius of a pixel or two) are drawn from their four corners and fills of their
// straight parts: blending an anti-aliased path pixel by pixel costs fifty times as much for a
// field-sized frame. The straight parts are read once per shape, colours and device pixel ratio
// from the model drawn into an image. Where that cannot be exact (a rotated, fractional or
// non-integer-scaled painter, other composition or opacity, no anti-aliasing, another paint
// engine or pixel format, a straight part that does not blend like one fill of its colour, a
// path clip over a shape of two operations) the shape's own path is drawn.
//
// A corner is the corner of the model-sized shape, one layer per paint operation (the fill, then
// the line). A premultiplied colour blended with coverage c gives color * c + d * (1 - alpha * c),
// and a premultiplied image of color * c (the operation drawn alone onto a transparent image)
// drawn over d at a whole-pixel position gives the same bytes, so such a layer is rendered once and
// drawn as an image. That holds where an operation blends each pixel once: fills and lines wider
// than a device pixel. A thinner line blends some corner pixels more than once (see below): it is
// one image per blend. Where images cannot be drawn, the corners are the model's own path,
// clipped to the corner.
constexpr int ShapeCornerSize = 5; // logical pixels of a corner, beyond arcs and lines
constexpr int ShapeModelSize = 2 * ShapeCornerSize + 1;

// The paint operations of a shape, in the order they are drawn.
enum ShapeLayer { FillLayer = 0x1, LineLayer = 0x2, AllLayers = FillLayer | LineLayer };

// Draws the given layers of the shape for rect with its own pen, brush and path.
using ShapeDrawer = std::function<void(QPainter *, const QRect &, int layers)>;

// The outlines of the shapes.
enum ShapeOutline { RoundedRectOutline, ToolPanelOutline };

// Everything the geometry of a shape depends on but its rectangle.
struct ShapeKind
{
    int outline = RoundedRectOutline;
    int layers = 0; // the ShapeLayer values the shape draws
    int joinedEdges = 0; // of a tool panel
    qreal lineWidth = 0; // of its line layer, in logical pixels
    // A rounded rectangle's inset in the shape's rectangle, and its radii.
    qreal inset = 0;
    qreal xRadius = 0;
    qreal yRadius = 0;
};

struct RoundedShape
{
    ShapeKind kind;
    // The colours it draws its layers in, invalid for a layer it does not draw.
    QColor fillColor;
    QColor lineColor;
    ShapeDrawer draw;
};

// What a shape's profile depends on: its kind, its colours (as 16-bit values, which Qt blends
// with) and the device pixel ratio. The blends of a thin line's corners depend on neither colour:
// their key has none.
struct ShapeKey
{
    ShapeKind kind;
    quint64 fill;
    quint64 line;
    int ratio;
};

bool operator==(const ShapeKey &a, const ShapeKey &b)
{
    const ShapeKind &k = a.kind;
    const ShapeKind &l = b.kind;
    return k.outline == l.outline && k.layers == l.layers && k.joinedEdges == l.joinedEdges
        && k.lineWidth == l.lineWidth && k.inset == l.inset && k.xRadius == l.xRadius
        && k.yRadius == l.yRadius && a.fill == b.fill && a.line == b.line && a.ratio == b.ratio;
}

uint qHash(const ShapeKey &key, uint seed = 0)
{
    const ShapeKind &kind = key.kind;
    const uint head[]
        = {uint(kind.outline), uint(kind.layers), uint(kind.joinedEdges), uint(key.ratio)};
    const qreal numbers[] = {kind.lineWidth, kind.inset, kind.xRadius, kind.yRadius};
    const quint64 colors[] = {key.fill, key.line};
    seed = qHashRange(head, head + 4, seed);
    seed = qHashRange(numbers, numbers + 4, seed);
    return qHashRange(colors, colors + 2, seed);
}

// The colours across the straight parts, premultiplied, per logical pixel from the outside in:
// the top, bottom, left and right bands of ShapeCornerSize pixels, and the inside. Transparent
// means untouched. Every one blends over any pixel like a fill of its colour; opaqueBands tells
// that all are opaque or clear. With them the images of the corners of the layers drawn as images
// (the line's one per blend), in the order of the corners of drawRoundedShape, at device
// resolution.
struct ShapeProfile
{
    bool usable = false;
    bool opaqueBands = true;
    QRgb top[ShapeCornerSize] = {};
    QRgb bottom[ShapeCornerSize] = {};
    QRgb left[ShapeCornerSize] = {};
    QRgb right[ShapeCornerSize] = {};
    QRgb inside = 0;
    int imageLayers = 0;
    std::array<QImage, 4> fillCorners;
    QVector<std::array<QImage, 4>> lineCorners;
};

bool opaqueOrClear(QRgb pixel)
{
    return qAlpha(pixel) == 255 || pixel == 0;
}

// A pixel of the profile and where it is read in the model: the logical position along one axis
// through the model's middle.
struct ProfileSlot
{
    QRgb *pixel;
    int logical;
    bool vertical;
};

constexpr int ProfileSlots = 4 * ShapeCornerSize + 1;

std::array<ProfileSlot, ProfileSlots> profileSlots(ShapeProfile *profile)
{
    constexpr int last = ShapeModelSize - 1;
    std::array<ProfileSlot, ProfileSlots> slots {};
    int slot = 0;
    for (int i = 0; i < ShapeCornerSize; ++i) {
        slots[slot++] = {&profile->top[i], i, true};
        slots[slot++] = {&profile->bottom[i], last - i, true};
        slots[slot++] = {&profile->left[i], i, false};
        slots[slot++] = {&profile->right[i], last - i, false};
    }
    slots[slot] = {&profile->inside, ShapeCornerSize, true};
    return slots;
}

// The step-th device pixel of the slot's logical pixel in a model of side device pixels.
QPoint slotDevicePixel(const ProfileSlot &slot, int ratio, int step, int side)
{
    const int middle = side / 2;
    const int device = slot.logical * ratio + step;
    return slot.vertical ? QPoint(middle, device) : QPoint(device, middle);
}

QRgb premultipliedPixel(const QImage &image, const QPoint &at)
{
    return reinterpret_cast<const QRgb *>(image.constScanLine(at.y()))[at.x()];
}

// Reads the slot's pixel from the model; false when the device pixels of its logical pixel differ.
bool readProfilePixel(const QImage &model, int ratio, const ProfileSlot &slot)
{
    const int side = model.width();
    *slot.pixel = premultipliedPixel(model, slotDevicePixel(slot, ratio, 0, side));
    for (int step = 1; step < ratio; ++step) {
        if (premultipliedPixel(model, slotDevicePixel(slot, ratio, step, side)) != *slot.pixel)
            return false;
    }
    return true;
}

// The logical top left of the corners in the model, and in a shape, in the same order.
QPoint modelCornerOrigin(int corner)
{
    constexpr int far = ShapeModelSize - ShapeCornerSize;
    return QPoint(corner & 1 ? far : 0, corner & 2 ? far : 0);
}

QImage renderLayerCorner(const RoundedShape &shape, int layer, int corner, int ratio)
{
    const int side = ShapeCornerSize * ratio;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(ratio, ratio);
    painter.translate(-modelCornerOrigin(corner));
    shape.draw(&painter, QRect(0, 0, ShapeModelSize, ShapeModelSize), layer);
    return image;
}

// Lines of a device pixel or less are drawn by Qt's line stroker, which blends some pixels twice
// or three times where its segments meet. A pixel's blends have coverages that depend neither on
// what is under it nor on the colour, so the line is drawn once over each of the 256 byte values
// and each corner pixel is given the coverages that yield all 256 results in every channel: one
// image per blend, drawn in order, then gives every pixel its blends.
constexpr int MaxLineBlends = 3;
constexpr int ByteValues = 256;
constexpr int TableColumns = 16;

// Qt's x * a / 255 on each byte of a pixel.
QRgb byteMul(QRgb x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// A premultiplied image pixel drawn over the device pixel.
QRgb blendOver(QRgb pixel, QRgb device)
{
    return pixel + byteMul(device, 255 - qAlpha(pixel));
}

// What a pixel of the line becomes over each byte value in all four channels.
struct BlendResults
{
    QRgb byValue[ByteValues];
};

// The coverages of a pixel's blends, in order.
struct PixelBlends
{
    int count = 0;
    uchar coverages[MaxLineBlends] = {};
};

class LineBlendSolver
{
public:
    explicit LineBlendSolver(QRgb color)
    {
        // The premultiplied colour times a coverage, as the rasterizer blends it.
        for (int coverage = 0; coverage < ByteValues; ++coverage)
            covered[coverage] = byteMul(color, coverage);
    }

    // Whether the blends yield the results over every byte value in every channel.
    bool matches(const BlendResults &results, const PixelBlends &blends) const
    {
        // 255 first, then the others spread out: a wrong candidate differs within a few.
        for (int step = 0; step < ByteValues; ++step) {
            const int value = (255 + step * 167) & 0xff;
            if (blendAll(blends, QRgb(value) * 0x01010101u) != results.byValue[value])
                return false;
        }
        return true;
    }

    // The pixel's blends, none when it is untouched; false when more than MaxLineBlends blends
    // would be needed.
    bool solve(const BlendResults &results, PixelBlends *blends) const
    {
        *blends = PixelBlends();
        if (matches(results, *blends))
            return true;
        for (blends->count = 1; blends->count <= MaxLineBlends; ++blends->count) {
            if (solveFrom(results, blends, 0, 0))
                return true;
        }
        return false;
    }

private:
    QRgb blendAll(const PixelBlends &blends, QRgb device) const
    {
        for (int blend = 0; blend < blends.count; ++blend)
            device = blendOver(covered[blends.coverages[blend]], device);
        return device;
    }

    int alphaAfter(int coverage, int alpha) const
    {
        return qAlpha(blendOver(covered[coverage], QRgb(alpha) << 24));
    }

    // Tries every coverage for the blend at index after the alpha the earlier ones leave over
    // transparent; the last only among those that leave the alpha the line leaves.
    bool solveFrom(const BlendResults &results, PixelBlends *blends, int index, int before) const
    {
        // Always true (index < count <= MaxLineBlends); said here for the compiler's bounds check.
        if (index < 0 || index >= MaxLineBlends)
            return false;
        if (index + 1 < blends->count) {
            for (int coverage = 1; coverage < ByteValues; ++coverage) {
                blends->coverages[index] = uchar(coverage);
                if (solveFrom(results, blends, index + 1, alphaAfter(coverage, before)))
                    return true;
            }
            return false;
        }
        // The alpha a blend leaves grows with its coverage: the coverages that leave the line's
        // are a run.
        const int alpha = qAlpha(results.byValue[0]);
        int low = 1;
        int high = ByteValues;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (alphaAfter(middle, before) < alpha)
                low = middle + 1;
            else
                high = middle;
        }
        for (int coverage = low; coverage < ByteValues && alphaAfter(coverage, before) == alpha;
             ++coverage) {
            blends->coverages[index] = uchar(coverage);
            if (matches(results, *blends))
                return true;
        }
        return false;
    }

    QRgb covered[ByteValues];
};

// The blends of the corner pixels of a thin line, in the order of the corners of
// drawRoundedShape; none when some pixel needs more than MaxLineBlends.
using ThinLineBlends = QVector<PixelBlends>;

// The layers of the model drawn over each byte value in all four channels, in TableColumns
// columns of models.
QImage modelOverEveryValue(const RoundedShape &shape, int layers, int ratio)
{
    const int side = ShapeModelSize * ratio;
    const int rows = ByteValues / TableColumns;
    QImage table(side * TableColumns, side * rows, QImage::Format_ARGB32_Premultiplied);
    for (int value = 0; value < ByteValues; ++value) {
        const int left = value % TableColumns * side;
        const int top = value / TableColumns * side;
        for (int y = top; y < top + side; ++y)
            std::fill_n(reinterpret_cast<QRgb *>(table.scanLine(y)) + left, side,
                QRgb(value) * 0x01010101u);
    }
    {
        QPainter painter(&table);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(ratio, ratio);
        for (int value = 0; value < ByteValues; ++value) {
            const QPoint origin(
                value % TableColumns * ShapeModelSize, value / TableColumns * ShapeModelSize);
            shape.draw(&painter, QRect(origin, QSize(ShapeModelSize, ShapeModelSize)), layers);
        }
    }
    return table;
}

// The pixel at the device position in the model drawn over value in the table.
QRgb tablePixel(const QImage &table, int ratio, int value, const QPoint &at)
{
    const int side = ShapeModelSize * ratio;
    const auto *line
        = reinterpret_cast<const QRgb *>(table.constScanLine(value / TableColumns * side + at.y()));
    return line[value % TableColumns * side + at.x()];
}

// Solves the corner pixels of the shape's line from the model drawn over each byte value.
ThinLineBlends solveThinLineBlends(const RoundedShape &shape, int ratio)
{
    const QImage table = modelOverEveryValue(shape, LineLayer, ratio);
    const int piece = ShapeCornerSize * ratio;
    const LineBlendSolver solver(qPremultiply(shape.lineColor.rgba()));
    ThinLineBlends blends(4 * piece * piece);
    BlendResults results;
    for (int corner = 0; corner < 4; ++corner) {
        const QPoint origin = modelCornerOrigin(corner) * ratio;
        for (int y = 0; y < piece; ++y) {
            for (int x = 0; x < piece; ++x) {
                for (int value = 0; value < ByteValues; ++value)
                    results.byValue[value] = tablePixel(table, ratio, value, origin + QPoint(x, y));
                if (!solver.solve(results, &blends[(corner * piece + y) * piece + x]))
                    return {};
            }
        }
    }
    return blends;
}

// The blends by the shape's kind and the device pixel ratio. Coverage does not depend on the
// colour, so they are solved for the first colour of a kind and kept across scheme changes, and
// across applications too: they are plain numbers, and the host makes a new application for
// every dialog session, which would otherwise pay for solving them each time.
QHash<ShapeKey, ThinLineBlends> &thinLineBlendCache()
{
    static QHash<ShapeKey, ThinLineBlends> cache;
    return cache;
}

// The images of the blends of a thin line's corners, one per blend, in the order of the corners
// of drawRoundedShape; none when some pixel needs more than MaxLineBlends.
QVector<std::array<QImage, 4>> thinLineCorners(const RoundedShape &shape, int ratio)
{
    // The alpha an opaque colour leaves pins its blends' coverages down, and its premultiplied
    // bytes are the ones Qt blends: a translucent line's corners are drawn as its path.
    if (!shape.lineColor.rgba64().isOpaque())
        return {};
    const ShapeKey kindKey {shape.kind, 0, 0, ratio};
    auto found = thinLineBlendCache().constFind(kindKey);
    if (found == thinLineBlendCache().constEnd())
        found = thinLineBlendCache().insert(kindKey, solveThinLineBlends(shape, ratio));
    const ThinLineBlends &pixels = *found;
    if (pixels.isEmpty())
        return {};
    int blends = 0;
    for (const PixelBlends &pixel : pixels)
        blends = std::max(blends, pixel.count);

    const QRgb color = qPremultiply(shape.lineColor.rgba());
    const int piece = ShapeCornerSize * ratio;
    QVector<std::array<QImage, 4>> images(blends);
    for (int blend = 0; blend < blends; ++blend) {
        for (int corner = 0; corner < 4; ++corner) {
            QImage image(piece, piece, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < piece; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < piece; ++x) {
                    const PixelBlends &pixel = pixels[(corner * piece + y) * piece + x];
                    line[x] = blend < pixel.count ? byteMul(color, pixel.coverages[blend]) : 0;
                }
            }
            images[blend][corner] = image;
        }
    }
    return images;
}

// Whether each translucent pixel of the profile, blended over any pixel as a fill of its colour,
// gives what the shape leaves there.
bool translucentSlotsBlendOnce(
    const RoundedShape &shape, int ratio, const std::array<ProfileSlot, ProfileSlots> &slots)
{
    const QImage table = modelOverEveryValue(shape, AllLayers, ratio);
    const int side = ShapeModelSize * ratio;
    for (const ProfileSlot &slot : slots) {
        if (opaqueOrClear(*slot.pixel))
            continue;
        for (int step = 0; step < ratio; ++step) {
            const QPoint at = slotDevicePixel(slot, ratio, step, side);
            for (int value = 0; value < ByteValues; ++value) {
                const QRgb device = QRgb(value) * 0x01010101u;
                if (tablePixel(table, ratio, value, at) != blendOver(*slot.pixel, device))
                    return false;
            }
        }
    }
    return true;
}

ShapeProfile buildShapeProfile(const RoundedShape &shape, int ratio)
{
    const int side = ShapeModelSize * ratio;
    QImage model(side, side, QImage::Format_ARGB32_Premultiplied);
    model.fill(Qt::transparent);
    model.setDevicePixelRatio(ratio);
    {
        QPainter painter(&model);
        painter.setRenderHint(QPainter::Antialiasing, true);
        shape.draw(&painter, QRect(0, 0, ShapeModelSize, ShapeModelSize), AllLayers);
    }
    ShapeProfile profile;
    const std::array<ProfileSlot, ProfileSlots> slots = profileSlots(&profile);
    bool usable = true;
    for (const ProfileSlot &slot : slots) {
        if (!readProfilePixel(model, ratio, slot))
            usable = false;
        if (!opaqueOrClear(*slot.pixel))
            profile.opaqueBands = false;
    }
    // An opaque pixel over anything is that pixel, a clear one leaves it untouched. A translucent
    // one (a translucent colour, or an edge partly covered) is filled as one blend of its colour:
    // that is the shape's own only where the pixel takes a single blend, or blends that add up to
    // it, which the model drawn over every byte value shows.
    if (usable && !profile.opaqueBands)
        usable = translucentSlotsBlendOnce(shape, ratio, slots);
    profile.usable = usable;
    if (!usable)
        return profile;

    // Images must not outlive the application: they are dropped when it goes.
    if (!QCoreApplication::instance())
        return profile;
    profile.imageLayers = shape.kind.layers & FillLayer;
    if (profile.imageLayers & FillLayer) {
        for (int corner = 0; corner < 4; ++corner)
            profile.fillCorners[corner] = renderLayerCorner(shape, FillLayer, corner, ratio);
    }
    if (!(shape.kind.layers & LineLayer))
        return profile;
    if (shape.kind.lineWidth * ratio > 1.0) {
        profile.lineCorners.resize(1);
        for (int corner = 0; corner < 4; ++corner)
            profile.lineCorners[0][corner] = renderLayerCorner(shape, LineLayer, corner, ratio);
    } else {
        profile.lineCorners = thinLineCorners(shape, ratio);
    }
    if (!profile.lineCorners.isEmpty())
        profile.imageLayers |= LineLayer;
    return profile;
}

// Profiles by the shape's key and the device pixel ratio; a scheme change drops them all, and so
// does the destruction of the application, for their images.
QHash<ShapeKey, ShapeProfile> &shapeProfileCache()
{
    static QHash<ShapeKey, ShapeProfile> cache;
    return cache;
}

// What a glyph image (see drawGlyph) depends on: its kind and line width, its colour, the scale,
// its bounds on the device relative to the image, and the radii of a rounded rectangle.
struct GlyphKey
{
    int kind;
    QRgb color;
    int ratio;
    qreal lineWidth;
    qreal bounds[4];
    qreal radii[2];
};

bool operator==(const GlyphKey &a, const GlyphKey &b)
{
    return a.kind == b.kind && a.color == b.color && a.ratio == b.ratio
        && a.lineWidth == b.lineWidth && std::equal(a.bounds, a.bounds + 4, b.bounds)
        && std::equal(a.radii, a.radii + 2, b.radii);
}

uint qHash(const GlyphKey &key, uint seed = 0)
{
    const uint head[] = {uint(key.kind), key.color, uint(key.ratio)};
    seed = qHashRange(head, head + 3, seed);
    seed = ::qHash(key.lineWidth, seed);
    seed = qHashRange(key.radii, key.radii + 2, seed);
    return qHashRange(key.bounds, key.bounds + 4, seed);
}

// Glyph images by their key; null where the glyph is drawn as its path.
QHash<GlyphKey, QImage> &glyphImageCache()
{
    static QHash<GlyphKey, QImage> cache;
    return cache;
}

bool ShapeProfileReleaseQueued = false;

// Runs at the start of the application's destruction.
void releaseShapeProfiles()
{
    shapeProfileCache().clear();
    glyphImageCache().clear();
    ShapeProfileReleaseQueued = false;
}

void queueShapeProfileRelease()
{
    if (!ShapeProfileReleaseQueued) {
        qAddPostRoutine(releaseShapeProfiles);
        ShapeProfileReleaseQueued = true;
    }
}

// The painter's whole integer scale when it maps onto device pixels with nothing but that scale
// and a translation, paints with anti-aliasing, SourceOver and full opacity on Qt's raster
// engine, else 0.
int wholeDeviceScale(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    // The corners are exact for Qt's raster engine; printers, pictures and recorders get paths.
    if (!engine || engine->type() != QPaintEngine::Raster)
        return 0;
    if (!painter->testRenderHint(QPainter::Antialiasing) || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    const QTransform transform = painter->deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() != transform.m22())
        return 0;
    const qreal scale = transform.m11();
    const int ratio = qRound(scale);
    if (ratio < 1 || scale != ratio)
        return 0;
    return ratio;
}

// The painter's whole integer scale when it maps the rectangle onto whole device pixels with
// nothing but that scale and a translation, else 0.
int wholePixelScale(const QPainter *painter, const QRect &rect)
{
    const int ratio = wholeDeviceScale(painter);
    if (!ratio)
        return 0;
    const QTransform transform = painter->deviceTransform();
    const QPointF origin = transform.map(QPointF(rect.topLeft()));
    // Rounded as doubles: a far origin does not fit in int.
    if (origin.x() != std::round(origin.x()) || origin.y() != std::round(origin.y()))
        return 0;
    return ratio;
}

// Whether the painter's clip covers whole device pixels: a path clip has partly covered pixels,
// where one blend of the colour two operations leave differs from the two blends.
bool clipsWholePixels(QPainter *painter)
{
    if (!painter->hasClipping())
        return true;
    const auto &clips = QPainterPrivate::get(painter)->state->clipInfo;
    // Rectangles and regions that are not rotated or sheared cover whole device pixels.
    return std::all_of(clips.cbegin(), clips.cend(), [](const QPainterClipInfo &clip) {
        return (clip.clipType == QPainterClipInfo::RectClip
                   || clip.clipType == QPainterClipInfo::RegionClip)
            && clip.matrix.type() <= QTransform::TxScale;
    });
}

// Whether the painter paints into 32-bit premultiplied (or opaque) pixels, which Qt blends a
// solid colour and a premultiplied image into with the same arithmetic. Other formats convert
// every pixel a path touches, even with no coverage, to premultiplied and back.
bool blendsExactly(const QPainter *painter)
{
    const QPaintDevice *device = painter->paintEngine()->paintDevice();
    const QImage *image = nullptr;
    if (device && device->devType() == QInternal::Image) {
        image = static_cast<const QImage *>(device);
    } else if (device && device->devType() == QInternal::Pixmap) {
        QPlatformPixmap *pixmap = static_cast<const QPixmap *>(device)->handle();
        if (pixmap && pixmap->classId() == QPlatformPixmap::RasterClass)
            image = pixmap->buffer();
    }
    return image
        && (image->format() == QImage::Format_ARGB32_Premultiplied
            || image->format() == QImage::Format_RGB32);
}

// Reaches a paint engine's private part.
struct PaintEnginePrivateAccess : QPaintEngine
{
    using QPaintEngine::d_ptr;
};

// The clip Qt's raster engine fills through, as QRasterPaintEngine::clipData() has it: the
// state's when it has one that is enabled, else the base clip (the device or the system clip).
// Spelt out, as the downcasts of Qt's own accessors need type information that Qt does not
// export, which the undefined-behaviour sanitizer's checks of dynamic types refer to.
__attribute__((no_sanitize("vptr"))) const QClipData *rasterClip(QRasterPaintEngine *engine)
{
    const auto *state
        = static_cast<const QRasterPaintEngineState *>(engine->QPaintEngineEx::state());
    if (state && state->clip && state->clip->enabled)
        return state->clip;
    QPaintEnginePrivate *d = (engine->*(&PaintEnginePrivateAccess::d_ptr)).data();
    return static_cast<QRasterPaintEnginePrivate *>(d)->baseClip.data();
}

// The pixels of the painter's raster buffer that its clip lets through within some bounds,
// written as Qt's raster engine writes solid fills and premultiplied images into 32-bit
// premultiplied or opaque pixels: an opaque pixel stored, a translucent one c blended over d as
// c + d * (255 - alpha(c)) / 255 (blendOver, the arithmetic of the engine's SourceOver), a clear
// one skipped. Fit for a painter whose fills and images need neither transform nor composition
// (see wholeDeviceScale and blendsExactly), and a clip of whole pixels, which the engine keeps as
// a rectangle or a region of them: a path clip's spans cover pixels in part, and need Qt's own
// drawing.
class DevicePixels
{
public:
    // False where the pixels cannot be written so; bounds in device pixels.
    bool begin(QPainter *painter, const QRect &bounds)
    {
        QPaintEngine *engine = painter->paintEngine();
        if (!engine || engine->type() != QPaintEngine::Raster)
            return false;
        auto *raster = static_cast<QRasterPaintEngine *>(engine);
        QRasterBuffer *buffer = raster->rasterBuffer();
        if (!buffer || !buffer->buffer()
            || (buffer->format != QImage::Format_ARGB32_Premultiplied
                && buffer->format != QImage::Format_RGB32))
            return false;
        const QRect area = bounds & QRect(0, 0, buffer->width(), buffer->height());
        const QClipData *clip = rasterClip(raster);
        clips.clear();
        if (!clip) {
            clips.append(area);
        } else if (clip->hasRectClip) {
            clips.append(area & clip->clipRect);
        } else if (clip->hasRegionClip) {
            for (const QRect &rect : clip->clipRegion) {
                const QRect part = area & rect;
                if (!part.isEmpty())
                    clips.append(part);
            }
        } else {
            return false;
        }
        bits = buffer->buffer();
        bytesPerLine = buffer->bytesPerLine();
        return true;
    }

    // Fills the device rectangle with the premultiplied colour.
    void fill(const QRect &rect, QRgb color) const
    {
        if (color == 0)
            return;
        const uint inverse = 255 - qAlpha(color);
        for (const QRect &clip : clips) {
            Part part;
            if (!meet(rect, clip, &part))
                continue;
            const int width = part.right - part.left;
            for (int y = part.top; y < part.bottom; ++y) {
                QRgb *pixel = line(y) + part.left;
                if (inverse == 0) {
                    std::fill_n(pixel, width, color);
                } else {
                    for (int x = 0; x < width; ++x)
                        pixel[x] = color + byteMul(pixel[x], inverse);
                }
            }
        }
    }

    // Blends the premultiplied image over the pixels with its top left at the device position.
    void blend(const QPoint &position, const QImage &image) const
    {
        const QRect target(position, image.size());
        const uchar *sourceBits = image.constBits();
        const qsizetype sourceBytesPerLine = image.bytesPerLine();
        for (const QRect &clip : clips) {
            Part part;
            if (!meet(target, clip, &part))
                continue;
            const int width = part.right - part.left;
            for (int y = part.top; y < part.bottom; ++y) {
                const auto *source = reinterpret_cast<const QRgb *>(
                                         sourceBits + (y - position.y()) * sourceBytesPerLine)
                    + (part.left - position.x());
                QRgb *pixel = line(y) + part.left;
                for (int x = 0; x < width; ++x) {
                    const QRgb color = source[x];
                    if (qAlpha(color) == 255)
                        pixel[x] = color;
                    else if (color != 0)
                        pixel[x] = blendOver(color, pixel[x]);
                }
            }
        }
    }

private:
    // Device pixels from left and top up to, not including, right and bottom.
    struct Part
    {
        int left;
        int top;
        int right;
        int bottom;
    };

    // The part of a that b covers; false when there is none.
    static bool meet(const QRect &a, const QRect &b, Part *part)
    {
        part->left = std::max(a.left(), b.left());
        part->top = std::max(a.top(), b.top());
        part->right = std::min(a.right(), b.right()) + 1;
        part->bottom = std::min(a.bottom(), b.bottom()) + 1;
        return part->left < part->right && part->top < part->bottom;
    }

    QRgb *line(int y) const { return reinterpret_cast<QRgb *>(bits + y * bytesPerLine); }

    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    // The parts of the bounds the clip lets through.
    QVarLengthArray<QRect, 4> clips;
};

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

bool RoundedShapePieces = true;

// Draws the layers of corner images in order at their device positions, with a transform of
// nothing but a whole-pixel translation so that Qt neither scales nor filters them. The clip
// stays where it is on the device; the world transform is put back.
template<typename Blit>
bool drawOnDevicePixels(QPainter *painter, const Blit &blit)
{
    const QTransform device = painter->deviceTransform();
    const QTransform world = painter->worldTransform();
    const bool worldEnabled = painter->worldMatrixEnabled();
    // The world transform that makes the device transform the identity.
    painter->setWorldTransform(device.inverted() * world);
    const bool untransformed = painter->deviceTransform().isIdentity();
    if (untransformed)
        blit(device);
    painter->setWorldTransform(world);
    painter->setWorldMatrixEnabled(worldEnabled);
    return untransformed;
}

bool drawCornerImages(
    QPainter *painter, const std::array<QImage, 4> *const *layers, int count, const QRect *corners)
{
    return drawOnDevicePixels(painter, [&](const QTransform &device) {
        for (int layer = 0; layer < count; ++layer) {
            for (int corner = 0; corner < 4; ++corner)
                painter->drawImage(device.map(corners[corner].topLeft()), (*layers[layer])[corner]);
        }
    });
}

constexpr qreal MaxShapeDevicePosition = 1 << 24; // device pixels; shapes beyond are paths

// Whether the rectangle lies on the device where its pixel coordinates are well inside int.
bool withinDeviceRange(const QPainter *painter, const QRect &rect)
{
    const QRectF device = painter->deviceTransform().mapRect(QRectF(rect));
    return device.left() > -MaxShapeDevicePosition && device.top() > -MaxShapeDevicePosition
        && device.right() < MaxShapeDevicePosition && device.bottom() < MaxShapeDevicePosition;
}

// Draws what shape.draw would draw for rect.
void drawRoundedShape(const QRect &rect, const RoundedShape &shape, QPainter *painter)
{
    const int ratio = RoundedShapePieces ? wholePixelScale(painter, rect) : 0;
    const bool wholePixelClip = clipsWholePixels(painter);
    if (!ratio || rect.width() < ShapeModelSize || rect.height() < ShapeModelSize
        || (shape.kind.layers == AllLayers && !wholePixelClip) || !blendsExactly(painter)
        || !withinDeviceRange(painter, rect)) {
        shape.draw(painter, rect, AllLayers);
        return;
    }
    const ShapeKey key {shape.kind, shape.fillColor.rgba64(), shape.lineColor.rgba64(), ratio};
    auto &cache = shapeProfileCache();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        found = cache.insert(key, buildShapeProfile(shape, ratio));
        if (found->imageLayers)
            queueShapeProfileRelease();
    }
    const ShapeProfile &profile = *found;

    // Logical rectangles on the device: the transform is the scale and a whole-pixel translation.
    const QTransform transform = painter->deviceTransform();
    const QPoint shift(qRound(transform.dx()), qRound(transform.dy()));
    const auto onDevice = [&](const QRect &logical) {
        return QRect(logical.topLeft() * ratio + shift, logical.size() * ratio);
    };
    DevicePixels pixels;
    const bool direct = pixels.begin(painter, onDevice(rect));
    // Through the painter a path clip blends a translucent band pixel with the clip's coverage
    // once more, where the path combines the two coverages in one blend.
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
        const QPoint offset = modelCornerOrigin(corner);
        corners[corner] = QRect(QPoint(corner & 1 ? right + 1 - model + offset.x() : left,
                                    corner & 2 ? bottom + 1 - model + offset.y() : top),
            QSize(piece, piece));
    }
    int pathLayers = shape.kind.layers;
    if ((direct || wholePixelClip) && profile.imageLayers) {
        // Each pixel takes the fill's blend before the line's: the line's images only after the
        // fill's.
        const std::array<QImage, 4> *layers[1 + MaxLineBlends];
        int count = 0;
        int drawn = 0;
        if (profile.imageLayers & FillLayer) {
            layers[count++] = &profile.fillCorners;
            drawn |= FillLayer;
        }
        if ((profile.imageLayers & LineLayer) && (drawn || !(shape.kind.layers & FillLayer))) {
            for (const std::array<QImage, 4> &blend : profile.lineCorners)
                layers[count++] = &blend;
            drawn |= LineLayer;
        }
        if (direct) {
            for (int layer = 0; layer < count; ++layer) {
                for (int corner = 0; corner < 4; ++corner)
                    pixels.blend(onDevice(corners[corner]).topLeft(), (*layers[layer])[corner]);
            }
            pathLayers &= ~drawn;
        } else if (drawCornerImages(painter, layers, count, corners)) {
            pathLayers &= ~drawn;
        }
    }
    if (!pathLayers)
        return;
    // The caller's clip may be a path or fractional: only save and restore give it back exactly.
    const Qt::ClipOperation operation
        = painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    for (int corner = 0; corner < 4; ++corner) {
        const QPoint modelOrigin = corners[corner].topLeft() - modelCornerOrigin(corner);
        painter->save();
        painter->setClipRect(corners[corner], operation);
        shape.draw(painter, QRect(modelOrigin, QSize(model, model)), pathLayers);
        painter->restore();
    }
}

// Arrows and round marks are single paint operations of one opaque colour, a fill or a line wider
// than a device pixel, that blend each pixel once: like a corner layer, the operation drawn alone
// onto a transparent image gives the same bytes drawn as that image at whole device pixels. The
// image is rendered with the painter's own transform moved by whole device pixels, and keyed by
// the glyph's kind, its bounds relative to the image (which keep their sub-pixel phase), its
// colour and the scale. Qt's rasterizer truncates device coordinates toward zero, so glyphs that
// reach negative device coordinates, and everything the corner images cannot take (see
// drawRoundedShape: transforms, engines, formats, path clips), are drawn as paths.
using GlyphDrawer = std::function<void(QPainter *)>;

// The kinds of glyphs; an arrow's adds its Qt::ArrowType.
enum GlyphKind {
    EllipseGlyph = 0,
    FilledArrowGlyph = 0x10,
    LineArrowGlyph = 0x20,
    RoundedRectGlyph = 0x30
};

constexpr int MaxGlyphImageSide = 64; // device pixels; larger glyphs are drawn as paths
constexpr int MaxGlyphImages = 512; // the cache starts over beyond this
constexpr qreal MaxGlyphDevicePosition = 1 << 24; // device pixels; glyphs beyond are paths

// Draws what draw draws (with its own pen and brush) within bounds grown by reach on each side;
// false when it must be drawn as its path. kind, bounds and the radii of a rounded rectangle
// determine the geometry; lineWidth is the logical width of its line, 0 for a fill.
bool drawGlyph(QPainter *painter, const QRectF &bounds, qreal reach, qreal lineWidth, int kind,
    const QColor &color, const GlyphDrawer &draw, const QPointF &radii = QPointF())
{
    const int ratio = RoundedShapePieces ? wholeDeviceScale(painter) : 0;
    // A line of a device pixel or less blends some pixels more than once.
    if (!ratio || color.alpha() != 255 || (lineWidth > 0 && lineWidth * ratio <= 1.0)
        || !clipsWholePixels(painter) || !blendsExactly(painter))
        return false;
    const QTransform device = painter->deviceTransform();
    const QRectF onDevice = device.mapRect(bounds);
    const QRectF reached = device.mapRect(bounds.adjusted(-reach, -reach, reach, reach));
    // Checked before any conversion to int, as rectangles of any size and position come in (the
    // negated test also refuses not-a-number).
    if (!(reached.left() >= 0 && reached.top() >= 0 && reached.right() < MaxGlyphDevicePosition
            && reached.bottom() < MaxGlyphDevicePosition && reached.width() < MaxGlyphImageSide
            && reached.height() < MaxGlyphImageSide))
        return false;
    // A clear pixel all round shows that nothing was cut off.
    const QPoint origin(qFloor(reached.left()) - 1, qFloor(reached.top()) - 1);
    const QSize size(
        qCeil(reached.right()) + 1 - origin.x(), qCeil(reached.bottom()) + 1 - origin.y());
    if (origin.x() < 0 || origin.y() < 0 || size.width() > MaxGlyphImageSide
        || size.height() > MaxGlyphImageSide)
        return false;
    const QRectF relative = onDevice.translated(-origin);
    const GlyphKey key {kind, color.rgba(), ratio, lineWidth,
        {relative.x(), relative.y(), relative.width(), relative.height()}, {radii.x(), radii.y()}};
    auto &cache = glyphImageCache();
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        // Images must not outlive the application: they are dropped when it goes.
        if (!QCoreApplication::instance())
            return false;
        if (cache.size() >= MaxGlyphImages)
            cache.clear();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter target(&image);
            target.setRenderHint(QPainter::Antialiasing, true);
            target.setTransform(device * QTransform::fromTranslate(-origin.x(), -origin.y()));
            draw(&target);
        }
        const auto clearEdge = [&image] {
            const int right = image.width() - 1;
            const int bottom = image.height() - 1;
            for (int x = 0; x <= right; ++x) {
                if (image.pixel(x, 0) != 0 || image.pixel(x, bottom) != 0)
                    return false;
            }
            for (int y = 0; y <= bottom; ++y) {
                if (image.pixel(0, y) != 0 || image.pixel(right, y) != 0)
                    return false;
            }
            return true;
        };
        if (!clearEdge())
            image = QImage();
        found = cache.insert(key, image);
        queueShapeProfileRelease();
    }
    const QImage &image = *found;
    if (image.isNull())
        return false;
    DevicePixels pixels;
    if (pixels.begin(painter, QRect(origin, image.size()))) {
        pixels.blend(origin, image);
        return true;
    }
    return drawOnDevicePixels(
        painter, [&](const QTransform &) { painter->drawImage(origin, image); });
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

// A rounded rectangle inset in the shape's rectangle, with a fill and a line of linePen, each left
// out for an invalid colour.
struct RoundedRectLook
{
    qreal inset;
    qreal xRadius;
    qreal yRadius;
    QColor fill;
    QColor line;
    qreal lineWidth;

    void draw(QPainter *painter, const QRect &shape, int layers) const
    {
        const bool filled = (layers & FillLayer) && fill.isValid();
        const bool lined = (layers & LineLayer) && line.isValid();
        painter->setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter->setPen(lined ? linePen(line, lineWidth) : QPen(Qt::NoPen));
        painter->drawRoundedRect(insetRect(shape, inset), xRadius, yRadius, Qt::AbsoluteSize);
    }
};

// Draws the rounded rectangle in rect. Its pieces are its own where all it draws stays within
// rect, and its arcs and line within the corners; a rectangle too small for pieces is an image
// of itself where it is one paint operation.
void drawRoundedRectShape(const QRect &rect, const RoundedRectLook &look, QPainter *painter)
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
            if (drawGlyph(painter, insetRect(rect, look.inset), halfLine, 2 * halfLine,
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
    drawRoundedShape(rect, shape, painter);
}

// The 1-pixel rounded frame one pixel inside rect; the painter has no brush.
void drawThinFrame(const QRect &rect, const QColor &color, QPainter *painter)
{
    drawRoundedRectShape(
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
    return linePen(color, width);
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
        if (!drawGlyph(painter, rect, 0.0, 0.0, FilledArrowGlyph + direction, color, fill))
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
    if (!drawGlyph(painter, rect, 2.0 * width, width, LineArrowGlyph + direction, color, stroke))
        stroke(painter);
}

void QSpectrumStyle::fillEllipse(const QRectF &rect, const QColor &color, QPainter *painter)
{
    const auto fill = [&](QPainter *target) {
        target->setPen(Qt::NoPen);
        target->setBrush(color);
        target->drawEllipse(rect);
    };
    if (!drawGlyph(painter, rect, 0.0, 0.0, EllipseGlyph, color, fill))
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
            insetRect(rect, inset), ModalButtonXRadiusFactor * radius, radius, Qt::AbsoluteSize);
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

    drawRoundedRectShape(rect, {inset, CornerRadius, CornerRadius, fill, line, lineWidth}, painter);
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
    painter->drawRect(insetRect(rect, 0.5));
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
    ControlState state = Normal;
    if (!enabled(option))
        state = Disabled;
    else if (hasState(option, QStyle::State_On))
        state = Checked;
    else if (hasState(option, QStyle::State_Sunken))
        state = Pressed;
    else if (hasState(option, QStyle::State_MouseOver))
        state = Hover;
    QColor fill = S::FlatButtonFillColors[state];
    if (mixWithBackground)
        fill = mixColors(S::BackgroundColor, fill, HalfMix);
    painter->fillRect(rect, fill);

    AntialiasGuard guard(painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(S::FrameBorderColors[hoverState(option)], 1.0));
    painter->drawRect(insetRect(rect, 0.5));
}

void QSpectrumStyle::drawToolPanel(
    const QRect &rect, const QStyleOption *option, QPainter *painter, int joinedEdges) const
{
    if (!option || !painter || rect.isEmpty())
        return;
    AntialiasGuard guard(painter);
    ControlState fillState = Normal;
    if (!enabled(option))
        fillState = Disabled;
    else if (hasState(option, QStyle::State_On))
        fillState = Checked;
    else if (hasState(option, QStyle::State_Sunken))
        fillState = Pressed;
    else if (hasState(option, QStyle::State_MouseOver))
        fillState = Hover;
    painter->setBrush(S::ToolButtonFillColors[fillState]);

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
        drawRoundedShape(rect, panel, painter);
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

void DrawSmallRoundedRect(QPainter *painter, const QRect &rect, qreal inset, qreal xRadius,
    qreal yRadius, const QColor &fill, const QColor &line, qreal lineWidth)
{
    drawRoundedRectShape(rect, {inset, xRadius, yRadius, fill, line, lineWidth}, painter);
    painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->setPen(line.isValid() ? linePen(line, lineWidth) : QPen(Qt::NoPen));
}

void SetRoundedShapePiecesEnabled(bool enabled)
{
    RoundedShapePieces = enabled;
}

// A refresh must not make the primary style: its construction would run a refresh of its own.
void ReloadPaintResources()
{
    shapeProfileCache().clear();
    glyphImageCache().clear();
    QSpectrumStyle::ensurePaintResources();
}

} // namespace ZOVEKQtManager
