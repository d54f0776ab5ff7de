// Simulated GDI: memory device contexts over images, the device contexts of Qt backing stores
// and block transfers between them.
#include "platform/gdi.h"
#include "platform/sim/inputcontrol.h"

#include <QtGui/QBackingStore>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/qpa/qplatformbackingstore.h>

#include <map>
#include <memory>

namespace platform {

namespace sim {

namespace {

// A device context draws into an image of its own (memory DC) or into a backing store's.
struct DeviceContext
{
    QImage image;
    QBackingStore *backingStore = nullptr;
};

struct GdiState
{
    std::map<DeviceContext *, std::unique_ptr<DeviceContext>> contexts;
    std::map<QBackingStore *, DeviceContext *> backingStoreContexts;
    bool backingStoreDCsAvailable = true;
};

GdiState &gdi()
{
    static GdiState state;
    return state;
}

DeviceContext *contextFromHandle(HDC dc)
{
    auto found = gdi().contexts.find(reinterpret_cast<DeviceContext *>(dc));
    return found == gdi().contexts.end() ? nullptr : found->second.get();
}

HDC handleFromContext(DeviceContext *context)
{
    return reinterpret_cast<HDC>(context);
}

// The pixels a device context stands for, in device pixels; null if it has none now.
QImage *surfaceOf(DeviceContext *context)
{
    if (!context->backingStore)
        return &context->image;
    QPlatformBackingStore *platformStore = context->backingStore->handle();
    QPaintDevice *device = platformStore ? platformStore->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(device);
}

} // namespace

HDC createMemoryDC(int width, int height)
{
    auto context = std::make_unique<DeviceContext>();
    context->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    context->image.fill(Qt::transparent);
    DeviceContext *key = context.get();
    gdi().contexts.emplace(key, std::move(context));
    return handleFromContext(key);
}

QImage memoryDCImage(HDC dc)
{
    DeviceContext *context = contextFromHandle(dc);
    return context && !context->backingStore ? context->image : QImage();
}

void deleteMemoryDC(HDC dc)
{
    DeviceContext *context = contextFromHandle(dc);
    if (context && !context->backingStore)
        gdi().contexts.erase(context);
}

void setBackingStoreDCsAvailable(bool available)
{
    gdi().backingStoreDCsAvailable = available;
}

} // namespace sim

HDC BackingStoreDC(QBackingStore *backingStore)
{
    if (!backingStore || !sim::gdi().backingStoreDCsAvailable)
        return nullptr;
    sim::DeviceContext *&context = sim::gdi().backingStoreContexts[backingStore];
    if (!context) {
        auto created = std::make_unique<sim::DeviceContext>();
        created->backingStore = backingStore;
        context = created.get();
        sim::gdi().contexts.emplace(context, std::move(created));
    }
    return sim::handleFromContext(context);
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
    int sourceY, DWORD rasterOperation)
{
    sim::DeviceContext *target = sim::contextFromHandle(destination);
    sim::DeviceContext *origin = sim::contextFromHandle(source);
    // The simulation copies; other raster operations are not modelled.
    if (!target || !origin || rasterOperation != SRCCOPY || width < 0 || height < 0)
        return FALSE;
    QImage *to = sim::surfaceOf(target);
    QImage *from = sim::surfaceOf(origin);
    if (!to || !from)
        return FALSE;
    QPainter painter(to);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Device pixels on both sides, whatever ratio the images are tagged with.
    const qreal ratio = to->devicePixelRatio();
    painter.scale(1 / ratio, 1 / ratio);
    QImage block = from->copy(sourceX, sourceY, width, height);
    block.setDevicePixelRatio(1);
    painter.drawImage(QPoint(x, y), block);
    return TRUE;
}

} // namespace platform
