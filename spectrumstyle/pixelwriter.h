// Writing pixels of a painter's image directly, as Qt's raster engine writes solid fills and
// premultiplied images: for shapes whose pixels are known beforehand, a cheaper route to the same
// bytes. It is taken only where the painter's public state shows that the result is the engine's
// own: a raster engine painting into a QImage of 32-bit premultiplied or opaque pixels, with no
// clip but the system clip (a region of whole device pixels) and the style's own WholePixelClip.
// Everything else, any other clip set on the painter included (whose kind, and so whether it
// covers pixels in part, the painter does not tell), is drawn through the painter.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtGui/QRgb>
#include <QtGui/QTransform>

#include <algorithm>

QT_FORWARD_DECLARE_CLASS(QPainter)

namespace ZOVEKQtManager {

// Qt's x * a / 255 on each byte of a pixel.
inline QRgb ByteMul(QRgb x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// A premultiplied pixel drawn over the device pixel (the raster engine's SourceOver).
inline QRgb BlendOver(QRgb pixel, QRgb device)
{
    return pixel + ByteMul(device, 255 - qAlpha(pixel));
}

// The painter's whole integer scale when it maps onto device pixels with nothing but that scale
// and a translation, paints with anti-aliasing, SourceOver and full opacity on Qt's raster
// engine, else 0.
int WholeDeviceScale(const QPainter *painter);

// Whether the painter paints on Qt's raster engine with anti-aliasing, SourceOver and full
// opacity, under a scale along each axis (of 1 or more) and a translation.
bool ScalesAlongAxes(const QPainter *painter);

// The painter's one scale for both axes when it paints on Qt's raster engine with anti-aliasing,
// SourceOver and full opacity, under that scale and a translation; else 0. WholeDeviceScale and
// the scales between whole ratios that pieces and glyph images serve start from it.
qreal UniformDeviceScale(const QPainter *painter);

// The same, and 0 unless the scale maps the rectangle onto whole device pixels.
int WholePixelScale(const QPainter *painter, const QRect &rect);

// Whether the painter's clip is known to cover whole device pixels: the system clip and a
// WholePixelClip are. Another clip set on the painter may be a path, which covers pixels in part,
// where one blend of the colour two paint operations leave differs from their two blends.
bool ClipsWholePixels(const QPainter *painter);

// Whether the painter paints into an image of 32-bit premultiplied (or opaque) pixels, which Qt
// blends a solid colour and a premultiplied image into with the same arithmetic. Other formats
// convert every pixel a path touches, even with no coverage, to premultiplied and back.
bool BlendsExactly(const QPainter *painter);

// Device rectangles of whole pixels.
using DeviceRects = QVarLengthArray<QRect, 4>;

// A clip of whole device pixels that the style sets itself for the length of the scope: the
// painter is saved and clipped to the region with the operation, and restored at the end. Under a
// scale between whole ratios, where a logical edge can fall within a device pixel, the clip is the
// device pixels nearest to the region's edges. While the painter's clip region is still the one
// set here, under the same transform, the clip is known to cover whole pixels: a region or a
// rectangle clipped onto another such clip or onto none. (A path clipped on top changes the clip
// region, unless the path holds it whole.)
class WholePixelClip
{
public:
    WholePixelClip(QPainter *painter, const QRegion &region, Qt::ClipOperation operation);
    ~WholePixelClip();
    WholePixelClip(const WholePixelClip &) = delete;
    WholePixelClip &operator=(const WholePixelClip &) = delete;

    // The device rectangles of the innermost such clip of the painter when the painter's clip is
    // still that clip, else null.
    static const DeviceRects *deviceRegion(const QPainter *painter);

private:
    // Between whole ratios: the clip on the device pixels nearest to the region's edges.
    void setNearestDevicePixels(
        const QRegion &region, Qt::ClipOperation operation, const DeviceRects *outerDevice);

    QPainter *painter;
    WholePixelClip *outer;
    bool known = false;
    // The clip as set, in the painter's coordinates under the transform and on the device.
    QTransform transform;
    QRegion logical;
    DeviceRects device;
};

// Whether DevicePixels may write a painter's pixels.
enum class DeviceAccess {
    Direct,
    // The painter paints into an image that blends exactly, under a clip that may be a path.
    UnknownClip,
    // Another engine, device or pixel format.
    Declined
};

// A premultiplied image to blend, with the run of pixels that are not clear on each of its rows:
// the rest of a corner or glyph image is clear, and skipped without being read.
class BlendImage
{
public:
    BlendImage() = default;
    explicit BlendImage(const QImage &premultiplied);

    const QImage &image() const { return pixels; }
    bool isNull() const { return pixels.isNull(); }

    // The first pixel of the run on the row, and the pixel after it (the two equal on a clear row).
    int runStart(int y) const { return runs[2 * y]; }
    int runEnd(int y) const { return runs[2 * y + 1]; }

private:
    QImage pixels;
    QVector<int> runs;
};

// The pixels of the painter's image that its clip lets through within some bounds, written as the
// raster engine writes solid fills and premultiplied images: an opaque pixel stored, a translucent
// one blended (BlendOver), a clear one skipped. Fit for a painter whose fills and images need
// neither transform nor composition (WholeDeviceScale).
class DevicePixels
{
public:
    // Direct where the pixels can be written so; bounds in device pixels.
    DeviceAccess begin(QPainter *painter, const QRect &bounds);

    // Fills the device rectangle with the premultiplied colour.
    void fill(const QRect &rect, QRgb color) const;

    // Blends the image over the pixels with its top left at the device position.
    void blend(const QPoint &position, const BlendImage &image) const;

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
    DeviceRects clips;
};

// Inline: a shape writes a dozen fills and images, each of a few pixels.
inline void DevicePixels::fill(const QRect &rect, QRgb color) const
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
                    pixel[x] = color + ByteMul(pixel[x], inverse);
            }
        }
    }
}

inline void DevicePixels::blend(const QPoint &position, const BlendImage &image) const
{
    const QRect target(position, image.image().size());
    const uchar *sourceBits = image.image().constBits();
    const qsizetype sourceBytesPerLine = image.image().bytesPerLine();
    for (const QRect &clip : clips) {
        Part part;
        if (!meet(target, clip, &part))
            continue;
        for (int y = part.top; y < part.bottom; ++y) {
            const int row = y - position.y();
            const int from = std::max(part.left, position.x() + image.runStart(row));
            const int to = std::min(part.right, position.x() + image.runEnd(row));
            const auto *source
                = reinterpret_cast<const QRgb *>(sourceBits + row * sourceBytesPerLine);
            const int left = position.x();
            QRgb *pixel = line(y);
            for (int x = from; x < to; ++x) {
                const QRgb color = source[x - left];
                if (qAlpha(color) == 255)
                    pixel[x] = color;
                else if (color != 0)
                    pixel[x] = BlendOver(color, pixel[x]);
            }
        }
    }
}

} // namespace ZOVEKQtManager
