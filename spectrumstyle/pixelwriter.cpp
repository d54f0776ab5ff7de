// The direct pixel writer and the tests of a painter's public state that decide whether it may
// be used.
#include "spectrumstyle/pixelwriter.h"

#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>

namespace ZOVEKQtManager {

namespace {

// The image the painter's raster engine paints into: during widget painting the backing store's
// (the painter's device is then the widget), and the image behind a pixmap.
QImage *paintedImage(const QPainter *painter)
{
    QPaintEngine *engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(device);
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

int WholeDeviceScale(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    // The pieces are exact for Qt's raster engine; printers, pictures and recorders get paths.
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

int WholePixelScale(const QPainter *painter, const QRect &rect)
{
    const int ratio = WholeDeviceScale(painter);
    if (!ratio)
        return 0;
    const QPointF origin = painter->deviceTransform().map(QPointF(rect.topLeft()));
    // Rounded as doubles: a far origin does not fit in int.
    if (origin.x() != std::round(origin.x()) || origin.y() != std::round(origin.y()))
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
    const bool onWholePixels = replaces || deviceRegion(painter) != nullptr;
    painter->save();
    if (region.rectCount() == 1)
        painter->setClipRect(region.boundingRect(), operation);
    else
        painter->setClipRegion(region, operation);
    transform = painter->deviceTransform();
    if (onWholePixels && mapsWholePixels(transform)) {
        logical = replaces ? region : painter->clipRegion();
        device = transform.type() == QTransform::TxTranslate
            ? logical.translated(int(transform.dx()), int(transform.dy()))
            : transform.map(logical);
        known = true;
    }
    InnermostClip = this;
}

WholePixelClip::~WholePixelClip()
{
    InnermostClip = outer;
    painter->restore();
}

const QRegion *WholePixelClip::deviceRegion(const QPainter *painter)
{
    const WholePixelClip *clip = InnermostClip;
    while (clip && clip->painter != painter)
        clip = clip->outer;
    if (!clip || !clip->known || !painter->hasClipping())
        return nullptr;
    const QTransform transform = painter->deviceTransform();
    if (transform == clip->transform) {
        if (painter->clipRegion() != clip->logical)
            return nullptr;
    } else if (!mapsWholePixels(transform)
        || transform.map(painter->clipRegion()) != clip->device) {
        return nullptr;
    }
    return &clip->device;
}

bool BlendsExactly(const QPainter *painter)
{
    return blendsExactly(paintedImage(painter));
}

bool DevicePixels::begin(QPainter *painter, const QRect &bounds)
{
    QImage *image = paintedImage(painter);
    if (!blendsExactly(image))
        return false;
    const QRegion *set = nullptr;
    if (painter->hasClipping() && !(set = WholePixelClip::deviceRegion(painter)))
        return false;
    // The engine clips to the system clip within the image, or to the image, and to the clip set
    // on the painter.
    const QRect area = bounds & image->rect();
    clips.clear();
    const auto add = [this, set](const QRect &part) {
        if (part.isEmpty())
            return;
        if (!set) {
            clips.append(part);
            return;
        }
        for (const QRect &inner : *set) {
            const QRect piece = part & inner;
            if (!piece.isEmpty())
                clips.append(piece);
        }
    };
    const QRegion system = painter->paintEngine()->systemClip();
    if (system.isEmpty()) {
        add(area);
    } else {
        for (const QRect &rect : system)
            add(area & rect);
    }
    // Painting keeps the image unshared (a copy taken meanwhile is a deep one); constBits spares
    // the detach that bits() would count as a change of the image's cache key.
    bits = const_cast<uchar *>(image->constBits());
    bytesPerLine = image->bytesPerLine();
    return true;
}

} // namespace ZOVEKQtManager
