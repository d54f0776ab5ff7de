/*
 * Draws icon shapes through a QPainter, from single lines up to padlocks and letters. Coordinates
 * reach the painter unchanged, so its transform decides the resolution. The basic calls set the
 * pen and brush they depend on before drawing, so the order of calls matters only for what covers
 * what. Overloads without a colour pass on the glyph colour of the ink, and the composite shapes
 * are built from the basic calls.
 */
#include "canvas.h"

#include <QtMath>

Ink lightInk()
{
    Ink ink;
    ink.glyph = QColor(0x4b, 0x4b, 0x4b);
    ink.soft = QColor(0x8e, 0x8e, 0x8e);
    ink.onAccent = QColor(0xff, 0xff, 0xff);
    ink.info = QColor(0x2d, 0x6f, 0xd1);
    ink.alert = QColor(0xe6, 0x8a, 0x00);
    ink.error = QColor(0xd7, 0x37, 0x3f);
    ink.commit = QColor(0x26, 0x80, 0x4f);
    ink.badge = QColor(0x37, 0x6e, 0xb4);
    return ink;
}

Ink darkInk()
{
    Ink ink;
    ink.glyph = QColor(0xd6, 0xd6, 0xd6);
    ink.soft = QColor(0x8a, 0x8a, 0x8a);
    // Dark here, unlike in lightInk, because the accent fills of this variant are bright and the
    // marks on them need contrast.
    ink.onAccent = QColor(0x1e, 0x1e, 0x1e);
    ink.info = QColor(0x5a, 0x9c, 0xf5);
    ink.alert = QColor(0xf2, 0xb1, 0x3c);
    ink.error = QColor(0xf2, 0x6b, 0x70);
    ink.commit = QColor(0x4c, 0xc2, 0x82);
    ink.badge = QColor(0x7d, 0xaf, 0xf0);
    return ink;
}

// The ink is copied but the painter is held by reference, so the painter must outlive the canvas.
// Antialiasing stays switched on in it afterwards.
Canvas::Canvas(QPainter &painter, const Ink &ink, qreal width, qreal height)
    : p(painter), colours(ink), w(width), h(height)
{
    p.setRenderHint(QPainter::Antialiasing, true);
}

QPen Canvas::pen(qreal width, const QColor &colour) const
{
    // A square cap adds half the pen width at each end: a 1 wide line from y = 0.5 to 8 covers 0
    // to 8.5. Centring such a line on a half coordinate, say x = 4.5, makes it fill exactly the
    // column from 4 to 5.
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void Canvas::line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width)
{
    line(x1, y1, x2, y2, width, colours.glyph);
}

void Canvas::line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width, const QColor &colour)
{
    p.setPen(pen(width, colour));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Canvas::stroke(const QPainterPath &path, qreal width)
{
    stroke(path, width, colours.glyph);
}

void Canvas::stroke(const QPainterPath &path, qreal width, const QColor &colour)
{
    p.setPen(pen(width, colour));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Canvas::roundCapStroke(const QPainterPath &path, qreal width, const QColor &colour)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Canvas::fill(const QPainterPath &path)
{
    fill(path, colours.glyph);
}

void Canvas::fill(const QPainterPath &path, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void Canvas::fillRect(qreal x, qreal y, qreal width, qreal height)
{
    fillRect(x, y, width, height, colours.glyph);
}

void Canvas::fillRect(qreal x, qreal y, qreal width, qreal height, const QColor &colour)
{
    // Needs no pen or brush and leaves both alone. Whole coordinates give sharp edges here, where
    // the stroked shapes need half ones.
    p.fillRect(QRectF(x, y, width, height), colour);
}

void Canvas::rectOutline(qreal x, qreal y, qreal width, qreal height, qreal penWidth)
{
    p.setPen(pen(penWidth, colours.glyph));
    p.setBrush(Qt::NoBrush);
    // The pen straddles the edge: a 9 by 9 box at 5.5 with a 1 wide pen covers 5 to 15.
    p.drawRect(QRectF(x, y, width, height));
}

void Canvas::polygon(std::initializer_list<QPointF> points)
{
    polygon(points, colours.glyph);
}

void Canvas::polygon(std::initializer_list<QPointF> points, const QColor &colour)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    // Joins the last point to the first, so callers do not repeat it. An empty list leaves the
    // path empty and draws nothing.
    path.closeSubpath();
    fill(path, colour);
}

void Canvas::disc(qreal cx, qreal cy, qreal radius)
{
    disc(cx, cy, radius, colours.glyph);
}

void Canvas::disc(qreal cx, qreal cy, qreal radius, const QColor &colour)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), radius, radius);
    fill(path, colour);
}

void Canvas::ring(qreal cx, qreal cy, qreal radius, qreal width)
{
    ring(cx, cy, radius, width, colours.glyph);
}

void Canvas::ring(qreal cx, qreal cy, qreal radius, qreal width, const QColor &colour)
{
    // The pen is centred on the radius, so radius 6 and width 1 paint from 5.5 to 6.5, whereas a
    // disc ends exactly at its radius.
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), radius, radius);
    stroke(path, width, colour);
}

void Canvas::arrowHead(qreal cx, qreal cy, qreal size, int dx, int dy)
{
    arrowHead(cx, cy, size, dx, dy, colours.glyph);
}

void Canvas::arrowHead(qreal cx, qreal cy, qreal size, int dx, int dy, const QColor &colour)
{
    // Tip at distance size/2 along the direction, base of width 2 * size across it.
    const QPointF along(dx, dy);
    // The direction turned by 90 degrees. Size 4 pointing right at (6.5, 6.5) gives the tip (8.5,
    // 6.5) and the base corners (4.5, 10.5) and (4.5, 2.5). A direction that is not of unit length
    // would scale the head as well.
    const QPointF across(-dy, dx);
    const QPointF centre(cx, cy);
    const qreal half = size / 2.0;
    polygon({centre + along * half, centre - along * half + across * size,
                centre - along * half - across * size},
        colour);
}

// head is half the width of the head, whose length is 1.2 times that. From (4.5, 8) to (9.5, 8)
// with head 2 the base lies at x = 7.1 and its corners at y = 6 and 10.
void Canvas::arrow(qreal x1, qreal y1, qreal x2, qreal y2, qreal head, qreal width)
{
    const QPointF from(x1, y1);
    const QPointF to(x2, y2);
    const QPointF delta = to - from;
    const qreal length = qSqrt(QPointF::dotProduct(delta, delta));
    // Two equal points have no direction, and the division below would be by zero, so nothing is
    // drawn.
    if (length <= 0)
        return;
    const QPointF unit = delta / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = to - unit * head * 1.2;
    // Flat caps make the shaft begin exactly at the first point. Its other end runs 0.5 into the
    // head so that no antialiased seam shows between them.
    p.setPen(QPen(colours.glyph, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(from, base + unit * 0.5);
    polygon({to, base + normal * head, base - normal * head});
}

void Canvas::doubleArrow(qreal x1, qreal y1, qreal x2, qreal y2, qreal head, qreal width)
{
    // Each half is an arrow from the midpoint outwards, and their flat ends meet there without
    // overlapping.
    const qreal mx = (x1 + x2) / 2.0;
    const qreal my = (y1 + y2) / 2.0;
    arrow(mx, my, x1, y1, head, width);
    arrow(mx, my, x2, y2, head, width);
}

void Canvas::magnifier(qreal cx, qreal cy, qreal radius, qreal handle, qreal width)
{
    ring(cx, cy, radius, width);
    // The point of the ring at 45 degrees to the lower right, where the handle starts. handle is
    // measured along each axis, so 3 gives a handle about 4.24 long.
    const qreal d = radius / qSqrt(2.0);
    QPainterPath path;
    path.moveTo(cx + d, cy + d);
    path.lineTo(cx + d + handle, cy + d + handle);
    roundCapStroke(path, width * 1.8, colours.glyph);
}

// The upper right corner is cut off by fold, and the second path draws the turned-down flap over
// the same two points.
void Canvas::page(qreal x, qreal y, qreal width, qreal height, qreal fold)
{
    QPainterPath outline;
    outline.moveTo(x, y);
    outline.lineTo(x + width - fold, y);
    outline.lineTo(x + width, y + fold);
    outline.lineTo(x + width, y + height);
    outline.lineTo(x, y + height);
    outline.closeSubpath();
    stroke(outline);
    QPainterPath corner;
    corner.moveTo(x + width - fold, y);
    corner.lineTo(x + width - fold, y + fold);
    corner.lineTo(x + width, y + fold);
    stroke(corner);
}

void Canvas::trash(qreal x, qreal y, qreal width, qreal height)
{
    // Lid with its handle, then the tapering can with two ribs.
    const qreal lid = height * 0.18;
    line(x, y + lid, x + width, y + lid);
    line(x + width * 0.35, y, x + width * 0.65, y);
    QPainterPath can;
    can.moveTo(x + width * 0.1, y + lid + 1.5);
    can.lineTo(x + width * 0.18, y + height);
    can.lineTo(x + width * 0.82, y + height);
    can.lineTo(x + width * 0.9, y + lid + 1.5);
    stroke(can);
    line(x + width * 0.4, y + lid + 3, x + width * 0.4, y + height - 2);
    line(x + width * 0.6, y + lid + 3, x + width * 0.6, y + height - 2);
}

void Canvas::circularArrow(qreal cx, qreal cy, qreal radius, bool clockwise, qreal width)
{
    // An arc of 300 degrees, open at the top right, with a head at its end.
    const QRectF box(cx - radius, cy - radius, 2 * radius, 2 * radius);
    // Qt's angles grow counter-clockwise. The clockwise arrow's arc is thus traced backwards from
    // 60 to 345 degrees, the other one from 120 to -165, each leaving 75 degrees open beside its
    // head.
    const qreal start = clockwise ? 60.0 : 120.0;
    const qreal span = clockwise ? 285.0 : -285.0;
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);
    stroke(arc, width);
    // The head sits where the arc begins, pointing along the direction of travel.
    const qreal angle = qDegreesToRadians(start);
    // y grows downwards, hence the minus before the sine. Despite its name this is the middle of
    // the head's base; the sharp end lies one head length further on.
    const QPointF tip(cx + radius * qCos(angle), cy - radius * qSin(angle));
    const QPointF tangent
        = clockwise ? QPointF(-qSin(angle), -qCos(angle)) : QPointF(qSin(angle), qCos(angle));
    const QPointF forward = -tangent;
    const QPointF normal(-forward.y(), forward.x());
    const qreal head = radius * 0.55 + 0.5;
    polygon({tip + forward * head, tip + normal * head * 0.9, tip - normal * head * 0.9});
}

// The body starts at 45 per cent of the height. The open shackle reaches past the right edge of
// the box, so a caller must leave room there.
void Canvas::padlock(qreal x, qreal y, qreal width, qreal height, bool open)
{
    const qreal bodyTop = y + height * 0.45;
    fillRect(x, bodyTop, width, y + height - bodyTop);
    const qreal inset = width * 0.2;
    QPainterPath shackle;
    const qreal left = x + inset + 0.5;
    const qreal right = x + width - inset - 0.5;
    const qreal top = y + 0.5;
    const qreal radius = (right - left) / 2.0;
    if (open) {
        // Raised and swung to the right: the left leg ends above the body.
        shackle.moveTo(left + radius * 1.6, bodyTop);
        // This leg stands on the body, while the far one at 3.6 radii stops 1.5 below the arc and
        // hangs free.
        shackle.lineTo(left + radius * 1.6, top + radius);
        shackle.arcTo(QRectF(left + radius * 1.6, top, 2 * radius, 2 * radius), 180, -180);
        shackle.lineTo(left + radius * 3.6, top + radius + 1.5);
    } else {
        shackle.moveTo(left, bodyTop);
        shackle.lineTo(left, top + radius);
        shackle.arcTo(QRectF(left, top, 2 * radius, 2 * radius), 180, -180);
        shackle.lineTo(right, bodyTop);
    }
    stroke(shackle, 1.0);
    // The keyhole comes last, as it is painted over the body.
    fillRect(x + width / 2.0 - 0.5, bodyTop + (y + height - bodyTop) * 0.3, 1.0,
        (y + height - bodyTop) * 0.4, colours.onAccent);
}

void Canvas::eye(qreal cx, qreal cy, qreal width, qreal height, bool outlineOnly)
{
    QPainterPath almond;
    almond.moveTo(cx - width / 2.0, cy);
    // A quadratic curve gets only halfway to its control point, so the almond is height tall in
    // all: 6 gives 3 above and 3 below cy.
    almond.quadTo(cx, cy - height, cx + width / 2.0, cy);
    almond.quadTo(cx, cy + height, cx - width / 2.0, cy);
    almond.closeSubpath();
    stroke(almond, 1.0);
    if (outlineOnly)
        ring(cx, cy, height * 0.3, 1.0);
    else
        disc(cx, cy, height * 0.38);
}

void Canvas::chainLink(
    qreal cx, qreal cy, qreal length, qreal thickness, bool vertical, qreal width)
{
    const QRectF box = vertical
        ? QRectF(cx - thickness / 2.0, cy - length / 2.0, thickness, length)
        : QRectF(cx - length / 2.0, cy - thickness / 2.0, length, thickness);
    QPainterPath path;
    // Corners of half the thickness make the ends semicircles, provided length is at least
    // thickness.
    path.addRoundedRect(box, thickness / 2.0, thickness / 2.0);
    stroke(path, width);
}

void Canvas::letterT(
    qreal x, qreal y, qreal width, qreal height, qreal width_, const QColor &colour)
{
    // Half the pen is taken off at top and bottom so that the T fills its height exactly. The bar
    // is not shortened, so its caps stick out by half a pen on either side.
    line(x, y + width_ / 2.0, x + width, y + width_ / 2.0, width_, colour);
    line(x + width / 2.0, y + width_ / 2.0, x + width / 2.0, y + height - width_ / 2.0, width_,
        colour);
}

void Canvas::letterT(qreal x, qreal y, qreal width, qreal height, qreal penWidth)
{
    letterT(x, y, width, height, penWidth, colours.glyph);
}

void Canvas::letterA(qreal x, qreal y, qreal width, qreal height, qreal penWidth)
{
    QPainterPath path;
    path.moveTo(x, y + height);
    path.lineTo(x + width / 2.0, y);
    path.lineTo(x + width, y + height);
    stroke(path, penWidth);
    // At this depth the legs stand at 0.19 and 0.81 of the width. The bar stops just short of them
    // and its square caps close the gap.
    line(x + width * 0.25, y + height * 0.62, x + width * 0.75, y + height * 0.62, penWidth);
}

void Canvas::letterV(qreal x, qreal y, qreal width, qreal height, qreal penWidth)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + width / 2.0, y + height);
    path.lineTo(x + width, y);
    stroke(path, penWidth);
}

// Lines are 1 high and only their tops are spaced: top 2 and spacing 3 give 2, 5, 8 and so on.
// Whole numbers keep them sharp.
void Canvas::textLines(qreal top, qreal spacing, std::initializer_list<QPair<qreal, qreal>> lines)
{
    qreal y = top;
    for (const auto &extent : lines) {
        fillRect(extent.first, y, extent.second - extent.first, 1.0);
        y += spacing;
    }
}
