// Control elements: push buttons, menu items, tool-button labels, headers, the size grip,
// combo-box labels and shaped frames. Progress bars, scroll bars and tabs are in
// progressscrolltabs.cpp.
#include "spectrumstyle/qspectrumstyle.h"

#include "colorscheme/colorramp.h"
#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/styleoption.h"

#include <QtGui/QPainter>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// The caption starts this far right of a push button's icon; the icon centring counts the
// caption this much wider than its text.
constexpr int PushButtonIconSpacing = 5;
constexpr int PushButtonCaptionPadding = 4;

// Menu items: the icon column starts 18 pixels in; the check strip is 16 wide; the text keeps 12
// pixels free on the right for the sub-menu arrow.
constexpr int MenuIconColumnLeft = 18;
constexpr int MenuCheckStripWidth = 16;
constexpr int MenuTextRightMargin = 12;

// The tear-off strip's dashed line keeps 3 pixels free at each end.
constexpr int MenuTearoffLineInset = 3;

// Tool-button labels: space between icon and text.
constexpr int ToolButtonTextUnderIconSpacing = 5;
constexpr int ToolButtonTextBesideIconSpacing = 7;

// The host's small arrow glyph (as in combo boxes and sub-menus): 7 long and 5 deep, in tool
// buttons with an arrow type and beside the caption of push buttons with a menu.
constexpr int ArrowGlyphLength = 7;
constexpr int ArrowGlyphDepth = 5;

// Header labels: space between icon and text.
constexpr int HeaderIconSpacing = 2;
// A sorted column's section is tinted a tenth towards the text colour.
constexpr double SortedSectionTint = 0.1;

// The size grip icon is drawn at 10 x 10 in the bottom-right corner.
constexpr int SizeGripIconSize = 10;

// Combo-box labels: the icon cell is 4 pixels wider than the icon.
constexpr int ComboIconCellPadding = 4;

bool isEnabled(const QStyleOption &option)
{
    return option.state & QStyle::State_Enabled;
}

bool boolProperty(const QWidget *widget, const char *name)
{
    return widget && widget->property(name).toBool();
}

// The outermost menu of a chain of sub-menus, starting at widget; null when widget is no menu.
const QWidget *outermostMenu(const QWidget *widget)
{
    const QWidget *menu = nullptr;
    for (const QWidget *w = widget; w && w->inherits("QMenu"); w = w->parentWidget())
        menu = w;
    return menu;
}

// The icon column of a menu: beyond 2^29 pixels nothing shows, and the rectangles beside it would
// leave int.
int menuIconColumnWidth(const QStyleOptionMenuItem &item)
{
    constexpr int limit = 1 << 29;
    return std::clamp(item.maxIconWidth, -limit, limit);
}

QRect mirrored(const QStyleOption &option, const QRect &rect)
{
    return QStyle::visualRect(option.direction, option.rect, rect);
}

// Text flags that show or hide mnemonic underlines as the style's hint says; "&&" shows as "&".
int mnemonicFlags(const QStyle *style, const QStyleOption *option, const QWidget *widget)
{
    return style->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic
                                                                          : Qt::TextHideMnemonic;
}

QStyle::PrimitiveElement arrowPrimitive(Qt::ArrowType direction)
{
    switch (direction) {
    case Qt::UpArrow:
        return QStyle::PE_IndicatorArrowUp;
    case Qt::DownArrow:
        return QStyle::PE_IndicatorArrowDown;
    case Qt::LeftArrow:
        return QStyle::PE_IndicatorArrowLeft;
    default:
        return QStyle::PE_IndicatorArrowRight;
    }
}

// The host's arrow glyph box for the direction, centred in area.
QRect arrowGlyphBox(Qt::ArrowType direction, const QRect &area)
{
    const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
    const QSize size = vertical ? QSize(ArrowGlyphLength, ArrowGlyphDepth)
                                : QSize(ArrowGlyphDepth, ArrowGlyphLength);
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, area);
}

} // namespace

void QSpectrumStyle::drawControl(ControlElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case CE_PushButtonBevel:
        return drawPushButtonBevelControl(option, painter, widget);
    case CE_PushButtonLabel:
        return drawPushButtonLabelControl(option, painter, widget);
    case CE_TabBarTabShape:
        return drawTabBarTabShapeControl(option, painter);
    case CE_TabBarTabLabel:
        return drawTabBarTabLabelControl(option, painter, widget);
    case CE_ProgressBarGroove:
        return drawProgressBarGrooveControl(option, painter);
    case CE_ProgressBarContents:
        return drawProgressBarContentsControl(option, painter, widget);
    case CE_ProgressBarLabel:
        return drawProgressBarLabelControl(option, painter, widget);
    case CE_MenuItem:
        return drawMenuItemControl(option, painter, widget);
    case CE_MenuTearoff:
        return drawMenuTearoffControl(option, painter);
    case CE_MenuBarItem:
        return drawMenuBarItemControl(option, painter, widget);
    case CE_ToolButtonLabel:
        return drawToolButtonLabelControl(option, painter, widget);
    case CE_HeaderSection:
        return drawHeaderSectionControl(option, painter, widget);
    case CE_HeaderLabel:
        return drawHeaderLabelControl(option, painter, widget);
    case CE_SizeGrip:
        return drawSizeGripControl(option, painter, widget);
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine:
        return drawScrollBarLineControl(element, option, painter);
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
    case CE_ScrollBarFirst:
    case CE_ScrollBarLast:
        // The groove that the scroll-bar control fills shows through.
        return;
    case CE_ScrollBarSlider:
        return drawScrollBarSliderControl(option, painter);
    case CE_ComboBoxLabel:
        return drawComboBoxLabelControl(option, painter, widget);
    case CE_ShapedFrame:
        return drawShapedFrameControl(option, painter, widget);
    case CE_ToolBar:
        return drawToolBarControl(option, painter, widget);
    case CE_DockWidgetTitle:
        return drawDockWidgetTitleControl(option, painter, widget);
    case CE_Splitter:
        return drawSplitterControl(option, painter);
    default:
        return QCommonStyle::drawControl(element, option, painter, widget);
    }
}

void QSpectrumStyle::drawPushButtonBevelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *button = optionCast<QStyleOptionButton>(option);
    if (!button || !painter || (button->features & QStyleOptionButton::Flat))
        return;
    // A command link is flat: it shows a tool panel only under the pointer, pressed or focused.
    if (button->features & QStyleOptionButton::CommandLinkButton) {
        if (button->state & (State_MouseOver | State_Sunken | State_On | State_HasFocus))
            drawToolPanel(button->rect, button, painter, 0);
        return;
    }
    painter->save();
    drawButtonBevel(button->rect, button, painter, widget, true);
    painter->restore();
}

void QSpectrumStyle::drawPushButtonLabelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *button = optionCast<QStyleOptionButton>(option);
    if (!button || !painter)
        return;
    const QStyle::State state = button->state;
    QRect textRect = button->rect;
    if (state & (State_Sunken | State_On))
        textRect.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, button, widget),
            proxy()->pixelMetric(PM_ButtonShiftVertical, button, widget));
    int flags = Qt::AlignVCenter | mnemonicFlags(proxy(), button, widget);
    const QRect contentsRect = textRect;

    if (!button->icon.isNull()) {
        QSize iconSize;
        const QPixmap pixmap = pickIconPixmap(button->icon, button->iconSize, &iconSize, widget,
            state & State_Enabled, state & State_On);
        int labelWidth = 0;
        if (!button->text.isEmpty())
            labelWidth = button->fontMetrics.boundingRect(button->rect, flags, button->text).width()
                + PushButtonCaptionPadding;
        const QRect iconRect(
            textRect.left() + (textRect.width() - iconSize.width() - labelWidth) / 2,
            textRect.top() + (textRect.height() - iconSize.height()) / 2, iconSize.width(),
            iconSize.height());
        painter->drawPixmap(mirrored(*button, iconRect), pixmap);
        textRect.setLeft(iconRect.right() + PushButtonIconSpacing);
        flags |= Qt::AlignLeft;
    } else {
        flags |= Qt::AlignHCenter;
    }
    if (button->features & QStyleOptionButton::HasMenu) {
        const int indicator = proxy()->pixelMetric(PM_MenuButtonIndicator, button, widget);
        textRect.setRight(textRect.right() - indicator);
        // The menu arrow sits in the column the caption leaves free on the right.
        QRect column = contentsRect;
        column.setLeft(column.right() - indicator + 1);
        QStyleOptionButton arrow = *button;
        arrow.rect = mirrored(*button, arrowGlyphBox(Qt::DownArrow, column));
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }

    QPalette palette = button->palette;
    const bool flat = button->features & QStyleOptionButton::Flat;
    // White on the accent fill of a focused button.
    if ((state & State_HasFocus) && !(state & State_Sunken) && !flat)
        palette.setBrush(QPalette::ButtonText, S::FocusedButtonTextColor);
    // A filled modal button shows its caption in the background colour.
    if (boolProperty(widget, IsModalButtonProperty)
        && ((state & State_Sunken) || ((state & State_MouseOver) && !(state & State_HasFocus))))
        palette.setBrush(QPalette::ButtonText, S::BackgroundColor);
    proxy()->drawItemText(painter, mirrored(*button, textRect), flags, palette,
        state & State_Enabled, button->text, QPalette::ButtonText);
}

void QSpectrumStyle::drawMenuItemControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *item = optionCast<QStyleOptionMenuItem>(option);
    if (!item || !painter)
        return;
    const bool enabled = isEnabled(*item);
    const bool selected = (item->state & State_Selected) && enabled;
    painter->fillRect(
        item->rect, item->palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // A separator with text is a section of QMenu::addSection and shows its title.
        if (item->text.isEmpty())
            drawPrimitive(PE_IndicatorToolBarSeparator, item, painter, widget);
        else
            drawMenuSectionTitle(item, painter, widget);
        return;
    }

    painter->save();
    const QRect r = boundedRect(item->rect);
    const int iconWidth = menuIconColumnWidth(*item);
    // The icon column is the same in both layout directions.
    if (!item->icon.isNull()) {
        const QPixmap pixmap = pickIconPixmap(
            item->icon, QSize(iconWidth, iconWidth), nullptr, widget, enabled, item->checked);
        proxy()->drawItemPixmap(painter,
            QRect(r.left() + MenuIconColumnLeft, r.top(), iconWidth, r.height()), Qt::AlignCenter,
            pixmap);
    }

    QRect textRect = r.adjusted(iconWidth + MenuIconColumnLeft, 0, -MenuTextRightMargin, 0);
    painter->setFont(item->font);
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    QColor textColor
        = item->palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // The chosen entry of a drop-down list shows in the accent colour.
    if (item->checked && enabled && boolProperty(outermostMenu(widget), IsDropDownMenuProperty))
        textColor = S::AccentColor;
    painter->setPen(textColor);
    const int lineFlags
        = int(QStyle::visualAlignment(item->direction, Qt::AlignVCenter)) | Qt::TextSingleLine;

    // QMenu hands over "label\tshortcut": the shortcut goes into the column of the menu's
    // widest shortcut at the right end of the text, shown as it is.
    QString label = item->text;
    const int tab = label.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        const QString shortcut = label.mid(tab + 1);
        label.truncate(tab);
        const int column = qMax(item->tabWidth, item->fontMetrics.horizontalAdvance(shortcut));
        QRect shortcutRect = textRect;
        shortcutRect.setLeft(textRect.right() - column + 1);
        painter->drawText(mirrored(*item, shortcutRect), lineFlags, shortcut);
        textRect.setRight(shortcutRect.left() - 1);
    }
    painter->drawText(
        mirrored(*item, textRect), lineFlags | mnemonicFlags(proxy(), item, widget), label);

    if (item->checked) {
        QStyleOptionMenuItem check = *item;
        check.rect = mirrored(*item, QRect(r.left(), r.top(), MenuCheckStripWidth, r.height()));
        proxy()->drawPrimitive(PE_IndicatorMenuCheckMark, &check, painter, widget);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int middle = r.top() + r.height() / 2;
        const QRect arrowBox(QPoint(r.right() - 11, middle - 3), QPoint(r.right() - 7, middle + 3));
        drawArrow(QRectF(arrowBox),
            item->direction == Qt::RightToLeft ? Qt::LeftArrow : Qt::RightArrow, item, painter,
            false);
    }
    painter->restore();
}

void QSpectrumStyle::drawMenuSectionTitle(
    const QStyleOptionMenuItem *item, QPainter *painter, const QWidget *widget) const
{
    // Section titles read like those of combo-box popups: bold, in the text column.
    painter->save();
    QFont font = item->font;
    font.setBold(true);
    painter->setFont(font);
    const QPalette::ColorGroup group = isEnabled(*item) ? QPalette::Active : QPalette::Disabled;
    painter->setPen(item->palette.color(group, QPalette::Text));
    const QRect textRect = boundedRect(item->rect)
                               .adjusted(menuIconColumnWidth(*item) + MenuIconColumnLeft, 0,
                                   -MenuTextRightMargin, 0);
    painter->drawText(mirrored(*item, textRect),
        int(QStyle::visualAlignment(item->direction, Qt::AlignVCenter)) | Qt::TextSingleLine
            | mnemonicFlags(proxy(), item, widget),
        item->text);
    painter->restore();
}

void QSpectrumStyle::drawMenuTearoffControl(const QStyleOption *option, QPainter *painter) const
{
    if (!option || !painter)
        return;
    const bool selected = (option->state & State_Selected) && isEnabled(*option);
    painter->fillRect(
        option->rect, option->palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    // The dashed line that says "pull here" in every look.
    const QRect &r = option->rect;
    QPen pen = solidPen(S::SeparatorColors[selected ? Hover : Normal], 1.0);
    pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    const qreal y = r.top() + r.height() / 2 + 0.5;
    painter->drawLine(QPointF(r.left() + MenuTearoffLineInset + 0.5, y),
        QPointF(r.right() - MenuTearoffLineInset + 0.5, y));
}

void QSpectrumStyle::drawMenuBarItemControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *item = optionCast<QStyleOptionMenuItem>(option);
    if (!item || !painter)
        return;
    const bool enabled = isEnabled(*item);
    // Hovered (selected) or open (sunken): the host's menu highlight, as in the menus.
    const bool highlighted = enabled && (item->state & (State_Selected | State_Sunken));
    QPalette palette = item->palette;
    if (highlighted) {
        painter->fillRect(item->rect, S::MenuHighlightColor);
        palette.setColor(QPalette::ButtonText,
            S::MenuPalette.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        painter->fillRect(item->rect, item->palette.brush(QPalette::Window));
    }
    if (!item->icon.isNull()) {
        const int extent = proxy()->pixelMetric(PM_SmallIconSize, item, widget);
        const QPixmap pixmap
            = pickIconPixmap(item->icon, QSize(extent, extent), nullptr, widget, enabled, false);
        proxy()->drawItemPixmap(painter, item->rect, Qt::AlignCenter, pixmap);
        return;
    }
    proxy()->drawItemText(painter, item->rect,
        Qt::AlignCenter | Qt::TextSingleLine | mnemonicFlags(proxy(), item, widget), palette,
        enabled, item->text, QPalette::ButtonText);
}

void QSpectrumStyle::drawToolButtonLabelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *button = optionCast<QStyleOptionToolButton>(option);
    if (!button || !painter)
        return;
    const bool enabled = isEnabled(*button);
    const int mnemonic = mnemonicFlags(proxy(), button, widget);
    // An arrow type takes the place of the icon (QTabBar's scroll buttons, arrow-only buttons).
    const bool hasArrow
        = (button->features & QStyleOptionToolButton::Arrow) && button->arrowType != Qt::NoArrow;
    if ((!hasArrow && button->icon.isNull() && !button->text.isEmpty())
        || button->toolButtonStyle == Qt::ToolButtonTextOnly) {
        painter->setFont(button->font);
        proxy()->drawItemText(painter, button->rect, Qt::AlignCenter | mnemonic, button->palette,
            enabled, button->text, QPalette::ButtonText);
        return;
    }

    QPixmap pixmap;
    QSize size = button->iconSize;
    if (!hasArrow && !button->icon.isNull())
        pixmap = pickIconPixmap(button->icon, button->rect.size().boundedTo(button->iconSize),
            &size, widget, enabled, button->state & State_On);
    const auto drawImage = [&](const QRect &area) {
        if (!hasArrow)
            return proxy()->drawItemPixmap(painter, area, Qt::AlignCenter, pixmap);
        QStyleOptionToolButton arrow = *button;
        arrow.rect = arrowGlyphBox(button->arrowType, area);
        proxy()->drawPrimitive(arrowPrimitive(button->arrowType), &arrow, painter, widget);
    };
    if (button->toolButtonStyle == Qt::ToolButtonIconOnly) {
        drawImage(button->rect);
        return;
    }

    painter->setFont(button->font);
    QRect textRect = button->rect;
    int flags = Qt::AlignCenter;
    if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
        QRect pixmapRect = button->rect;
        pixmapRect.setBottom(pixmapRect.top() + size.height() + ToolButtonTextUnderIconSpacing);
        textRect.adjust(0, size.height() + ToolButtonTextUnderIconSpacing, 0, -1);
        drawImage(pixmapRect);
    } else {
        QRect pixmapRect = button->rect;
        pixmapRect.setRight(pixmapRect.left() + size.width() + ToolButtonTextBesideIconSpacing);
        textRect.setLeft(textRect.left() + size.width() + ToolButtonTextBesideIconSpacing + 1);
        drawImage(mirrored(*button, pixmapRect));
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    }
    proxy()->drawItemText(painter, mirrored(*button, textRect), flags | mnemonic, button->palette,
        enabled, button->text, QPalette::ButtonText);
}

void QSpectrumStyle::drawHeaderSectionControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *header = optionCast<QStyleOptionHeader>(option);
    if (!header || !painter)
        return;
    // Neighbouring sections share their lines; a view's header also shares the view's frame.
    const QRect section = AdjustHeaderSectionRect(header, widget, header->rect);
    const QPalette::ColorGroup group = isEnabled(*header) ? QPalette::Active : QPalette::Disabled;
    QColor fill = header->palette.color(group, QPalette::Window);
    if (header->sortIndicator != QStyleOptionHeader::None)
        fill = mixColors(
            fill, header->palette.color(group, QPalette::WindowText), SortedSectionTint);
    painter->fillRect(section, fill);

    AntialiasGuard guard(painter);
    const auto &lineColors = boolProperty(widget, HasFrameAsSeparatorProperty)
        ? S::SeparatorColors
        : S::FrameBorderColors;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(solidPen(lineColors[hoverState(header)], 1.0));
    painter->drawRect(QRectF(section).adjusted(0.5, 0.5, -0.5, -0.5));
}

void QSpectrumStyle::drawHeaderLabelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *header = optionCast<QStyleOptionHeader>(option);
    if (!header || !painter)
        return;
    QRect textRect = header->rect;
    if (!header->icon.isNull()) {
        const int extent = proxy()->pixelMetric(PM_SmallIconSize, nullptr, nullptr);
        QSize size;
        const QPixmap pixmap = pickIconPixmap(
            header->icon, QSize(extent, extent), &size, widget, isEnabled(*header), false);
        const QRect iconRect
            = QStyle::alignedRect(header->direction, header->iconAlignment, size, textRect);
        const bool overflows
            = iconRect.width() > textRect.width() || iconRect.height() > textRect.height();
        if (overflows) {
            painter->save();
            painter->setClipRect(textRect, Qt::IntersectClip);
        }
        painter->drawPixmap(iconRect.topLeft(), pixmap);
        if (overflows)
            painter->restore();
        if (header->direction == Qt::RightToLeft)
            textRect.setRight(textRect.right() - size.width() - HeaderIconSpacing);
        else
            textRect.setLeft(textRect.left() + size.width() + HeaderIconSpacing);
    }
    // A single-line caption that does not fit ends in an ellipsis instead of being cut at both
    // sides of its centre.
    QString text = header->text;
    if (!text.contains(QLatin1Char('\n')))
        text = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    proxy()->drawItemText(painter, textRect, int(header->textAlignment), header->palette,
        isEnabled(*header), text, QPalette::ButtonText);
}

void QSpectrumStyle::drawSizeGripControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!option || !painter)
        return;
    if (S::SizeGripIcon.isNull())
        ensurePaintResources();
    QSize size;
    const QPixmap pixmap = pickIconPixmap(S::SizeGripIcon,
        QSize(SizeGripIconSize, SizeGripIconSize), &size, widget, isEnabled(*option), false);
    // Always in the bottom-right corner, whatever the layout direction.
    painter->drawPixmap(
        QPoint(option->rect.right() - size.width(), option->rect.bottom() - size.height()), pixmap);
}

void QSpectrumStyle::drawComboBoxLabelControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    const auto *combo = optionCast<QStyleOptionComboBox>(option);
    if (!combo || !painter)
        return;
    QRect editRect = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
    if (!editRect.isValid())
        return;
    painter->save();
    painter->setClipRect(editRect, Qt::ReplaceClip);
    const bool enabled = isEnabled(*combo);
    if (!combo->currentIcon.isNull()) {
        const QPixmap pixmap
            = pickIconPixmap(combo->currentIcon, combo->iconSize, nullptr, widget, enabled, false);
        const QRect iconRect
            = QStyle::alignedRect(combo->direction, Qt::AlignLeft | Qt::AlignVCenter,
                QSize(combo->iconSize.width() + ComboIconCellPadding, editRect.height()), editRect);
        if (combo->editable)
            painter->fillRect(iconRect, combo->palette.brush(QPalette::Base));
        proxy()->drawItemPixmap(painter, iconRect, Qt::AlignCenter, pixmap);
        if (combo->direction == Qt::RightToLeft)
            editRect.setRight(editRect.right() - iconRect.width());
        else
            editRect.setLeft(editRect.left() + iconRect.width());
    }
    // An editable combo box's line edit shows the text itself.
    if (!combo->editable && !combo->currentText.isEmpty())
        proxy()->drawItemText(painter, editRect.adjusted(1, 0, -1, 0),
            int(QStyle::visualAlignment(combo->direction, Qt::AlignLeft | Qt::AlignVCenter)),
            combo->palette, enabled, combo->currentText, QPalette::ButtonText);
    painter->restore();
}

void QSpectrumStyle::drawShapedFrameControl(
    const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!option || !painter)
        return;
    // Read-only text views never show the focused frame.
    bool readOnly = false;
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        readOnly = plain->isReadOnly();
    else if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        readOnly = text->isReadOnly();
    if (!readOnly || !(option->state & State_HasFocus))
        return drawPrimitive(PE_Frame, option, painter, widget);
    // The frame primitive reads the frame fields, so a frame option is copied as one.
    if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
        QStyleOptionFrame unfocused = *frame;
        unfocused.state &= ~State_HasFocus;
        return drawPrimitive(PE_Frame, &unfocused, painter, widget);
    }
    QStyleOption unfocused = *option;
    unfocused.state &= ~State_HasFocus;
    drawPrimitive(PE_Frame, &unfocused, painter, widget);
}

} // namespace ZOVEKQtManager
