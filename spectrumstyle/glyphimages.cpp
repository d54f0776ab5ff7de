// Glyph images: rendered once per kind, geometry, colour and scale, and written onto the device.
#include "spectrumstyle/glyphimages.h"

#include "spectrumstyle/pixelwriter.h"
#include "spectrumstyle/roundedshapes.h"
#include "spectrumstyle/stylecaches.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

// What a glyph image (see DrawGlyph) depends on: its kind and line width, its colour, the scale,
// its bounds on the device relative to the image, and the radii of a rounded rectangle.
struct GlyphKey
{
    int kind;
    QRgb color;
    int quarters; // the scale in quarters of a device pixel per logical pixel
    qreal lineWidth;
    qreal bounds[4];
    qreal radii[2];
};

bool operator==(const GlyphKey &a, const GlyphKey &b)
{
    return a.kind == b.kind && a.color == b.color && a.quarters == b.quarters
        && a.lineWidth == b.lineWidth && std::equal(a.bounds, a.bounds + 4, b.bounds)
        && std::equal(a.radii, a.radii + 2, b.radii);
}

uint qHash(const GlyphKey &key, uint seed = 0)
{
    const uint head[] = {uint(key.kind), key.color, uint(key.quarters)};
    seed = qHashRange(head, head + 3, seed);
    seed = ::qHash(key.lineWidth, seed);
    seed = qHashRange(key.radii, key.radii + 2, seed);
    return qHashRange(key.bounds, key.bounds + 4, seed);
}

constexpr int MaxGlyphImageSide = 64; // device pixels; larger glyphs are drawn as paths
constexpr int MaxGlyphImages = 512; // kept, the least recently used evicted beyond
constexpr qreal MaxGlyphDevicePosition = 1 << 24; // device pixels; glyphs beyond are paths
constexpr int ScaleSteps = 4; // scales served: whole numbers of quarters (125 %, 150 %, 175 %...)
constexpr int MaxScaleSteps = 5 * ScaleSteps; // up to 500 %, the largest scale Windows offers

// The painter's scale in quarters when a glyph image can stand for its path drawing, else 0: Qt's
// raster engine painting with anti-aliasing, SourceOver and full opacity, under one scale for both
// axes and a translation of any sub-pixel phase (which the key keeps). Between whole ratios the
// image is rendered at the same scale, so the rasterizer meets the same fractions of device
// pixels; a scale of quarters keeps the style's half-pixel geometry exact on the device.
int quarterDeviceScale(const QPainter *painter)
{
    // Checked before the conversion to int (the negated test also refuses not-a-number).
    const qreal steps = UniformDeviceScale(painter) * ScaleSteps;
    if (!(steps >= ScaleSteps && steps <= MaxScaleSteps))
        return 0;
    const int quarters = qRound(steps);
    return steps == quarters ? quarters : 0;
}

// Glyph images by their key; null where the glyph is drawn as its path.
StyleCache<GlyphKey, BlendImage> &glyphImageCache()
{
    static StyleCache<GlyphKey, BlendImage> cache(MaxGlyphImages);
    return cache;
}

} // namespace

bool DrawGlyph(QPainter *painter, const QRectF &bounds, qreal reach, qreal lineWidth, int kind,
    const QColor &color, const GlyphDrawer &draw, const QPointF &radii)
{
    const int quarters = RoundedShapePiecesEnabled() ? quarterDeviceScale(painter) : 0;
    // A line of a device pixel or less is drawn by Qt's cosmetic stroker, which blends some
    // pixels more than once; Qt takes it for one when the width times the scale is at most 1.
    const qreal scale = qreal(quarters) / ScaleSteps;
    if (!quarters || color.alpha() != 255 || (lineWidth > 0 && lineWidth * scale <= 1.0))
        return false;
    const QTransform &device = painter->deviceTransform();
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
    DevicePixels pixels;
    if (pixels.begin(painter, QRect(origin, size)) != DeviceAccess::Direct)
        return false;
    const QRectF relative = onDevice.translated(-origin);
    const GlyphKey key {kind, color.rgba(), quarters, lineWidth,
        {relative.x(), relative.y(), relative.width(), relative.height()}, {radii.x(), radii.y()}};
    auto &cache = glyphImageCache();
    const BlendImage *found = cache.find(key);
    if (!found) {
        // Images must not outlive the application: they are dropped when it goes.
        if (!QCoreApplication::instance())
            return false;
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
        found = &cache.insert(key, clearEdge() ? BlendImage(image) : BlendImage());
    }
    const BlendImage &image = *found;
    if (image.isNull())
        return false;
    pixels.blend(origin, image);
    return true;
}

} // namespace ZOVEKQtManager
