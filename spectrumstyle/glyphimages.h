// Arrows, round marks, check marks and rounded rectangles too small for pieces, drawn as images of
// themselves. Each is a single paint operation of one opaque colour, a fill or a line wider than a
// device pixel, that blends each pixel once: the operation drawn alone onto a transparent image
// gives the same bytes as Qt's path drawing when that image is written at whole device pixels. The
// image is rendered with the painter's own transform moved by whole device pixels, at whole device
// pixel ratios and at the quarters between them alike, and kept among the style's caches by the
// glyph's kind, its bounds relative to the image (which keep their sub-pixel phase), its colour and
// the scale. Qt's rasterizer truncates device coordinates toward zero, so glyphs that reach
// negative device coordinates are declined, and so is everything the direct pixel writer cannot
// take (pixelwriter.h: transforms, engines, formats, clips set on the painter).
#pragma once

#include <QtCore/QPointF>

#include <functional>

QT_FORWARD_DECLARE_CLASS(QColor)
QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QRectF)

namespace ZOVEKQtManager {

using GlyphDrawer = std::function<void(QPainter *)>;

// The kinds of glyphs; an arrow's adds its Qt::ArrowType.
enum GlyphKind {
    EllipseGlyph = 0,
    FilledArrowGlyph = 0x10,
    LineArrowGlyph = 0x20,
    RoundedRectGlyph = 0x30,
    CheckMarkGlyph = 0x40
};

// Draws what draw draws (with its own pen and brush) within bounds grown by reach on each side;
// false when it must be drawn as its path. kind, bounds and the radii of a rounded rectangle
// determine the geometry; lineWidth is the logical width of its line, 0 for a fill.
bool DrawGlyph(QPainter *painter, const QRectF &bounds, qreal reach, qreal lineWidth, int kind,
    const QColor &color, const GlyphDrawer &draw, const QPointF &radii = QPointF());

} // namespace ZOVEKQtManager
