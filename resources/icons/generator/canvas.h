// Drawing vocabulary of the icon descriptions: every coordinate is in the icon's 1x pixels, and
// the canvas scales it to the resolution being rendered, so the @2x file is drawn, not enlarged.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// The colours of one brightness variant.
struct Ink
{
    QColor glyph; // the drawing itself
    QColor soft; // secondary parts of a glyph
    QColor onAccent; // marks drawn on an accent fill
    QColor info;
    QColor alert;
    QColor error;
    QColor commit;
    QColor badge; // font-type badges
};

Ink lightInk(); // dark glyphs for a light panel
Ink darkInk(); // light glyphs for a dark panel

class Canvas
{
public:
    Canvas(QPainter &painter, const Ink &ink, qreal width, qreal height);

    const Ink &ink() const { return colours; }
    qreal width() const { return w; }
    qreal height() const { return h; }

    // Lines and outlines with square caps and miter joins.
    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal pen = 1.0);
    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal pen, const QColor &colour);
    void stroke(const QPainterPath &path, qreal pen = 1.0);
    void stroke(const QPainterPath &path, qreal pen, const QColor &colour);
    void roundCapStroke(const QPainterPath &path, qreal pen, const QColor &colour);
    void fill(const QPainterPath &path);
    void fill(const QPainterPath &path, const QColor &colour);
    void fillRect(qreal x, qreal y, qreal width, qreal height);
    void fillRect(qreal x, qreal y, qreal width, qreal height, const QColor &colour);
    void rectOutline(qreal x, qreal y, qreal width, qreal height, qreal pen = 1.0);
    void polygon(std::initializer_list<QPointF> points);
    void polygon(std::initializer_list<QPointF> points, const QColor &colour);
    void disc(qreal cx, qreal cy, qreal radius);
    void disc(qreal cx, qreal cy, qreal radius, const QColor &colour);
    void ring(qreal cx, qreal cy, qreal radius, qreal pen = 1.0);
    void ring(qreal cx, qreal cy, qreal radius, qreal pen, const QColor &colour);

    // Composite glyphs.
    // A shaft from (x1, y1) to (x2, y2) with a filled head at the second point.
    void arrow(qreal x1, qreal y1, qreal x2, qreal y2, qreal head = 2.5, qreal pen = 1.0);
    // A shaft with heads at both ends.
    void doubleArrow(qreal x1, qreal y1, qreal x2, qreal y2, qreal head = 2.0, qreal pen = 1.0);
    // A filled triangle pointing in direction (dx, dy) (one of the four axes), centred on (cx, cy).
    void arrowHead(qreal cx, qreal cy, qreal size, int dx, int dy);
    void arrowHead(qreal cx, qreal cy, qreal size, int dx, int dy, const QColor &colour);
    void magnifier(qreal cx, qreal cy, qreal radius, qreal handle, qreal pen = 1.0);
    void page(qreal x, qreal y, qreal width, qreal height, qreal fold);
    void trash(qreal x, qreal y, qreal width, qreal height);
    // An open circle of arrows; clockwise for update, counter-clockwise for reset.
    void circularArrow(qreal cx, qreal cy, qreal radius, bool clockwise, qreal pen = 1.0);
    void padlock(qreal x, qreal y, qreal width, qreal height, bool open);
    void eye(qreal cx, qreal cy, qreal width, qreal height, bool outlineOnly);
    void chainLink(
        qreal cx, qreal cy, qreal length, qreal thickness, bool vertical, qreal pen = 1.0);
    // Letters as strokes in the box (x, y, width, height).
    void letterT(qreal x, qreal y, qreal width, qreal height, qreal pen, const QColor &colour);
    void letterT(qreal x, qreal y, qreal width, qreal height, qreal pen = 1.0);
    void letterA(qreal x, qreal y, qreal width, qreal height, qreal pen = 1.0);
    void letterV(qreal x, qreal y, qreal width, qreal height, qreal pen = 1.0);
    // Horizontal text lines: each entry is (left, right) of one line, from top to bottom.
    void textLines(qreal top, qreal spacing, std::initializer_list<QPair<qreal, qreal>> lines);

private:
    QPen pen(qreal width, const QColor &colour) const;

    QPainter &p;
    Ink colours;
    qreal w;
    qreal h;
};
