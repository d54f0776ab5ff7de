/*
 * Greys an icon and fades it to a quarter of its opacity, going through an image because a pixmap
 * gives no access to its pixels.
 */
#include "resources/disablediconpixmap.h"

namespace ZOVEKQtManager {

QImage DisabledIconImage(const QImage &source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = qGray(pixel);
            // ARGB32 is not premultiplied, so grey and alpha change independently; alpha 255
            // becomes 63.
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel) >> 2);
        }
    }
    return image;
}

QPixmap DisabledIconPixmap(const QPixmap &pixmap)
{
    return QPixmap::fromImage(DisabledIconImage(pixmap.toImage()));
}

} // namespace ZOVEKQtManager
