// Lines of the host look: the one pen they are drawn with, and the inset that puts a line on pixel
// centres.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QBrush>
#include <QtGui/QPen>

namespace ZOVEKQtManager {

// Solid, from a solid brush of the colour, with square caps and miter joins.
inline QPen SolidLinePen(const QColor &color, qreal width)
{
    return QPen(
        QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// The rectangle moved right and down by d and made 2 d narrower and lower.
inline QRectF InsetRect(const QRectF &rect, qreal d)
{
    return rect.adjusted(d, d, -d, -d);
}

} // namespace ZOVEKQtManager
