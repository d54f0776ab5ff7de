// Item text: every label, caption and item text of the host look is drawn here; text that does not
// fit is elided, and text on a widget with tab stops is laid out in columns.
#include "spectrumstyle/qspectrumstyle.h"

#include "spectrumstyle/dynamicproperty.h"
#include "spectrumstyle/properties.h"
#include "spectrumstyle/tabstops.h"

#include <QtCore/QHash>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtWidgets/QComboBox>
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

QSize unwrappedTextExtent(const QPainter *painter, const QFontMetrics &metrics, const QRect &rect,
    int flags, const QString &text)
{
    static QHash<TextExtentKey, QSize> cache;
    // Painting redirected to another device (QWidget::render) measures with that device's
    // resolution; both devices' resolutions name the metrics.
    const QPaintDevice *device = painter->device();
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *target = engine ? engine->paintDevice() : nullptr;
    if (!device || !target)
        return metrics.boundingRect(rect, flags, text).size();
    const qint64 dpi = qint64(device->logicalDpiX()) | qint64(device->logicalDpiY()) << 16
        | qint64(target->logicalDpiX()) << 32 | qint64(target->logicalDpiY()) << 48;
    TextExtentKey key {painter->font(), dpi, flags, text};
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const QSize extent = metrics.boundingRect(rect, flags, text).size();
    if (cache.size() >= TextExtentCacheLimit)
        cache.clear();
    cache.insert(std::move(key), extent);
    return extent;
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

void QSpectrumStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
    const QPalette &palette, bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    if (!painter)
        return;
    QString shown = text;
    const QFontMetrics metrics = painter->fontMetrics();
    const QWidget *widget = paintedWidget(painter);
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
    if (tabbed)
        drawTabulatedText(painter, rect, flags, palette, shown, textRole, stops);
    else
        QCommonStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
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
