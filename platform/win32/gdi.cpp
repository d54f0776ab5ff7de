// GDI, forwarded to Win32 one to one, and the device context that the Windows platform plug-in
// keeps for a backing store. Our headers come first: windows.h defines macros with the names of
// our constants.
#include "platform/gdi.h"

#include <QtGui/QBackingStore>
#include <QtGui/QGuiApplication>
#include <QtGui/qpa/qplatformnativeinterface.h>

#include <windows.h>

namespace platform {

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
    int sourceY, DWORD rasterOperation)
{
    return ::BitBlt(reinterpret_cast<::HDC>(destination), x, y, width, height,
        reinterpret_cast<::HDC>(source), sourceX, sourceY, rasterOperation);
}

HDC BackingStoreDC(QBackingStore *backingStore)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!backingStore || !native)
        return nullptr;
    return reinterpret_cast<HDC>(
        native->nativeResourceForBackingStore(QByteArrayLiteral("getDC"), backingStore));
}

} // namespace platform
