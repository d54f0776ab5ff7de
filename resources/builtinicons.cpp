// Built-in icons and pixmaps for plug-in widgets, in the variant of the widget's brightness and of
// the screens' device pixel ratio.
#include "ZOVEKQtManager.h"
#include "protocol/applicationthread.h"
#include "resources/builtinicontable.h"

#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtGui/QGuiApplication>

#include <cstdlib>
#include <memory>

namespace ZOVEKQtManager {

namespace {

constexpr qreal DoubleResolutionRatio = 2.0;

struct FreeBuffer
{
    void operator()(char *data) const { std::free(data); }
};

// The built-in resource id in the variant of flags as a pixmap; null if none loads.
QPixmap loadBuiltinPixmap(int id, int &flags)
{
    char *data = nullptr;
    const std::uint64_t size = SharedResources::GetBuiltinResource(id, flags, data);
    if (size == 0)
        return QPixmap();
    std::unique_ptr<char, FreeBuffer> buffer(data);
    QPixmap pixmap;
    pixmap.loadFromData(reinterpret_cast<const uchar *>(buffer.get()), uint(size));
    return pixmap;
}

// Pixmaps exist only in a Qt GUI application; without one nothing is read or made.
bool pixmapsPossible()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

int brightnessFlags(const QWidget *widget)
{
    return QtManager::IsInDarkMode(widget) ? BuiltinResourceDark : 0;
}

// Icons built by GetBuiltinIcon, by id, brightness variant and the screens' highest device pixel
// ratio: reading and decoding the PNG again costs more than the copy of a shared QIcon. Only
// icons that loaded are kept; the cache lives no longer than the application's pixmaps may.
struct IconKey
{
    int id;
    int flags;
    qreal ratio;
    bool operator==(const IconKey &other) const
    {
        return id == other.id && flags == other.flags && qFuzzyCompare(ratio, other.ratio);
    }
};

uint qHash(const IconKey &key, uint seed = 0)
{
    return ::qHash(key.id, seed) ^ ::qHash(key.flags << 1, seed)
        ^ ::qHash(int(key.ratio * 8), seed);
}

QHash<IconKey, QIcon> &iconCache()
{
    static QHash<IconKey, QIcon> cache;
    return cache;
}

// Pixmaps built by GetBuiltinPixmap, by id and brightness variant (always single resolution),
// under the icon cache's rules: a shared copy instead of reading and decoding the PNG again.
QHash<QPair<int, int>, QPixmap> &pixmapCache()
{
    static QHash<QPair<int, int>, QPixmap> cache;
    return cache;
}

} // namespace

bool SharedResources::AddBuiltinIcon(
    QIcon &icon, int id, const QWidget *widget, QIcon::Mode mode, QIcon::State state)
{
    if (!AcceptOnApplicationThread("AddBuiltinIcon") || !pixmapsPossible())
        return false;
    int flags = brightnessFlags(widget);
    const QPixmap single = loadBuiltinPixmap(id, flags);
    if (single.isNull())
        return false;
    icon.addPixmap(single, mode, state);

    // The highest ratio of all screens.
    if (qGuiApp->devicePixelRatio() > 1.0) {
        // Ask for the variant the first call delivered, so a dark request that fell back to
        // light stays light at double resolution.
        int doubleFlags = (flags & ~BuiltinResourceFromBundle) | BuiltinResourceDouble;
        QPixmap doubled = loadBuiltinPixmap(id, doubleFlags);
        if (!doubled.isNull()) {
            doubled.setDevicePixelRatio(DoubleResolutionRatio);
            icon.addPixmap(doubled, mode, state);
        }
    }
    return true;
}

QIcon SharedResources::GetBuiltinIcon(int id, const QWidget *widget)
{
    // The cache and the icons' pixmaps are the application thread's.
    if (!AcceptOnApplicationThread("GetBuiltinIcon") || !pixmapsPossible())
        return QIcon();
    const IconKey key {id, brightnessFlags(widget), qGuiApp->devicePixelRatio()};
    const auto cached = iconCache().constFind(key);
    if (cached != iconCache().constEnd())
        return *cached;
    QIcon icon;
    if (AddBuiltinIcon(icon, id, widget, QIcon::Normal, QIcon::Off))
        iconCache().insert(key, icon);
    return icon;
}

void DropBuiltinIconCache()
{
    iconCache().clear();
    pixmapCache().clear();
}

int BuiltinIconCacheSize()
{
    return iconCache().size() + pixmapCache().size();
}

QPixmap SharedResources::GetBuiltinPixmap(int id, const QWidget *widget)
{
    // Every QPixmap constructor but the one taking platform data aborts the process without an
    // application, the null pixmap's included; returned as a prvalue it is built in place.
    if (!AcceptOnApplicationThread("GetBuiltinPixmap") || !pixmapsPossible())
        return QPixmap(static_cast<QPlatformPixmap *>(nullptr));
    int flags = brightnessFlags(widget);
    const QPair<int, int> key {id, flags};
    const auto cached = pixmapCache().constFind(key);
    if (cached != pixmapCache().constEnd())
        return *cached;
    QPixmap pixmap = loadBuiltinPixmap(id, flags);
    if (!pixmap.isNull())
        pixmapCache().insert(key, pixmap);
    return pixmap;
}

} // namespace ZOVEKQtManager
