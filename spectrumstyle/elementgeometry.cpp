// Sizes from contents and sub-element rectangles.
#include "spectrumstyle/qspectrumstyle.h"

#include "ZOVEKQtManager.h"
#include "spectrumstyle/metrics.h"
#include "spectrumstyle/properties.h"
#include "spectrumstyle/styleoption.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOption>

namespace ZOVEKQtManager {

namespace {

bool showsSortIndicator(const QStyleOptionHeader &header, const QWidget *widget)
{
    const auto *view = qobject_cast<const QHeaderView *>(widget);
    return (view && view->isSortIndicatorShown())
        || header.sortIndicator != QStyleOptionHeader::None;
}

int fieldMinHeight(bool framed)
{
    return framed ? Metrics::FramedFieldMinHeight : Metrics::FramelessFieldMinHeight;
}

QSize withMinHeight(QSize size, int minHeight)
{
    size.setHeight(qMax(size.height(), minHeight));
    return size;
}

} // namespace

QRect AdjustHeaderSectionRect(const QStyleOption *option, const QWidget *widget, const QRect &rect)
{
    const auto *header = optionCast<QStyleOptionHeader>(option);
    if (!header)
        return rect;
    const bool inItemView
        = widget && widget->parent() && widget->parent()->inherits("QAbstractItemView");
    const QStyleOptionHeader::SectionPosition position = header->position;
    int lead = 0;
    int cross = 0;
    int trail = 0;
    if (inItemView) {
        lead = 1;
        cross = 1;
        trail
            = position == QStyleOptionHeader::End || position == QStyleOptionHeader::OnlyOneSection
            ? 1
            : 0;
    } else {
        lead
            = position == QStyleOptionHeader::Middle || position == QStyleOptionHeader::End ? 1 : 0;
    }
    QRect adjusted = rect;
    if (header->state & QStyle::State_Horizontal) {
        adjusted.setTop(adjusted.top() - cross);
        if (header->direction == Qt::RightToLeft) {
            adjusted.setLeft(adjusted.left() - trail);
            adjusted.setRight(adjusted.right() + lead);
        } else {
            adjusted.setLeft(adjusted.left() - lead);
            adjusted.setRight(adjusted.right() + trail);
        }
    } else {
        adjusted.setLeft(adjusted.left() - cross);
        adjusted.setTop(adjusted.top() - lead);
        adjusted.setBottom(adjusted.bottom() + trail);
    }
    return adjusted;
}

QSize QSpectrumStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
    const QSize &contentsSize, const QWidget *widget) const
{
    switch (type) {
    case CT_ToolButton:
        return toolButtonSizeFromContents(contentsSize, widget);
    case CT_SizeGrip: {
        const int side = pixelMetric(PM_SizeGripSize, option, widget);
        return QSize(side, side);
    }
    default:
        break;
    }

    const QSize size = QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
    switch (type) {
    case CT_PushButton:
        return pushButtonSizeFromContents(option, size, widget);
    case CT_ComboBox:
        if (const auto *combo = optionCast<QStyleOptionComboBox>(option))
            return withMinHeight(size, fieldMinHeight(combo->frame));
        return size;
    case CT_MenuItem:
        return menuItemSizeFromContents(option, contentsSize, size, widget);
    case CT_MenuBarItem:
        return menuBarItemSizeFromContents(option, contentsSize, size);
    case CT_LineEdit:
        if (const auto *frame = optionCast<QStyleOptionFrame>(option, 3))
            return withMinHeight(size, fieldMinHeight(frame->lineWidth > 0));
        return size;
    case CT_SpinBox:
        if (const auto *spinBox = optionCast<QStyleOptionSpinBox>(option))
            return withMinHeight(size, fieldMinHeight(spinBox->frame));
        return size;
    case CT_HeaderSection:
        return headerSectionSizeFromContents(option, size, widget);
    default:
        return size;
    }
}

QSize QSpectrumStyle::pushButtonSizeFromContents(
    const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    const auto *button = optionCast<QStyleOptionButton>(option);
    if (!button)
        return size;
    QSize result = size;
    QSize minimum(0, Metrics::PushButtonMinHeight);
    if (!button->text.isEmpty()) {
        if (QtManager::IsOnNonModalDialog(widget)) {
            result += QSize(Metrics::NonModalPushButtonTextPadding,
                -Metrics::NonModalPushButtonHeightReduction);
            minimum
                = QSize(Metrics::NonModalPushButtonMinWidth, Metrics::NonModalPushButtonMinHeight);
        } else {
            result.rwidth() += Metrics::PushButtonTextPadding;
            minimum = QSize(Metrics::PushButtonMinWidth, Metrics::PushButtonMinHeight);
        }
    }
    const QObject *parent = widget ? widget->parent() : nullptr;
    if (parent
        && (parent->inherits(MessageDialogClassName) || parent->inherits("QProgressDialog"))) {
        result.rheight() -= Metrics::MessagePushButtonHeightReduction;
        minimum = QSize(Metrics::MessagePushButtonMinWidth, Metrics::MessagePushButtonMinHeight);
    }
    return result.expandedTo(minimum);
}

QSize QSpectrumStyle::toolButtonSizeFromContents(
    const QSize &contentsSize, const QWidget *widget) const
{
    const bool flat
        = widget && widget->property(ButtonStyleHintProperty).toInt() == ButtonStyleFlat;
    const int padding = flat ? Metrics::FlatToolButtonPadding : Metrics::ToolButtonPadding;
    return contentsSize + QSize(padding, padding);
}

QSize QSpectrumStyle::menuItemSizeFromContents(const QStyleOption *option,
    const QSize &contentsSize, const QSize &size, const QWidget *widget) const
{
    const auto *item = optionCast<QStyleOptionMenuItem>(option);
    if (!item)
        return size;
    int width = contentsSize.width() + Metrics::MenuItemHorizontalPadding + item->maxIconWidth;
    int height = item->fontMetrics.height() + Metrics::MenuItemVerticalPadding;
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        if (item->text.isEmpty())
            return QSize(Metrics::MenuSeparatorSize, Metrics::MenuSeparatorSize);
        // A section shows its title in bold; QMenu measures separators as empty.
        QFont bold = item->font;
        bold.setBold(true);
        const int titleWidth
            = QFontMetrics(bold)
                  .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, item->text)
                  .width();
        return QSize(titleWidth + Metrics::MenuItemHorizontalPadding + item->maxIconWidth,
            QFontMetrics(bold).height() + Metrics::MenuItemVerticalPadding);
    }
    // QMenu adds the shortcut column's width; the label keeps a gap before it.
    if (item->text.contains(QLatin1Char('\t')))
        width += Metrics::MenuShortcutSpacing;
    if (!item->icon.isNull()) {
        const int iconHeight = proxy()->pixelMetric(PM_SmallIconSize, option, widget)
            + Metrics::MenuItemVerticalPadding;
        height = qMax(height, iconHeight);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width += Metrics::SubMenuArrowSpace;
    return QSize(width, height);
}

QSize QSpectrumStyle::menuBarItemSizeFromContents(
    const QStyleOption *option, const QSize &contentsSize, const QSize &size) const
{
    if (!optionCast<QStyleOptionMenuItem>(option))
        return size;
    // QMenuBar measures the caption; the host's items have room around it.
    return contentsSize
        + QSize(Metrics::MenuBarItemHorizontalPadding, Metrics::MenuBarItemVerticalPadding);
}

QSize QSpectrumStyle::headerSectionSizeFromContents(
    const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    const auto *header = optionCast<QStyleOptionHeader>(option);
    if (!header)
        return size;
    QSize result(size.width(), size.height() - Metrics::HeaderSectionHeightReduction);
    if (!header->text.isEmpty())
        result.rwidth() += Metrics::HeaderTextPadding;
    if (showsSortIndicator(*header, widget))
        result.rwidth() += Metrics::HeaderSortIndicatorSpace;
    return AdjustHeaderSectionRect(option, widget, QRect(QPoint(0, 0), result)).size();
}

QRect QSpectrumStyle::subElementRect(
    SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    switch (element) {
    case SE_PushButtonFocusRect:
    case SE_ComboBoxFocusRect:
        return option ? option->rect : QRect();
    case SE_ProgressBarContents:
        return subElementRect(SE_ProgressBarGroove, option, widget)
            .adjusted(Metrics::ProgressBarContentsInset, Metrics::ProgressBarContentsInset,
                -Metrics::ProgressBarContentsInset, -Metrics::ProgressBarContentsInset);
    case SE_HeaderLabel:
        return headerLabelRect(option, widget);
    case SE_HeaderArrow:
        return headerArrowRect(option, widget);
    case SE_LineEditContents:
        return lineEditContentsRect(option, widget);
    case SE_ItemViewItemFocusRect:
        // The focus frame of the current item runs around its whole cell.
        return option ? option->rect : QRect();
    case SE_ShapedFrameContents:
        return shapedFrameContentsRect(option);
    default:
        return QCommonStyle::subElementRect(element, option, widget);
    }
}

QRect QSpectrumStyle::headerLabelRect(const QStyleOption *option, const QWidget *widget) const
{
    const auto *header = optionCast<QStyleOptionHeader>(option);
    if (!header)
        return QRect();
    const int margin = proxy()->pixelMetric(PM_HeaderMargin, option, widget);
    const QRect section = AdjustHeaderSectionRect(option, widget, option->rect);
    const int leftInset = header->textAlignment & Qt::AlignLeft ? Metrics::HeaderLabelAlignedInset
                                                                : Metrics::HeaderLabelInset;
    const int rightInset = header->textAlignment & Qt::AlignRight ? Metrics::HeaderLabelAlignedInset
                                                                  : Metrics::HeaderLabelInset;
    QRect label(QPoint(section.left() + margin + leftInset, section.top() + margin),
        QPoint(section.right() - margin - rightInset, section.bottom() - margin));
    // Only the sorted section gives room to its arrow; the size of every section keeps the room,
    // as any section may become the sorted one.
    if (header->sortIndicator != QStyleOptionHeader::None)
        label.setRight(label.right() - Metrics::HeaderSortIndicatorSpace);
    return visualRect(option->direction, option->rect, label);
}

QRect QSpectrumStyle::headerArrowRect(const QStyleOption *option, const QWidget *widget) const
{
    if (!option)
        return QRect();
    const int margin = proxy()->pixelMetric(PM_HeaderMargin, option, widget);
    const QRect section = AdjustHeaderSectionRect(option, widget, option->rect);
    const int top
        = section.top() + (section.bottom() - section.top() - Metrics::HeaderArrowHeight) / 2;
    const QRect arrow(QPoint(section.right() - margin - Metrics::HeaderArrowLeftOffset, top),
        QPoint(section.right() - margin - Metrics::HeaderArrowRightOffset,
            top + Metrics::HeaderArrowHeight));
    return visualRect(option->direction, option->rect, arrow);
}

QRect QSpectrumStyle::lineEditContentsRect(const QStyleOption *option, const QWidget *widget) const
{
    QRect rect = QCommonStyle::subElementRect(SE_LineEditContents, option, widget);
    // Text centres without a half-pixel offset only when both heights have the same parity.
    if (option && rect.height() % 2 == 1 && option->fontMetrics.height() % 2 == 0)
        rect.setBottom(rect.bottom() - 1);
    return rect;
}

QRect QSpectrumStyle::shapedFrameContentsRect(const QStyleOption *option) const
{
    if (!option)
        return QRect();
    const auto *frame = optionCast<QStyleOptionFrame>(option, 3);
    if (!frame)
        return option->rect;
    int inset = Metrics::FrameInsetThick;
    switch (frameShapeOf(frame)) {
    case QFrame::NoFrame:
        inset = 0;
        break;
    case QFrame::Box:
    case QFrame::WinPanel:
    case QFrame::StyledPanel:
        inset = Metrics::FrameInsetThick;
        break;
    case QFrame::Panel:
        inset = Metrics::FrameInsetThin;
        break;
    default:
        inset = frame->state & (State_Raised | State_Sunken) ? Metrics::FrameInsetThick
                                                             : Metrics::FrameInsetThin;
        break;
    }
    return frame->rect.adjusted(inset, inset, -inset, -inset);
}

} // namespace ZOVEKQtManager
