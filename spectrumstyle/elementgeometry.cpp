// Sizes from contents and sub-element rectangles.
#include "spectrumstyle/qspectrumstyle.h"

#include "ZOVEKQtManager.h"
#include "protocol/properties.h"
#include "spectrumstyle/complexgeometry.h"
#include "spectrumstyle/metrics.h"
#include "spectrumstyle/styleoption.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <limits>
#include <vector>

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

// Sizes near the int limit stay there instead of wrapping round: a huge contents size or icon
// width answers the largest size.
int saturatedSum(std::initializer_list<qint64> terms)
{
    qint64 sum = 0;
    for (const qint64 term : terms)
        sum += term;
    return int(
        std::clamp<qint64>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QSize saturatedSize(const QSize &size, int dx, int dy)
{
    return QSize(saturatedSum({size.width(), dx}), saturatedSum({size.height(), dy}));
}

QSize withMinHeight(QSize size, int minHeight)
{
    size.setHeight(qMax(size.height(), minHeight));
    return size;
}

// ---- Sub-element rectangles answered here as QCommonStyle answers them ----
// QCommonStyle's answers for these run through its whole switch and, for progress bars and item
// view items, measure text that the rectangle does not need or measures again in every paint. The
// answers below give the same rectangle for every option, take their metrics from proxy() as it
// does, and leave to it the cases that need what only it has (the text sizes of an item view
// item, the indicator sizes of macOS).

// The room QCommonStyle keeps beside a progress bar for its text: the wider of the text and
// "100%", and a gap of 6. Measuring lays out both texts, for each of the bar's three rectangles in
// every paint, so the widths are kept. A width depends only on the font and the text: the kept
// font metrics hold their font's private data, which Qt copies before any change while it is
// shared, so the same data is the same font. A change of the font database (fonts added or
// removed) can change any width and empties the memo; so does the end of the application.
class ProgressTextWidths
{
public:
    ProgressTextWidths() = default;
    ProgressTextWidths(const ProgressTextWidths &) = delete;
    ProgressTextWidths &operator=(const ProgressTextWidths &) = delete;
    // The library may be unloaded while the application lives on.
    ~ProgressTextWidths()
    {
        QObject::disconnect(databaseChanged);
        QObject::disconnect(applicationEnded);
    }

    int width(const QFontMetrics &metrics, const QString &text)
    {
        if (!usable())
            return measure(metrics, text);
        for (const Entry &entry : entries) {
            if (entry.metrics == metrics && entry.text == text)
                return entry.width;
        }
        Entry entry {metrics, text, measure(metrics, text)};
        if (entries.size() < Capacity) {
            entries.push_back(entry);
        } else {
            entries[next] = entry;
            next = (next + 1) % Capacity;
        }
        return entry.width;
    }

private:
    struct Entry
    {
        QFontMetrics metrics;
        QString text;
        int width;
    };
    static constexpr std::size_t Capacity = 8;

    static int measure(const QFontMetrics &metrics, const QString &text)
    {
        return qMax(metrics.horizontalAdvance(text),
                   metrics.horizontalAdvance(QLatin1String("100%")))
            + 6;
    }

    void clear()
    {
        entries.clear();
        next = 0;
    }

    // The memo serves the application's own thread while the application lives.
    bool usable()
    {
        QCoreApplication *current = QCoreApplication::instance();
        if (!current || QThread::currentThread() != current->thread())
            return false;
        if (application != current) {
            auto *gui = qobject_cast<QGuiApplication *>(current);
            if (!gui)
                return false;
            clear();
            stale = false;
            application = gui;
            // Fonts may be added on another thread: there the signal only marks the memo.
            databaseChanged = QObject::connect(
                gui, &QGuiApplication::fontDatabaseChanged, [this] { stale = true; });
            applicationEnded = QObject::connect(gui, &QObject::destroyed, [this] { clear(); });
        }
        if (stale.exchange(false))
            clear();
        return true;
    }

    std::vector<Entry> entries;
    std::size_t next = 0;
    QPointer<QCoreApplication> application;
    std::atomic<bool> stale {false};
    QMetaObject::Connection databaseChanged;
    QMetaObject::Connection applicationEnded;
};

int progressTextWidth(const QFontMetrics &metrics, const QString &text)
{
    static ProgressTextWidths widths;
    return widths.width(metrics, text);
}

QRect progressBarRect(QStyle::SubElement element, const QStyleOption *option)
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar)
        return QRect();
    // The text's room matters only beside a text that is not centred.
    if (bar->textAlignment & Qt::AlignCenter)
        return bar->rect;
    const int textWidth = bar->orientation != Qt::Vertical && bar->textVisible
        ? progressTextWidth(bar->fontMetrics, bar->text)
        : 0;
    const QRect &r = bar->rect;
    QRect rect;
    if (element == QStyle::SE_ProgressBarLabel)
        rect.setCoords(r.right() - textWidth, r.top(), r.right(), r.bottom());
    else
        rect.setCoords(r.left(), r.top(), r.right() - textWidth, r.bottom());
    return QStyle::visualRect(bar->direction, r, rect);
}

// The check box or radio button indicator, centred at the leading edge.
QRect buttonIndicatorRect(const QStyle &style, QStyle::PixelMetric widthMetric,
    QStyle::PixelMetric heightMetric, const QStyleOption &option, const QWidget *widget)
{
    const int height = style.proxy()->pixelMetric(heightMetric, &option, widget);
    const QRect &r = option.rect;
    const QRect indicator(r.x(), r.y() + (r.height() - height) / 2,
        style.proxy()->pixelMetric(widthMetric, &option, widget), height);
    return QStyle::visualRect(option.direction, r, indicator);
}

// What follows the indicator, past the label spacing. QCommonStyle starts a check box label on
// the indicator's last column and a radio button label one pixel later, past it: lead says which.
QRect buttonContentsRect(const QStyle &style, const QRect &indicatorRect,
    QStyle::PixelMetric spacingMetric, int lead, const QStyleOption &option, const QWidget *widget)
{
    const QRect &r = option.rect;
    const QRect indicator = QStyle::visualRect(option.direction, r, indicatorRect);
    const int spacing = style.proxy()->pixelMetric(spacingMetric, &option, widget);
    const QRect contents(indicator.right() + lead + spacing, r.y(),
        r.width() - indicator.width() - spacing, r.height());
    return QStyle::visualRect(option.direction, r, contents);
}

QRect pushButtonContentsRect(const QStyle &style, const QStyleOption *option, const QWidget *widget)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button)
        return QRect();
    int inset = style.proxy()->pixelMetric(QStyle::PM_DefaultFrameWidth, button, widget);
    if (button->features & QStyleOptionButton::AutoDefaultButton)
        inset += style.proxy()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, button, widget);
    const QRect &r = button->rect;
    const QRect contents(
        r.x() + inset, r.y() + inset, r.width() - 2 * inset, r.height() - 2 * inset);
    return QStyle::visualRect(button->direction, r, contents);
}

// The check, decoration and text rectangles of an item view item, laid out as QCommonStyle lays
// them out for painting. It measures the text first, but only a text below the decoration, or one
// not shown as selected with the decoration, takes its measured size; those are left to it.
bool viewItemRectsWithoutText(const QStyleOptionViewItem &item, QStyle::SubElement element)
{
    switch (item.decorationPosition) {
    case QStyleOptionViewItem::Left:
    case QStyleOptionViewItem::Right:
    case QStyleOptionViewItem::Top:
        return element != QStyle::SE_ItemViewItemText || item.showDecorationSelected;
    default:
        return false;
    }
}

QRect viewItemRect(
    const QStyle &style, QStyle::SubElement element, const QStyleOptionViewItem &item)
{
    // Metrics are asked for with the item's widget, as QCommonStyle's layout asks.
    const QWidget *widget = item.widget;
    const QStyle *proxy = style.proxy();
    const bool hasDisplay = item.features & QStyleOptionViewItem::HasDisplay;
    QSize checkSize(0, 0);
    if (item.features & QStyleOptionViewItem::HasCheckIndicator) {
        checkSize = QSize(proxy->pixelMetric(QStyle::PM_IndicatorWidth, &item, widget),
            proxy->pixelMetric(QStyle::PM_IndicatorHeight, &item, widget));
    }
    const QSize pixmapSize
        = item.features & QStyleOptionViewItem::HasDecoration ? item.decorationSize : QSize(0, 0);
    const bool hasCheck = checkSize.width() > 0 && checkSize.height() > 0;
    const bool hasPixmap = pixmapSize.width() > 0 && pixmapSize.height() > 0;
    // The margin of a text alone goes nowhere in these layouts; it is asked for as QCommonStyle
    // asks for it.
    const int frameMargin = hasDisplay || hasPixmap || hasCheck
        ? proxy->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, widget) + 1
        : 0;
    const int pixmapMargin = hasPixmap ? frameMargin : 0;
    const int checkMargin = hasCheck ? frameMargin : 0;
    const bool rightToLeft = item.direction == Qt::RightToLeft;
    const int x = item.rect.left();
    const int y = item.rect.top();
    const int w = item.rect.width();
    const int h = item.rect.height();

    QSize pm(0, 0);
    if (hasPixmap)
        pm = QSize(pixmapSize.width() + 2 * pixmapMargin, pixmapSize.height());
    int cw = 0;
    QRect check;
    if (hasCheck) {
        cw = checkSize.width() + 2 * checkMargin;
        check = rightToLeft ? QRect(x + w - cw, y, cw, h) : QRect(x, y, cw, h);
    }
    if (element == QStyle::SE_ItemViewItemCheckIndicator)
        return QStyle::alignedRect(item.direction, Qt::AlignCenter, checkSize, check);

    QRect display;
    QRect decoration;
    switch (item.decorationPosition) {
    case QStyleOptionViewItem::Top:
        if (hasPixmap)
            pm.rheight() += pixmapMargin;
        decoration = QRect(rightToLeft ? x : x + cw, y, w - cw, pm.height());
        display = QRect(rightToLeft ? x : x + cw, y + pm.height(), w - cw, h - pm.height());
        break;
    case QStyleOptionViewItem::Left:
        if (rightToLeft) {
            display = QRect(x, y, w - pm.width() - cw, h);
            decoration = QRect(display.right() + 1, y, pm.width(), h);
        } else {
            decoration = QRect(x + cw, y, pm.width(), h);
            display = QRect(decoration.right() + 1, y, w - pm.width() - cw, h);
        }
        break;
    default: // Right
        if (rightToLeft) {
            decoration = QRect(x, y, pm.width(), h);
            display = QRect(decoration.right() + 1, y, w - pm.width() - cw, h);
        } else {
            display = QRect(x + cw, y, w - pm.width() - cw, h);
            decoration = QRect(display.right() + 1, y, pm.width(), h);
        }
        break;
    }
    if (element == QStyle::SE_ItemViewItemDecoration)
        return QStyle::alignedRect(
            item.direction, item.decorationAlignment, pixmapSize, decoration);
    return display;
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
        return toolButtonSizeFromContents(option, contentsSize, widget);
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
    const QStyleOption *option, const QSize &contentsSize, const QWidget *widget) const
{
    const bool flat
        = widget && widget->property(ButtonStyleHintProperty).toInt() == ButtonStyleFlat;
    const int padding = flat ? Metrics::FlatToolButtonPadding : Metrics::ToolButtonPadding;
    QSize size = saturatedSize(contentsSize, padding, padding);
    const auto *tool = optionCast<QStyleOptionToolButton>(option);
    if (!tool || !ToolButtonLabelBesideMenuArrow(*tool))
        return size;
    // A caption beside the corner menu arrow keeps its room: the button grows by what the arrow
    // and its gap take from the label, which does not depend on the button's size.
    QStyleOptionToolButton sized = *tool;
    sized.rect = QRect(0, 0, 100, 100);
    sized.direction = Qt::LeftToRight;
    const int frame = proxy()->pixelMetric(PM_DefaultFrameWidth, tool, widget);
    const int labelRight = sized.rect.right() - frame;
    const int arrowLeft = ToolButtonMenuArrowRect(proxy(), sized, widget).left();
    size.setWidth(
        saturatedSum({size.width(), std::max(0, labelRight - (arrowLeft - MenuArrowTextGap - 1))}));
    return size;
}

QSize QSpectrumStyle::menuItemSizeFromContents(const QStyleOption *option,
    const QSize &contentsSize, const QSize &size, const QWidget *widget) const
{
    const auto *item = optionCast<QStyleOptionMenuItem>(option);
    if (!item)
        return size;
    int width = saturatedSum(
        {contentsSize.width(), Metrics::MenuItemHorizontalPadding, item->maxIconWidth});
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
        return QSize(
            saturatedSum({titleWidth, Metrics::MenuItemHorizontalPadding, item->maxIconWidth}),
            QFontMetrics(bold).height() + Metrics::MenuItemVerticalPadding);
    }
    // QMenu adds the shortcut column's width; the label keeps a gap before it.
    if (item->text.contains(QLatin1Char('\t')))
        width = saturatedSum({width, Metrics::MenuShortcutSpacing});
    if (!item->icon.isNull()) {
        const int iconHeight = proxy()->pixelMetric(PM_SmallIconSize, option, widget)
            + Metrics::MenuItemVerticalPadding;
        height = qMax(height, iconHeight);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        width = saturatedSum({width, Metrics::SubMenuArrowSpace});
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
    case SE_PushButtonContents:
        return pushButtonContentsRect(*this, option, widget);
    case SE_PushButtonFocusRect:
    case SE_ComboBoxFocusRect:
        return option ? option->rect : QRect();
#ifndef Q_OS_MAC
    // QCommonStyle of macOS keeps the indicators inside the option's rectangle.
    case SE_CheckBoxIndicator:
        if (!option)
            break;
        return buttonIndicatorRect(*this, PM_IndicatorWidth, PM_IndicatorHeight, *option, widget);
    case SE_RadioButtonIndicator:
        if (!option)
            break;
        return buttonIndicatorRect(
            *this, PM_ExclusiveIndicatorWidth, PM_ExclusiveIndicatorHeight, *option, widget);
#endif
    case SE_CheckBoxContents:
        if (!option)
            break;
        return buttonContentsRect(*this, subElementRect(SE_CheckBoxIndicator, option, widget),
            PM_CheckBoxLabelSpacing, 0, *option, widget);
    case SE_RadioButtonContents:
        if (!option)
            break;
        return buttonContentsRect(*this, subElementRect(SE_RadioButtonIndicator, option, widget),
            PM_RadioButtonLabelSpacing, 1, *option, widget);
    case SE_ProgressBarGroove:
    case SE_ProgressBarLabel:
        return progressBarRect(element, option);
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
    case SE_ItemViewItemCheckIndicator:
    case SE_ItemViewItemDecoration:
    case SE_ItemViewItemText:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            if (viewItemRectsWithoutText(*item, element))
                return viewItemRect(*this, element, *item);
        }
        break;
    case SE_ShapedFrameContents:
        return shapedFrameContentsRect(option);
    default:
        break;
    }
    return QCommonStyle::subElementRect(element, option, widget);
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
