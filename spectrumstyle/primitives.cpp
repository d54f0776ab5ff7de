// Primitive elements in the host look: frames, line-edit and tool-button panels, arrows, tree
// branches, check boxes, radio buttons, the menu check mark, separators, tool tips and the
// item-view drop indicator.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/complexgeometry.h"
#include "spectrumstyle/glyphimages.h"
#include "spectrumstyle/linepen.h"
#include "spectrumstyle/roundedshapes.h"
#include "spectrumstyle/styleoption.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// Frame options carry frameShape from this version on.
constexpr int FrameOptionVersion = 3;
constexpr int TabWidgetFrameOptionVersion = 2;
constexpr int HeaderOptionVersion = 1;

// Separator bars of line frames: 1.5 pixels thick, one pixel short of each end.
constexpr qreal SeparatorBarThickness = 1.5;
constexpr qreal SeparatorBarHalfThickness = SeparatorBarThickness / 2.0;
constexpr int SeparatorBarEndInset = 1;

// Tool-bar separators leave 3 pixels at each end.
constexpr int ToolBarSeparatorEndInset = 3;

// The menu part of a split tool button overlaps a stand-alone button part by the button
// panel's inset and its line.
constexpr int DropDownJoinOverlap = 2;

// Boxes of the tree branch arrows: open ones point down, closed ones right.
constexpr int BranchArrowLong = 6;
constexpr int BranchArrowShort = 4;
constexpr int BranchArrowLeftShift = 2;

// Check boxes: outline, fill and check mark, laid out for the 14-pixel indicator.
constexpr qreal CheckBoxOutlineInset = 1.5;
constexpr qreal CheckBoxFillInset = 2.0;
constexpr qreal HighDpiCheckBoxRadius = 1.5;
constexpr qreal CheckBoxRadius = 0.4;
constexpr qreal CheckMarkOutlineWidth = 0.2;
constexpr QPointF CheckMarkPoints[]
    = {{2.8, 7.5}, {6.2, 10.8}, {11.1, 5.2}, {9.8, 3.9}, {6.1, 8.3}, {4.1, 6.3}};
// The bar of a partially checked box.
constexpr qreal TriStateBarLeft = 3.1;
constexpr qreal TriStateBarTop = 6.0;
// Disabled indicators blend a quarter of their colour into the background.
constexpr double DisabledIndicatorMix = 0.25;

// Radio buttons: a thin ring when off, a thick one when on.
constexpr qreal CheckedRadioOuterInset = 0.3;
constexpr qreal CheckedRadioRingWidth = 4.2;
constexpr qreal HighDpiRadioRingWidth = 1.0;
constexpr qreal RadioRingWidth = 1.2;

// The close cross of a tab: 8 pixels across, in the text colour, and nearer the background on a
// tab that is neither current nor under the mouse (still at least 3:1 at every level).
constexpr qreal TabCloseCrossSize = 8.0;
constexpr qreal TabCloseCrossWidth = 1.2;
constexpr double RestingTabCloseMix = 0.6;

// The menu check mark icon's size.
constexpr int MenuCheckMarkSize = 13;

bool isHighDpi(const QPainter *painter)
{
    return painter->device() && painter->device()->devicePixelRatioF() > 1.0;
}

// A painter state saved for the lifetime of the guard.
class PainterSaver
{
public:
    explicit PainterSaver(QPainter *painter) : painter(painter) { painter->save(); }
    ~PainterSaver() { painter->restore(); }
    PainterSaver(const PainterSaver &) = delete;
    PainterSaver &operator=(const PainterSaver &) = delete;

private:
    QPainter *painter;
};

// The item view whose viewport the painter paints on: a tree view names no widget for the focus
// frame of a row whose focus covers all columns.
const QWidget *itemViewPaintedOn(const QPainter *painter)
{
    const QPaintDevice *device = painter->device();
    if (!device || device->devType() != QInternal::Widget)
        return nullptr;
    const auto *viewport = static_cast<const QWidget *>(device);
    const auto *view = qobject_cast<const QAbstractItemView *>(viewport->parentWidget());
    return view && view->viewport() == viewport ? view : nullptr;
}

bool isDocumentModeTabs(const QWidget *widget)
{
    if (const auto *tabWidget = qobject_cast<const QTabWidget *>(widget))
        return tabWidget->documentMode();
    if (const auto *tabBar = qobject_cast<const QTabBar *>(widget))
        return tabBar->documentMode();
    return false;
}

} // namespace

void QSpectrumStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    // Every element needs its option; the base style would not survive a null one either.
    if (!option || !painter)
        return;
    // An empty rectangle shows nothing, except the drop indicator between two rows.
    const bool dropLine = element == PE_IndicatorItemViewItemDrop && option->rect.width() > 0;
    if (option->rect.isEmpty() && !dropLine)
        return;
    switch (element) {
    case PE_Frame:
        drawFramePrimitive(option, painter, widget);
        break;
    case PE_FrameGroupBox:
        drawFrameGroupBoxPrimitive(option, painter);
        break;
    case PE_FrameLineEdit:
        drawFrameLineEditPrimitive(option, painter, widget);
        break;
    case PE_FrameMenu:
        drawFrameMenuPrimitive(option, painter);
        break;
    case PE_FrameTabWidget:
        drawFrameTabWidgetPrimitive(option, painter, widget);
        break;
    case PE_PanelButtonTool:
        drawPanelButtonToolPrimitive(option, painter, widget);
        break;
    case PE_PanelLineEdit:
        drawPanelLineEditPrimitive(option, painter, widget);
        break;
    case PE_PanelMenuBar:
    case PE_PanelToolBar:
        drawPanelBarPrimitive(option, painter);
        break;
    case PE_IndicatorArrowDown:
    case PE_IndicatorSpinDown:
    case PE_IndicatorSpinMinus:
        drawIndicatorArrowPrimitive(Qt::DownArrow, option, painter);
        break;
    case PE_IndicatorArrowLeft:
        drawIndicatorArrowPrimitive(Qt::LeftArrow, option, painter);
        break;
    case PE_IndicatorArrowRight:
        drawIndicatorArrowPrimitive(Qt::RightArrow, option, painter);
        break;
    case PE_IndicatorArrowUp:
    case PE_IndicatorSpinPlus:
    case PE_IndicatorSpinUp:
        drawIndicatorArrowPrimitive(Qt::UpArrow, option, painter);
        break;
    case PE_IndicatorBranch:
        drawIndicatorBranchPrimitive(option, painter, widget);
        break;
    case PE_IndicatorButtonDropDown:
        drawIndicatorButtonDropDownPrimitive(option, painter, widget);
        break;
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorCheckBox:
        drawIndicatorCheckBoxPrimitive(option, painter);
        break;
    case PE_IndicatorHeaderArrow:
        drawIndicatorHeaderArrowPrimitive(option, painter);
        break;
    case PE_IndicatorMenuCheckMark:
        drawIndicatorMenuCheckMarkPrimitive(option, painter, widget);
        break;
    case PE_IndicatorRadioButton:
        drawIndicatorRadioButtonPrimitive(option, painter);
        break;
    case PE_IndicatorToolBarSeparator:
        drawIndicatorToolBarSeparatorPrimitive(option, painter);
        break;
    case PE_PanelTipLabel:
        drawPanelTipLabelPrimitive(option, painter);
        break;
    case PE_IndicatorItemViewItemDrop:
        drawIndicatorItemViewItemDropPrimitive(option, painter);
        break;
    case PE_FrameFocusRect:
        drawFrameFocusRectPrimitive(option, painter, widget);
        break;
    case PE_IndicatorTabClose:
        drawIndicatorTabClosePrimitive(option, painter);
        break;
    case PE_FrameDefaultButton:
    case PE_FrameButtonTool:
    case PE_FrameTabBarBase:
    case PE_IndicatorProgressChunk:
        // No look of their own: focus shows in the frames and panels themselves.
        break;
    default:
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        break;
    }
}

void QSpectrumStyle::drawFramePrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *frame = optionCast<QStyleOptionFrame>(option, FrameOptionVersion);
    if (!frame)
        return;
    const QRect &rect = option->rect;
    switch (frameShapeOf(frame)) {
    case QFrame::NoFrame:
        break;
    case QFrame::Box:
        drawGroupFrame(rect, option, painter, true);
        break;
    case QFrame::Panel:
        drawPlainFrame(rect, option, painter);
        break;
    case QFrame::WinPanel:
        drawFieldFrame(rect, option, painter, widget, true);
        break;
    case QFrame::HLine:
        drawSeparatorBar(option, painter, true);
        break;
    case QFrame::VLine:
        drawSeparatorBar(option, painter, false);
        break;
    case QFrame::StyledPanel:
        drawFieldFrame(rect, option, painter, widget, false);
        break;
    default:
        if (option->state & (State_Raised | State_Sunken))
            drawFieldFrame(rect, option, painter, widget, true);
        else
            drawPlainFrame(rect, option, painter);
        break;
    }
}

void QSpectrumStyle::drawSeparatorBar(
    const QStyleOption *option, QPainter *painter, bool horizontal) const
{
    AntialiasGuard guard(painter);
    const QRect &r = option->rect;
    const int w = r.width();
    const int h = r.height();
    const QRectF bar = horizontal
        ? QRectF(r.left() + SeparatorBarEndInset, r.top() + h / 2 - SeparatorBarHalfThickness,
            w - 2 * SeparatorBarEndInset, SeparatorBarThickness)
        : QRectF(r.left() + w / 2 - SeparatorBarHalfThickness, r.top() + SeparatorBarEndInset,
            SeparatorBarThickness, h - 2 * SeparatorBarEndInset);
    painter->fillRect(bar, S::SeparatorColors[hoverState(option)]);
}

void QSpectrumStyle::drawFrameGroupBoxPrimitive(const QStyleOption *option, QPainter *painter) const
{
    drawGroupFrame(option->rect, option, painter, false);
}

void QSpectrumStyle::drawFrameLineEditPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *frame = optionCast<QStyleOptionFrame>(option, FrameOptionVersion);
    if (!frame)
        return;
    // Read-only fields never show hover or focus.
    QStyleOptionFrame field(*frame);
    const auto *lineEdit = qobject_cast<const QLineEdit *>(widget);
    if (lineEdit && lineEdit->isReadOnly())
        field.state &= ~(State_HasFocus | State_MouseOver);
    if (field.lineWidth > 0)
        drawFieldFrame(field.rect, &field, painter, widget, false);
}

void QSpectrumStyle::drawFrameMenuPrimitive(const QStyleOption *option, QPainter *painter) const
{
    // Menus keep their frame in the enabled colours.
    QStyleOption menu(*option);
    menu.state |= State_Enabled;
    drawPlainFrame(menu.rect, &menu, painter);
}

void QSpectrumStyle::drawFrameTabWidgetPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *tabFrame
        = optionCast<QStyleOptionTabWidgetFrame>(option, TabWidgetFrameOptionVersion);
    if (!tabFrame)
        return;
    QStyleOptionFrame frame;
    static_cast<QStyleOption &>(frame) = *option;
    // The frame's edge next to the tabs moves by the overlap: a negative overlap runs its line
    // behind the middle of the tab bar, so that the tabs sit on it.
    const bool verticalTabs = IsVerticalTabShape(tabFrame->shape);
    const int barThickness
        = verticalTabs ? tabFrame->tabBarSize.width() : tabFrame->tabBarSize.height();
    int overlap
        = QSpectrumStyle::pixelMetric(PM_TabBarBaseOverlap, option, widget) - barThickness / 2;
    if (isDocumentModeTabs(widget))
        overlap = 1;
    QRect &r = frame.rect;
    switch (TabEdgeOf(tabFrame->shape)) {
    case Qt::TopEdge:
        r.setTop(r.top() + overlap);
        break;
    case Qt::BottomEdge:
        r.setBottom(r.bottom() - overlap);
        break;
    case Qt::LeftEdge:
        r.setLeft(r.left() + overlap);
        break;
    case Qt::RightEdge:
        r.setRight(r.right() - overlap);
        break;
    }
    QSpectrumStyle::drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
}

void QSpectrumStyle::drawPanelButtonToolPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    PainterSaver saver(painter);
    const int hint = widget ? widget->property(ButtonStyleHintProperty).toInt() : 0;
    const QRect &rect = option->rect;
    switch (hint) {
    case ButtonStyleMultiButton:
        drawToolPanel(
            rect, option, painter, widget->property(MultiButtonStyleHintProperty).toInt());
        break;
    case ButtonStyleFlat:
        drawFlatToolPanel(rect.adjusted(0, -1, 0, 1), option, painter, true);
        break;
    default:
        drawToolPanel(rect.adjusted(1, 1, -1, -1), option, painter, 0);
        break;
    }
}

void QSpectrumStyle::drawPanelLineEditPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *frame = optionCast<QStyleOptionFrame>(option, FrameOptionVersion);
    if (!frame)
        return;
    QStyleOptionFrame field(*frame);
    const auto *lineEdit = qobject_cast<const QLineEdit *>(widget);
    if (lineEdit && lineEdit->isReadOnly())
        field.state &= ~(State_HasFocus | State_MouseOver);
    const bool framed = field.lineWidth > 0;
    fillBasePanel(field.rect, &field, painter, framed);
    if (framed)
        proxy()->drawPrimitive(PE_FrameLineEdit, &field, painter, widget);
}

void QSpectrumStyle::drawIndicatorArrowPrimitive(
    Qt::ArrowType direction, const QStyleOption *option, QPainter *painter) const
{
    drawArrow(QRectF(option->rect), direction, option, painter, false);
}

void QSpectrumStyle::drawIndicatorButtonDropDownPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The menu part of a split tool button: the segment after the button part, drawn in the same
    // kind of panel and reaching back over the button panel's right line to share it.
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    const auto segment = [&](int left, int top, int right, int bottom) {
        return rightToLeft ? option->rect.adjusted(-right, top, -left, bottom)
                           : option->rect.adjusted(left, top, right, bottom);
    };
    const int joined = rightToLeft ? JoinedRight : JoinedLeft;
    PainterSaver saver(painter);
    switch (widget ? widget->property(ButtonStyleHintProperty).toInt() : 0) {
    case ButtonStyleMultiButton:
        drawToolPanel(segment(-1, 0, 0, 0), option, painter,
            widget->property(MultiButtonStyleHintProperty).toInt() | joined);
        break;
    case ButtonStyleFlat:
        drawFlatToolPanel(segment(-1, -1, 0, 1), option, painter, true);
        break;
    default:
        // The stand-alone button panel lies 1 pixel inside the button part.
        drawToolPanel(segment(-DropDownJoinOverlap, 1, -1, -1), option, painter, joined);
        break;
    }
}

void QSpectrumStyle::drawIndicatorBranchPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    PainterSaver saver(painter);
    // Delegates that paint a row of their own often pass the branch flags alone; the tree they
    // name says whether the arrow is enabled (a tree view passes its own state all the same).
    QStyleOption branch(*option);
    if (widget)
        branch.state.setFlag(State_Enabled, widget->isEnabled());
    option = &branch;
    const QRect &r = option->rect;
    if (option->state & State_Selected)
        painter->fillRect(r, option->palette.brush(QPalette::Highlight));
    if (!(option->state & State_Children))
        return;
    const bool open = option->state & State_Open;
    const int w = open ? BranchArrowLong : BranchArrowShort;
    const int h = open ? BranchArrowShort : BranchArrowLong;
    const int left = r.left() + BranchArrowLeftShift + (r.right() - w - r.left()) / 2;
    const int top = r.top() + (r.bottom() - h - r.top()) / 2;
    // Right to left, a closed branch points left, into the row, from the mirrored place.
    const bool mirrored = option->direction == Qt::RightToLeft;
    const QRect box
        = visualRect(option->direction, r, QRect(QPoint(left, top), QPoint(left + w, top + h)));
    const Qt::ArrowType closed = mirrored ? Qt::LeftArrow : Qt::RightArrow;
    drawArrow(QRectF(box), open ? Qt::DownArrow : closed, option, painter, false);
}

void QSpectrumStyle::drawPanelBarPrimitive(const QStyleOption *option, QPainter *painter) const
{
    // The host's menu bars and tool bars are flat: the window's ground, no raised bevel.
    if (option && painter)
        painter->fillRect(option->rect, option->palette.brush(QPalette::Window));
}

QColor QSpectrumStyle::indicatorColor(const QStyleOption *option)
{
    if (!(option->state & State_Enabled))
        return mixColors(S::BackgroundColor, S::IndicatorColors[Normal], DisabledIndicatorMix);
    if (option->state & State_HasFocus)
        return S::AccentColor;
    if (option->state & State_MouseOver)
        return S::IndicatorColors[Hover];
    return S::IndicatorColors[Normal];
}

void QSpectrumStyle::drawIndicatorCheckBoxPrimitive(
    const QStyleOption *option, QPainter *painter) const
{
    PainterSaver saver(painter);
    AntialiasGuard guard(painter);
    const bool highDpi = isHighDpi(painter);
    const QRectF r(option->rect);
    const QColor color = indicatorColor(option);

    const qreal radius = highDpi ? HighDpiCheckBoxRadius : CheckBoxRadius;
    DrawSmallRoundedRect(
        painter, option->rect, CheckBoxOutlineInset, radius, radius, QColor(), color, 1.0);
    const bool marked = option->state & (State_On | State_NoChange);
    painter->fillRect(InsetRect(r, CheckBoxFillInset), marked ? color : S::BackgroundColor);

    if (option->state & State_On) {
        QPolygonF mark;
        for (const QPointF &point : CheckMarkPoints)
            mark << point + r.topLeft();
        const auto draw = [&mark, highDpi](QPainter *target) {
            target->setBrush(S::BackgroundColor);
            if (highDpi)
                target->setPen(Qt::NoPen);
            else
                target->setPen(solidPen(S::BackgroundColor, CheckMarkOutlineWidth));
            target->drawPolygon(mark);
        };
        // Filled alone, the mark is one paint operation; with its outline it is two.
        if (!highDpi
            || !DrawGlyph(
                painter, mark.boundingRect(), 0.0, 0.0, CheckMarkGlyph, S::BackgroundColor, draw))
            draw(painter);
    } else if (option->state & State_NoChange) {
        painter->fillRect(QRectF(r.x() + TriStateBarLeft, r.y() + TriStateBarTop,
                              r.width() - 2 * TriStateBarLeft, r.height() - 2 * TriStateBarTop),
            S::BackgroundColor);
    }
}

void QSpectrumStyle::drawIndicatorHeaderArrowPrimitive(
    const QStyleOption *option, QPainter *painter) const
{
    const auto *header = optionCast<QStyleOptionHeader>(option, HeaderOptionVersion);
    if (!header)
        return;
    // An ascending sort points down, as in the host's lists.
    if (header->sortIndicator == QStyleOptionHeader::SortUp)
        drawArrow(QRectF(option->rect), Qt::DownArrow, option, painter, false);
    else if (header->sortIndicator == QStyleOptionHeader::SortDown)
        drawArrow(QRectF(option->rect), Qt::UpArrow, option, painter, false);
}

void QSpectrumStyle::drawIndicatorMenuCheckMarkPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (S::MenuCheckMarkIcon.isNull())
        ensurePaintResources();
    const QPixmap pixmap
        = pickIconPixmap(S::MenuCheckMarkIcon, QSize(MenuCheckMarkSize, MenuCheckMarkSize), nullptr,
            widget, option->state & State_Enabled, false);
    proxy()->drawItemPixmap(painter, option->rect, Qt::AlignCenter, pixmap);
}

void QSpectrumStyle::drawIndicatorRadioButtonPrimitive(
    const QStyleOption *option, QPainter *painter) const
{
    PainterSaver saver(painter);
    AntialiasGuard guard(painter);
    const QRect &rect = option->rect;
    const QRectF r(QRect(QPoint(rect.left() + 1, rect.top() + 1), rect.bottomRight()));
    const bool on = option->state & State_On;
    const qreal outer = on ? CheckedRadioOuterInset : 0.0;
    const qreal ring = on ? CheckedRadioRingWidth
                          : (isHighDpi(painter) ? HighDpiRadioRingWidth : RadioRingWidth);

    fillEllipse(InsetRect(r, outer), indicatorColor(option), painter);
    fillEllipse(InsetRect(r, ring + outer), S::BackgroundColor, painter);
}

void QSpectrumStyle::drawIndicatorToolBarSeparatorPrimitive(
    const QStyleOption *option, QPainter *painter) const
{
    PainterSaver saver(painter);
    AntialiasGuard guard(painter);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // One device pixel thick, across the tool bar: a horizontal tool bar (State_Horizontal)
    // gets an upright line; vertical tool bars, menus and popups a horizontal one.
    // The border grey: the separator grey all but vanishes on the dark panels.
    painter->setPen(solidPen(S::ButtonBorderColors[Normal], 1.0 / ratio));
    const QRect &r = option->rect;
    if (option->state & State_Horizontal) {
        const qreal x = (r.left() + r.right()) / 2 + 0.5;
        painter->drawLine(QPointF(x, r.top() + ToolBarSeparatorEndInset),
            QPointF(x, r.bottom() - ToolBarSeparatorEndInset));
        return;
    }
    const qreal y = (r.top() + r.bottom()) / 2 + 0.5;
    painter->drawLine(QPointF(r.left() + ToolBarSeparatorEndInset, y),
        QPointF(r.right() - ToolBarSeparatorEndInset, y));
}

void QSpectrumStyle::drawFrameFocusRectPrimitive(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // Only the current item of an item view shows a focus frame; every other control shows
    // focus in its own frame or panel. Combo popups mark their current row otherwise.
    if (!widget)
        widget = itemViewPaintedOn(painter);
    const bool itemView = qobject_cast<const QAbstractItemView *>(widget);
    if (!(option->state & State_Item) && !itemView)
        return;
    if (widget && widget->inherits("QComboBoxListView"))
        return;
    AntialiasGuard guard(painter, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(S::AccentColor, 1.0));
    painter->drawRect(InsetRect(QRectF(option->rect), 0.5));
}

void QSpectrumStyle::drawIndicatorTabClosePrimitive(
    const QStyleOption *option, QPainter *painter) const
{
    // The base style's cross is a fixed dark grey, lost on the dark panels.
    QColor color = S::TextStateColors[hoverState(option)];
    if ((option->state & State_Enabled)
        && !(option->state & (State_Raised | State_Sunken | State_Selected)))
        color = mixColors(S::BackgroundColor, S::TextStateColors[Normal], RestingTabCloseMix);
    PainterSaver saver(painter);
    AntialiasGuard guard(painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(color, TabCloseCrossWidth));
    QRectF cross(0, 0, TabCloseCrossSize, TabCloseCrossSize);
    cross.moveCenter(QRectF(option->rect).center());
    painter->drawLine(cross.topLeft(), cross.bottomRight());
    painter->drawLine(cross.topRight(), cross.bottomLeft());
}

void QSpectrumStyle::drawPanelTipLabelPrimitive(const QStyleOption *option, QPainter *painter) const
{
    painter->fillRect(option->rect, option->palette.brush(QPalette::ToolTipBase));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(option->palette.color(QPalette::ToolTipText), 1.0));
    painter->drawRect(InsetRect(QRectF(option->rect), 0.5));
}

void QSpectrumStyle::drawIndicatorItemViewItemDropPrimitive(
    const QStyleOption *option, QPainter *painter) const
{
    const QRect &r = option->rect;
    if (r.height() > 0) {
        AntialiasGuard guard(painter);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(solidPen(S::AccentColor, 1.0));
        painter->drawRect(InsetRect(QRectF(r), 0.5));
        return;
    }
    // Between two rows: a 2-pixel line.
    painter->fillRect(r.adjusted(0, -1, 0, 1), S::AccentColor);
}

} // namespace ZOVEKQtManager
