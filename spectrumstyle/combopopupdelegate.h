// The item delegate that QSpectrumStyle sets on the list view of every combo-box popup.
#pragma once

#include "spectrumstyle/qspectrumstyle.h"

#include <QtWidgets/QItemDelegate>

namespace ZOVEKQtManager {

// Separators, bold section titles, the current item in the accent colour with a check mark,
// accent-tinted icons, and display text laid out at the tab stops of the popup's view.
class QSpectrumStyle::ComboPopupDelegate : public QItemDelegate
{
public:
    explicit ComboPopupDelegate(QObject *parent) : QItemDelegate(parent) { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
        const QPixmap &pixmap) const override;
    // Display text with the popup's tab stops; QItemDelegate keeps its own text option private.
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
        const QString &text) const override;

private:
    // Left tab positions of the row's display text, from the view's tab stops; empty without.
    static QList<qreal> tabPositions(const QStyleOptionViewItem &option, const QIcon &icon);
    // The pixmap picker of the view's host-look style, or of the primary style.
    static QPixmap pickRowIconPixmap(const QStyleOptionViewItem &option, const QIcon &icon,
        QSize *logicalSize, bool enabled, bool on);
};

} // namespace ZOVEKQtManager
