// The profiles of small rounded shapes: read from the shape drawn at model size, with the images of
// its corners, and the solved blends of a thin line's corners.
#include "spectrumstyle/shapeprofiles.h"

#include "spectrumstyle/lineblendsolver.h"
#include "spectrumstyle/pixelwriter.h"
#include "spectrumstyle/stylecaches.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace ZOVEKQtManager {

namespace {

// Profiles kept: a dialog shows a few dozen shapes in a few states each.
constexpr int MaxShapeProfiles = 256;
// Thin-line blends kept, by kind and ratio: far fewer than profiles, as they know no colour.
constexpr int MaxThinLineBlends = 64;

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
        && k.yRadius == l.yRadius && k.reach == l.reach && k.cutFrom == l.cutFrom
        && a.fill == b.fill && a.line == b.line && a.ratio == b.ratio;
}

uint qHash(const ShapeKey &key, uint seed = 0)
{
    const ShapeKind &kind = key.kind;
    const QMargins &cut = kind.cutFrom;
    const uint head[] = {uint(kind.outline), uint(kind.layers), uint(kind.joinedEdges),
        uint(key.ratio), uint(cut.left()), uint(cut.top()), uint(cut.right()), uint(cut.bottom())};
    const qreal numbers[] = {kind.lineWidth, kind.inset, kind.xRadius, kind.yRadius, kind.reach};
    const quint64 colors[] = {key.fill, key.line};
    seed = qHashRange(head, head + 8, seed);
    seed = qHashRange(numbers, numbers + 5, seed);
    return qHashRange(colors, colors + 2, seed);
}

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

BlendImage renderLayerCorner(const RoundedShape &shape, int layer, int corner, int ratio)
{
    const int side = ShapeCornerSize * ratio;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(ratio, ratio);
    painter.translate(-ModelCornerOrigin(corner));
    shape.draw(&painter, QRect(0, 0, ShapeModelSize, ShapeModelSize), layer);
    painter.end();
    return BlendImage(image);
}

// The models drawn over each byte value are laid out in a table of this many columns.
constexpr int TableColumns = 16;

// The blends of the corner pixels of a thin line, in the order of ModelCornerOrigin; none when some
// pixel needs more than MaxLineBlends.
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
        const QPoint origin = ModelCornerOrigin(corner) * ratio;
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

// A kind's blends made beforehand: per pixel its count of blends, then MaxLineBlends coverages.
struct KnownThinLineBlends
{
    int outline;
    int layers;
    int joinedEdges;
    qreal lineWidth;
    qreal inset;
    qreal xRadius;
    qreal yRadius;
    int ratio;
    int first; // the first byte in KnownThinLineBlendBytes
    int pixels; // 0 when some pixel needs more than MaxLineBlends
};

#include "spectrumstyle/thinlineblends.inc"

bool KnownBlendsEnabled = true;

QVector<SolvedThinLineBlends> &solvedAtRunTime()
{
    static QVector<SolvedThinLineBlends> solved;
    return solved;
}

// The blends by the shape's kind and the device pixel ratio. Coverage does not depend on the
// colour, so they are solved for the first colour of a kind. They are kept for the process, across
// scheme changes and applications: they are plain numbers that hold in any application and with
// any font, and the host makes a new application for every dialog session, which would otherwise
// pay for solving them each time.
StyleCache<ShapeKey, ThinLineBlends> &thinLineBlendCache()
{
    static StyleCache<ShapeKey, ThinLineBlends> cache(
        MaxThinLineBlends, StyleCacheLifetime::Process);
    return cache;
}

// The images of the blends of a thin line's corners, one per blend, in the order of
// ModelCornerOrigin; none when some pixel needs more than MaxLineBlends.
QVector<std::array<BlendImage, 4>> thinLineCorners(const RoundedShape &shape, int ratio)
{
    // The alpha an opaque colour leaves pins its blends' coverages down, and its premultiplied
    // bytes are the ones Qt blends: a translucent line's corners are drawn as its path.
    if (!shape.lineColor.rgba64().isOpaque())
        return {};
    const ShapeKey kindKey {shape.kind, 0, 0, ratio};
    auto &cache = thinLineBlendCache();
    const ThinLineBlends *found = cache.find(kindKey);
    // A copy that shares the kept blends' data.
    ThinLineBlends pixels;
    if (found) {
        pixels = *found;
    } else if (!KnownBlendsEnabled || !FindKnownThinLineBlends(shape.kind, ratio, &pixels)) {
        pixels = solveThinLineBlends(shape, ratio);
        solvedAtRunTime().append({shape.kind, ratio, pixels});
    }
    if (!found)
        cache.insert(kindKey, pixels);
    if (pixels.isEmpty())
        return {};
    int blends = 0;
    for (const PixelBlends &pixel : pixels)
        blends = std::max(blends, pixel.count);

    const QRgb color = qPremultiply(shape.lineColor.rgba());
    const int piece = ShapeCornerSize * ratio;
    QVector<std::array<BlendImage, 4>> images(blends);
    for (int blend = 0; blend < blends; ++blend) {
        for (int corner = 0; corner < 4; ++corner) {
            QImage image(piece, piece, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < piece; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < piece; ++x) {
                    const PixelBlends &pixel = pixels[(corner * piece + y) * piece + x];
                    line[x] = blend < pixel.count ? ByteMul(color, pixel.coverages[blend]) : 0;
                }
            }
            images[blend][corner] = BlendImage(image);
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
                if (tablePixel(table, ratio, value, at) != BlendOver(*slot.pixel, device))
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

// Profiles by the shape's key and the device pixel ratio.
StyleCache<ShapeKey, ShapeProfile> &shapeProfileCache()
{
    static StyleCache<ShapeKey, ShapeProfile> cache(MaxShapeProfiles);
    return cache;
}

// What a fractional profile depends on: the shape's key (with no ratio), the scale and phases.
struct FractionalShapeKey
{
    ShapeKey shape;
    qreal scale;
    FractionalPhases phases;
};

bool operator==(const FractionalShapeKey &a, const FractionalShapeKey &b)
{
    return a.shape == b.shape && a.scale == b.scale && a.phases == b.phases;
}

uint qHash(const FractionalShapeKey &key, uint seed = 0)
{
    seed = qHash(key.shape, seed);
    seed = qHashRange(key.phases.begin(), key.phases.end(), seed);
    return ::qHash(key.scale, seed);
}

// Placed profiles kept: about one per lined shape of a dialog in each of its states.
constexpr int MaxPlacedShapeProfiles = 512;
// Device pixels along a side of the largest shape with a placed profile.
constexpr int MaxPlacedExtent = 8192;
// Device pixels of the largest shape whose placed profile is read from one drawing of it (1 MB).
constexpr qint64 MaxWholePlacedModel = 256 * 1024;

// The device pixels, in quarters, of a model along one axis: its logical size has the far edge at
// the phase wanted; 0 when none of the few sizes tried does.
int fractionalModelSize(int scaleQuarters, int nearPhase, int farPhase)
{
    for (int size = FractionalShapeMinSize; size < FractionalShapeMinSize + 4; ++size) {
        if ((nearPhase + size * scaleQuarters) % 4 == farPhase)
            return size;
    }
    return 0;
}

// Whether the pixels of the image in the rectangle all equal its first; that pixel in *pixel.
bool uniformPixels(const QImage &image, const QRect &area, QRgb *pixel)
{
    *pixel = premultipliedPixel(image, area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (line[x] != *pixel)
                return false;
        }
    }
    return true;
}

// Reads one layer's straight parts and corners from its model; false where a straight part is not.
bool readFractionalLayer(const QImage &model, FractionalShapeProfile *profile,
    QRgb FractionalBandPixel::*layer, std::array<BlendImage, 4> *corners)
{
    const int width = model.width();
    const int height = model.height();
    const int straightLeft = profile->left;
    const int straightRight = width - profile->right; // exclusive
    const int straightTop = profile->top;
    const int straightBottom = height - profile->bottom;
    const int across = straightRight - straightLeft;
    const int down = straightBottom - straightTop;
    for (int i = 0; i < profile->top; ++i) {
        if (!uniformPixels(model, QRect(straightLeft, i, across, 1), &(profile->topBand[i].*layer)))
            return false;
    }
    for (int i = 0; i < profile->bottom; ++i) {
        if (!uniformPixels(model, QRect(straightLeft, height - 1 - i, across, 1),
                &(profile->bottomBand[i].*layer)))
            return false;
    }
    for (int i = 0; i < profile->left; ++i) {
        if (!uniformPixels(model, QRect(i, straightTop, 1, down), &(profile->leftBand[i].*layer)))
            return false;
    }
    for (int i = 0; i < profile->right; ++i) {
        if (!uniformPixels(
                model, QRect(width - 1 - i, straightTop, 1, down), &(profile->rightBand[i].*layer)))
            return false;
    }
    if (!uniformPixels(
            model, QRect(straightLeft, straightTop, across, down), &(profile->inside.*layer)))
        return false;
    const QRect areas[4] = {QRect(0, 0, profile->left, profile->top),
        QRect(straightRight, 0, profile->right, profile->top),
        QRect(0, straightBottom, profile->left, profile->bottom),
        QRect(straightRight, straightBottom, profile->right, profile->bottom)};
    for (int corner = 0; corner < 4; ++corner)
        (*corners)[corner] = BlendImage(model.copy(areas[corner]));
    return true;
}

FractionalShapeProfile buildFractionalShapeProfile(
    const RoundedShape &shape, qreal scale, const FractionalPhases &phases)
{
    FractionalShapeProfile profile;
    // Images must not outlive the application: they are dropped when it goes.
    if (!QCoreApplication::instance())
        return profile;
    // Lines have placed profiles.
    if (shape.kind.layers != FillLayer)
        return profile;
    const int quarters = qRound(scale * 4);
    const int modelWidth = fractionalModelSize(quarters, phases[0], phases[2]);
    const int modelHeight = fractionalModelSize(quarters, phases[1], phases[3]);
    if (!modelWidth || !modelHeight)
        return profile;
    const auto devicePixels = [](int quarterPixels) { return (quarterPixels + 3) / 4; };
    const int width = devicePixels(phases[0] + modelWidth * quarters);
    const int height = devicePixels(phases[1] + modelHeight * quarters);
    // A corner holds every device pixel that its logical corner touches.
    profile.left = devicePixels(phases[0] + ShapeCornerSize * quarters);
    profile.top = devicePixels(phases[1] + ShapeCornerSize * quarters);
    profile.right = width - (phases[0] + (modelWidth - ShapeCornerSize) * quarters) / 4;
    profile.bottom = height - (phases[1] + (modelHeight - ShapeCornerSize) * quarters) / 4;
    if (profile.left + profile.right >= width || profile.top + profile.bottom >= height)
        return profile;
    profile.topBand.resize(profile.top);
    profile.bottomBand.resize(profile.bottom);
    profile.leftBand.resize(profile.left);
    profile.rightBand.resize(profile.right);

    // The model with its logical and device origins at the phases.
    QImage model(width, height, QImage::Format_ARGB32_Premultiplied);
    model.fill(Qt::transparent);
    {
        QPainter painter(&model);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(QTransform(scale, 0, 0, scale, phases[0] / 4.0, phases[1] / 4.0));
        shape.draw(&painter, QRect(0, 0, modelWidth, modelHeight), FillLayer);
    }
    if (!readFractionalLayer(model, &profile, &FractionalBandPixel::fill, &profile.fillCorners))
        return profile;
    profile.usable = true;
    return profile;
}

StyleCache<FractionalShapeKey, FractionalShapeProfile> &fractionalShapeProfileCache()
{
    static StyleCache<FractionalShapeKey, FractionalShapeProfile> cache(MaxShapeProfiles);
    return cache;
}

// What a placed profile depends on: the shape's key (with no ratio), the scales, the translation
// within the first device pixel and the rectangle in the painter's coordinates.
struct PlacedShapeKey
{
    ShapeKey shape;
    qreal scales[2];
    qreal shift[2];
    QRect rect;
};

bool operator==(const PlacedShapeKey &a, const PlacedShapeKey &b)
{
    return a.shape == b.shape && a.scales[0] == b.scales[0] && a.scales[1] == b.scales[1]
        && a.shift[0] == b.shift[0] && a.shift[1] == b.shift[1] && a.rect == b.rect;
}

uint qHash(const PlacedShapeKey &key, uint seed = 0)
{
    const int rect[] = {key.rect.x(), key.rect.y(), key.rect.width(), key.rect.height()};
    const qreal numbers[] = {key.scales[0], key.scales[1], key.shift[0], key.shift[1]};
    seed = qHashRange(rect, rect + 4, qHash(key.shape, seed));
    return qHashRange(numbers, numbers + 4, seed);
}

// Whether the pixels of two rows of one width are the same.
bool sameRow(const QImage &a, int rowA, const QImage &b, int rowB)
{
    return std::equal(reinterpret_cast<const QRgb *>(a.constScanLine(rowA)),
        reinterpret_cast<const QRgb *>(a.constScanLine(rowA)) + a.width(),
        reinterpret_cast<const QRgb *>(b.constScanLine(rowB)));
}

// Reads one layer of the shape drawn at rect under the transform, whose device rectangle starts
// at the origin and is size, from three strips of it: the top corner rows with the first straight
// row, the bottom ones with the last, and a straight row between. False where the straight parts
// are not.
bool readPlacedLayer(const RoundedShape &shape, int layer, const QTransform &transform,
    const QRect &rect, const QSize &size, FractionalShapeProfile *profile,
    QRgb FractionalBandPixel::*band, std::array<BlendImage, 4> *corners)
{
    const int width = size.width();
    const int height = size.height();
    const auto draw = [&](int top, int rows) {
        QImage image(width, rows, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(transform * QTransform::fromTranslate(0, -top));
        shape.draw(&painter, rect, layer);
        painter.end();
        return image;
    };
    // A shape of modest size is drawn once, as on the device; a large one only in its strips,
    // each drawing the outline again.
    const QImage whole = qint64(width) * height <= MaxWholePlacedModel ? draw(0, height) : QImage();
    const auto strip = [&](int top, int rows) {
        return whole.isNull() ? draw(top, rows) : whole.copy(0, top, width, rows);
    };
    const int straightLeft = profile->left;
    const int across = width - profile->left - profile->right;
    // Sides whose corners part in the middle have no straight row between them.
    const int straightRows = height - profile->top - profile->bottom;
    const int straight = straightRows > 0 ? 1 : 0;
    const QImage head = strip(0, profile->top + straight);
    const QImage foot = strip(height - profile->bottom - straight, profile->bottom + straight);
    if (head.isNull() || foot.isNull())
        return false;
    if (straight) {
        // The first, a middle and the last straight row.
        const QImage middle = strip(profile->top + straightRows / 2, 1);
        if (middle.isNull() || !sameRow(head, profile->top, middle, 0)
            || !sameRow(head, profile->top, foot, 0))
            return false;
        const auto *row = reinterpret_cast<const QRgb *>(head.constScanLine(profile->top));
        for (int i = 0; i < profile->left; ++i)
            profile->leftBand[i].*band = row[i];
        for (int i = 0; i < profile->right; ++i)
            profile->rightBand[i].*band = row[width - 1 - i];
        if (across > 0
            && !uniformPixels(
                head, QRect(straightLeft, profile->top, across, 1), &(profile->inside.*band)))
            return false;
    }
    if (across > 0) {
        for (int i = 0; i < profile->top; ++i) {
            if (!uniformPixels(
                    head, QRect(straightLeft, i, across, 1), &(profile->topBand[i].*band)))
                return false;
        }
        for (int i = 0; i < profile->bottom; ++i) {
            const int row = profile->bottom - 1 + straight - i;
            if (!uniformPixels(
                    foot, QRect(straightLeft, row, across, 1), &(profile->bottomBand[i].*band)))
                return false;
        }
    }
    (*corners)[0] = BlendImage(head.copy(0, 0, profile->left, profile->top));
    (*corners)[1] = BlendImage(head.copy(width - profile->right, 0, profile->right, profile->top));
    (*corners)[2] = BlendImage(foot.copy(0, straight, profile->left, profile->bottom));
    (*corners)[3]
        = BlendImage(foot.copy(width - profile->right, straight, profile->right, profile->bottom));
    return true;
}

// The device pixels from the near edge of the first one that hold the corner of the shape's
// logical side at the far edge, and those that the corner at the near edge touches. Corners that
// would meet part at the middle device pixel.
struct PlacedSpan
{
    int pixels;
    int nearCorner;
    int farCorner;
};

PlacedSpan placedSpan(qreal nearEdge, int length, qreal scale, qreal reach)
{
    const int pixels = int(std::ceil(nearEdge + length * scale));
    int nearCorner = int(std::ceil(nearEdge + reach * scale));
    int farCorner = pixels - int(std::floor(nearEdge + (length - reach) * scale));
    if (nearCorner + farCorner >= pixels) {
        nearCorner = pixels / 2;
        farCorner = pixels - nearCorner;
    }
    return {pixels, nearCorner, farCorner};
}

FractionalShapeProfile buildPlacedShapeProfile(
    const RoundedShape &shape, const QTransform &transform, const QRect &rect)
{
    FractionalShapeProfile profile;
    const int layers = shape.kind.layers;
    // A line of a device pixel or less blends some pixels more than once.
    if ((layers & LineLayer)
        && !(shape.kind.lineWidth * std::min(transform.m11(), transform.m22()) > 1.0))
        return profile;
    const qreal reach = shape.kind.reach;
    const PlacedSpan across = placedSpan(
        rect.left() * transform.m11() + transform.dx(), rect.width(), transform.m11(), reach);
    const PlacedSpan down = placedSpan(
        rect.top() * transform.m22() + transform.dy(), rect.height(), transform.m22(), reach);
    // A larger shape would want images of its whole length: it is drawn as its path.
    if (across.pixels > MaxPlacedExtent || down.pixels > MaxPlacedExtent)
        return profile;
    profile.width = across.pixels;
    profile.height = down.pixels;
    profile.left = across.nearCorner;
    profile.right = across.farCorner;
    profile.top = down.nearCorner;
    profile.bottom = down.farCorner;
    // Corners that part in the middle along both sides would be the whole shape.
    if (profile.left + profile.right == across.pixels
        && profile.top + profile.bottom == down.pixels)
        return profile;
    profile.topBand.resize(profile.top);
    profile.bottomBand.resize(profile.bottom);
    profile.leftBand.resize(profile.left);
    profile.rightBand.resize(profile.right);
    const QSize size(across.pixels, down.pixels);
    if ((layers & FillLayer)
        && !readPlacedLayer(shape, FillLayer, transform, rect, size, &profile,
            &FractionalBandPixel::fill, &profile.fillCorners))
        return profile;
    if ((layers & LineLayer)
        && !readPlacedLayer(shape, LineLayer, transform, rect, size, &profile,
            &FractionalBandPixel::line, &profile.lineCorners))
        return profile;
    profile.usable = true;
    return profile;
}

StyleCache<PlacedShapeKey, FractionalShapeProfile> &placedShapeProfileCache()
{
    static StyleCache<PlacedShapeKey, FractionalShapeProfile> cache(MaxPlacedShapeProfiles);
    return cache;
}

} // namespace

const FractionalShapeProfile &FindFractionalShapeProfile(
    const RoundedShape &shape, qreal scale, const FractionalPhases &phases)
{
    const FractionalShapeKey key {
        {shape.kind, shape.fillColor.rgba64(), shape.lineColor.rgba64(), 0}, scale, phases};
    auto &cache = fractionalShapeProfileCache();
    if (const FractionalShapeProfile *found = cache.find(key))
        return *found;
    return cache.insert(key, buildFractionalShapeProfile(shape, scale, phases));
}

const FractionalShapeProfile &FindPlacedShapeProfile(
    const RoundedShape &shape, const QTransform &transform, const QRect &rect)
{
    static const FractionalShapeProfile unusable;
    // Images must not outlive the application: they are dropped when it goes.
    if (!QCoreApplication::instance())
        return unusable;
    // The translation within the first device pixel of the shape's rectangle: whole device pixels
    // further on give the same pixels. Taking whole numbers off is exact.
    const qreal left = std::floor(rect.left() * transform.m11() + transform.dx());
    const qreal top = std::floor(rect.top() * transform.m22() + transform.dy());
    const QTransform placed(
        transform.m11(), 0, 0, transform.m22(), transform.dx() - left, transform.dy() - top);
    const PlacedShapeKey key {{shape.kind, shape.fillColor.rgba64(), shape.lineColor.rgba64(), 0},
        {placed.m11(), placed.m22()}, {placed.dx(), placed.dy()}, rect};
    auto &cache = placedShapeProfileCache();
    if (const FractionalShapeProfile *found = cache.find(key))
        return *found;
    return cache.insert(key, buildPlacedShapeProfile(shape, placed, rect));
}

void SetKnownThinLineBlendsEnabled(bool enabled)
{
    KnownBlendsEnabled = enabled;
    thinLineBlendCache().clear();
}

const QVector<SolvedThinLineBlends> &ThinLineBlendsSolvedAtRunTime()
{
    return solvedAtRunTime();
}

bool FindKnownThinLineBlends(const ShapeKind &kind, int ratio, QVector<PixelBlends> *blends)
{
    for (const KnownThinLineBlends &known : KnownThinLineBlendKinds) {
        if (known.outline != kind.outline || known.layers != kind.layers
            || known.joinedEdges != kind.joinedEdges || known.lineWidth != kind.lineWidth
            || known.inset != kind.inset || known.xRadius != kind.xRadius
            || known.yRadius != kind.yRadius || known.ratio != ratio)
            continue;
        blends->resize(known.pixels);
        const unsigned char *bytes = KnownThinLineBlendBytes + known.first;
        for (PixelBlends &pixel : *blends) {
            pixel.count = *bytes++;
            for (unsigned char &coverage : pixel.coverages)
                coverage = *bytes++;
        }
        return true;
    }
    return false;
}

const ShapeProfile &FindShapeProfile(const RoundedShape &shape, int ratio)
{
    const ShapeKey key {shape.kind, shape.fillColor.rgba64(), shape.lineColor.rgba64(), ratio};
    auto &cache = shapeProfileCache();
    if (const ShapeProfile *found = cache.find(key))
        return *found;
    return cache.insert(key, buildShapeProfile(shape, ratio));
}

} // namespace ZOVEKQtManager
