// Painting helpers of the painting toolkit that the element painters outside it use.
#pragma once

#include <QtCore/qglobal.h>

QT_FORWARD_DECLARE_CLASS(QColor)
QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QRect)

namespace ZOVEKQtManager {

// Draws what QPainter::drawRoundedRect draws for rect inset by inset on every side with the
// radii (Qt::AbsoluteSize), a brush of fill (none when fill is invalid) and a solid line of
// line, lineWidth wide, with square caps and miter joins (none when line is invalid), and
// leaves that brush and pen set. Small rounded rectangles, whose arcs and line stay within a few
// pixels of the corners, are drawn from cached corners and fills of their straight parts, with
// the same pixels.
void DrawSmallRoundedRect(QPainter *painter, const QRect &rect, qreal inset, qreal xRadius,
    qreal yRadius, const QColor &fill, const QColor &line, qreal lineWidth);

} // namespace ZOVEKQtManager
