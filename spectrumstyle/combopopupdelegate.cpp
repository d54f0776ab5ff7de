// The rows of combo-box popups in the host look.
#include "spectrumstyle/combopopupdelegate.h"

#include "colorscheme/uicolorscheme.h"
#include "protocol/properties.h"
#include "spectrumstyle/tabstops.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

namespace ZOVEKQtManager {

namespace {

using S = UIColorScheme;

// paint draws nothing for an option below this version, and checks that before it reads the
// option's widget.
constexpr int ViewItemOptionVersion = 4;
// Rows of a never-current item carry any valid value in this role.
constexpr int NeverCurrentRole = Qt::UserRole + 10;
// The check-mark column left of every row but section titles.
constexpr int CheckMarkColumnWidth = 16;
constexpr int SeparatorRowSize = 5;
constexpr int RowHeightPadding = 4;
constexpr int RowMinHeightAboveFont = 6;
// Display text starts this far beyond the focus-frame margin, icons add this on each side.
constexpr int TextOffsetBeyondMargin = 2;
constexpr int IconSpacing = 2;

QString roleText(const QModelIndex &index, int role)
{
    return index.data(role).toString();
}

// Rows are told apart by a marker text in the accessible description role, so an ordinary row must
// not carry that text as its description.
bool isSeparator(const QModelIndex &index)
{
    return roleText(index, Qt::AccessibleDescriptionRole) == ComboBoxSeparatorMarker;
}

bool isSectionTitle(const QModelIndex &index)
{
    return roleText(index, Qt::AccessibleDescriptionRole) == ComboBoxSectionTitleMarker;
}

const QStyle *viewStyle(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Pixmaps and images are wrapped in an icon. A value of another type that does not convert, or a
// missing one, gives a null icon, which the callers treat as a row without an icon.
QIcon decorationIcon(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DecorationRole);
    if (value.userType() == QMetaType::QPixmap)
        return QIcon(value.value<QPixmap>());
    if (value.userType() == QMetaType::QImage)
        return QIcon(QPixmap::fromImage(value.value<QImage>()));
    return value.value<QIcon>();
}

// The silhouette of the icon in the accent colour.
QIcon accentTintedIcon(const QIcon &icon)
{
    QIcon tinted;
    const QRgb accent = S::AccentColor.rgb();
    for (const QSize &size : icon.availableSizes(QIcon::Normal, QIcon::Off)) {
        // The loop below writes plain colour values beside their alpha, which needs the
        // non-premultiplied format; in a premultiplied image, half-transparent edge pixels would
        // come out with wrong colours.
        QImage image = icon.pixmap(size, QIcon::Normal, QIcon::Off)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgba(qRed(accent), qGreen(accent), qBlue(accent), qAlpha(line[x]));
        }
        tinted.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
    }
    return tinted;
}

// The combo box whose popup the view is: the view's grandparent.
const QComboBox *popupComboBox(const QWidget *view)
{
    if (!view || !view->parentWidget())
        return nullptr;
    // With any other kind of grandparent the cast gives null, and paint then marks no row as
    // current.
    return qobject_cast<const QComboBox *>(view->parentWidget()->parentWidget());
}

// Width of one line of text laid out with the given tab positions.
qreal layoutWidth(const QString &text, const QFont &font, const QList<qreal> *tabPositions)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    if (tabPositions)
        option.setTabArray(*tabPositions);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0.0;
}

} // namespace

// Turns the stops of the view's property into distances from the start of the text, so that
// columns line up in rows with and without an icon. With a margin of 3 the offset is 5, and a stop
// at 100 becomes 95; an icon 16 wide adds 2 + 16 + 6, so the same stop becomes 71. An empty list
// means that the view sets no stops, and the callers then keep QItemDelegate's own tab handling.
QList<qreal> QSpectrumStyle::ComboPopupDelegate::tabPositions(
    const QStyleOptionViewItem &option, const QIcon &icon)
{
    const QWidget *view = option.widget;
    const QVariant tabulation = view ? view->property(TextTabulationProperty) : QVariant();
    if (tabulation.isNull())
        return {};
    const int margin = viewStyle(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    int offset = margin + TextOffsetBeyondMargin;
    if (!icon.isNull()) {
        QSize logical;
        pickRowIconPixmap(option, icon, &logical, option.state & QStyle::State_Enabled, false);
        offset += IconSpacing + logical.width() + 2 * margin;
    }
    QList<qreal> positions;
    for (int stop : TabStopsFromProperty(tabulation))
        positions << stop - offset;
    return positions;
}

void QSpectrumStyle::ComboPopupDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!painter || option.version < ViewItemOptionVersion
        || option.type != QStyleOption::SO_ViewItem)
        return;
    const QWidget *view = option.widget;
    const QStyle *style = viewStyle(option);
    // Separators are finished before the highlight is filled, so a selected separator shows no
    // highlight.
    if (isSeparator(index)) {
        style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, painter, view);
        return;
    }
    // The fill uses the full rectangle because the row handed to QItemDelegate below starts after
    // the check-mark column, which would otherwise stay without highlight.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));

    bool current = false;
    bool hilite = false;
    if (const QComboBox *comboBox = popupComboBox(view)) {
        current
            = index.row() == comboBox->currentIndex() && !index.data(NeverCurrentRole).isValid();
        hilite = comboBox->property(HiliteActiveIconProperty).toBool();
    }
    const bool title = isSectionTitle(index);

    // Changes go into a copy, since the check mark further down still needs the original
    // rectangle.
    QStyleOptionViewItem row(option);
    if (title)
        row.font.setWeight(QFont::Bold);
    else
        row.rect.setLeft(row.rect.left() + CheckMarkColumnWidth);
    row.icon = decorationIcon(index);
    if (current) {
        // Both text roles are set so that the current row keeps the accent colour while it is
        // selected too. Only the active group changes; disabled and inactive rows keep their own
        // colours.
        row.palette.setBrush(QPalette::Active, QPalette::Text, S::AccentColor);
        row.palette.setBrush(QPalette::Active, QPalette::HighlightedText, S::AccentColor);
        if (hilite)
            row.icon = accentTintedIcon(row.icon);
    }
    // The base class lays out the row and calls back into drawDecoration and drawDisplay, which
    // find the icon and palette chosen above in the option they receive.
    QItemDelegate::paint(painter, row, index);

    // A title's text begins at the left edge, where the mark would cover it. For other rows
    // starting at 0, the mark takes 0 to 16 and the content begins at 16.
    if (current && !title) {
        QStyleOption check(option);
        check.rect.setWidth(CheckMarkColumnWidth);
        style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &check, painter, view);
    }
}

QSize QSpectrumStyle::ComboPopupDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (isSeparator(index))
        return QSize(SeparatorRowSize, SeparatorRowSize);
    QSize size = QItemDelegate::sizeHint(option, index);
    // QItemDelegate measures with its own tab distance; the row's stops replace it.
    const QString text = index.data(Qt::DisplayRole).toString();
    const QList<qreal> tabs = tabPositions(option, decorationIcon(index));
    if (!tabs.isEmpty() && text.contains(QLatin1Char('\t'))) {
        // The base size already contains the text at default tab distance, so only the difference
        // is added. Widths of 120.4 and 100 add 21; a negative difference narrows the row, and
        // rounding up keeps it from becoming too narrow.
        const qreal difference
            = layoutWidth(text, option.font, &tabs) - layoutWidth(text, option.font, nullptr);
        size.rwidth() += qCeil(difference);
    }
    // The larger height wins: a base height of 15 with a font height of 14 gives max(19, 20) = 20,
    // while a base height of 18 gives 22.
    return QSize(size.width() + CheckMarkColumnWidth,
        qMax(
            size.height() + RowHeightPadding, option.fontMetrics.height() + RowMinHeightAboveFont));
}

// Picks the pixmap again from the option's icon, which may be the tinted one set by paint, instead
// of using the one QItemDelegate took from the model. That one is drawn only when the pick comes
// back null.
void QSpectrumStyle::ComboPopupDelegate::drawDecoration(QPainter *painter,
    const QStyleOptionViewItem &option, const QRect &rect, const QPixmap &pixmap) const
{
    QSize logical;
    const QPixmap picked = pickRowIconPixmap(option, option.icon, &logical,
        option.state & QStyle::State_Enabled, option.checkState == Qt::Checked);
    if (picked.isNull()) {
        QItemDelegate::drawDecoration(painter, option, rect, pixmap);
        return;
    }
    // Centring goes by logical size, as a high-resolution pixmap has more pixels than it covers:
    // 16 logical units in a width of 20 start at 2, even if the pixmap is 32 pixels wide.
    painter->drawPixmap(QPoint(rect.left() + (rect.width() - logical.width()) / 2,
                            rect.top() + (rect.height() - logical.height()) / 2),
        picked);
}

void QSpectrumStyle::ComboPopupDelegate::drawDisplay(QPainter *painter,
    const QStyleOptionViewItem &option, const QRect &rect, const QString &text) const
{
    const QList<qreal> tabs = tabPositions(option, option.icon);
    if (tabs.isEmpty() || !text.contains(QLatin1Char('\t'))) {
        QItemDelegate::drawDisplay(painter, option, rect, text);
        return;
    }
    // As QItemDelegate draws display text, with the row's tab stops.
    QPalette::ColorGroup group
        = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(rect, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
    } else {
        painter->setPen(option.palette.color(group, QPalette::Text));
    }
    const QWidget *view = option.widget;
    // The extra 1 is the text margin QItemDelegate uses itself, so rows with and without tabs
    // start at the same place.
    const int margin
        = viewStyle(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    // QItemDelegate sized the display rectangle for its own tab distance; the columns may run
    // on to the end of the row.
    QRect area = rect;
    // Only the trailing side is widened: the right edge for left-to-right text, the left edge for
    // right-to-left. The side where the text starts stays as laid out.
    if (option.direction == Qt::RightToLeft)
        area.setLeft(option.rect.left());
    else
        area.setRight(option.rect.right());
    const QRect textRect = area.adjusted(margin, 0, -margin, 0);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    textOption.setTabArray(tabs);
    painter->save();
    painter->setFont(option.font);
    // Unwrapped text can run past the row, so it is cut at the text area. Intersecting keeps the
    // clip the view has already set, and restore removes this one along with the font.
    painter->setClipRect(textRect, Qt::IntersectClip);
    painter->drawText(QRectF(textRect), text, textOption);
    painter->restore();
}

// Used for both measuring and drawing, so that the tab offset matches the icon shown. The logical
// size is optional and is reset for a null icon, so a caller never reads a stale value.
QPixmap QSpectrumStyle::ComboPopupDelegate::pickRowIconPixmap(const QStyleOptionViewItem &option,
    const QIcon &icon, QSize *logicalSize, bool enabled, bool on)
{
    if (icon.isNull()) {
        if (logicalSize)
            *logicalSize = QSize();
        return QPixmap();
    }
    // The view's own style is preferred, then the existing primary style; with neither, QIcon
    // picks the pixmap itself.
    const QSpectrumStyle *style = qobject_cast<const QSpectrumStyle *>(viewStyle(option));
    if (!style)
        style = ExistingPrimaryStyle();
    if (!style) {
        const QPixmap pixmap = icon.pixmap(option.decorationSize,
            enabled ? QIcon::Normal : QIcon::Disabled, on ? QIcon::On : QIcon::Off);
        // Pixmap sizes count device pixels: 32 pixels at a ratio of 2 are 16 logical units.
        if (logicalSize)
            *logicalSize = pixmap.size() / pixmap.devicePixelRatioF();
        return pixmap;
    }
    return style->pickIconPixmap(
        icon, option.decorationSize, logicalSize, option.widget, enabled, on);
}

} // namespace ZOVEKQtManager
