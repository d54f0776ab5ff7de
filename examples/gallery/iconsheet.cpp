/*
 * Draws the built-in icons into one image, eight to a row, each with its id and name below.
 * Colours are read during the call, so the scheme has to be set up first.
 */
#include "iconsheet.h"

#include "ZOVEKQtManager.h"
#include "colorscheme/uicolorscheme.h"
#include "resources/builtinicontable.h"

#include <QtGui/QPainter>

using namespace ZOVEKQtManager;

QImage BuiltinIconSheet()
{
    constexpr int columns = 8;
    constexpr int cellWidth = 180;
    constexpr int cellHeight = 56;
    // Rounds up so that a partly filled last row is kept: 17 icons give (17 + 7) / 8 = 3 rows.
    const int rows = int((BuiltinIconCount + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(UIColorScheme::BackgroundColor);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(UIColorScheme::TextColor);
    for (std::size_t i = 0; i < BuiltinIconCount; ++i) {
        const BuiltinIconEntry &entry = BuiltinIconTable[i];
        const QRect cell(
            int(i % columns) * cellWidth, int(i / columns) * cellHeight, cellWidth, cellHeight);
        const QPixmap pixmap = SharedResources::GetBuiltinPixmap(entry.id, nullptr);
        // Device pixels become layout units: 32 pixels at ratio 2 take up 16.
        const QSize size = pixmap.size() / pixmap.devicePixelRatio();
        painter.drawPixmap(
            QRect(QPoint(cell.center().x() - size.width() / 2, cell.top() + 4), size), pixmap);
        painter.drawText(cell.adjusted(2, 0, -2, -2), Qt::AlignHCenter | Qt::AlignBottom,
            QStringLiteral("%1 %2").arg(entry.id).arg(QLatin1String(entry.name)));
    }
    return sheet;
}
