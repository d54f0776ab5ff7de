// The style of the Qt application: hands host-look widgets to QSpectrumStyle and gives all
// other widgets the native look with a few changes.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QProxyStyle>

// moc does not see the namespace, so the meta-object class name is the bare "QAppStyle"; the moc
// output is compiled in qappstyle.cpp.
#ifndef Q_MOC_RUN
namespace ZOVEKQtManager {
#endif

class QAppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    QAppStyle();
    ~QAppStyle() override;

    bool event(QEvent *event) override;
    void polish(QWidget *widget) override;
    // The palette and application forms stay QProxyStyle's.
    using QProxyStyle::polish;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
        bool enabled, const QString &text,
        QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;
    QPixmap generatedIconPixmap(
        QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;

    // Entries waiting for their second polish, for tests.
    int unresolvedWidgetCount() const { return unresolvedList.size(); }

public Q_SLOTS:
    // Polishes the widgets whose host-look decision was open once more; posted by polish.
    void RepolishUnresolvedWidgets();

private:
    void registerUnresolved(QWidget *widget);

    QList<QPointer<QWidget>> unresolvedList;
    QSet<QWidget *> unresolvedSet;
};

#ifndef Q_MOC_RUN
} // namespace ZOVEKQtManager
#endif
