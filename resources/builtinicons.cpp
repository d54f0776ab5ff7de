// Built-in icons and pixmaps for plug-in widgets, in the variant of the widget's brightness and of
// the screens' device pixel ratio.
#include "ZOVEKQtManager.h"
#include "resources/builtinicontable.h"

#include <QtGui/QGuiApplication>

#include <cstdlib>
#include <memory>

namespace ZOVEKQtManager {

namespace {

constexpr qreal kDoubleResolutionRatio = 2.0;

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

} // namespace

bool SharedResources::AddBuiltinIcon(
    QIcon &icon, int id, const QWidget *widget, QIcon::Mode mode, QIcon::State state)
{
    if (!pixmapsPossible())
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
            doubled.setDevicePixelRatio(kDoubleResolutionRatio);
            icon.addPixmap(doubled, mode, state);
        }
    }
    return true;
}

QIcon SharedResources::GetBuiltinIcon(int id, const QWidget *widget)
{
    QIcon icon;
    AddBuiltinIcon(icon, id, widget, QIcon::Normal, QIcon::Off);
    return icon;
}

QPixmap SharedResources::GetBuiltinPixmap(int id, const QWidget *widget)
{
    // Every QPixmap constructor but the one taking platform data aborts the process without an
    // application, the null pixmap's included; returned as a prvalue it is built in place.
    if (!pixmapsPossible())
        return QPixmap(static_cast<QPlatformPixmap *>(nullptr));
    int flags = brightnessFlags(widget);
    return loadBuiltinPixmap(id, flags);
}

} // namespace ZOVEKQtManager
