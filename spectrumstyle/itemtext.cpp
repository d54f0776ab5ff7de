// Item text: every label, caption and item text of the host look is drawn here; text that does not
// fit is elided, and text on a widget with tab stops is laid out in columns.
#include "spectrumstyle/qspectrumstyle.h"

#include "protocol/dynamicproperty.h"
#include "protocol/properties.h"
#include "spectrumstyle/stylecaches.h"
#include "spectrumstyle/styleoption.h"
#include "spectrumstyle/tabstops.h"

#include <QtCore/QHash>
#include <QtCore/QSharedPointer>
#include <QtCore/QtMath>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace ZOVEKQtManager {

namespace {

// Tab distance of tabbed text that has no stops of its own.
constexpr int DefaultTabDistance = 80;
constexpr QChar Ellipsis(0x2026);
constexpr QChar Tab(0x09);
// Flags that belong to layout, not to alignment.
constexpr int LayoutOnlyFlags
    = Qt::TextSingleLine | Qt::TextDontClip | Qt::TextExpandTabs | Qt::TextShowMnemonic;

QWidget *paintedWidget(const QPainter *painter)
{
    QPaintDevice *device = painter->device();
    if (!device || device->devType() != QInternal::Widget)
        return nullptr;
    return static_cast<QWidget *>(device);
}

// Button captions are never shortened, except the current text of a combo box.
bool shortens(int flags, QPalette::ColorRole textRole, const QWidget *widget)
{
    if (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere))
        return false;
    return textRole != QPalette::ButtonText || qobject_cast<const QComboBox *>(widget);
}

// The size of the bounding rectangle of text that is not wrapped, which depends on the font, the
// device's resolution, the flags and the text but not on the rectangle it is laid out in. Kept,
// because laying the text out to measure it costs as much as drawing it.
struct TextExtentKey
{
    QFont font;
    qint64 dpi;
    int flags;
    QString text;
    bool operator==(const TextExtentKey &other) const
    {
        return dpi == other.dpi && flags == other.flags && text == other.text && font == other.font;
    }
};

uint qHash(const TextExtentKey &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ uint(key.flags)
        ^ ::qHash(key.dpi, seed);
}

constexpr int TextExtentCacheLimit = 1024;

StyleCache<TextExtentKey, QSize> &textExtentCache()
{
    static StyleCache<TextExtentKey, QSize> cache(TextExtentCacheLimit);
    return cache;
}

// Painting redirected to another device (QWidget::render) measures with that device's
// resolution; both devices' resolutions name the metrics. False when the painter has no device.
bool deviceResolutions(const QPainter *painter, qint64 *dpi)
{
    const QPaintDevice *device = painter->device();
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *target = engine ? engine->paintDevice() : nullptr;
    if (!device || !target)
        return false;
    *dpi = qint64(device->logicalDpiX()) | qint64(device->logicalDpiY()) << 16
        | qint64(target->logicalDpiX()) << 32 | qint64(target->logicalDpiY()) << 48;
    return true;
}

// One line of text laid out as QPainter::drawText lays it out, with the extent it measures.
struct LaidOutText
{
    LaidOutText(const QString &text, const QFont &font) : layout(text, font) { }
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
};

constexpr int LaidOutTextCacheLimit = 512;

StyleCache<TextExtentKey, QSharedPointer<LaidOutText>> &laidOutTextCache()
{
    static StyleCache<TextExtentKey, QSharedPointer<LaidOutText>> cache(LaidOutTextCacheLimit);
    return cache;
}

QSize unwrappedTextExtent(const QPainter *painter, const QFontMetrics &metrics, const QRect &rect,
    int flags, const QString &text)
{
    qint64 dpi = 0;
    if (!deviceResolutions(painter, &dpi))
        return metrics.boundingRect(rect, flags, text).size();
    auto &cache = textExtentCache();
    const TextExtentKey key {painter->font(), dpi, flags, text};
    if (const QSize *found = cache.find(key))
        return *found;
    return cache.insert(key, metrics.boundingRect(rect, flags, text).size());
}

// Flags under which drawText's layout of a text depends on the rectangle, or draws nothing.
constexpr int RectangleDependentFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere
    | Qt::TextJustificationForced | Qt::AlignJustify | Qt::TextDontPrint;

// Whether the text is laid out as one line whatever the rectangle, and drawn with nothing but its
// line: no underline, overline or strike-out (drawText draws those after the whole line), so no
// underlined mnemonic either.
bool keepsOneLineLayout(int flags, const QString &text, const QFont &font)
{
    if ((flags & RectangleDependentFlags) || font.underline() || font.overline()
        || font.strikeOut())
        return false;
    const bool underlinesMnemonic
        = (flags & Qt::TextShowMnemonic) && !(flags & Qt::TextHideMnemonic);
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // Tabs, line and paragraph breaks, and the separator of length variants.
        if (code < 0x20 || code == 0x85 || code == 0x9c || code == QChar::LineSeparator
            || code == QChar::ParagraphSeparator)
            return false;
        if (code == '&' && underlinesMnemonic)
            return false;
    }
    return true;
}

// The text drawText lays out: mnemonic ampersands taken out when the flags name mnemonics ("&&"
// stands for one ampersand, a last lone one goes).
QString withoutMnemonics(const QString &text, int flags)
{
    if (!(flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic))
        || !text.contains(QLatin1Char('&')))
        return text;
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        result += text.at(i);
    }
    return result;
}

QSharedPointer<LaidOutText> layOutLine(
    const QString &text, const QFont &font, Qt::LayoutDirection direction)
{
    auto laidOut = QSharedPointer<LaidOutText>::create(text, font);
    QTextLayout &layout = laidOut->layout;
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(0x01000000);
        height += leading;
        // Lines start on whole pixels.
        height = qCeil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
    }
    layout.endLayout();
    laidOut->width = width;
    laidOut->height = height;
    return laidOut;
}

// Draws what painter->drawText(rect, flags, text) draws, the same pixels, from a layout kept per
// text, font, resolution, direction and mnemonic flags: shaping a caption costs more than drawing
// it, and the same captions are drawn on every paint. Text whose layout depends on the rectangle,
// or whose drawing needs more than its line, is left to drawText.
void drawTextFromKeptLayout(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    if (!painter->isActive() || text.isEmpty() || painter->pen().style() == Qt::NoPen)
        return;
    const QFont &font = painter->font();
    const QPaintEngine *engine = painter->paintEngine();
    qint64 dpi = 0;
    if (!engine || engine->type() != QPaintEngine::Raster || !keepsOneLineLayout(flags, text, font)
        || !deviceResolutions(painter, &dpi)) {
        painter->drawText(rect, flags, text);
        return;
    }
    const Qt::LayoutDirection direction = (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight
        : (flags & Qt::TextForceRightToLeft)                                 ? Qt::RightToLeft
                                             : painter->layoutDirection();
    const int visual = int(QStyle::visualAlignment(direction, Qt::Alignment(QFlag(flags))));
    const QString shown = withoutMnemonics(text, flags);
    // Right-aligned text with trailing white space is placed by more than its line's advance.
    if (shown.isEmpty() || ((visual & Qt::AlignRight) && shown.back().isSpace())) {
        painter->drawText(rect, flags, text);
        return;
    }

    auto &cache = laidOutTextCache();
    const TextExtentKey key {font, dpi,
        (flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) | int(direction) << 28, text};
    const QSharedPointer<LaidOutText> *found = cache.find(key);
    // A shared copy: the layout stays while it is drawn, whatever the cache evicts.
    const QSharedPointer<LaidOutText> laidOut
        = found ? *found : cache.insert(key, layOutLine(shown, font, direction));

    const QRectF r(rect);
    qreal top = 0;
    qreal left = 0;
    if (visual & Qt::AlignBottom)
        top = r.height() - laidOut->height;
    else if (visual & Qt::AlignVCenter)
        top = (r.height() - laidOut->height) / 2;
    if (visual & Qt::AlignRight)
        left = r.width() - laidOut->width;
    else if (visual & Qt::AlignHCenter)
        left = (r.width() - laidOut->width) / 2;
    const QRectF bounds(r.x() + left, r.y() + top, laidOut->width, laidOut->height);
    const bool clips = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clips) {
        painter->save();
        painter->setClipRect(r, Qt::IntersectClip);
    }
    const QTextLayout &layout = laidOut->layout;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (visual & Qt::AlignRight)
            x = r.width() - advance;
        else if (visual & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        line.draw(painter, QPointF(r.x() + x, r.y() + top));
    }
    if (clips)
        painter->restore();
}

QString shortenedPlainText(const QString &text, const QPainter *painter,
    const QFontMetrics &metrics, const QRect &rect, int flags)
{
    const QSize bounds = unwrappedTextExtent(painter, metrics, rect, flags, text);
    if (bounds.width() <= rect.width())
        return text;
    // Text on several lines is not elided.
    if (bounds.height() > metrics.size(flags | Qt::TextSingleLine, text).height())
        return text;
    // Only the last glyph's overhang sticks out.
    if (bounds.width() - metrics.rightBearing(text.back()) <= rect.width())
        return text;
    return metrics.elidedText(text, Qt::ElideRight, rect.width(), 0);
}

// The longest prefix, its last character replaced by the ellipsis, that fits.
QString shortenedTabbedText(QString text, const QFontMetrics &metrics, const QRect &rect, int flags,
    const QVector<int> &stops)
{
    QVector<int> relative;
    for (int stop : stops)
        relative << stop - rect.left();
    if (!relative.isEmpty())
        relative << 0;
    int *tabArray = relative.isEmpty() ? nullptr : relative.data();
    const auto fits = [&](const QString &candidate) {
        return metrics
                   .boundingRect(
                       rect, flags | Qt::TextExpandTabs, candidate, DefaultTabDistance, tabArray)
                   .width()
            <= rect.width();
    };
    if (fits(text))
        return text;
    text.back() = Ellipsis;
    while (!text.isEmpty() && !fits(text)) {
        text.chop(1);
        if (!text.isEmpty())
            text.back() = Ellipsis;
    }
    return text;
}

} // namespace

QVector<int> TabStopsFromProperty(const QVariant &value)
{
    static const int listType = qRegisterMetaType<QVector<int>>("QVector<int>");
    if (value.userType() == listType)
        return value.value<QVector<int>>();
    QVariant converted = value;
    if (!converted.convert(listType))
        return {};
    return converted.value<QVector<int>>();
}

void QSpectrumStyle::drawItemText(QPainter *painter, const QRect &givenRect, int flags,
    const QPalette &palette, bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    if (!painter)
        return;
    // Widths and the etched copy's offset stay within int for any rectangle.
    const QRect rect = boundedRect(givenRect);
    QString shown = text;
    const QFontMetrics metrics = painter->fontMetrics();
    const QWidget *widget = paintedWidget(painter);
    // Qt's style-sheet style draws the current text of a combo box whose sheet sets a box in
    // the field's text colour; the host look shows it in the button's, as without a sheet.
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    if (textRole == QPalette::Text && combo && !combo->isEditable())
        textRole = QPalette::ButtonText;
    const QVariant tabulation
        = widget ? DynamicProperty(widget, TextTabulationProperty) : QVariant();
    const bool tabbed = !tabulation.isNull();
    const QVector<int> stops = tabbed ? TabStopsFromProperty(tabulation) : QVector<int>();

    if (!shown.isEmpty() && shortens(flags, textRole, widget)) {
        if (shown.contains(Tab))
            shown = shortenedTabbedText(shown, metrics, rect, flags, stops);
        else
            shown = shortenedPlainText(shown, painter, metrics, rect, flags);
    }
    if (tabbed) {
        drawTabulatedText(painter, rect, flags, palette, shown, textRole, stops);
        return;
    }
    if (shown.isEmpty())
        return;
    // As QStyle draws item text, with the text's layout kept.
    if (!enabled && proxy()->styleHint(SH_DitherDisabledText)) {
        QCommonStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
        return;
    }
    QPen savedPen;
    if (textRole != QPalette::NoRole) {
        savedPen = painter->pen();
        painter->setPen(QPen(palette.brush(textRole), savedPen.widthF()));
    }
    if (!enabled && proxy()->styleHint(SH_EtchDisabledText)) {
        const QPen pen = painter->pen();
        painter->setPen(palette.light().color());
        drawTextFromKeptLayout(painter, rect.adjusted(1, 1, 1, 1), flags, shown);
        painter->setPen(pen);
    }
    drawTextFromKeptLayout(painter, rect, flags, shown);
    if (textRole != QPalette::NoRole)
        painter->setPen(savedPen);
}

void QSpectrumStyle::drawTabulatedText(QPainter *painter, const QRect &rect, int flags,
    const QPalette &palette, const QString &text, QPalette::ColorRole textRole,
    const QVector<int> &stops) const
{
    if (text.isEmpty())
        return;
    const bool setsPen = textRole != QPalette::NoRole;
    const QPen previousPen = painter->pen();
    if (setsPen)
        painter->setPen(QPen(palette.brush(textRole), previousPen.widthF()));

    QTextOption option(Qt::Alignment(flags & ~LayoutOnlyFlags));
    QList<QTextOption::Tab> tabs;
    for (int stop : stops)
        tabs << QTextOption::Tab(stop - rect.left(), QTextOption::LeftTab);
    option.setTabs(tabs);
    // Mnemonic ampersands are drawn as they stand on this path.
    painter->drawText(QRectF(rect), text, option);

    if (setsPen)
        painter->setPen(previousPen);
}

} // namespace ZOVEKQtManager
