// GDI: device contexts and block transfers between them.
#pragma once

#include "platform/types.h"

#include <QtCore/qglobal.h>

QT_FORWARD_DECLARE_CLASS(QBackingStore)

namespace platform {

// A request to a window to draw itself into the device context in wParam.
constexpr UINT WM_PRINT = 0x0317;

// Raster operations
constexpr DWORD SRCCOPY = 0x00CC0020;

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
    int sourceY, DWORD rasterOperation);

// The device context of a Qt backing store, as the Windows platform plug-in gives it (native
// resource "getDC"); owned by the backing store, null if it has none.
HDC BackingStoreDC(QBackingStore *backingStore);

} // namespace platform
