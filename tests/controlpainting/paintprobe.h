// Painting into an image through the public QStyle interface, and reading its pixels back.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdlib>
#include <functional>

namespace PaintProbe {

inline QImage paint(const QSize &size, const std::function<void(QPainter *)> &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(&painter);
    painter.end();
    return image;
}

inline QColor pixel(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

inline bool isBlank(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

inline bool isEmpty(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isBlank(image, x, y))
                return false;
    return true;
}

// How much of the pixel is painted, 0 to 1.
inline double coverage(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) / 255.0;
}

// Opaque and within one step per channel: anti-aliased edges on pixel centres land exactly.
inline bool sameColor(const QColor &a, const QColor &b, int tolerance = 1)
{
    return a.alpha() == 255 && b.alpha() == 255 && std::abs(a.red() - b.red()) <= tolerance
        && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colour of the most opaque pixel inside area, without its coverage: the colour of text or
// glyphs drawn on a transparent image.
inline QColor inkColor(const QImage &image, const QRect &area)
{
    QRgb best = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
    QColor color = QColor::fromRgba(qUnpremultiply(best));
    color.setAlpha(255);
    return color;
}

// The smallest rectangle holding every painted pixel; null when nothing is painted.
inline QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isBlank(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace PaintProbe
