/*
 * Holds the drawing of each icon as a small function on a Canvas, and the table that ties a name
 * and a 1x size to it. The info, alert and error marks are worked out from the canvas size and so
 * serve 13, 16 and 32 pixel entries alike. Many others use fixed coordinates that fit only the
 * size given in their table row, so the two must change together. Colours come from the canvas's
 * ink, which lets one function draw both the light and the dark variant. Later calls paint over
 * earlier ones, and several drawings rely on that.
 */
#include "icondescriptions.h"

#include <QtMath>

namespace {

// Status marks, drawn to fill the icon whatever its size.

void exclamation(Canvas &c, qreal cx, qreal top, qreal bottom, const QColor &colour)
{
    // A fifth of the mark's height, but at least 1.2 so that it stays visible when the span is
    // under 6. From 5 to 13 the stem is 1.6 wide and ends at 10.6 with its cap, and the dot starts
    // at about 11.2.
    const qreal stem = qMax<qreal>(1.2, (bottom - top) * 0.2);
    c.line(cx, top, cx, top + (bottom - top) * 0.6, stem, colour);
    c.disc(cx, bottom - stem / 2.0, stem * 0.6, colour);
}

void letterI(Canvas &c, qreal cx, qreal cy, qreal radius, const QColor &colour)
{
    // Radius 7.5 gives a stem of 1.95; the lower limit takes over below a radius of about 4.6.
    const qreal stem = qMax<qreal>(1.2, radius * 0.26);
    c.disc(cx, cy - radius * 0.5, stem * 0.6, colour);
    c.line(cx, cy - radius * 0.12, cx, cy + radius * 0.52, stem, colour);
}

// Both axes use the width, so the icon has to be square. The half pixel taken off the radius keeps
// the disc's soft edge inside the icon.
void drawInfo(Canvas &c)
{
    const qreal r = c.width() / 2.0 - 0.5;
    const qreal centre = c.width() / 2.0;
    c.disc(centre, centre, r, c.ink().info);
    letterI(c, centre, centre, r, c.ink().onAccent);
}

// The inset leaves room for the outline form, whose 1 wide pen reaches half a pixel beyond the
// path.
void alertTriangle(Canvas &c, const QColor &colour, bool filled)
{
    const qreal w = c.width();
    const qreal h = c.height();
    QPainterPath path;
    path.moveTo(w / 2.0, 0.75);
    path.lineTo(w - 0.75, h - 1.0);
    path.lineTo(0.75, h - 1.0);
    path.closeSubpath();
    if (filled)
        c.fill(path, colour);
    else
        c.stroke(path, 1.0, colour);
}

void drawAlert(Canvas &c)
{
    // The triangle must come first, as the mark is painted on top of it. At 16 pixels the mark
    // runs from about 5.1 to 13.8, low enough for the triangle to be wide around it.
    alertTriangle(c, c.ink().alert, true);
    const qreal h = c.height();
    exclamation(c, c.width() / 2.0, h * 0.32, h * 0.86, c.ink().onAccent);
}

void drawError(Canvas &c)
{
    const qreal w = c.width();
    // Cutting 0.29 of the width from each corner gives a nearly regular octagon: at 16 pixels the
    // top side runs from 4.64 to 11.36. Only the width is used, so the icon must be square.
    const qreal cut = w * 0.29;
    c.polygon({{cut, 0.5}, {w - cut, 0.5}, {w - 0.5, cut}, {w - 0.5, w - cut}, {w - cut, w - 0.5},
                  {cut, w - 0.5}, {0.5, w - cut}, {0.5, cut}},
        c.ink().error);
    exclamation(c, w / 2.0, w * 0.2, w * 0.8, c.ink().onAccent);
}

void drawCommit(Canvas &c)
{
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.0, 12.0);
    tick.lineTo(13.5, 4.0);
    c.stroke(tick, 1.8);
}

void drawPanelInfo(Canvas &c)
{
    const qreal centre = c.width() / 2.0;
    // One pixel less than half the width, since the ring's pen adds half a pixel outside the
    // radius.
    const qreal r = centre - 1.0;
    c.ring(centre, centre, r, 1.0, c.ink().glyph);
    letterI(c, centre, centre, r, c.ink().glyph);
}

void drawWarningGrayscale(Canvas &c)
{
    alertTriangle(c, c.ink().glyph, false);
    // Unlike drawAlert this uses fixed heights, so it fits the 16 pixel size only.
    exclamation(c, c.width() / 2.0, 5.0, 13.0, c.ink().glyph);
}

void drawFolder(Canvas &c)
{
    QPainterPath body;
    body.moveTo(1.5, 2.5);
    body.lineTo(6.0, 2.5);
    body.lineTo(7.5, 4.5);
    body.lineTo(14.5, 4.5);
    body.lineTo(14.5, 13.5);
    body.lineTo(1.5, 13.5);
    body.closeSubpath();
    c.stroke(body);
    // The seam under the tab runs from edge to edge of the outline, and its square caps merge with
    // the sides.
    c.line(1.5, 6.5, 14.5, 6.5);
}

void drawWidthHeight(Canvas &c)
{
    // The arrows span 5 to 15, which is exactly the outer extent of the box once its 1 wide
    // outline is counted.
    c.doubleArrow(5.0, 1.5, 15.0, 1.5, 1.8);
    c.doubleArrow(1.5, 5.0, 1.5, 15.0, 1.8);
    c.rectOutline(5.5, 5.5, 9.0, 9.0);
}

void drawCancel(Canvas &c)
{
    c.line(4.0, 4.0, 12.0, 12.0, 1.5);
    c.line(12.0, 4.0, 4.0, 12.0, 1.5);
}

// Panel buttons, 20 x 13.

void drawNewWide(Canvas &c)
{
    // With half a pen on each side the outline fills the full height, from 0 to 13.
    c.page(6.5, 0.5, 8.0, 12.0, 3.0);
}

void drawNewSubItemWide(Canvas &c)
{
    c.page(10.5, 3.5, 6.0, 9.0, 2.0);
    // The elbow is closed by this line's square cap, which reaches down to 8.5; the arrow's own
    // shaft starts with a flat end at x = 4.5. The arrow's tip stops half a pixel before the
    // page's outline.
    c.line(4.5, 0.5, 4.5, 8.0);
    c.arrow(4.5, 8.0, 9.5, 8.0, 2.0);
}

void drawDeleteWide(Canvas &c)
{
    c.trash(6.0, 0.5, 8.0, 12.0);
}

void drawPlaceWide(Canvas &c)
{
    // The head ends inside the tray, whose walls start at 7.5 and whose floor begins at 12.
    c.arrow(10.0, 0.0, 10.0, 9.0, 2.5);
    QPainterPath tray;
    tray.moveTo(4.5, 7.5);
    tray.lineTo(4.5, 12.5);
    tray.lineTo(15.5, 12.5);
    tray.lineTo(15.5, 7.5);
    c.stroke(tray);
}

void drawUpdateWide(Canvas &c)
{
    // The same centre and radius as drawResetWide, so the two icons differ only in direction.
    c.circularArrow(10.0, 6.5, 4.5, true);
}

void drawResetWide(Canvas &c)
{
    c.circularArrow(10.0, 6.5, 4.5, false);
}

void drawSearchWide(Canvas &c)
{
    c.magnifier(9.0, 5.5, 4.0, 3.0);
}

void drawSearchDropDownWide(Canvas &c)
{
    // Two pixels further left than in drawSearchWide. The handle then ends at about 13.7 with its
    // round cap, just before the arrow head, which begins at 14.
    c.magnifier(7.0, 5.5, 4.0, 3.0);
    c.arrowHead(16.0, 6.5, 2.0, 0, 1);
}

// Both icons share the lens and the horizontal bar, which alone reads as a minus; the vertical bar
// makes it a plus. The bars reach 2.5 from the centre with their caps and stay clear of the ring's
// inner edge at 4.
void zoomWide(Canvas &c, bool in)
{
    c.magnifier(8.5, 5.5, 4.5, 3.0);
    c.line(6.5, 5.5, 10.5, 5.5);
    if (in)
        c.line(8.5, 3.5, 8.5, 7.5);
}

void drawZoomInWide(Canvas &c)
{
    zoomWide(c, true);
}

void drawZoomOutWide(Canvas &c)
{
    zoomWide(c, false);
}

// Small buttons, 16 x 16.

void drawNewItem(Canvas &c)
{
    c.page(3.5, 1.5, 9.0, 13.0, 3.5);
}

void drawAdd(Canvas &c)
{
    c.line(8.0, 3.0, 8.0, 13.0, 1.5);
    c.line(3.0, 8.0, 13.0, 8.0, 1.5);
}

void drawDelete(Canvas &c)
{
    c.trash(3.5, 1.5, 9.0, 13.0);
}

void drawUp(Canvas &c)
{
    // The head sits at the second point, so the swapped end points are all that tells this from
    // drawDown.
    c.arrow(8.0, 14.0, 8.0, 2.0, 3.5, 1.5);
}

void drawDown(Canvas &c)
{
    c.arrow(8.0, 2.0, 8.0, 14.0, 3.5, 1.5);
}

void drawUpdate(Canvas &c)
{
    c.circularArrow(8.0, 8.0, 5.0, true, 1.2);
}

void drawSearch(Canvas &c)
{
    c.magnifier(6.5, 6.5, 4.5, 4.5, 1.2);
}

void drawFirstPage(Canvas &c)
{
    // The bar is 8 high to match the arrow head, whose size of 4 gives a base from y = 4 to 12.
    c.fillRect(3.5, 4.0, 1.5, 8.0);
    c.arrowHead(9.5, 8.0, 4.0, -1, 0);
}

void drawPreviousPage(Canvas &c)
{
    // Spans 5.5 to 9.5, the mirror image of drawNextPage about the centre line x = 8.
    c.arrowHead(7.5, 8.0, 4.0, -1, 0);
}

void drawNextPage(Canvas &c)
{
    c.arrowHead(8.5, 8.0, 4.0, 1, 0);
}

void drawLastPage(Canvas &c)
{
    // Mirrors drawFirstPage about x = 8: its bar from 3.5 to 5 becomes 11 to 12.5. Move one and
    // the other has to follow.
    c.arrowHead(6.5, 8.0, 4.0, 1, 0);
    c.fillRect(11.0, 4.0, 1.5, 8.0);
}

void drawRemove(Canvas &c)
{
    c.ring(8.0, 8.0, 6.0);
    c.line(5.0, 8.0, 11.0, 8.0, 1.5);
}

// Links, 18 x 18.

void drawLinkHorizontal(Canvas &c)
{
    // The loops cover 1.5 to 10.5 and 7.5 to 16.5, and the overlap of 3 makes them look joined.
    c.chainLink(6.0, 9.0, 9.0, 5.0, false);
    c.chainLink(12.0, 9.0, 9.0, 5.0, false);
}

void drawUnlinkHorizontal(Canvas &c)
{
    // Shorter loops, 1 to 8 and 10 to 17, leave a gap around x = 9, and the two small strokes
    // above and below mark the break there.
    c.chainLink(4.5, 9.0, 7.0, 5.0, false);
    c.chainLink(13.5, 9.0, 7.0, 5.0, false);
    c.line(9.0, 2.5, 9.0, 4.5);
    c.line(9.0, 13.5, 9.0, 15.5);
}

void drawLink(Canvas &c)
{
    // The horizontal pair with the axes exchanged, with the same overlap of 3.
    c.chainLink(9.0, 6.0, 9.0, 5.0, true);
    c.chainLink(9.0, 12.0, 9.0, 5.0, true);
}

void drawUnlink(Canvas &c)
{
    c.chainLink(9.0, 4.5, 7.0, 5.0, true);
    c.chainLink(9.0, 13.5, 7.0, 5.0, true);
    c.line(2.5, 9.0, 4.5, 9.0);
    c.line(13.5, 9.0, 15.5, 9.0);
}

// Layer states, 13 x 13.

void drawLock(Canvas &c)
{
    c.padlock(2.5, 0.5, 8.0, 12.0, false);
}

void drawUnlock(Canvas &c)
{
    // Placed 1.5 further left than the closed lock because the open shackle swings out to about x
    // = 10.4.
    c.padlock(1.0, 0.5, 8.0, 12.0, true);
}

void drawVisibility(Canvas &c)
{
    // The almond spans 0.5 to 12.5, nearly the full width. The outline variant differs only in
    // having a ring for the pupil.
    c.eye(6.5, 6.5, 12.0, 6.0, false);
}

void drawVisibilityOutline(Canvas &c)
{
    c.eye(6.5, 6.5, 12.0, 6.0, true);
}

void drawPrint(Canvas &c)
{
    c.rectOutline(3.5, 0.5, 6.0, 4.0);
    c.fillRect(0.5, 4.5, 12.0, 5.0);
    // The sheet coming out must be filled after the body to cover its lower part, and outlined
    // after that so the fill does not eat into the edge.
    c.fillRect(3.5, 7.5, 6.0, 5.0, c.ink().onAccent);
    c.rectOutline(3.5, 7.5, 6.0, 5.0);
}

// Tools, 22 x 18.

void drawMagnification(Canvas &c)
{
    c.magnifier(9.0, 7.5, 6.0, 5.5, 1.5);
}

// Converts ruler coordinates, a along it and n across it, into icon coordinates, so the slanted
// ruler can be described as if it lay straight.
QPointF along(const QPointF &origin, const QPointF &unit, const QPointF &normal, qreal a, qreal n)
{
    return origin + unit * a + normal * n;
}

void drawMeasure(Canvas &c)
{
    // A ruler lying on the diagonal, with ticks on its upper edge.
    const QPointF unit(1.0 / qSqrt(2.0), -1.0 / qSqrt(2.0));
    const QPointF normal(-unit.y(), unit.x());
    const QPointF start(1.5, 13.5);
    const qreal length = 18.0;
    const qreal thickness = 4.5;
    QPainterPath ruler;
    ruler.moveTo(along(start, unit, normal, 0, 0));
    ruler.lineTo(along(start, unit, normal, length, 0));
    ruler.lineTo(along(start, unit, normal, length, thickness));
    ruler.lineTo(along(start, unit, normal, 0, thickness));
    ruler.closeSubpath();
    c.stroke(ruler);
    // The ticks stand at 3, 6, 9, 12 and 15. Positions 0 and 18 are left out because the ends of
    // the ruler already draw a line there. The even ticks are the longer ones.
    for (int tick = 1; tick < 6; ++tick) {
        const qreal a = tick * 3.0;
        const qreal depth = (tick % 2) ? 1.5 : 2.5;
        const QPointF from = along(start, unit, normal, a, 0);
        const QPointF to = along(start, unit, normal, a, depth);
        c.line(from.x(), from.y(), to.x(), to.y());
    }
}

void drawSampler(Canvas &c)
{
    // An eyedropper: tip at the lower left, bulb at the upper right.
    c.line(3.0, 16.0, 8.0, 11.0, 1.0);
    // The stem and this barrel share the line x + y = 19, so they form one straight tool; the next
    // stroke crosses it as a collar.
    c.line(8.0, 11.0, 14.0, 5.0, 3.0);
    c.line(11.5, 3.5, 16.5, 8.5, 1.5);
    c.disc(16.5, 3.5, 2.8);
}

// Arrows and indicators.

void drawArrowHeadRight(Canvas &c)
{
    // Centred in the 13 pixel square, 4 deep and 8 wide.
    c.arrowHead(6.5, 6.5, 4.0, 1, 0);
}

void drawArrowHeadDown(Canvas &c)
{
    c.arrowHead(6.5, 6.5, 4.0, 0, 1);
}

void drawToolFlyout(Canvas &c)
{
    // A right-angled triangle with its square corner at the lower right.
    c.polygon({{12.5, 7.0}, {12.5, 12.5}, {7.0, 12.5}});
}

void drawSortArrow(Canvas &c)
{
    // Size 5 makes the head 5 deep and 10 wide, which fits the flat 14 by 8 icon.
    c.arrowHead(7.0, 4.0, 5.0, 0, 1);
}

void drawSortArrowUp(Canvas &c)
{
    c.arrowHead(7.0, 4.0, 5.0, 0, -1);
}

void drawHorizontalGripper(Canvas &c)
{
    // Six pairs of dots, 3 apart. The lower row is shifted by 1, and its last dot ends at x = 18,
    // one pixel before the right edge.
    for (int i = 0; i < 6; ++i) {
        c.fillRect(1 + 3 * i, 1, 1, 1, c.ink().soft);
        c.fillRect(2 + 3 * i, 3, 1, 1, c.ink().soft);
    }
}

void drawVerticalGripper(Canvas &c)
{
    // The right column sits 1.5 lower, half the spacing of 3, so its dots fall midway between
    // those on the left.
    for (int i = 0; i < 6; ++i) {
        c.fillRect(0, 1.5 + 3 * i, 1, 1, c.ink().soft);
        c.fillRect(2, 3 + 3 * i, 1, 1, c.ink().soft);
    }
}

void drawResizeGripper(Canvas &c)
{
    // Three parallel diagonals, 3 apart along each axis, that get shorter towards the lower right
    // corner.
    c.line(9.0, 2.0, 2.0, 9.0, 1.0, c.ink().soft);
    c.line(9.0, 5.0, 5.0, 9.0, 1.0, c.ink().soft);
    c.line(9.0, 8.0, 8.0, 9.0, 1.0, c.ink().soft);
}

void drawSearchStop(Canvas &c)
{
    // The disc goes first so that the cross, in the contrasting colour, lies on top.
    c.disc(7.0, 7.0, 6.5, c.ink().soft);
    c.line(4.75, 4.75, 9.25, 9.25, 1.3, c.ink().onAccent);
    c.line(9.25, 4.75, 4.75, 9.25, 1.3, c.ink().onAccent);
}

void drawSlider(Canvas &c)
{
    // A pointer with its tip at the top centre, symmetric about x = 5.5.
    c.polygon({{5.5, 0.5}, {10.5, 5.0}, {10.5, 8.5}, {0.5, 8.5}, {0.5, 5.0}});
}

// Character formatting, 18 x 18 and 16 x 16.

void drawTextSize(Canvas &c)
{
    // Both letters end at y = 16, so they stand on a common baseline and differ only in size.
    c.letterT(1.0, 2.0, 9.0, 14.0, 1.5);
    c.letterT(11.0, 8.0, 6.0, 8.0, 1.2);
}

void drawTextLeading(Canvas &c)
{
    c.doubleArrow(2.5, 1.0, 2.5, 17.0, 1.8);
    // Two equal letters 8.5 apart, one above the other, with the arrow beside them spanning the
    // distance.
    c.letterA(7.0, 1.5, 8.0, 6.5, 1.2);
    c.letterA(7.0, 10.0, 8.0, 6.5, 1.2);
}

void drawTextTracking(Canvas &c)
{
    // The letters keep a gap of 2 here, between x = 8 and 10. In drawTextKerning their boxes
    // overlap by 1, which works because the facing slopes are parallel.
    c.letterA(1.0, 2.0, 7.0, 9.0, 1.2);
    c.letterV(10.0, 2.0, 7.0, 9.0, 1.2);
    c.doubleArrow(1.0, 15.0, 17.0, 15.0, 1.8);
}

void drawTextKerning(Canvas &c)
{
    c.letterV(2.0, 2.0, 7.0, 9.0, 1.2);
    c.letterA(8.0, 2.0, 7.0, 9.0, 1.2);
    // Two separate arrows point inwards and stop 3 apart, where drawTextTracking has one double
    // arrow pointing outwards.
    c.arrow(1.0, 15.0, 7.5, 15.0, 1.8);
    c.arrow(17.0, 15.0, 10.5, 15.0, 1.8);
}

void drawTextHorizontalScale(Canvas &c)
{
    c.letterT(2.0, 1.0, 14.0, 11.0, 1.5);
    c.doubleArrow(1.0, 15.5, 17.0, 15.5, 1.8);
}

void drawTextVerticalScale(Canvas &c)
{
    // The T is moved to the right to free the left side for the vertical arrow.
    c.letterT(7.0, 1.0, 10.0, 16.0, 1.5);
    c.doubleArrow(2.5, 1.0, 2.5, 17.0, 1.8);
}

void drawCharacterRotation(Canvas &c)
{
    // The letter T turned by 30 degrees about the icon's centre, and the turn as an arc.
    const QPointF centre(9.0, 8.0);
    // With y growing downwards a negative angle turns counter-clockwise. The top of the stem at
    // (9, 3) moves to about (6.5, 3.67).
    const qreal angle = qDegreesToRadians(-30.0);
    auto turned = [&](qreal x, qreal y) {
        const QPointF d(x - centre.x(), y - centre.y());
        return centre
            + QPointF(d.x() * qCos(angle) - d.y() * qSin(angle),
                d.x() * qSin(angle) + d.y() * qCos(angle));
    };
    QPainterPath bar;
    bar.moveTo(turned(4.5, 3.0));
    bar.lineTo(turned(13.5, 3.0));
    // Starts a second subpath; with lineTo the end of the bar would be joined to the top of the
    // stem.
    bar.moveTo(turned(9.0, 3.0));
    bar.lineTo(turned(9.0, 13.0));
    c.stroke(bar, 1.5);
    QPainterPath arc;
    const QRectF box(2.0, 4.0, 14.0, 13.0);
    arc.arcMoveTo(box, 200.0);
    arc.arcTo(box, 200.0, 70.0);
    c.stroke(arc, 1.0);
    // The arc sweeps from 200 to 270 degrees, which is the bottom of the box at (9, 17). It
    // travels to the right there, hence the head's direction. Reading the point from the path
    // keeps the head attached if the box changes.
    const QPointF end = arc.currentPosition();
    c.arrowHead(end.x() + 0.5, end.y(), 2.0, 1, 0);
}

void drawTextBaselineShift(Canvas &c)
{
    c.letterA(1.0, 6.0, 8.0, 10.0, 1.2);
    c.letterA(10.5, 1.0, 6.0, 6.0, 1.0);
    // The baseline runs under the large letter only, and the arrow starts level with it to show
    // how far the small letter is raised.
    c.line(0.5, 17.0, 9.5, 17.0, 1.0, c.ink().soft);
    c.arrow(13.5, 17.0, 13.5, 9.0, 2.0);
}

void drawTextSubscript(Canvas &c)
{
    c.letterT(1.0, 2.0, 9.0, 12.0, 1.5);
    // The block stands for a small character and hangs 1 below the T, which ends at 14. In
    // drawTextSuperscript it rises 1 above the T's top instead.
    c.fillRect(11.0, 10.0, 4.0, 5.0);
}

void drawTextSuperscript(Canvas &c)
{
    c.letterT(1.0, 2.0, 9.0, 12.0, 1.5);
    c.fillRect(11.0, 1.0, 4.0, 5.0);
}

void drawTextUnderline(Canvas &c)
{
    c.letterT(3.0, 1.0, 10.0, 11.0, 1.5);
    c.line(2.0, 14.5, 14.0, 14.5);
}

void drawTextStrikeThrough(Canvas &c)
{
    // The letter is drawn in the soft colour so that the line through it, added afterwards in the
    // glyph colour, stands out.
    c.letterT(3.0, 2.0, 10.0, 12.0, 1.5, c.ink().soft);
    c.line(1.0, 8.5, 15.0, 8.5);
}

void drawTextAllCaps(Canvas &c)
{
    // Two equal letters with 1 between their boxes, which is why this icon is 18 wide.
    c.letterT(0.5, 2.0, 8.0, 12.0, 1.5);
    c.letterT(9.5, 2.0, 8.0, 12.0, 1.5);
}

void drawTextSmallCaps(Canvas &c)
{
    // Both letters end at y = 14, so the smaller one shares the baseline of the larger.
    c.letterT(0.5, 1.0, 9.0, 13.0, 1.5);
    c.letterT(9.5, 6.0, 6.0, 8.0, 1.2);
}

// Paragraph formatting, 18 x 18: five lines of text from y = 2.

constexpr qreal LineTop = 2.0;
// Five lines start at 2, 5, 8, 11 and 14, each 1 high, so the text ends at 15.
constexpr qreal LineSpacing = 3.0;
constexpr qreal LeftEdge = 2.0;
// Leaves 2 pixels free on the right of an 18 pixel icon, the same as on the left.
constexpr qreal RightEdge = 16.0;

void drawAlignLeft(Canvas &c)
{
    // The short lines are 9 wide in all three alignments: 2 to 11 here, 4.5 to 13.5 centred and 7
    // to 16 on the right.
    c.textLines(LineTop, LineSpacing,
        {{LeftEdge, RightEdge}, {LeftEdge, 11.0}, {LeftEdge, RightEdge}, {LeftEdge, 11.0},
            {LeftEdge, RightEdge}});
}

void drawAlignCenter(Canvas &c)
{
    c.textLines(LineTop, LineSpacing,
        {{LeftEdge, RightEdge}, {4.5, 13.5}, {LeftEdge, RightEdge}, {4.5, 13.5},
            {LeftEdge, RightEdge}});
}

void drawAlignRight(Canvas &c)
{
    c.textLines(LineTop, LineSpacing,
        {{LeftEdge, RightEdge}, {7.0, RightEdge}, {LeftEdge, RightEdge}, {7.0, RightEdge},
            {LeftEdge, RightEdge}});
}

// The first four lines are full in every justified icon, and only the extent of the last one is
// passed in. It is 8 wide for the left, centre and right forms.
void justified(Canvas &c, qreal lastLeft, qreal lastRight)
{
    c.textLines(LineTop, LineSpacing,
        {{LeftEdge, RightEdge}, {LeftEdge, RightEdge}, {LeftEdge, RightEdge}, {LeftEdge, RightEdge},
            {lastLeft, lastRight}});
}

void drawJustifyLastLeft(Canvas &c)
{
    justified(c, LeftEdge, 10.0);
}

void drawJustifyLastCenter(Canvas &c)
{
    justified(c, 5.0, 13.0);
}

void drawJustifyLastRight(Canvas &c)
{
    justified(c, 8.0, RightEdge);
}

void drawJustifyAll(Canvas &c)
{
    justified(c, LeftEdge, RightEdge);
}

void drawLeftIndent(Canvas &c)
{
    // The arrow lies at the middle of the third line, which covers y = 8 to 9, and ends 2 before
    // the text.
    c.arrow(0.5, 8.5, 5.0, 8.5, 2.0);
    c.textLines(
        LineTop, LineSpacing, {{7.0, 17.0}, {7.0, 17.0}, {7.0, 17.0}, {7.0, 17.0}, {7.0, 17.0}});
}

void drawRightIndent(Canvas &c)
{
    c.textLines(
        LineTop, LineSpacing, {{1.0, 11.0}, {1.0, 11.0}, {1.0, 11.0}, {1.0, 11.0}, {1.0, 11.0}});
    // The mirror image of the left indent's arrow about x = 9, just as the lines at 1 to 11 mirror
    // those at 7 to 17.
    c.arrow(17.5, 8.5, 13.0, 8.5, 2.0);
}

void drawFirstLineIndent(Canvas &c)
{
    // Level with the first line, the only one that starts at 8 and so makes room for the arrow.
    c.arrow(0.5, 2.5, 6.0, 2.5, 2.0);
    c.textLines(LineTop, LineSpacing,
        {{8.0, RightEdge}, {LeftEdge, RightEdge}, {LeftEdge, RightEdge}, {LeftEdge, RightEdge},
            {LeftEdge, RightEdge}});
}

void drawSpaceBefore(Canvas &c)
{
    // The soft bar stands for the neighbouring paragraph. The arrow fills the space between it and
    // the text, which therefore starts at 10 and has three lines, not five.
    c.fillRect(LeftEdge, 1.0, RightEdge - LeftEdge, 1.0, c.ink().soft);
    c.doubleArrow(9.0, 2.5, 9.0, 8.0, 1.8);
    c.textLines(
        10.0, LineSpacing, {{LeftEdge, RightEdge}, {LeftEdge, RightEdge}, {LeftEdge, 11.0}});
}

void drawSpaceAfter(Canvas &c)
{
    // The lines at 1, 4 and 7 end at y = 8, leaving the arrow its place above the soft bar at 16.
    c.textLines(1.0, LineSpacing, {{LeftEdge, RightEdge}, {LeftEdge, RightEdge}, {LeftEdge, 11.0}});
    c.doubleArrow(9.0, 9.0, 9.0, 14.5, 1.8);
    c.fillRect(LeftEdge, 16.0, RightEdge - LeftEdge, 1.0, c.ink().soft);
}

// Font-type badges, 16 x 16.

void drawTrueType(Canvas &c)
{
    c.letterT(1.0, 1.5, 9.0, 10.0, 2.0, c.ink().soft);
    // The second T is offset by 5 and 3 and drawn last, so it covers the soft one where they
    // cross.
    c.letterT(6.0, 4.5, 9.0, 10.0, 2.0, c.ink().badge);
}

void drawOpenType(Canvas &c)
{
    // The 2 wide pen covers radii 4.5 to 6.5, which leaves clear space around the dot in the
    // middle.
    c.ring(8.0, 8.0, 5.5, 2.0, c.ink().badge);
    c.disc(8.0, 8.0, 1.3, c.ink().glyph);
}

void drawType1(Canvas &c)
{
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1.5, 1.5, 13.0, 13.0), 1.5, 1.5);
    c.stroke(frame, 1.0, c.ink().badge);
    // The digit 1 in three strokes: stem, flag and foot. The flag ends exactly where the stem
    // begins, so the two join.
    c.line(8.5, 4.0, 8.5, 11.5, 1.5);
    c.line(6.0, 5.5, 8.5, 4.0, 1.2);
    c.line(6.0, 12.0, 11.0, 12.0, 1.0);
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept. Each row gives a name, the width and height in 1x pixels and the drawing function.
// Functions with fixed coordinates must be listed with the size they were laid out for, while
// drawInfo, drawAlert and drawError may appear at several square sizes.
const std::vector<IconDescription> &iconDescriptions()
{
    static const std::vector<IconDescription> icons = {
        {"SP_Info_Sm_N", 16, 16, drawInfo},
        {"SP_Info_Xs_N", 13, 13, drawInfo},
        {"SP_Info_Xl_N", 32, 32, drawInfo},
        {"SP_Alert_Sm_N", 16, 16, drawAlert},
        {"SP_Alert_Xs_N", 13, 13, drawAlert},
        {"SP_Alert_Xl_N", 32, 32, drawAlert},
        {"SP_Error_Sm_N", 16, 16, drawError},
        {"SP_Error_Xs_N", 13, 13, drawError},
        {"SP_Error_Xl_N", 32, 32, drawError},
        {"SP_Commit_Sm_N", 16, 16, drawCommit},
        {"SP_PL_Info_N", 23, 23, drawPanelInfo},
        {"SP_WarningGrayscale_Sm_N", 16, 16, drawWarningGrayscale},
        {"SP_Folder_Sm_N", 16, 16, drawFolder},
        {"SP_WidthHeight_Sm_N", 16, 16, drawWidthHeight},
        {"SP_Cancel_Sm_N", 16, 16, drawCancel},
        {"SP_New_Wi_N", 20, 13, drawNewWide},
        {"SP_NewSubItem_Wi_N", 20, 13, drawNewSubItemWide},
        {"SP_Delete_Wi_N", 20, 13, drawDeleteWide},
        {"SP_Place_Wi_N", 20, 13, drawPlaceWide},
        {"SP_Update_Wi_N", 20, 13, drawUpdateWide},
        {"SP_Reset_Wi_N", 20, 13, drawResetWide},
        {"SP_SearchMagnify_Wi_N", 20, 13, drawSearchWide},
        {"SP_SearchMagnifyDropDown_Wi_N", 20, 13, drawSearchDropDownWide},
        {"SP_ZoomIn_Wi_N", 20, 13, drawZoomInWide},
        {"SP_ZoomOut_Wi_N", 20, 13, drawZoomOutWide},
        {"SP_NewItem_Sm_N", 16, 16, drawNewItem},
        {"SP_Add_Sm_N", 16, 16, drawAdd},
        {"SP_Delete_Sm_N", 16, 16, drawDelete},
        {"SP_Up_Sm_N", 16, 16, drawUp},
        {"SP_Down_Sm_N", 16, 16, drawDown},
        {"SP_Update_Sm_N", 16, 16, drawUpdate},
        {"SP_Search_Sm_N", 16, 16, drawSearch},
        {"SP_FirstPage_Sm_N", 16, 16, drawFirstPage},
        {"SP_PreviousPage_Sm_N", 16, 16, drawPreviousPage},
        {"SP_NextPage_Sm_N", 16, 16, drawNextPage},
        {"SP_LastPage_Sm_N", 16, 16, drawLastPage},
        {"SP_LinkHori_Md_N", 18, 18, drawLinkHorizontal},
        {"SP_UnlinkHor_Md_N", 18, 18, drawUnlinkHorizontal},
        {"SP_Link_Md_N", 18, 18, drawLink},
        {"SP_Unlink_Md_N", 18, 18, drawUnlink},
        {"SP_Remove_Sm_N", 16, 16, drawRemove},
        {"SP_LockAll_Xs_N", 13, 13, drawLock},
        {"SP_UnlockAll_Xs_N", 13, 13, drawUnlock},
        {"SP_Visibility_Xs_N", 13, 13, drawVisibility},
        {"SP_VisibilityOutline_Xs_N", 13, 13, drawVisibilityOutline},
        {"SP_Print_Xs_N", 13, 13, drawPrint},
        {"SP_Magnification_Lg_N", 22, 18, drawMagnification},
        {"SP_Measure_Lg_N", 22, 18, drawMeasure},
        {"SP_Sampler_Lg_N", 22, 18, drawSampler},
        {"SP_ArrowHeadRight_Xs_N", 13, 13, drawArrowHeadRight},
        {"SP_ArrowHeadDown_Xs_N", 13, 13, drawArrowHeadDown},
        {"SP_SelectedToolFlyout_Xs_N", 13, 13, drawToolFlyout},
        {"SP_SortArrow_14x8_N", 14, 8, drawSortArrow},
        {"SP_SortArrowUp_14x8_N", 14, 8, drawSortArrowUp},
        {"UI_HorizGripper_19x5_N", 19, 5, drawHorizontalGripper},
        {"UI_VertGripper_4x20_N", 4, 20, drawVerticalGripper},
        {"UI_ResizeGripper_10x10_N", 10, 10, drawResizeGripper},
        {"SP_SearchStop_14x14_N", 14, 14, drawSearchStop},
        {"SP_Slider_N", 11, 9, drawSlider},
        {"SP_TextSize_Md_N", 18, 18, drawTextSize},
        {"SP_TextLeading_Md_N", 18, 18, drawTextLeading},
        {"SP_TextTracking_Md_N", 18, 18, drawTextTracking},
        {"SP_TextKerning_Md_N", 18, 18, drawTextKerning},
        {"SP_TextHorizScale_Md_N", 18, 18, drawTextHorizontalScale},
        {"SP_TextVertScale_Md_N", 18, 18, drawTextVerticalScale},
        {"SP_CharacterRotation_Md_N", 18, 18, drawCharacterRotation},
        {"SP_TextBaselineShift_Md_N", 18, 18, drawTextBaselineShift},
        {"SP_TextSubscript_Sm_N", 16, 16, drawTextSubscript},
        {"SP_TextSuperscript_Sm_N", 16, 16, drawTextSuperscript},
        {"SP_TextUnderline_Sm_N", 16, 16, drawTextUnderline},
        {"SP_TextStrikeThrough_Sm_N", 16, 16, drawTextStrikeThrough},
        {"SP_TextAllCaps_18x16_N", 18, 16, drawTextAllCaps},
        {"SP_TextSmallCaps_Sm_N", 16, 16, drawTextSmallCaps},
        {"SP_TextAlignLeft_Md_N", 18, 18, drawAlignLeft},
        {"SP_TextAlignCenter_Md_N", 18, 18, drawAlignCenter},
        {"SP_TextAlignRight_Md_N", 18, 18, drawAlignRight},
        {"SP_TextJustifyLastLeft_Md_N", 18, 18, drawJustifyLastLeft},
        {"SP_TextJustifyLastCenter_Md_N", 18, 18, drawJustifyLastCenter},
        {"SP_TextJustifyLastRight_Md_N", 18, 18, drawJustifyLastRight},
        {"SP_TextJustifyAll_Md_N", 18, 18, drawJustifyAll},
        {"SP_TextLeftIndent_Md_N", 18, 18, drawLeftIndent},
        {"SP_TextRightIndent_Md_N", 18, 18, drawRightIndent},
        {"SP_TextFirstLineIndent_Md_N", 18, 18, drawFirstLineIndent},
        {"SP_SpaceBefore_Md_N", 18, 18, drawSpaceBefore},
        {"SP_SpaceAfter_Md_N", 18, 18, drawSpaceAfter},
        {"SP_TrueType_Sm_N", 16, 16, drawTrueType},
        {"SP_OpenType_Sm_N", 16, 16, drawOpenType},
        {"SP_Type1_Sm_N", 16, 16, drawType1},
    };
    return icons;
}
