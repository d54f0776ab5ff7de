// The direct pixel writer and the tests of a painter's public state that decide whether it may
// be used.
#include "spectrumstyle/pixelwriter.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ZOVEKQtManager {

namespace {

// The image the painter's raster engine paints into: during widget painting the backing store's
// (the painter's device is then the widget), and the image behind a pixmap.
inline QImage *paintedImage(const QPaintEngine *engine)
{
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(device);
}

// The part of a that b covers, empty when none; inline, as every shape and glyph asks a few.
inline QRect intersected(const QRect &a, const QRect &b)
{
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
        QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

bool blendsExactly(const QImage *image)
{
    return image
        && (image->format() == QImage::Format_ARGB32_Premultiplied
            || image->format() == QImage::Format_RGB32);
}

// The innermost WholePixelClip.
WholePixelClip *InnermostClip = nullptr;

// Whether the transform is an integer scale and translation, which maps a region of whole
// logical pixels onto whole device pixels.
bool mapsWholePixels(const QTransform &transform)
{
    const auto whole = [](qreal value) { return value == qRound(value); };
    return transform.type() <= QTransform::TxScale && whole(transform.m11())
        && whole(transform.m22()) && whole(transform.dx()) && whole(transform.dy());
}

} // namespace

BlendImage::BlendImage(const QImage &premultiplied) : pixels(premultiplied)
{
    runs.resize(2 * pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        int start = 0;
        int end = pixels.width();
        while (start < end && line[start] == 0)
            ++start;
        while (end > start && line[end - 1] == 0)
            --end;
        runs[2 * y] = start;
        runs[2 * y + 1] = end;
    }
}

namespace {

// Whether the painter paints on Qt's raster engine with anti-aliasing, SourceOver and full
// opacity, under a transform of no more than a scale and a translation.
bool paintsRasterWithinScale(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    // The pieces are exact for Qt's raster engine; printers, pictures and recorders get paths.
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    if (!painter->testRenderHint(QPainter::Antialiasing) || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    return painter->deviceTransform().type() <= QTransform::TxScale;
}

} // namespace

bool ScalesAlongAxes(const QPainter *painter)
{
    if (!paintsRasterWithinScale(painter))
        return false;
    const QTransform &transform = painter->deviceTransform();
    // The negated tests also refuse not-a-number.
    return transform.m11() >= 1 && transform.m22() >= 1 && std::isfinite(transform.m11())
        && std::isfinite(transform.m22()) && std::isfinite(transform.dx())
        && std::isfinite(transform.dy());
}

qreal UniformDeviceScale(const QPainter *painter)
{
    if (!paintsRasterWithinScale(painter))
        return 0;
    const QTransform &transform = painter->deviceTransform();
    if (transform.m11() != transform.m22())
        return 0;
    return transform.m11();
}

int WholeDeviceScale(const QPainter *painter)
{
    const qreal scale = UniformDeviceScale(painter);
    // Checked before the conversion to int (the negated test also refuses not-a-number).
    if (!(scale >= 1 && scale <= INT_MAX))
        return 0;
    const int ratio = qRound(scale);
    if (ratio < 1 || scale != ratio)
        return 0;
    return ratio;
}

int WholePixelScale(const QPainter *painter, const QRect &rect)
{
    const int ratio = WholeDeviceScale(painter);
    if (!ratio)
        return 0;
    // The transform is the scale and a translation.
    const QTransform &transform = painter->deviceTransform();
    const qreal x = rect.left() * transform.m11() + transform.dx();
    const qreal y = rect.top() * transform.m22() + transform.dy();
    // Rounded as doubles: a far origin does not fit in int.
    if (x != std::round(x) || y != std::round(y))
        return 0;
    return ratio;
}

bool ClipsWholePixels(const QPainter *painter)
{
    return !painter->hasClipping() || WholePixelClip::deviceRegion(painter);
}

WholePixelClip::WholePixelClip(
    QPainter *painter, const QRegion &region, Qt::ClipOperation operation)
    : painter(painter), outer(InnermostClip)
{
    // Replacing no clip or another, the clip is the region; clipped onto one of whole pixels, it
    // is what the painter makes of the two.
    const bool replaces = operation == Qt::ReplaceClip || !painter->hasClipping();
    const DeviceRects *outerDevice = replaces ? nullptr : deviceRegion(painter);
    const bool onWholePixels = replaces || outerDevice != nullptr;
    painter->save();
    transform = painter->deviceTransform();
    if (onWholePixels && !mapsWholePixels(transform) && transform.type() == QTransform::TxScale
        && transform.m11() >= 1 && transform.m22() >= 1) {
        setNearestDevicePixels(region, operation, outerDevice);
        InnermostClip = this;
        return;
    }
    if (region.rectCount() == 1)
        painter->setClipRect(region.boundingRect(), operation);
    else
        painter->setClipRegion(region, operation);
    if (onWholePixels && mapsWholePixels(transform)) {
        logical = replaces ? region : painter->clipRegion();
        if (transform.type() == QTransform::TxTranslate || transform.type() == QTransform::TxNone) {
            const QPoint shift(int(transform.dx()), int(transform.dy()));
            for (const QRect &rect : logical)
                device.append(rect.translated(shift));
        } else {
            for (const QRect &rect : transform.map(logical))
                device.append(rect);
        }
        known = true;
    }
    InnermostClip = this;
}

void WholePixelClip::setNearestDevicePixels(
    const QRegion &region, Qt::ClipOperation operation, const DeviceRects *outerDevice)
{
    // Between whole ratios an edge of the region can fall within a device pixel, which a clip
    // there would cover in part: the clip is set on the device pixels nearest to its edges, in the
    // device's coordinates.
    QRegion onDevice;
    for (const QRect &rect : region) {
        const QPointF from = transform.map(QPointF(rect.topLeft()));
        const QPointF to
            = transform.map(QPointF(rect.x() + rect.width(), rect.y() + rect.height()));
        onDevice += QRect(QPoint(qRound(from.x()), qRound(from.y())),
            QPoint(qRound(to.x()) - 1, qRound(to.y()) - 1));
    }
    // The device transform is the world transform, where it is in use, followed by the device's
    // own; the clip is set through a world transform that undoes the device's, and the world
    // transform and its use are put back.
    const bool worldInUse = painter->worldMatrixEnabled();
    const QTransform world = painter->worldTransform();
    const QTransform own = (worldInUse ? world.inverted() : QTransform()) * transform;
    painter->setWorldTransform(own.inverted());
    if (onDevice.rectCount() == 1)
        painter->setClipRect(onDevice.boundingRect(), operation);
    else
        painter->setClipRegion(onDevice, operation);
    painter->setWorldTransform(world);
    painter->setWorldMatrixEnabled(worldInUse);
    logical = painter->clipRegion();
    if (outerDevice) {
        QRegion outerRegion;
        outerRegion.setRects(outerDevice->constData(), outerDevice->size());
        onDevice &= outerRegion;
    }
    for (const QRect &rect : onDevice)
        device.append(rect);
    known = true;
}

WholePixelClip::~WholePixelClip()
{
    InnermostClip = outer;
    painter->restore();
}

const DeviceRects *WholePixelClip::deviceRegion(const QPainter *painter)
{
    const WholePixelClip *clip = InnermostClip;
    while (clip && clip->painter != painter)
        clip = clip->outer;
    if (!clip || !clip->known || !painter->hasClipping())
        return nullptr;
    // Anything painted under the clip may have clipped on top of it: it is read back.
    const QTransform &transform = painter->deviceTransform();
    if (transform == clip->transform) {
        if (painter->clipRegion() != clip->logical)
            return nullptr;
    } else {
        QRegion device;
        device.setRects(clip->device.constData(), clip->device.size());
        if (!mapsWholePixels(transform) || transform.map(painter->clipRegion()) != device)
            return nullptr;
    }
    return &clip->device;
}

bool BlendsExactly(const QPainter *painter)
{
    return blendsExactly(paintedImage(painter->paintEngine()));
}

DeviceAccess DevicePixels::begin(QPainter *painter, const QRect &bounds)
{
    const QPaintEngine *engine = painter->paintEngine();
    QImage *image = paintedImage(engine);
    if (!blendsExactly(image))
        return DeviceAccess::Declined;
    const DeviceRects *set = nullptr;
    if (painter->hasClipping() && !(set = WholePixelClip::deviceRegion(painter)))
        return DeviceAccess::UnknownClip;
    // The engine clips to the system clip within the image, or to the image, and to the clip set
    // on the painter.
    const QRect area = intersected(bounds, QRect(0, 0, image->width(), image->height()));
    clips.clear();
    const auto add = [this, set](const QRect &part) {
        if (part.isEmpty())
            return;
        if (!set) {
            clips.append(part);
            return;
        }
        for (const QRect &inner : *set) {
            const QRect piece = intersected(part, inner);
            if (!piece.isEmpty())
                clips.append(piece);
        }
    };
    if (!area.isEmpty()) {
        const QRegion system = engine->systemClip();
        if (system.isEmpty()) {
            add(area);
        } else {
            for (const QRect &rect : system)
                add(intersected(area, rect));
        }
    }
    // Painting keeps the image unshared (a copy taken meanwhile is a deep one); constBits spares
    // the detach that bits() would count as a change of the image's cache key.
    bits = const_cast<uchar *>(image->constBits());
    bytesPerLine = image->bytesPerLine();
    return DeviceAccess::Direct;
}

} // namespace ZOVEKQtManager
