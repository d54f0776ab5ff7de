// Geometry and timing shared by the control and complex-control layout and painting.
#pragma once

#include <QtCore/QRect>
#include <QtCore/qglobal.h>
#include <QtWidgets/QTabBar>

QT_FORWARD_DECLARE_CLASS(QStyle)
QT_FORWARD_DECLARE_CLASS(QStyleOption)
QT_FORWARD_DECLARE_CLASS(QStyleOptionToolButton)
QT_FORWARD_DECLARE_CLASS(QWidget)

namespace ZOVEKQtManager {

// True for a bar in a scroll area's scroll-bar container: it is neither inset nor framed.
bool IsScrollAreaBar(const QWidget *widget);
// The area a scroll bar's parts share: the option rectangle, inset by 1 for a free-standing bar.
QRect ScrollBarRect(const QStyleOption &option, const QWidget *widget);
// How far the stripes of a busy progress bar have moved, 0 to 31 pixels, after elapsedMs.
int BusyStripeOffset(qint64 elapsedMs);

// Tabs stacked top to bottom (west and east shapes) rather than side by side.
bool IsVerticalTabShape(QTabBar::Shape shape);
// The edge of a tab widget's frame that its tabs sit on.
Qt::Edge TabEdgeOf(QTabBar::Shape shape);

// Tool buttons whose menu opens from the button itself show a small arrow in their corner; the
// box of that arrow, mirrored.
QRect ToolButtonMenuArrowRect(
    const QStyle *style, const QStyleOptionToolButton &option, const QWidget *widget);
// True when such a button's label shows a caption, which then keeps clear of the arrow by
// MenuArrowTextGap: its label ends left of the arrow (right of it, mirrored).
bool ToolButtonLabelBesideMenuArrow(const QStyleOptionToolButton &option);
constexpr int MenuArrowTextGap = 2;

} // namespace ZOVEKQtManager
