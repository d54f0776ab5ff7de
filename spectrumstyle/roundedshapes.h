// Small rounded shapes (frames, button bodies, tool panels, scroll-bar grooves and handles) drawn
// from cached corners and fills of their straight parts (shapeprofiles.h): blending an
// anti-aliased path pixel by pixel costs fifty times as much for a field-sized frame. They give
// the same pixels as the shapes' own paths drawn by Qt, at whole device pixel ratios and under any
// other scale along the axes (shapeprofiles.h). The pieces are declined, and the path drawn,
// wherever that could not hold: a rotated painter or one that scales down, other composition or
// opacity, no anti-aliasing, another paint engine or pixel format, a straight part that does not
// blend like one fill of its colour, a clip set on the painter over a shape of two operations (see
// pixelwriter.h), a shape too small for pieces.
#pragma once

#include "spectrumstyle/shapeprofiles.h"

#include <QtGui/QColor>

QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QRect)

namespace ZOVEKQtManager {

// Draws what shape.draw would draw for rect.
void DrawRoundedShape(const QRect &rect, const RoundedShape &shape, QPainter *painter);

// A rounded rectangle inset in the shape's rectangle, with a fill and a line of SolidLinePen
// (Qt::AbsoluteSize radii), each left out for an invalid colour.
struct RoundedRectLook
{
    qreal inset;
    qreal xRadius;
    qreal yRadius;
    QColor fill;
    QColor line;
    qreal lineWidth;

    void draw(QPainter *painter, const QRect &shape, int layers) const;
};

// Draws the rounded rectangle of the look in rect. Its pieces are its own where all it draws
// stays within rect, and its arcs and line within the corners; a rectangle too small for pieces
// is an image of itself where it is one paint operation (glyphimages.h).
void DrawRoundedRect(const QRect &rect, const RoundedRectLook &look, QPainter *painter);

// Draws what QPainter::drawRoundedRect draws for rect inset by inset on every side with the
// radii (Qt::AbsoluteSize), a brush of fill (none when fill is invalid) and a solid line of
// line, lineWidth wide, with square caps and miter joins (none when line is invalid), and
// leaves that brush and pen set.
void DrawSmallRoundedRect(QPainter *painter, const QRect &rect, qreal inset, qreal xRadius,
    qreal yRadius, const QColor &fill, const QColor &line, qreal lineWidth);

// On by default; off, every rounded shape and glyph is drawn as its path (for tests that compare
// the two).
void SetRoundedShapePiecesEnabled(bool enabled);
bool RoundedShapePiecesEnabled();

} // namespace ZOVEKQtManager
