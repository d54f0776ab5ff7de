// The disabled form of an icon pixmap shared by the library's styles.
#pragma once

#include <QtGui/QImage>
#include <QtGui/QPixmap>

namespace ZOVEKQtManager {

// Every pixel in its grey (qGray) at a quarter of its opacity, as an ARGB32 image.
QImage DisabledIconImage(const QImage &image);
// The same for a pixmap (whose storage may round the premultiplied pixels).
QPixmap DisabledIconPixmap(const QPixmap &pixmap);

} // namespace ZOVEKQtManager
